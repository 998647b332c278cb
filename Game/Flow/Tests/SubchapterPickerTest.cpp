// The chapter and subchapter picker on the product bench: the built title with its
// speech on the virtual clock, a player record made for each case, and taps, keys and
// shakes through the device's queues. What is checked is what the child hears and sees:
// the lines in order, the blinking cells, the coins and signs, and where the screen leads.

#include "ProductBench.h"

#include "Vandrel/Flow/SubchapterPickerMenuState.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <functional>
#include <memory>
#include <sstream>

using namespace Vandrel;

namespace
{

// The screen below the picker, where the story returns: the main menu's place.
class BelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(BelowScreen)
};

const Rtti BelowScreen::RuntimeType("Vandrel.BelowScreen", &VozidevUdevGameState::RuntimeType);

using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// "0664" for "KVB_BN_0664.ogg", "ZOZ_1001" for "KVB_ZOZ_1001.ogg", "silence" for the half
// second, "LimitSfx" for "h_WIXL_LimitSfx_6.ogg", else the name without its extension.
std::string shortName(const std::string& file)
{
    std::string name = file.substr(0, file.rfind('.'));
    if (name == "half_second_silence")
        return "silence";
    if (name.rfind("KVB_BN_", 0) == 0 || name.rfind("VRO_BN_", 0) == 0)
        return name.substr(7);
    if (name.rfind("KVB_", 0) == 0)
        return name.substr(4);
    if (name.rfind("h_", 0) == 0)
    {
        name = name.substr(0, name.rfind('_'));
        return name.substr(name.rfind('_') + 1);
    }
    return name;
}

class SubchapterPicker : public ::testing::Test
{
protected:
    // A bench whose player has the scores given ("11000": cells (r, 0) and (r, 1) done)
    // and has or has not heard the how-to-play, the picker pushed over a screen below.
    void start(const std::vector<std::string>& scores = {"00000", "00000", "00000"}, bool heard = true,
               ProductBench::Options options = ProductBench::Options())
    {
        bench.reset();
        bench.reset(new ProductBench(options));
        VozidevUdevPlayer* record = bench->player();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                record->highScore[row][column] = (scores[row][column] - '0') * 100;
        record->setTutorialPlayed(Tutorials::Type(27), heard);
        below = new BelowScreen();
        ASSERT_TRUE(bench->push(below));
        picker = new SubchapterPickerMenuState();
        ASSERT_TRUE(bench->push(picker));
        heardFrom = bench->soundsStarted().size();
    }

    VozidevUdevPlayer& player() const { return *bench->player(); }

    bool runUntil(const std::function<bool()>& done, const std::string& what, int frames = 3000)
    {
        const testing::AssertionResult waited = bench->waitUntil(done, what, frames);
        EXPECT_TRUE(waited);
        return waited;
    }

    void untilChoosing()
    {
        runUntil([&] { return picker->pickerMode == SubchapterPickerMenuState::Choosing; }, "choosing");
    }

    // A speech list is quiet for an instant between its lines: quiet means for some frames.
    void untilQuiet()
    {
        int quietFrames = 0;
        runUntil(
            [&]
            {
                quietFrames = picker->audio().isSpeechPlaying() ? 0 : quietFrames + 1;
                return quietFrames > 3;
            },
            "no speech");
    }

    // The sounds started since the last call, short names, left out what plays by
    // itself (music, the pop-up figures' effects, the coin flips).
    std::string heard()
    {
        const std::vector<Json::Value> sounds = bench->soundsStarted();
        std::string names;
        for (std::size_t i = heardFrom; i < sounds.size(); ++i)
        {
            const std::string name = fileName(sounds[i]["sound"].asString());
            if (name.find("Music") != std::string::npos || name.rfind("SX_SubPicker_", 0) == 0 ||
                name == "MUS_Reward.ogg" || name == "h_SX_IconFlipSfx_6.ogg")
                continue;
            names += (names.empty() ? "" : " ") + shortName(name);
        }
        heardFrom = sounds.size();
        return names;
    }

