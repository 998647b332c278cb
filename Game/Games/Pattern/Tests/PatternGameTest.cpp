// The pattern base's round frame on the product bench, played by the tests' board game:
// a round dragged through the touch path to its fade and end, the opening, the fade's
// timeline, the advance, the score and its trace, the keys with the developer shortcuts,
// the quit question, and frames of the board on both models.

#include "PatternBench.h"

#include "CButtonEventQueue.h"
#include "MessageLog.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

// The program starts on an empty stack: each test pushes its own screens.
void Application::pushFirstState() {}

// The static member needs one definition in the test program. The tests wait for this screen by
// name: finding it on top is how they learn that the game has left the stack.
const Rtti PatternBelowScreen::RuntimeType("Vandrel.PatternBelowScreen", &VozidevUdevGameState::RuntimeType);

namespace
{

// The piece of point k dropped on it; its praise heard out unless it was the last.
testing::AssertionResult place(PatternBench& bench, TestPatternGame& game, int k)
{
    // The index k names a piece and its point alike: pieceFor(k) belongs on points()[k]. The drag
    // ends with the lift and one more frame, so the drop has been judged when the next line reads
    // placed.
    bench.dragTo(game, game.pieceFor(k), game.points()[std::size_t(k)]);
    // The last piece leads to the fade and not back to WaitingDrop, so a wait here would run out
    // and fail. With three points, k of 0 and 1 wait for the praise, and k of 2 returns at once.
    if (game.placed == int(game.points().size()))
        return testing::AssertionSuccess();
    return bench.waitUntil([&] { return game.roundState() == PatternGameState::WaitingDrop; }, "the praise heard");
}

// Every piece placed, the finger lifted from the last: the next frame starts the fade.
void placeAll(PatternBench& bench, TestPatternGame& game)
{
    // With three points last is 2, so the loop places pieces 0 and 1 and the code after it handles
    // piece 2. A failed ASSERT returns just from this helper, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    const int last = int(game.points().size()) - 1;
    for (int k = 0; k < last; ++k)
        ASSERT_TRUE(place(bench, game, k));
    const Vector2<tFixed> point = game.points()[std::size_t(last)];
    // dragOver rather than dragTo, because dragTo would run a frame after the lift. The release
    // stays queued here and is taken in by the caller's first frame, so a test that counts the
    // fade's frames starts at the first of them.
    bench.dragOver(game, game.pieceFor(last), point);
    const std::pair<int, int> at = bench.screenOf(game, point);
    bench.touchUp(at.first, at.second);
}

} // namespace

