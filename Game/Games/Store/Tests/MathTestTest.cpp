// The change-making test screen on the game bench, on both models: it waits with only its
// keys until a key opens a question, the keys while waiting, during a question and while
// the quit question is asked, the quit from waiting and from a question, and the
// subtraction tutorial's trip, after which the question goes on.

#include "GameBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/MathTestState.h"

#include "CButtonEventQueue.h"

using namespace Vandrel;

namespace
{

namespace Keys = Tovarin::Quenta;

// The screen pushed over a screen of the bench's own, which a yes returns to.
class MathTestBench
{
public:
    explicit MathTestBench(const ProductBench::Options& options = ProductBench::Options()) : bench(options) {}

    testing::AssertionResult start(int level = 0, int sublevel = 0)
    {
        bench.player()->changeItLevel = level;
        bench.player()->changeItSublevel = sublevel;
        bench.player()->setTutorialPlayed(Tutorials::Type(34), true);
        screen = new MathTestState();
        return bench.push(screen);
    }
    void key(std::uint32_t mask)
    {
        bench.press(mask);
        bench.frame();
        bench.release(mask);
        bench.frame();
    }
    ChangeItPopup& popup() { return *screen->changePopup(); }
    testing::AssertionResult waitForState(int state, int frameLimit = 2000)
    {
        return bench.waitUntil(
            [this, state]
            { return screen->changePopup() && popup().state() == state && popup().isSettled() && popup().isOpen(); },
            "popup state " + std::to_string(state), frameLimit);
    }

    GameBench bench;
    MathTestState* screen = nullptr; // owned by the bench's state stack
};

} // namespace

TEST(MathTest, WaitsWithOnlyItsKeysUntilAKeyOpensAQuestion)
{
    for (bool tablet : {true, false})
    {
        SCOPED_TRACE(tablet ? "tablet" : "handheld");
        MathTestBench test(tablet ? ProductBench::Options() : ProductBench::handheld());
        ASSERT_TRUE(test.start());
        EXPECT_FALSE(test.popup().isOpen());
        int keysShown = 0;
        for (const ButtonPtr& key : test.screen->onScreenKeys())
            keysShown += key->cullMode != Spatial::CullHidden;
        EXPECT_EQ(keysShown, tablet ? 4 : 1); // the handheld has only the back key
        test.bench.frames(30);
        EXPECT_FALSE(test.popup().isOpen());

        // 0x20 alone opens nothing; the hint key only sounds.
        test.key(Keys::kButtonB);
        EXPECT_FALSE(test.popup().isOpen());
        const std::size_t mark = test.bench.soundMark();
        test.key(Keys::kButtonHint);
        EXPECT_FALSE(test.popup().isOpen());
        EXPECT_TRUE(test.bench.heardSince(mark, BaseAudio::getFileName(BaseAudio::HintButton)));

        test.key(Keys::kButtonA);
        ASSERT_TRUE(test.popup().isOpen());
        for (const ButtonPtr& key : test.screen->onScreenKeys())
            EXPECT_EQ(key->cullMode, Spatial::CullHidden) << "the question covers the screen's keys";
        EXPECT_EQ(test.popup().customerShown(), Pelmora_Character::Zoz);
        EXPECT_EQ(test.popup().seller(), GameCharacter::Zoz);
        EXPECT_EQ(test.screen->ui().activeScene, test.popup().scene());
        ASSERT_TRUE(test.bench.waitForRecord("ActivityStart", {{"activity", "GCG"}}));
    }
}

TEST(MathTest, TheDeveloperShortcutAnswersAndTheNextKeyAsksAgain)
{
    ProductBench::Options options;
    options.cheats = true;
    MathTestBench test(options);
    ASSERT_TRUE(test.start());
    test.key(Keys::kButtonA);
    ASSERT_TRUE(test.waitForState(ChangeItPopup::StateWaitForAnswer));
    test.key(0x1);
    ASSERT_TRUE(test.bench.waitForRecord("CorrectAnswer", {{"question", "220"}}));
    ASSERT_TRUE(test.bench.waitUntil([&] { return !test.popup().isOpen(); }, "the question's end", 2000));
    EXPECT_EQ(test.bench.records("ActivityExit").back()["reason"].asInt(), 1);
    EXPECT_EQ(test.screen->ui().activeScene, test.screen->screenRoot());
    test.bench.frame();
    for (const ButtonPtr& key : test.screen->onScreenKeys())
        EXPECT_NE(key->cullMode, Spatial::CullHidden) << "the keys back with the question's end";
    test.key(Keys::kButtonA);
    EXPECT_TRUE(test.popup().isOpen());
}