    // The cells whose highlight is blinking, as "(0,0)(0,1)"; a locked cell has no
    // highlight to show.
    std::string blinking() const
    {
        std::string cells;
        for (int index = 0; index < 15; ++index)
            if (picker->cellHighlightBlinkers[index]->isPlaying() && picker->cellHighlights[index]->getChildQuantity())
                cells += "(" + std::to_string(index / 5) + "," + std::to_string(index % 5) + ")";
        return cells;
    }

    void tapCell(int row, int column) { bench->touchObject(*picker->coinBoxes[row][column]); }
    void tapConfirm()
    {
        bench->touchObject(picker->confirmButton->cullMode == Spatial::CullHidden ? *picker->confirmOffButton
                                                                                  : *picker->confirmButton);
    }

    std::unique_ptr<ProductBench> bench;
    // Raw: the state stack owns them.
    BelowScreen* below = nullptr;
    SubchapterPickerMenuState* picker = nullptr;
    std::size_t heardFrom = 0;
};

} // namespace

// A new player: the long introduction, then the how-to-play with its demonstration
// (every open cell blinks, the first coin flips, chapter 0's sign and panel turn, then
// the check blinks); the how-to-play is marked heard only at its very end.
TEST_F(SubchapterPicker, AFirstVisitSpeaksTheIntroductionThenShowsHowToPlay)
{
    start({"00000", "00000", "00000"}, false);
    EXPECT_EQ("idle7", picker->chapterSignControllers[0]->getIdleAnimationName());
    EXPECT_EQ("idleoff", picker->chapterSignControllers[1]->getIdleAnimationName());

    runUntil([&] { return picker->pickerMode == SubchapterPickerMenuState::HowToPlay; }, "the how-to-play");
    EXPECT_EQ("ZOZ_1001 silence ZOZ_1002 silence ZOZ_1003 silence ZOZ_1004 silence ZOZ_0368 silence "
              "ZOZ_0369 silence ZOZ_0370 silence silence",
              heard());
    EXPECT_FALSE(player().getTutorialPlayed(Tutorials::Type(27)));

    // The demonstration, during the silence after the first line.
    runUntil([&] { return picker->speechStep == 2; }, "the silence after 0664");
    EXPECT_EQ("0664 silence", heard());
    EXPECT_EQ("(0,0)", blinking());
    EXPECT_EQ("switch", picker->coinControllers[0][0]->getCurrentAnimationName());
    EXPECT_EQ("flip7", picker->chapterSignControllers[0]->getCurrentAnimationName());
    EXPECT_EQ("flip", picker->rowPanelControllers[0]->getCurrentAnimationName());
    EXPECT_FALSE(picker->confirmBlinker->isPlaying());
    runUntil([&] { return picker->speechStep == 4; }, "the silence after 0665");
    EXPECT_TRUE(picker->confirmBlinker->isPlaying());
    EXPECT_FALSE(player().getTutorialPlayed(Tutorials::Type(27)));

    untilChoosing();
    EXPECT_EQ("0665 silence 0666 silence silence", heard());
    EXPECT_TRUE(player().getTutorialPlayed(Tutorials::Type(27)));
    EXPECT_EQ("", blinking());
    EXPECT_FALSE(picker->confirmBlinker->isPlaying());
    EXPECT_TRUE(picker->ui().touchEnabled);
}

// Cut short, the how-to-play still leads to choosing, but counts as not heard.
TEST_F(SubchapterPicker, AStoppedHowToPlayIsNotMarkedHeard)
{
    start({"00000", "00000", "00000"}, false);
    runUntil([&] { return picker->speechStep == 2 && picker->pickerMode == SubchapterPickerMenuState::HowToPlay; },
             "the demonstration");
    picker->stopHint();
    untilChoosing();
    EXPECT_FALSE(player().getTutorialPlayed(Tutorials::Type(27)));
    EXPECT_EQ("", blinking());
}