// Plays one full round: a wrong drop and its flight back, three right drops, then the fade, the
// swap to the outro and the exit. The wrong drop comes first so that the results at the end also
// show that a later right drop does not repair a missed first try.
TEST(PatternRound, ADraggedRoundSnapsFliesAndFades)
{
    for (const Model& model : models())
    {
        SCOPED_TRACE(model.name);
        PatternBench bench(model.options);
        // With singleStage set the round ends on the screen below. RoundOverAdvancesTheStoryOnce
        // leaves the flag alone and sees the next stage come instead.
        bench.player()->singleStage = true;
        TestPatternGame* game = bench.startWaiting();
        ASSERT_TRUE(game);
        // Piece 2 on point 0 is wrong: once the wrong line is heard it flies back to the bar.
        DragUIPtr two = game->pieceFor(1);
        // The record belongs to the piece and is freed with it, so this raw pointer may be used as
        // long as the board stands. Indexes count from 0: the piece called 2 above is pieceFor(1).
        PieceInfo* twoInfo = PatternGameState::infoOf(two.get());
        bench.dragTo(*game, two, game->points()[0]);
        EXPECT_EQ(game->wrongCount(), 1);
        EXPECT_EQ(game->roundState(), PatternGameState::WrongFeedback);
        // Two waits, in this order. The piece rests where it was dropped while the wrong line is
        // spoken, so waiting straight away for moving to be false would succeed before the flight
        // had begun.
        ASSERT_TRUE(bench.waitUntil([&] { return twoInfo->moving; }, "the wrong line heard"));
        ASSERT_TRUE(bench.waitUntil([&] { return !twoInfo->moving; }, "the flight back"));
        EXPECT_EQ(two->localTransform.getTranslation().z, tFixed(2));
        EXPECT_FALSE(game->pointTaken()[0]);
        // Each piece on its own point.
        for (int k = 0; k < 3; ++k)
        {
            // The mark is taken anew for each piece, so the check below hears just this drop. A
            // right drop must snap without the sound of a piece sent back to the bar.
            const std::size_t mark = bench.soundMark();
            ASSERT_TRUE(place(bench, *game, k));
            EXPECT_EQ(PatternGameState::infoOf(game->pieceFor(k).get())->pattern_slot, k);
            EXPECT_NE(game->pointNodes()[std::size_t(k)]->getChild(2)->cullMode, Spatial::CullHidden);
            EXPECT_FALSE(bench.heardSince(mark, PatternGameState::kResetSound));
        }
        // The snap after the wrong drop was not at the first try.
        EXPECT_EQ(game->questionResults(), (std::vector<int>{0, 1, 1}));
        // No frame is needed here: the last place() ended with the frame that took in the release,
        // and that frame starts the fade.
        EXPECT_TRUE(game->fading());
        ASSERT_TRUE(bench.waitUntil([&] { return game->gameRoot()->cullMode == Spatial::CullHidden; }, "the swap"));
        EXPECT_NE(game->outroRoot()->cullMode, Spatial::CullHidden);
        ASSERT_TRUE(bench.waitForState("PatternBelowScreen", 900));
        // Comparing the whole list checks the number of exits as well as the reason: a second
        // ActivityExit record would fail here too.
        EXPECT_EQ(bench.exitReasons(), std::vector<int>{5});
    }
}

TEST(PatternRound, OpensWithHalfASecondOfSilence)
{
    PatternBench bench;
    TestPatternGame* game = bench.startGame();
    ASSERT_TRUE(game);
    // The clock is read after startGame has returned, when the silence has already been started.
    // Some of the half second may be gone by then, so the bound below is 400 ms and not 500.
    const std::uint64_t begun = bench.nowMs();
    EXPECT_EQ(game->introsHeard, 0);
    const std::vector<std::string> heard = bench.soundFilesFrom(0);
    EXPECT_NE(std::find(heard.begin(), heard.end(), PatternGameState::kHalfSecond), heard.end());
    ASSERT_TRUE(bench.waitUntil([=] { return game->introsHeard == 1; }, "the intro"));
    EXPECT_GE(bench.nowMs() - begun, 400u);
    EXPECT_EQ(game->roundState(), PatternGameState::WaitingDrop);
}

TEST(PatternRound, TheFadeDimsSwapsAndBrightensInAboutThreeSeconds)
{
    ProductBench::Options options;
    // With frames of 40 ms the expected 38 frames are 1520 ms. The fall and the rise together so
    // take about 3.04 seconds.
    options.frameMs = 40;
    PatternBench bench(options);
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    ASSERT_NO_FATAL_FAILURE(placeAll(bench, *game));
    int down = 0;
    // The limit of 100 frames ends the loop if the swap does not come. The test then fails on the
    // count instead of hanging.
    while (game->gameRoot()->cullMode != Spatial::CullHidden && down < 100)
    {
        bench.frame();
        ++down;
    }
    EXPECT_NEAR(down, 38, 1);
    EXPECT_EQ(game->outroLight()->intensity, tFixed()) << "the swap comes on the frame the light reaches 0";
    EXPECT_TRUE(game->fadeRising());
    // The opening has already played the same half second of silence, so the mark is set after the
    // swap. What is heard from here on belongs to the rise.
    const std::size_t mark = bench.soundMark();
    int up = 0;
    while (game->fading() && up < 100)
    {
        bench.frame();
        ++up;
    }
    EXPECT_NEAR(up, 38, 1);
    EXPECT_EQ(game->outroLight()->intensity, tFixed(1.5));
    EXPECT_TRUE(bench.heardSince(mark, PatternGameState::kHalfSecond));
}

