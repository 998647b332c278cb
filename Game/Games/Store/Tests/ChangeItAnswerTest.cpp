// The storm's right answer in the coin popup from where a child left it: with the bank's
// cents all laid into the change area, it takes coins back until the rest can be made
// up and ends the question, rather than laying and lifting the same cent for ever.

#include "ChangeItAnswer.h"
#include "ChangeItPopupBench.h"

using namespace Vandrel;

TEST(ChangeItAnswer, EndsAQuestionFromTheCentsAChildLaidIn)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.openAsked(1, 0)); // a coin named, three of each
    ChangeItPopup& popup = bench.popup();
    // A cent asked for is answered by the first cent: the others would be taken out again.
    const int cents = popup.asked().expectedTotal() > 1 ? 3 : 1;
    for (int i = 0; i < cents; ++i)
        bench.drag(*bench.bankTop(0), bench.changeArea());
    ASSERT_EQ(popup.changeGiven(), cents);

    for (int press = 0; press < 40 && popup.state() == ChangeItPopup::StateWaitForAnswer; ++press)
        if (ChangeItAnswer::step(bench.bench, popup))
            bench.bench.frames(6);
        else
            bench.bench.frame();
    EXPECT_EQ(popup.state(), ChangeItPopup::StateOutro)
        << popup.changeGiven() << " cents laid for " << popup.asked().expectedTotal();
}