// A returning child: no introduction, the coin wave at once and one greeting.
TEST_F(SubchapterPicker, ASecondVisitGreetsAndRunsTheCoinWave)
{
    start({"11100", "00000", "00000"});
    EXPECT_EQ("idle4", picker->chapterSignControllers[0]->getIdleAnimationName());
    runUntil([&] { return picker->coinControllers[0][0]->getCurrentAnimationName() == "on"; }, "the first coin");
    runUntil([&] { return picker->coinControllers[0][3]->getCurrentAnimationName() == "switch"; }, "the wave");
    runUntil([&] { return picker->coinControllers[0][3]->getIdleAnimationName() == "emptyidle"; }, "the last");
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ("idle", picker->coinControllers[0][column]->getIdleAnimationName()) << column;
    EXPECT_EQ("blank", picker->coinControllers[0][4]->getIdleAnimationName()) << "the wave stops at a locked cell";
    EXPECT_EQ("blank", picker->coinControllers[1][0]->getIdleAnimationName());
    untilChoosing();
    const std::string line = heard();
    EXPECT_TRUE(line.find(' ') == std::string::npos &&
                (line.rfind("ZOZ_03", 0) == 0 || line.rfind("ZAD_036", 0) == 0 || line.rfind("RUD_028", 0) == 0))
        << line;
}

// The hint key: refused with the limit effect until the child may choose; then the short
// how-to-play with the open unfinished cells blinking, achievement 1 and the hint effect.
TEST_F(SubchapterPicker, TheHintKeyGivesTheShortHowToPlayOnlyWhileChoosing)
{
    start({"11111", "10000", "00000"});
    heard();
    bench->pressAndRelease(kButtonHint);
    EXPECT_NE(std::string::npos, heard().find("LimitSfx")) << "during the intro";
    EXPECT_EQ(SubchapterPickerMenuState::Intro, picker->pickerMode);
    untilChoosing();
    heard();
    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(SubchapterPickerMenuState::HowToPlay, picker->pickerMode);
    EXPECT_EQ("(1,1)(2,0)", blinking());
    EXPECT_TRUE(player().hasAchievement(AchievementName::Type(1)));
    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(SubchapterPickerMenuState::HowToPlay, picker->pickerMode) << "refused during the how-to-play";
    untilChoosing();
    EXPECT_EQ("HintButtonSfx 0665 LimitSfx silence 0666 silence silence", heard());
    EXPECT_EQ("", blinking());
}

// After 10 s without a choice the open unfinished cells blink with the tap hint, with
// the shake prompt once on a device with an accelerometer; with a choice the check blinks.
TEST_F(SubchapterPicker, TheIdleHintPointsAtTheCellsOrTheCheckAndPromptsAShakeOnce)
{
    for (const bool tablet : {true, false})
    {
        SCOPED_TRACE(tablet ? "tablet" : "handheld");
        ProductBench::Options options = tablet ? ProductBench::Options() : ProductBench::handheld();
        options.accelerometer = true;
        start({"11000", "00000", "00000"}, true, options);
        untilChoosing();
        heard();
        const std::uint64_t quietSince = bench->nowMs();
        runUntil([&] { return picker->audio().isSpeechPlaying(); }, "the idle hint", 800);
        EXPECT_NEAR(10000.0, double(bench->nowMs() - quietSince), 50.0);
        EXPECT_EQ("(0,2)", blinking());
        untilQuiet();
        bench->frames(2);
        EXPECT_EQ(tablet ? "0665 silence 0667" : "0665 silence 4006", heard());
        EXPECT_EQ("", blinking());

        tapCell(0, 1);
        untilQuiet();
        heard();
        runUntil([&] { return picker->audio().isSpeechPlaying(); }, "the second idle hint", 800);
        EXPECT_TRUE(picker->confirmBlinker->isPlaying());
        untilQuiet();
        bench->frames(2);
        EXPECT_EQ("0004", heard()) << "the shake prompt comes once";
        EXPECT_TRUE(picker->confirmBlinker->isPlaying()) << "the check keeps blinking";
    }
}