TEST(PatternRound, RoundOverAdvancesTheStoryOnce)
{
    ProductBench::Options options;
    // The cheats let kAllRightKey finish the round without a drag. This test is about what follows
    // the round, not about playing it.
    options.cheats = true;
    PatternBench bench(options);
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    bench.player()->playStage = 17;
    bench.pressAndRelease(PatternGameState::kAllRightKey);
    // From here on game is compared as an address and not read through, since the stack may have
    // released the screen once it left the top.
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the next stage"));
    // Twenty more frames give a second advance the chance to show itself: the stage would then be
    // 19 and not 18.
    bench.frames(20);
    EXPECT_EQ(bench.player()->playStage, 18);
    EXPECT_NE(bench.top(), game);
}

TEST(PatternRound, TheScoreIsTheFirstTryShareOfTheJudged)
{
    // In results 1 is right at the first try, 0 is missed and -1 was not judged. The second case
    // has 1, -1, 1 within the round, so 2 right and 0 wrong give 2 / 2 = 1; its fourth result, if
    // counted, would make it 2 / 3. With nothing judged the share is 0, not a division by zero.
    const struct
    {
        std::vector<int> results;
        float score;
        const char* trace;
    } cases[] = {
        {{1, 1, 0}, 2.0f / 3.0f, "CA/WA: 2/1: 0.666667%"},
        {{1, -1, 1, 0}, 1.0f, "CA/WA: 2/0: 1%"},
        {{-1, -1, -1}, 0.0f, "CA/WA: 0/0: 0%"},
    };
    // The board game's three questions; a fourth result is not the round's.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.trace);
        PatternRoundScore round;
        // Opened with the number of results, four in the second case, so that the fourth judgement
        // has a place. It is share(3) below that leaves it out.
        round.open(unsigned(c.results.size()));
        for (std::size_t k = 0; k < c.results.size(); ++k)
            if (c.results[k] != -1)
                round.judge(k, c.results[k] == 1);
        // share writes its trace to standard output, so the capture has to start before the call
        // and be collected right after it. Until then the output is held back from the test's own
        // log.
        testing::internal::CaptureStdout();
        const float score = round.share(3);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string(c.trace) + "\n"), std::string::npos) << out;
        EXPECT_FLOAT_EQ(score, c.score);
    }
}

