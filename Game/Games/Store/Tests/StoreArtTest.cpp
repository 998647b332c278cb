// The store's sign and its product labels in the built title: every pick a child can
// make names a picture the store finds, for each seller.

#include "GameBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItState.h"

#include <string>

using namespace Vandrel;

// The program starts on an empty stack: the test pushes nothing.
void Application::pushFirstState() {}

TEST(StoreArt, EveryPickNamesASignAndALabelInTheTitle)
{
    GameBench bench;
    for (GameCharacter::Type seller : {GameCharacter::Zoz, GameCharacter::Zad, GameCharacter::Rud})
    {
        SellItState store(seller, SellItBackground::AdventureLand);
        ASSERT_TRUE(store.addTitleScene("Sell_It_Upgrades"));
        for (int product = 0; product < 8; ++product)
            for (int look = 0; look < 8; ++look)
            {
                bench.player()->picks[0] = look;
                bench.player()->picks[1] = product;
                for (bool icon : {false, true})
                {
                    const std::string name = store.GetSignFilename(icon);
                    EXPECT_TRUE(store.scenes().spriteManager.hasSprite(name))
                        << name << " (seller " << int(seller) << ")";
                }
            }
    }
}