// Without an accelerometer the idle hint never prompts a shake.
TEST_F(SubchapterPicker, WithoutAnAccelerometerThereIsNoShakePrompt)
{
    start({"00000", "00000", "00000"});
    untilChoosing();
    heard();
    runUntil([&] { return picker->audio().isSpeechPlaying(); }, "the idle hint", 800);
    untilQuiet();
    bench->frames(2);
    EXPECT_EQ("0665", heard());
}

// A tap announces the cell: an open one shows the check and its score, a finished one
// says so, a locked one says it twice over while the open cells blink during its last
// line, and the selection is cleared.
TEST_F(SubchapterPicker, TappingCellsAnnouncesThemAndALockedOneBlinksTheOpenCells)
{
    start({"11000", "00000", "00000"});
    untilChoosing();
    heard();
    tapCell(0, 1);
    EXPECT_EQ(0, player().playingChapter);
    EXPECT_EQ(1, player().playingSubchapter);
    EXPECT_EQ(100, player().selectedHighScore);
    EXPECT_NE(Spatial::CullHidden, picker->confirmButton->cullMode);
    EXPECT_EQ(Spatial::CullHidden, picker->confirmOffButton->cullMode);
    untilQuiet();
    bench->frames(10);
    EXPECT_EQ("HighlightSfx 0674 0671", heard());
    ASSERT_TRUE(picker->scoreText);
    EXPECT_EQ("100", picker->scoreText->getText());
    const TextPtr shown = picker->scoreText;
    tapCell(0, 1);
    bench->frames(10);
    EXPECT_EQ(shown, picker->scoreText) << "the same cell does not turn the score";
    untilQuiet();
    heard();

    // Chapter 1 is locked and has nothing finished: chapter 0's open cell is pointed out.
    tapCell(1, 3);
    EXPECT_EQ(Spatial::CullHidden, picker->confirmButton->cullMode);
    runUntil([&] { return !blinking().empty(); }, "the last line", 400);
    EXPECT_EQ("(0,2)", blinking());
    EXPECT_TRUE(picker->audio().isSpeechPlaying());
    untilQuiet();
    bench->frames(2);
    EXPECT_EQ("HighlightSfx 0681 0672 0672B", heard());
    EXPECT_EQ("", blinking());
    EXPECT_EQ(nullptr, picker->optionContainer->getActiveRadiobox());
    ASSERT_TRUE(picker->scoreText);
    EXPECT_EQ("-", picker->scoreText->getText());
}

// Confirming: refused without a choice or on a locked cell, once only, and then leading
// to the kid picker; a finished cell chosen again earns achievement 5.
TEST_F(SubchapterPicker, ConfirmingAnOpenCellLeadsToTheKidPicker)
{
    start({"11000", "00000", "00000"});
    untilChoosing();
    heard();
    tapConfirm();
    EXPECT_EQ("LimitSfx", heard()) << "nothing chosen";
    tapCell(0, 3);
    heard();
    tapConfirm();
    EXPECT_EQ("LimitSfx", heard()) << "a locked cell";
    untilQuiet();
    EXPECT_FALSE(picker->confirmed);

    tapCell(0, 0);
    untilQuiet();
    heard();
    tapConfirm();
    EXPECT_TRUE(picker->confirmed);
    EXPECT_TRUE(player().hasAchievement(AchievementName::Type(5)));
    tapCell(0, 2);
    EXPECT_EQ(0, player().playingSubchapter) << "the choice cannot move once confirmed";
    ASSERT_TRUE(bench->waitForState("KidPickerMenuState"));
    EXPECT_EQ(3, player().playStage);
    EXPECT_EQ(0, player().playingChapter);
    EXPECT_EQ(0, player().playingSubchapter);
    EXPECT_EQ(100, player().selectedHighScore);
}