TEST(PatternKeys, TheHintKeyWorksWhileWaitingOrWhileAHintRuns)
{
    enum Moment
    {
        Waiting,
        HintRunning, // a hint started by the key and still running
        Opening,
        HowToPlay, // a first visit's, after the opening
        Praise     // a right drop's
    };
    const struct
    {
        const char* name;
        Moment moment;
        bool works;
    } cases[] = {
        {"waiting", Waiting, true},        {"a hint running", HintRunning, true},
        {"the opening", Opening, false},   {"a demonstration, not a hint", HowToPlay, false},
        {"right feedback", Praise, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PatternBench bench;
        // The opening is met right after startGame, and a first visit is started by passing false.
        // The other three moments begin from a board that waits for a drop.
        TestPatternGame* game = c.moment == Opening     ? bench.startGame()
                                : c.moment == HowToPlay ? bench.startGame({}, false)
                                                        : bench.startWaiting();
        ASSERT_TRUE(game);
        if (c.moment == HintRunning)
        {
            // This first press is part of the setup. It puts the board into HintPhase, so that the
            // press under test finds a hint to interrupt.
            bench.pressAndRelease(kButtonHint);
            ASSERT_EQ(game->roundState(), PatternGameState::HintPhase);
            ASSERT_TRUE(game->hintRunning());
        }
        if (c.moment == HowToPlay)
        {
            ASSERT_TRUE(
                bench.waitUntil([=] { return game->roundState() == PatternGameState::Demonstrating; }, "how to play"));
            ASSERT_FALSE(game->hintRunning());
        }
        if (c.moment == Praise)
        {
            // The drag returns on the frame that judged the drop, so the praise is still being
            // said when the hint key is pressed below.
            bench.dragTo(*game, game->pieceFor(0), game->points()[0]);
            ASSERT_EQ(game->roundState(), PatternGameState::RightFeedback);
        }
        // The counts are taken after the setup, and the checks compare differences. In the
        // running-hint case the setup press has already played one hint, which must not be counted
        // again.
        const int played = game->hintsPlayed;
        const int stopped = game->hintsStopped;
        const std::size_t requests = bench.records("HintRequest").size();
        const std::size_t earned = bench.records("AchievementEarned").size();
        bench.pressAndRelease(kButtonHint);
        EXPECT_EQ(game->hintsPlayed - played, c.works ? 1 : 0);
        // A press that works stops before it plays, even when no hint is running: the plain
        // waiting case also expects one stop.
        EXPECT_EQ(game->hintsStopped - stopped, c.works ? 1 : 0);
        EXPECT_EQ(bench.records("HintRequest").size() - requests, c.works ? 1u : 0u);
        EXPECT_EQ(bench.records("AchievementEarned").size() - earned, c.works ? 1u : 0u);
        // A hint that has played must hand the board back, in state as well as in its own running
        // flag. The cases in which no hint played skip this.
        if (game->hintsPlayed > 0)
        {
            EXPECT_TRUE(bench.waitUntil(
                [=] { return game->roundState() == PatternGameState::WaitingDrop && !game->hintRunning(); },
                "the hint's end"));
        }
    }
}

TEST(PatternKeys, DeveloperShortcutsNeedTheCheats)
{
    // The limit sound is heard once for a key that does nothing more, and twice when the shortcut
    // takes effect. Key 0x1 ends the round with a score of 1, key 0x2 with 0; -1 can mark a round
    // that goes on because a score is a share from 0 to 1.
    const struct
    {
        bool cheats;
        std::uint32_t key;
        int limitSounds;
        float score; // -1: the round goes on
    } cases[] = {{false, 0x1, 1, -1.0f}, {false, 0x2, 1, -1.0f}, {true, 0x1, 2, 1.0f}, {true, 0x2, 2, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.cheats ? "cheats on, key " : "cheats off, key ") + std::to_string(c.key));
        ProductBench::Options options;
        options.cheats = c.cheats;
        PatternBench bench(options);
        TestPatternGame* game = bench.startWaiting();
        ASSERT_TRUE(game);
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(c.key);
        const std::vector<std::string> heard = bench.soundFilesFrom(mark);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "h_WIXL_LimitSfx_6.ogg"), c.limitSounds);
        if (c.score < 0.0f)
        {
            EXPECT_EQ(game->roundState(), PatternGameState::WaitingDrop);
            continue;
        }
        EXPECT_EQ(game->roundState(), PatternGameState::OutroFading);
        // The key starts the outro at once but the score comes later, so it is read after
        // roundsScored has reached 1.
        ASSERT_TRUE(bench.waitUntil([=] { return game->roundsScored == 1; }, "the round scored"));
        EXPECT_FLOAT_EQ(game->score(), c.score);
    }
}