// Home asks to quit while waiting; keys while the question is asked open nothing; no goes
// back; Home during a question reaches the popup, and yes leaves with the question's
// activity closed as left and single-stage play over.
TEST(MathTest, TheQuitQuestion)
{
    MathTestBench test;
    test.bench.player()->singleStage = true; // as the jump menu pushes it
    ASSERT_TRUE(test.start());
    test.key(Keys::kButtonHome);
    ASSERT_TRUE(test.screen->quit().isShown());
    test.key(Keys::kButtonA);
    EXPECT_FALSE(test.popup().isOpen());
    test.bench.touchObject(*test.screen->quit().dialogBox()->noButton);
    ASSERT_TRUE(test.bench.waitUntil([&] { return !test.screen->quit().isAnswering(); }, "the no said"));
    EXPECT_FALSE(test.screen->quit().isShown());

    test.key(Keys::kButtonA);
    ASSERT_TRUE(test.popup().isOpen());
    test.key(Keys::kButtonHome);
    ASSERT_TRUE(test.screen->quit().isShown());
    test.bench.touchObject(*test.screen->quit().dialogBox()->noButton);
    ASSERT_TRUE(test.bench.waitUntil([&] { return !test.screen->quit().isAnswering(); }, "the no said"));
    EXPECT_TRUE(test.popup().isOpen());
    EXPECT_EQ(test.screen->ui().activeScene, test.popup().scene()) << "the coins take touches again";

    test.key(Keys::kButtonHome);
    ASSERT_TRUE(test.screen->quit().isShown());
    test.bench.touchObject(*test.screen->quit().dialogBox()->yesButton);
    ASSERT_TRUE(test.bench.waitUntil([&] { return test.bench.top() != test.screen; }, "the screen left"));
    const std::vector<Json::Value> exits = test.bench.records("ActivityExit");
    ASSERT_FALSE(exits.empty());
    EXPECT_EQ(exits.back()["reason"].asInt(), 5);
    EXPECT_FALSE(test.bench.player()->singleStage) << "back on the jump menu";
}

// Right after a no, Home asks again at once while a question runs (the popup passes it
// on), but not while the screen waits, until the no is said; after a yes it asks nothing.
TEST(MathTest, HomeRightAfterANoAsksAgainOnlyDuringAQuestion)
{
    MathTestBench test;
    ASSERT_TRUE(test.start());
    SpokenQuitDialog& quit = test.screen->quit();
    for (bool asking : {false, true})
    {
        SCOPED_TRACE(asking ? "during a question" : "waiting");
        if (asking)
            test.key(Keys::kButtonA);
        ASSERT_EQ(test.popup().isOpen(), asking);
        test.key(Keys::kButtonHome);
        ASSERT_TRUE(quit.isShown());
        test.bench.touchObject(*quit.dialogBox()->noButton);
        ASSERT_TRUE(quit.isAnswering());
        test.key(Keys::kButtonHome);
        EXPECT_EQ(quit.isShown(), asking);
    }
    test.bench.runFor(1000);
    EXPECT_TRUE(quit.isShown()) << "the cut no's end leaves the new question be";

    test.bench.touchObject(*quit.dialogBox()->yesButton);
    test.key(Keys::kButtonHome);
    EXPECT_FALSE(quit.isShown()) << "no second question while the yes is said";
    ASSERT_TRUE(test.bench.waitUntil([&] { return test.bench.top() != test.screen; }, "the screen left"));
}

// The second hint of a subtraction launches the tutorial over the screen, which comes
// back to the same question.
TEST(MathTest, TheSubtractionTutorialAndBack)
{
    struct Case
    {
        int sublevel;
        const char* tutorial;
    };
    for (const Case& c : {Case{0, "MF.1.2"}, Case{2, "MF.2.3"}})
    {
        SCOPED_TRACE(c.tutorial);
        MathTestBench test;
        ASSERT_TRUE(test.start(2, c.sublevel));
        test.key(Keys::kButtonA);
        ASSERT_TRUE(test.waitForState(ChangeItPopup::StateWaitForAnswer));
        const ChangeItQuestion asked = test.popup().asked();
        test.key(Keys::kButtonHint);
        ASSERT_TRUE(test.waitForState(ChangeItPopup::StateWaitForAnswer));
        test.key(Keys::kButtonHint);
        ASSERT_TRUE(test.bench.waitUntil([&] { return !test.bench.launches().empty(); }, "the tutorial launched"));
        const std::string expected = std::string("EnglishMathFactsTutorial.so tutorialId=") + c.tutorial +
                                     "&operand1=" + std::to_string(asked.operand1) +
                                     "&operand2=" + std::to_string(asked.operand2) +
                                     "&result=" + std::to_string(asked.result);
        EXPECT_NE(test.bench.launches().front().find(expected), std::string::npos) << test.bench.launches().front();
        ASSERT_TRUE(test.bench.waitForState("MathTestState"));
        ASSERT_TRUE(test.waitForState(ChangeItPopup::StateQuestion));
        EXPECT_EQ(test.popup().asked().operand1, asked.operand1);
        EXPECT_EQ(test.popup().asked().operand2, asked.operand2);
        EXPECT_EQ(test.screen->ui().activeScene, test.popup().scene());
        EXPECT_TRUE(test.bench.records("ActivityExit").empty()) << "the question's activity stays open";
        // The third hint asks again with the subtraction's last line.
        ASSERT_TRUE(test.waitForState(ChangeItPopup::StateWaitForAnswer));
        const std::size_t mark = test.bench.soundMark();
        test.key(Keys::kButtonHint);
        ASSERT_TRUE(test.waitForState(ChangeItPopup::StateWaitForAnswer));
        EXPECT_TRUE(test.bench.heardSince(mark, "KVB_BN_0441.ogg"));
        EXPECT_EQ(test.popup().hintsGiven(), 0);
        test.key(Keys::kButtonHome);
        EXPECT_TRUE(test.screen->quit().isShown()) << "Home still reaches the quit question";
    }
}