// In single-stage mode a confirmed choice goes back to the developer menu, unless the
// story is to keep going.
TEST_F(SubchapterPicker, InSingleStageModeConfirmingReturnsUnlessTheStoryKeepsGoing)
{
    for (const bool keepGoing : {false, true})
    {
        SCOPED_TRACE(keepGoing ? "keep going" : "single stage");
        start();
        player().singleStage = true;
        player().keepGoing = keepGoing;
        untilChoosing();
        tapCell(0, 0);
        untilQuiet();
        tapConfirm();
        EXPECT_FALSE(player().hasAchievement(AchievementName::Type(5))) << "a new cell earns nothing";
        if (keepGoing)
        {
            ASSERT_TRUE(bench->waitForState("KidPickerMenuState"));
            EXPECT_TRUE(player().singleStage);
        }
        else
        {
            ASSERT_TRUE(bench->waitForState("BelowScreen"));
            EXPECT_FALSE(player().singleStage);
        }
    }
}

// The toolkit makes a tapped box active even when the picker refuses it: a confirm in the
// same intro frame must not take that box for a choice.
TEST_F(SubchapterPicker, ATapAndAConfirmInOneIntroFrameDoNothing)
{
    start();
    heard();
    const ProductBench::Point box = bench->screenPointOf(*picker->coinBoxes[0][0]);
    const ProductBench::Point check = bench->screenPointOf(*picker->confirmOffButton);
    bench->touchDown(box.x, box.y);
    bench->frame();
    bench->touchUp(box.x, box.y);
    bench->touchDown(check.x, check.y);
    bench->touchUp(check.x, check.y);
    bench->frame();
    EXPECT_FALSE(picker->confirmed);
    EXPECT_EQ(3, player().playingChapter);
    EXPECT_EQ("SubchapterPickerMenuState", bench->topName().substr(8));
    EXPECT_EQ(std::string::npos, heard().find("SelectSfx"));
    bench->frame();
    EXPECT_EQ(nullptr, picker->optionContainer->getActiveRadiobox()) << "no selection outside choosing";
}

// Home asks the spoken question; no gives the screen back (home works again once the
// answer is said), yes leaves for the screen below.
TEST_F(SubchapterPicker, HomeAsksTheQuitQuestionNoStaysYesLeaves)
{
    start();
    untilChoosing();
    heard();
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(picker->quitDialog->isShown());
    bench->pressAndRelease(kButtonHome);
    EXPECT_TRUE(picker->quitDialog->isShown()) << "home again changes nothing";
    runUntil([&] { return picker->quitDialog->speechStep() == 2; }, "the question");
    bench->touchObject(*picker->quitDialog->dialogBox()->noButton);
    EXPECT_TRUE(picker->quitDialog->isAnswering());
    EXPECT_FALSE(picker->quitDialog->yesBlinking());
    EXPECT_FALSE(picker->quitDialog->noBlinking());
    bench->pressAndRelease(kButtonHome);
    EXPECT_FALSE(picker->quitDialog->isShown()) << "home waits for the answer";
    runUntil([&] { return !picker->quitDialog->isAnswering(); }, "the answer");
    EXPECT_EQ(picker, bench->top());

    // The on-screen back button is the home key too.
    bench->touchObject(*picker->backButton);
    ASSERT_TRUE(picker->quitDialog->isShown());
    bench->touchObject(*picker->quitDialog->dialogBox()->yesButton);
    ASSERT_TRUE(bench->waitForState("BelowScreen"));
}