TEST(PatternQuit, HomeAndTheBackButtonAskUnlessLeavingOrFading)
{
    for (const Model& model : models())
    {
        SCOPED_TRACE(model.name);
        {
            // The outro on its way.
            PatternBench bench(model.options);
            TestPatternGame* game = bench.startWaiting();
            ASSERT_TRUE(game);
            ASSERT_NO_FATAL_FAILURE(placeAll(bench, *game));
            // placeAll leaves the last release queued. This frame takes it in and starts the fade,
            // in which the home key must be ignored.
            bench.frame();
            ASSERT_TRUE(game->fading());
            bench.pressAndRelease(kButtonHome);
            EXPECT_FALSE(game->quitDialog().isShown());
        }
        // The block above has closed its bench before this one is built, because the benches share
        // one application.
        PatternBench bench(model.options);
        TestPatternGame* game = bench.startWaiting();
        ASSERT_TRUE(game);
        // The box hangs on the screen root and not on the game's root, so it has to carry the
        // handheld offset itself to lie over the board. Its depth of 5 puts it apart from a
        // resting piece, which lies at 2.
        EXPECT_EQ(game->quitDialog().dialogBox()->getParent(), game->screenRoot().get());
        EXPECT_EQ(game->quitDialog().dialogBox()->localTransform.getTranslation(),
                  Vector3<tFixed>(game->handheldX(), game->handheldY(), tFixed(5)));
        // Not with the hint key or a direction key in the same press.
        bench.pressAndRelease(kButtonHome | kButtonHint);
        bench.pressAndRelease(kButtonHome | 0x4);
        EXPECT_FALSE(game->quitDialog().isShown());
        ASSERT_TRUE(game->backButton);
        bench.touchObject(*game->backButton);
        EXPECT_TRUE(game->quitDialog().isShown());
        // Yes: on its way out while the goodbye is said, the game asks nothing more.
        bench.touchObject(*game->quitDialog().dialogBox()->yesButton);
        ASSERT_TRUE(game->isLeaving());
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(kButtonHome);
        // The game must still be on top here. Had it already been popped, the silence checked
        // below would say nothing about how it treats the home key.
        ASSERT_EQ(bench.top(), game);
        EXPECT_FALSE(game->quitDialog().isShown());
        EXPECT_EQ(bench.soundFilesFrom(mark), std::vector<std::string>{}) << "no question asked";
    }
}

TEST(PatternQuit, NoGivesTheGameBackAndRestartsTheIdleTimer)
{
    PatternBench bench;
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    // The idle time is allowed to grow first. Without these seconds a timer that was not restarted
    // could hardly be told from one that was.
    bench.runFor(2000);
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog().isShown());
    bench.runFor(1000);
    const std::uint32_t beforeAnswer = game->lastUpdateMs();
    bench.touchObject(*game->quitDialog().dialogBox()->noButton);
    EXPECT_TRUE(game->isLeaving()) << "until the answer has been heard";
    // The idle timer restarts at the answer's frame, and again at the answer line's end.
    EXPECT_GE(game->lastActionMs(), beforeAnswer);
    ASSERT_TRUE(bench.waitUntil([=] { return !game->quitDialog().isAnswering(); }, "the no answer spoken"));
    EXPECT_FALSE(game->isLeaving());
    // isLeaving is true after either answer until the line has been spoken. quitRequested tells
    // them apart: QuitYesPopsAfterTheGoodbye sees it set, and after a no it stays false.
    EXPECT_FALSE(game->quitRequested());
    // The timer must have restarted within one frame of the latest update, which is when the
    // answer's line ended. The restart at the tap alone would be too old by the length of the
    // spoken line.
    EXPECT_GE(game->lastActionMs() + bench.options().frameMs, game->lastUpdateMs());
    bench.pressAndRelease(kButtonHome);
    EXPECT_TRUE(game->quitDialog().isShown()) << "the home key works again";
    EXPECT_TRUE(bench.exitReasons().empty());
}

TEST(PatternQuit, QuitYesPopsAfterTheGoodbye)
{
    PatternBench bench;
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    // Set here so that the check near the end can see the exit clear it. A flag left set would
    // still be there for the next game.
    bench.player()->singleStage = true;
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog().isShown());
    const std::size_t mark = bench.soundMark();
    bench.touchObject(*game->quitDialog().dialogBox()->yesButton);
    EXPECT_TRUE(game->isLeaving());
    EXPECT_TRUE(game->quitRequested());
    EXPECT_TRUE(bench.exitReasons().empty()) << "the exit writes the record";
    EXPECT_EQ(bench.top(), game);
    ASSERT_TRUE(bench.waitForState("PatternBelowScreen"));
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "VRE_NA_0036.wav");
    EXPECT_FALSE(bench.player()->singleStage);
    EXPECT_EQ(bench.exitReasons(), std::vector<int>{5});
}

TEST(PatternRound, ATutorialTripKeepsTheActivityAndSkipsTheOpening)
{
    PatternBench bench;
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    // The hints are pressed without waiting for one another. The press that makes kTutorialHint of
    // them sends the player to the tutorial.
    for (int hint = 0; hint < TestPatternGame::kTutorialHint; ++hint)
        bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.launches().empty(); }, "the tutorial"));
    // A find result of 0 means the launch begins with the module's name, so whatever follows the
    // name does not matter.
    EXPECT_EQ(bench.launches()[0].find(TestPatternGame::kTutorialModule), 0u) << bench.launches()[0];
    EXPECT_TRUE(bench.exitReasons().empty());
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitForState("TestPatternGame"));
    // Forty frames leave time for an opening to start by mistake. The silence would then be heard
    // after the mark and introsHeard would go past 1.
    bench.frames(40);
    EXPECT_EQ(game->roundState(), PatternGameState::WaitingDrop);
    EXPECT_EQ(game->introsHeard, 1);
    EXPECT_FALSE(bench.heardSince(mark, PatternGameState::kHalfSecond));
    EXPECT_EQ(bench.records("ActivityStart").size(), 1u);
    // A new board: the records of the first visit were freed with its pieces.
    EXPECT_EQ(game->pieces().size(), 4u);
    // Four records for four pieces. If those of the first visit had stayed, there would be 8.
    EXPECT_EQ(game->records(), 4u);
}

TEST(PatternLoad, APickOutsideThePatternsPlaysTheFirstWithAWarning)
{
    const struct
    {
        int pick;
        const char* warning;
    } cases[] = {{-1, "The pattern pick -1 is not one of the 1 patterns"},
                 {4, "The pattern pick 4 is not one of the 1 patterns"},
                 {0, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pick);
        // Empties the log, so that messages from the case before are not counted in this one.
        MessageLog::take();
        PatternBench bench;
        TestPatternGame* game = bench.startWaiting({-1, -1, c.pick});
        ASSERT_TRUE(game);
        // The round played to its outro.
        ASSERT_NO_FATAL_FAILURE(placeAll(bench, *game));
        bench.frame();
        ASSERT_TRUE(game->fading());
        // Taken after the outro has begun, so one list holds the warnings of the load and those
        // about the outro's scene.
        const MessageLog::Messages messages = MessageLog::take();
        EXPECT_EQ(game->patternIndex(), 0);
        EXPECT_EQ(game->patternName(), "row");
        // Counting by the common beginning catches a warning about whatever pick, and the next
        // check then wants the exact text. With a single pattern 0 is the one valid pick, so that
        // case must give no warning.
        EXPECT_EQ(MessageLog::count(messages, "The pattern pick", 4), c.warning ? 1u : 0u);
        if (c.warning)
        {
            EXPECT_EQ(MessageLog::count(messages, c.warning, 4), 1u);
        }
        // The outro's scene is Zoz's: its backdrop shows.
        EXPECT_EQ(MessageLog::count(messages, "Scene outro_zoz is not in the title", 4), 0u);
        EXPECT_GT(game->outroRoot()->getChildQuantity(), 0);
    }
}

TEST(PatternDraw, TheBoardWithAPieceAtTheBarOneSnappedAndOneHeld)
{
    for (const Model& model : models())
    {
        SCOPED_TRACE(model.name);
        PatternBench bench(model.options);
        TestPatternGame* game = bench.startWaiting();
        ASSERT_TRUE(game);
        bench.dragTo(*game, game->pieceFor(0), game->points()[0]);
        // Piece 2 is held over point 1, which is not its own. As the finger stays down nothing is
        // judged, and the picture keeps one snapped piece, one in the hand and the others at the
        // bar.
        bench.dragOver(*game, game->pieceFor(2), game->points()[1]);
        const std::string name = std::string("board-") + model.name + ".png";
        EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + name, OUTPUT));
    }
}