// Home just after the check, then yes: the dialog's close resumes the check's sound,
// which ends before the yes is said and must not lead on to the kid picker.
TEST_F(SubchapterPicker, AYesJustAfterTheCheckLeavesForTheScreenBelow)
{
    for (const bool tablet : {true, false})
    {
        SCOPED_TRACE(tablet ? "tablet" : "handheld");
        start({"00000", "00000", "00000"}, true, tablet ? ProductBench::Options() : ProductBench::handheld());
        player().playStage = 2;
        untilChoosing();
        tapCell(0, 0);
        untilQuiet();
        tapConfirm();
        ASSERT_TRUE(picker->confirmed);
        bench->pressAndRelease(kButtonHome);
        ASSERT_TRUE(picker->quitDialog->isShown());
        bench->frames(3);
        bench->touchObject(*picker->quitDialog->dialogBox()->yesButton);

        std::vector<std::string> tops;
        // Played on past the check's sound and the yes line.
        for (int frame = 0; frame < 300; ++frame)
        {
            bench->frame();
            if (tops.empty() || tops.back() != bench->topName())
                tops.push_back(bench->topName());
        }
        EXPECT_EQ((std::vector<std::string>{"Vandrel.SubchapterPickerMenuState", "Vandrel.BelowScreen"}), tops);
        EXPECT_EQ(2, player().playStage);
    }
}

// Keys without a function: the limit effect, and on the handheld the spoken reminder
// when nothing else is being said.
TEST_F(SubchapterPicker, OtherKeysGiveTheLimitEffect)
{
    for (const bool tablet : {true, false})
    {
        SCOPED_TRACE(tablet ? "tablet" : "handheld");
        start({"00000", "00000", "00000"}, true, tablet ? ProductBench::Options() : ProductBench::handheld());
        untilChoosing();
        heard();
        bench->pressAndRelease(0x10);
        bench->frames(2);
        EXPECT_EQ(tablet ? "LimitSfx" : "LimitSfx 0008", heard());
    }
}

// A strong shake starts the coin wave; the first sample, a gentle tilt, one axis moving
// and a shake while the first coin still flips do not.
TEST_F(SubchapterPicker, AStrongShakeRunsTheCoinWave)
{
    ProductBench::Options options;
    options.accelerometer = true;
    start({"10000", "00000", "00000"}, true, options);
    untilChoosing();
    runUntil([&] { return picker->coinControllers[0][1]->getIdleAnimationName() == "emptyidle"; }, "the wave", 300);
    runUntil([&] { return picker->coinControllers[0][1]->animationQueue.empty(); }, "the wave's end", 300);
    const auto flipping = [&] { return !picker->coinControllers[0][0]->animationQueue.empty(); };

    bench->accelerometer(100, 100, 100);
    bench->frame();
    EXPECT_FALSE(flipping()) << "the first sample only primes";
    bench->accelerometer(100, 100, 500);
    bench->frame();
    EXPECT_FALSE(flipping()) << "one axis is not a shake";
    bench->accelerometer(10, 10, 10);
    bench->frame();
    EXPECT_FALSE(flipping()) << "gentle: 300 is not above 400";
    bench->accelerometer(-2000000000, 2000000000, 0);
    bench->frame();
    EXPECT_TRUE(flipping()) << "large raw values";
    EXPECT_TRUE(picker->shakePromptDone);
    bench->accelerometer(0, 0, 900);
    bench->frame();
    EXPECT_EQ(1u, picker->coinControllers[0][0]->animationQueue.size()) << "not while the first coin flips";
    runUntil([&] { return picker->coinControllers[0][1]->getCurrentAnimationName() == "switch"; }, "the wave");
}

// Returning after a first completion, the chapter's sign starts a level down and flips up
// once no speech plays; finishing chapter 0 flips rows 1 and 2 in with it.
TEST_F(SubchapterPicker, AFirstCompletionFlipsTheSignOnceTheSpeechEnds)
{
    for (const int column : {1, 4})
    {
        SCOPED_TRACE(column);
        bench.reset();
        ProductBench::Options options;
        bench.reset(new ProductBench(options));
        for (int c = 0; c <= column; ++c)
            bench->player()->highScore[0][c] = 100;
        bench->player()->setTutorialPlayed(Tutorials::Type(27), true);
        bench->player()->playingChapter = 0;
        bench->player()->playingSubchapter = column;
        bench->player()->selectedHighScore = 0;
        ASSERT_TRUE(bench->push(new BelowScreen()));
        picker = new SubchapterPickerMenuState();
        ASSERT_TRUE(bench->push(picker));
        EXPECT_EQ(3, player().playingChapter) << "nothing chosen yet";
        EXPECT_EQ(5, player().playingSubchapter);
        EXPECT_EQ("idle" + std::to_string(column + 1), picker->chapterSignControllers[0]->getIdleAnimationName());
        EXPECT_TRUE(picker->flipPending);
        untilChoosing();
        runUntil([&] { return !picker->flipPending; }, "the flip");
        EXPECT_EQ("flip" + std::to_string(column + 1), picker->chapterSignControllers[0]->getCurrentAnimationName());
        EXPECT_EQ("idle" + std::to_string(column + 2), picker->chapterSignControllers[0]->getIdleAnimationName());
        EXPECT_EQ("rotate", picker->rowPanelControllers[0]->getCurrentAnimationName());
        EXPECT_EQ(column == 4 ? "flip0" : "idleoff", picker->chapterSignControllers[1]->getCurrentAnimationName());
        EXPECT_EQ(column == 4 ? "rotate" : "idle", picker->rowPanelControllers[2]->getCurrentAnimationName());
        runUntil([&] { return picker->panel_flip_chap == 3; }, "the panel's turn");
    }
}

// Finishing the last subchapter of every chapter: when the intro ends the celebration
// plays once, fireworks repeating until the reward music ends, then the menu music.
TEST_F(SubchapterPicker, FinishingEveryChapterCelebratesOnce)
{
    bench.reset(new ProductBench());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            bench->player()->highScore[row][column] = 100;
    bench->player()->setTutorialPlayed(Tutorials::Type(27), true);
    bench->player()->playingChapter = 2;
    bench->player()->playingSubchapter = 4;
    bench->player()->selectedHighScore = 0;
    ASSERT_TRUE(bench->push(new BelowScreen()));
    picker = new SubchapterPickerMenuState();
    ASSERT_TRUE(bench->push(picker));
    EXPECT_TRUE(picker->congratsPending);
    heardFrom = bench->soundsStarted().size();
    untilChoosing();
    EXPECT_TRUE(picker->congratsPlaying);
    EXPECT_EQ("blam", picker->congratsController->getCurrentAnimationName());
    EXPECT_EQ("blam", picker->fireworkController->getCurrentAnimationName());
    bench->frames(2);
    EXPECT_NE(std::string::npos, heard().find("2101"));
    // Each burst moves the firework to one of the seven spots.
    int moves = 0;
    tFixed lastX = picker->firework->localTransform.getTranslation().x;
    runUntil(
        [&]
        {
            const tFixed x = picker->firework->localTransform.getTranslation().x;
            moves += x != lastX;
            lastX = x;
            return !picker->congratsPlaying;
        },
        "the reward music's end", 600);
    EXPECT_GE(moves, 3);
    EXPECT_EQ("idleoff", picker->congratsController->getIdleAnimationName());
    EXPECT_TRUE(picker->audio().isMusicPlaying());
    EXPECT_FALSE(picker->congratsPending);
    runUntil([&] { return picker->fireworkController->animationQueue.empty(); }, "the last burst", 60);
    bench->frames(30);
    EXPECT_TRUE(picker->fireworkController->animationQueue.empty()) << "no burst after the music";
}
