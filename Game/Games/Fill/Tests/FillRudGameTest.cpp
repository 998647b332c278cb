// Rud's fill game on the product bench with the built title: the motion of liquid,
// bottle and forceps by the frame step, the transfer that waits for the bottle, the
// responses by try and amount, the demonstration liquid and the hints, the bottle of
// each pick, the number scale, and a frame of a bottle filling under the steam.

#include "FillBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Vandrel;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

const GameCharacter::Type Rud = GameCharacter::Rud;

std::string fixture(const char* name) { return std::string(FILL_FIXTURES) + name; }

tFixed yOf(const boost::shared_ptr<Node>& node) { return node->localTransform.getTranslation().y; }

typedef FillBench<FillRudGameState> RudBench;

// A game of Rud at (level, sublevel), loaded and begun; `demoSeen` skips the
// demonstration; `data`, when given, is the file its levels are read from.
FillRudGameState* startGame(RudBench& bench, int level, int sublevel, bool demoSeen = true,
                            const std::string& data = "")
{
    FillRudGameState* game = new FillRudGameState();
    game->setDataPath(data);
    // The pump hint keeps the flag the player has.
    bench.start(level, sublevel, demoSeen, bench.player()->getTutorialPlayed(Tutorials::Type(22)), {}, game);
    return game;
}

// The same, waiting for the first answer with the bottle on the bench.
FillRudGameState* startWaiting(RudBench& bench, int level = 0, int sublevel = 2)
{
    FillRudGameState* game = startGame(bench, level, sublevel);
    EXPECT_TRUE(bench.waitUntil(
        [=] { return game->phase() == FillGameState::Waiting && game->motionOfBottle() == FillRudGameState::Still; },
        "waiting with the bottle down", 900));
    return game;
}

// A game waiting for an answer, the pump hint heard, that the tests then drive with
// update at times of their own: no audio event reaches it while the bench's clock stands
// still, and the idle hint's quiet spell is far longer than they run.
FillRudGameState* stillGame(RudBench& bench, int level = 0, int sublevel = 2)
{
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    return startWaiting(bench, level, sublevel);
}

// A fill of `units`, until its response has started.
testing::AssertionResult fillAndHear(RudBench& bench, FillRudGameState* game, int units)
{
    testing::AssertionResult filled = bench.fillWith(units);
    if (!filled)
        return filled;
    return bench.waitUntil([=] { return game->responseCount() > 0; }, "the response", 1500);
}

// The lines of the speech list now said.
std::vector<std::string> speechList(FillRudGameState* game)
{
    std::vector<std::string> list;
    for (unsigned i = 0; !game->audio().getSpeechAtIndex(i).empty(); ++i)
        list.push_back(game->audio().getSpeechAtIndex(i));
    return list;
}

// The game waits again with the bottle down: the same question after a wrong fill, or
// the next one.
testing::AssertionResult waitingAgain(RudBench& bench, FillRudGameState* game, int question, int tries)
{
    return bench.waitUntil(
        [=]
        {
            return game->phase() == FillGameState::RoundEnding ||
                   (game->phase() == FillGameState::Waiting && game->motionOfBottle() == FillRudGameState::Still &&
                    (game->questionIndex() != question || game->wrongFills() != tries));
        },
        "the answer heard and the game waiting again", 1500);
}

// The liquid still and the pump done, wherever the bottle is: PUMP is taken.
bool pumpTakes(FillRudGameState* game)
{
    return game->motionOfLiquid() == FillRudGameState::Still && game->pumpAnimator()->animationQueue.empty();
}

// Frames run by `frame` while `moving` holds: `node` moves `step` a frame from where it
// stands now, and the motion ends on the first frame at or past `end`, the node left
// there by whole steps rather than snapped onto `end`.
testing::AssertionResult movesAtItsPace(const std::function<void()>& frame, const boost::shared_ptr<Node>& node,
                                        tFixed step, tFixed end, const std::function<bool()>& moving)
{
    const bool up = step > tFixed();
    int frames = 0;
    for (tFixed y = yOf(node); up ? y < end : y > end; y += step)
        ++frames;
    tFixed expected = yOf(node);
    for (int n = 1; n <= frames; ++n)
    {
        if (!moving())
            return testing::AssertionFailure() << "stopped after " << n - 1 << " of " << frames << " frames";
        frame();
        expected += step;
        if (yOf(node) != expected)
            return testing::AssertionFailure() << "at " << yOf(node) << " after frame " << n << ", not " << expected;
    }
    if (moving())
        return testing::AssertionFailure() << "still moving after " << frames << " frames, at " << yOf(node);
    return testing::AssertionSuccess();
}

} // namespace

TEST(FillRud, MotionTakesItsTimeAndStopsWithoutSnapping)
{
    // Frames of 16 ms: the bottle moves 3.2 pixels a frame (0.2 px/ms), the liquid 0.4
    // (0.025 px/ms) and 0.8 when fast; none of these is exact in fixed point, so a stop
    // snapped onto its end would show.
    RudBench bench;
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    FillRudGameState* game = startGame(bench, 0, 2);
    const auto frame = [&] { bench.frame(); };

    // The first question's lead-in brings the bottle down; the forceps open as it arrives.
    ASSERT_TRUE(bench.waitUntil([=] { return game->motionOfBottle() == FillRudGameState::Lowering; },
                                "the bottle coming down", 900));
    EXPECT_EQ(game->forcepFrontAnimator()->getIdleAnimationName(), "idleclose");
    const tFixed down = game->handheldY() + tFixed(FillRudGameState::kDown);
    EXPECT_TRUE(movesAtItsPace(frame, game->bottleNode(), -tFixed(3.2f), down,
                               [=] { return game->motionOfBottle() == FillRudGameState::Lowering; }));
    EXPECT_EQ(game->motionOfBottle(), FillRudGameState::Still);
    EXPECT_LT(yOf(game->bottleNode()), down) << "one step past the bench, not snapped onto it";
    EXPECT_EQ(game->forcepFrontAnimator()->getIdleAnimationName(), "idleopen");

    // PUMP raises the liquid one unit.
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::Waiting; }, "the answer awaited", 900));
    bench.press(RudBench::Pump);
    ASSERT_TRUE(
        bench.waitUntil([=] { return game->motionOfLiquid() == FillRudGameState::Rising; }, "the liquid rising"));
    EXPECT_TRUE(movesAtItsPace(frame, game->liquidNode(), tFixed(0.4f), game->surfaceFor(1),
                               [=] { return game->motionOfLiquid() == FillRudGameState::Rising; }));
    EXPECT_GT(yOf(game->liquidNode()), game->surfaceFor(1)) << "not snapped to the surface";

    // Three wrong fills: the third is completed, the liquid rising fast to the amount
    // asked as the bottle rises. The test's own frames from here: the clock stands still,
    // and the next question cannot come.
    for (int tries = 0; tries < 3; ++tries)
    {
        ASSERT_TRUE(waitingAgain(bench, game, 0, tries - 1)) << "try " << tries;
        ASSERT_TRUE(bench.fillWith(bench.wrongAmount())) << "try " << tries;
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->motionOfLiquid() == FillRudGameState::RisingFast; },
                                "the auto-complete", 1500));
    ASSERT_EQ(game->motionOfBottle(), FillRudGameState::Raising);
    unsigned now = game->lastUpdateTime();
    const auto ownFrame = [&] { game->update(now += 16); };
    EXPECT_TRUE(movesAtItsPace(ownFrame, game->liquidNode(), tFixed(0.8f), game->surfaceFor(bench.asked()),
                               [=] { return game->motionOfLiquid() == FillRudGameState::RisingFast; }));
    const tFixed surface = yOf(game->liquidNode());
    EXPECT_GT(surface, game->surfaceFor(bench.asked())) << "not snapped to the surface";

    // A frame step over 300 ms moves nothing; one of 300 ms carries the bottle 60 pixels
    // and leaves the liquid where it stopped.
    ASSERT_EQ(game->motionOfBottle(), FillRudGameState::Raising);
    const tFixed rising = yOf(game->bottleNode());
    ASSERT_LT(rising, game->handheldY() + tFixed(FillRudGameState::kUp - 60)) << "room for a 300 ms step";
    game->update(now += 301);
    EXPECT_EQ(yOf(game->bottleNode()), rising);
    game->update(now += 300);
    EXPECT_EQ(yOf(game->bottleNode()), rising + tFixed(60));
    EXPECT_EQ(yOf(game->liquidNode()), surface);
}

TEST(FillRud, TheTransferWaitsForTheBottleAndTheForcepsRiseOnlyAfterOpening)
{
    RudBench bench;
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    FillRudGameState* game = startGame(bench, 0, 2);
    // During the first question's lead-in, as the bottle and the forceps come down: one
    // unit pumped by a touch on PUMP, then FILL.
    ASSERT_TRUE(bench.waitUntil([=] { return game->motionOfBottle() == FillRudGameState::Lowering; },
                                "the bottle coming down", 900));
    const auto pumpStill = [=] { return pumpTakes(game); };
    ASSERT_TRUE(bench.waitUntil(pumpStill, "a still pump"));
    bench.press(RudBench::Pump);
    ASSERT_EQ(game->unitsInVat(), 1);
    ASSERT_TRUE(bench.waitUntil(pumpStill, "the unit in the vessel"));
    ASSERT_EQ(game->motionOfBottle(), FillRudGameState::Lowering) << "the bottle still coming down";
    EXPECT_EQ(game->motionOfForceps(), FillRudGameState::Lowering);
    EXPECT_EQ(game->forcepFrontAnimator()->getIdleAnimationName(), "idleclose");
    bench.press(RudBench::Fill);
    EXPECT_GE(game->phase(), FillGameState::FillingRight);

    // The flame burns while the bottle still comes down; the vessel keeps its unit and no
    // steam rises until the bottle is on the bench.
    ASSERT_TRUE(bench.waitUntil([=] { return game->flameSteady(); }, "a steady flame"));
    EXPECT_NE(game->motionOfBottle(), FillRudGameState::Still);
    int framesBurning = 0;
    bool poured = false;
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            poured = poured || game->unitsInVat() != 1 || !game->steamAnimator()->animationQueue.empty();
            framesBurning += game->flameSteady();
            return game->motionOfBottle() == FillRudGameState::Still;
        },
        "the bottle down"));
    EXPECT_GT(framesBurning, 1);
    EXPECT_FALSE(poured) << "the vessel waits for the bottle";
    // The forceps came down with it and wait there, open, for their unclamp to end.
    EXPECT_EQ(yOf(game->forcepNode()), yOf(game->bottleNode()));
    EXPECT_EQ(game->motionOfForceps(), FillRudGameState::Lowering);
    EXPECT_EQ(game->forcepFrontAnimator()->getIdleAnimationName(), "idleopen");
    bench.frame();
    EXPECT_EQ(game->unitsPoured(), 1);
    EXPECT_EQ(game->unitsInVat(), 0);
    EXPECT_EQ(game->steamAnimator()->getCurrentAnimationName(), "start");

    ASSERT_TRUE(
        bench.waitUntil([=] { return game->motionOfForceps() == FillRudGameState::Raising; }, "forceps rising"));
    EXPECT_TRUE(game->forcepFrontAnimator()->animationQueue.empty()) << "unclamp has played";
    EXPECT_EQ(game->forcepFrontAnimator()->getIdleAnimationName(), "idleopen");
}

TEST(FillRud, ResponsesFollowTheTryAndTheAmountPoured)
{
    // Level 2, sublevel 0 asks 2 to 4 of ten slots: one too few and two too many always
    // fit.
    RudBench bench;
    FillRudGameState* game = stillGame(bench, 2, 0);
    struct Try
    {
        const char* what;
        int over; // units poured past the amount asked
        int phase;
        std::string second; // the list's second line, "" for none
    };
    // Question 0: over, over, then under (the third try completes it); question 1: over,
    // then under, then right; question 2: under, then just one over, then right.
    const std::vector<std::vector<Try>> questions = {
        {{"first try over", 2, FillGameState::FillingOver, ""},
         {"second try over", 2, FillGameState::FillingOver, "KVB_BN_0648.ogg"},
         {"third try", -1, FillGameState::FillingUnder, "KVB_BN_0050.ogg"}},
        {{"first try over", 2, FillGameState::FillingOver, ""},
         {"second try under", -1, FillGameState::FillingUnder, "KVB_BN_0650.ogg"}},
        {{"first try under", -1, FillGameState::FillingUnder, ""},
         {"second try one over", 1, FillGameState::FillingOver, "KVB_BN_0648.ogg"}},
    };
    for (int question = 0; question < int(questions.size()); ++question)
    {
        ASSERT_EQ(game->questionIndex(), question);
        for (const Try& t : questions[std::size_t(question)])
        {
            const int tries = game->wrongFills();
            ASSERT_TRUE(fillAndHear(bench, game, bench.asked() + t.over)) << t.what;
            EXPECT_EQ(game->phase(), t.phase) << t.what;
            EXPECT_EQ(game->wrongFills(), tries + 1) << t.what;
            const std::vector<std::string> list = speechList(game);
            EXPECT_EQ(list.size() > 1 ? list[1] : "", t.second) << t.what;
            ASSERT_TRUE(waitingAgain(bench, game, question, tries)) << t.what;
        }
        if (game->questionIndex() == question)
        {
            // The first right answer of a visit is praised, the next one not.
            ASSERT_TRUE(fillAndHear(bench, game, bench.asked()));
            const std::vector<std::string> list = speechList(game);
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list[0], "h_WIXL_CorrectAnswerSfx_6.ogg");
            EXPECT_EQ(list.size() > 1, question == 1) << "question " << question;
            ASSERT_TRUE(waitingAgain(bench, game, question, game->wrongFills()));
        }
    }
}

TEST(FillRud, FillOverAnEmptyVesselJudgesNothingAndTheThirdWrongTryFillsFastAsTheBottleRises)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench);
    // FILL shows off over the empty vessel: a touch there only gives the limit effect.
    const std::size_t before = bench.soundMark();
    bench.press(RudBench::Fill);
    EXPECT_EQ(game->phase(), FillGameState::Waiting);
    EXPECT_EQ(game->wrongFills(), 0);
    EXPECT_EQ(bench.soundFilesFrom(before), std::vector<std::string>{FillGameState::kLimitSound});

    for (int tries = 0; tries < 3; ++tries)
    {
        ASSERT_TRUE(waitingAgain(bench, game, 0, tries - 1)) << "try " << tries;
        const int tried = bench.wrongAmount();
        ASSERT_TRUE(bench.fillWith(tried)) << "try " << tries;
        EXPECT_EQ(game->phase(), tried < bench.asked() ? FillGameState::FillingUnder : FillGameState::FillingOver)
            << "try " << tries;
    }
    ASSERT_TRUE(
        bench.waitUntil([=] { return game->phase() == FillGameState::AutoCompleteHeard; }, "the auto-complete", 1500));
    EXPECT_EQ(game->unitsInVat(), bench.asked());
    EXPECT_EQ(game->motionOfLiquid(), FillRudGameState::RisingFast);
    EXPECT_EQ(game->motionOfBottle(), FillRudGameState::Raising);
    bench.frames(5);
    EXPECT_GT(yOf(game->bottleNode()), game->handheldY() + tFixed(10));
    EXPECT_GT(yOf(game->liquidNode()), game->surfaceFor(0));
}

TEST(FillRud, PumpIsRefusedWhileTheLiquidMovesAndTheVesselIsFull)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench);
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    bench.press(RudBench::Pump);
    EXPECT_EQ(game->unitsInVat(), 1);
    const std::size_t before = bench.soundMark();
    bench.press(RudBench::Pump); // the pump still plays
    EXPECT_EQ(game->unitsInVat(), 1);
    EXPECT_EQ(bench.soundFilesFrom(before), std::vector<std::string>{FillGameState::kLimitSound});

    ASSERT_TRUE(bench.pumpTo(int(game->unitNodes().size())));
    bench.press(RudBench::Pump);
    EXPECT_EQ(game->unitsInVat(), int(game->unitNodes().size()));
    bench.press(RudBench::Reset);
    EXPECT_EQ(game->unitsInVat(), 0);
    EXPECT_EQ(game->motionOfLiquid(), FillRudGameState::Draining);
}

TEST(FillRud, TheDemonstrationLiquidRisesAtPumpAndDrainsAtReset)
{
    RudBench bench;
    FillRudGameState* game = stillGame(bench);
    unsigned now = game->lastUpdateTime();
    const auto settle = [&]
    {
        for (int frame = 0; frame < 200 && game->motionOfDemoLiquid() != FillRudGameState::Still; ++frame)
            game->update(now += 16);
    };
    game->stylusArrivePump(boost::shared_ptr<Object>());
    settle();
    EXPECT_GE(yOf(game->demoLiquidNode()), game->surfaceFor(1));
    game->stylusArriveFill(boost::shared_ptr<Object>());
    EXPECT_EQ(game->motionOfDemoLiquid(), FillRudGameState::Still) << "FILL only highlights";
    game->stylusArriveReset(boost::shared_ptr<Object>());
    settle();
    EXPECT_LE(yOf(game->demoLiquidNode()), game->surfaceFor(0));
}

TEST(FillRud, TheDemonstrationPlaysOnceAndEndsInTheFirstQuestion)
{
    RudBench bench;
    FillRudGameState* game = startGame(bench, 0, 0, false);
    ASSERT_TRUE(
        bench.waitUntil([=] { return game->phase() == FillGameState::Demonstrating; }, "the demonstration", 900));
    EXPECT_EQ(game->demoLiquidNode()->cullMode, Spatial::CullNever);
    ASSERT_TRUE(bench.waitUntil([=] { return game->demoUnitsShown() == 1; }, "the stylus at PUMP", 900));
    EXPECT_EQ(game->htpButtonImages()[3]->cullMode, Spatial::CullNever);
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::Waiting; }, "the first question", 2000));
    EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(21)));
    EXPECT_EQ(game->demoLiquidNode()->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->questionIndex(), 0);
    EXPECT_GT(bench.asked(), 0);
}

TEST(FillRud, ThePumpHintComesOncePerPlayer)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench);
    const std::size_t before = bench.soundMark();
    bench.press(RudBench::Pump);
    bench.frame();
    EXPECT_TRUE(game->pumpHintGiven());
    EXPECT_TRUE(bench.heardSince(before, "KVB_BN_0647.ogg"));
    ASSERT_TRUE(bench.waitUntil([&] { return bench.heardSince(before, "KVB_BN_0048.ogg"); }, "the hint's second line"));
    ASSERT_TRUE(bench.waitUntil([&] { return bench.player()->getTutorialPlayed(Tutorials::Type(22)); }, "flag 22"));
    ASSERT_TRUE(bench.waitUntil([=] { return game->motionOfLiquid() == 0 && !game->hintPlaying(); }, "quiet"));
    bench.press(RudBench::Pump);
    EXPECT_FALSE(game->pumpHintRequested()) << "within the visit";

    // A later visit of the same player gets none.
    bench.player()->gameLevel[Rud][LS_Game::Fill] = 0;
    FillRudGameState* next = new FillRudGameState();
    ASSERT_TRUE(bench.push(next));
    bench.game = next;
    ASSERT_TRUE(bench.waitUntil([=] { return next->phase() == FillGameState::Waiting; }, "the next visit", 900));
    bench.press(RudBench::Pump);
    EXPECT_FALSE(next->pumpHintRequested());
}

TEST(FillRud, TheIdleHintPointsAtPumpOnAnEmptyVesselElseAtFill)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench);
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    struct Case
    {
        int units;
        const char* line;
        std::size_t target;
    };
    for (const Case& c : {Case{0, "KVB_BN_0645.ogg", 0}, Case{2, "KVB_BN_0646.ogg", 1}})
    {
        ASSERT_TRUE(bench.pumpTo(c.units));
        const std::size_t before = bench.soundMark();
        ASSERT_TRUE(bench.waitUntil([&] { return bench.heardSince(before, c.line); }, c.line, 800));
        EXPECT_EQ(game->stylusNode()->cullMode, Spatial::CullNever);
        EXPECT_EQ(game->stylusNode()->localTransform.getTranslation().x,
                  game->stylusTargets()[c.target]->localTransform.getTranslation().x);
        ASSERT_TRUE(bench.waitUntil([=] { return game->stylusNode()->cullMode == Spatial::CullHidden; }, "hint over"));
    }
}

TEST(FillRud, EachPickShowsItsBottle)
{
    struct Case
    {
        int pick;
        const char* bottle;
        int stored;
    };
    for (const Case& c : {Case{-1, "bottle1", 0}, Case{0, "bottle1", 0}, Case{2, "bottle3", 2}, Case{7, "bottle8", 7},
                          Case{8, "bottle1", 0}})
    {
        RudBench bench;
        bench.player()->picks[7 % 3] = c.pick;
        FillRudGameState* game = startGame(bench, 0, 0);
        EXPECT_EQ(game->bottleShown(), c.bottle) << "pick " << c.pick;
        EXPECT_TRUE(game->bottleNode()->hasAnimation("empty")) << "pick " << c.pick;
        EXPECT_EQ(bench.player()->picks[1], c.stored) << "pick " << c.pick;
    }
}

TEST(FillRud, TheScaleFollowsTheLevelsImages)
{
    struct Case
    {
        int level;
        int sublevel;
        const char* data;
        std::size_t capacity;
        int longTicks;
        int shortTicks;
        int labelled; // number nodes whose label shows before the first question
    };
    const Case cases[] = {
        {0, 0, "", 10, 9, 8, 0},
        {0, 1, "", 10, 9, 8, 0},
        {0, 2, "", 10, 9, 8, 10},
        // Five images, the second blank: the fifth node leaves the scale and the vessel.
        {2, 4, "rud_five_slots.json", 4, 4, 3, 4},
        // The title's own: 1 to 4 asked, all four on the scale and no more.
        {2, 4, "", 4, 4, 3, 4},
    };
    for (const Case& c : cases)
    {
        RudBench bench;
        FillRudGameState* game = startGame(bench, c.level, c.sublevel, true, *c.data ? fixture(c.data) : "");
        const std::string what = std::to_string(c.level) + "." + std::to_string(c.sublevel);
        EXPECT_EQ(game->numberNodes().size(), c.capacity) << what;
        EXPECT_EQ(game->unitNodes().size(), c.capacity) << what;
        EXPECT_EQ(game->longScaleTicks(), c.longTicks) << what;
        EXPECT_EQ(game->shortScaleTicks(), c.shortTicks) << what;
        int labelled = 0;
        for (const auto& node : game->numberNodes())
            labelled += node->getChild(1)->cullMode != Spatial::CullHidden;
        EXPECT_EQ(labelled, c.labelled) << what;
        if (*c.data)
        {
            // The blank slot keeps its place with two empty children.
            const auto blank = boost::dynamic_pointer_cast<Node>(game->numberNodes()[1]->getChild(1));
            ASSERT_TRUE(blank);
            EXPECT_EQ(blank->getChildQuantity(), 0);
        }
    }
}

TEST(FillRud, ABottleFillsUnderTheSteam)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench);
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    for (int unit = 1; unit <= 3; ++unit)
    {
        bench.press(RudBench::Pump);
        ASSERT_TRUE(bench.waitUntil([=] { return pumpTakes(game); }, "a unit"));
    }
    bench.press(RudBench::Fill);
    ASSERT_TRUE(
        bench.waitUntil([=] { return game->steamAnimator()->getCurrentAnimationName() == "start"; }, "the steam"));
    bench.frames(20);
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/rud-steam-480x272.png", OUTPUT));
}

namespace
{

// Answers the question waiting now with `units` pumped into the vessel, then waits until
// the game waits again (the same question after a wrong fill, or the next one).
testing::AssertionResult answer(RudBench& bench, FillRudGameState* game, int units)
{
    const int question = game->questionIndex();
    const int tries = game->wrongFills();
    testing::AssertionResult filled = bench.fillWith(units);
    if (!filled)
        return filled;
    return waitingAgain(bench, game, question, tries);
}

} // namespace

// One question wrong twice (too much, then another wrong amount) then right, one over-filled
// then right, three right: 3 of 5 at the first try. The forceps bring the emptied bottle
// back for each retry, and the round is logged with Rud's code and question id.
TEST(FillRud, ARoundOfFiveIsScoredAndLogged)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench, 0, 0);
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    const int first = bench.asked();
    ASSERT_TRUE(answer(bench, game, first + 2));
    EXPECT_EQ(game->questionIndex(), 0);
    EXPECT_EQ(bench.asked(), first) << "the same question again";
    // Down again, stopped on the first frame at or past the bench.
    EXPECT_LE(yOf(game->bottleNode()), game->handheldY() + tFixed(10));
    EXPECT_GT(yOf(game->bottleNode()), game->handheldY() + tFixed(6));
    EXPECT_EQ(game->bottleAnimator()->getIdleAnimationName(), "empty");
    ASSERT_TRUE(answer(bench, game, bench.wrongAmount()));
    ASSERT_TRUE(answer(bench, game, first));
    ASSERT_EQ(game->questionIndex(), 1);
    ASSERT_TRUE(bench.fillWith(int(game->unitNodes().size())));
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::WrongHeard; }, "too much heard", 1500));
    EXPECT_EQ(game->frothAnimator()->getIdleAnimationName(), "idleon") << "the over-full bottle frothed";
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::Waiting; }, "asked again", 1500));
    ASSERT_TRUE(answer(bench, game, bench.asked()));
    for (int question = 2; question < 5; ++question)
    {
        ASSERT_EQ(game->questionIndex(), question);
        ASSERT_TRUE(answer(bench, game, bench.asked()));
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->isRoundScored(); }, "the round end", 600));
    EXPECT_EQ(game->firstTries(), (std::vector<std::int32_t>{0, 0, 1, 1, 1}));
    EXPECT_FLOAT_EQ(bench.player()->previousScores[Rud][LS_Game::Fill][0], 0.6f);

    const std::string right = "CorrectAnswer 240", wrong = "WrongAnswer 240";
    EXPECT_EQ(bench.activity(), (std::vector<std::string>{"ActivityStart RUD2 1.1", wrong, wrong, right, wrong, right,
                                                          right, right, right, "ActivityExit 1"}));
}

// A perfect round after a perfect multiple-choice game earns a star: the star shows when
// the outro reaches the star effect.
TEST(FillRud, APerfectRoundShowsTheStar)
{
    RudBench::Options options;
    options.cheats = true;
    RudBench bench(options);
    bench.player()->chapterScore[Rud][LS_Game::MultipleChoice] = 1.0f;
    FillRudGameState* game = startWaiting(bench);
    bench.pressAndRelease(FillGameState::kAllRightKey);
    ASSERT_TRUE(bench.waitUntil([=] { return game->starNode()->cullMode == Spatial::CullNever; }, "the star", 900));
    EXPECT_EQ(bench.player()->starCount, 1);
    EXPECT_EQ(game->starAnimator()->getCurrentAnimationName(), "blam");
}

// The on-screen back button asks the quit question like the home key.
TEST(FillRud, TheBackButtonAsksTheQuitQuestion)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench);
    bench.tap(25, 26);
    bench.frame();
    EXPECT_TRUE(game->quitDialog().isShown());
}

TEST(FillRud, PraiseCountsDownAndTheCoinDecidesAtOne)
{
    // Twelve right answers under two seeds: after a praise two answers go unpraised, the
    // third is a coin flip, and an unpraised flip makes the next one praised. A visit asks
    // five questions: the first answer is the child's, the rest are its response said
    // again at the moment it is said.
    for (unsigned seed : {1u, 7u})
    {
        RudBench::Options options;
        options.seed = seed;
        RudBench bench(options);
        FillRudGameState* game = stillGame(bench);
        std::vector<int> countdowns;
        int flips = 0;
        for (int answer = 0; answer < 12; ++answer)
        {
            const int before = game->praiseCountdown();
            countdowns.push_back(before);
            if (answer == 0)
                ASSERT_TRUE(fillAndHear(bench, game, bench.asked()));
            else
                game->playFillResponse();
            ASSERT_EQ(game->phase(), FillGameState::FillingRight);
            const bool praised = !game->audio().getSpeechAtIndex(1).empty();
            game->audio().stopSpeech();
            if (before <= 0)
                EXPECT_TRUE(praised) << "answer " << answer;
            else if (before >= 2)
                EXPECT_FALSE(praised) << "answer " << answer;
            else
                ++flips;
            const int expected = praised ? 3 : before >= 2 ? before - 1 : 0;
            EXPECT_EQ(game->praiseCountdown(), expected) << "seed " << seed << ", answer " << answer;
        }
        EXPECT_EQ(std::vector<int>(countdowns.begin(), countdowns.begin() + 4), (std::vector<int>{0, 3, 2, 1}))
            << "seed " << seed;
        EXPECT_GE(flips, 3) << "seed " << seed;
    }
}

TEST(FillRud, FillAndResetShowTheirOffFormsOverAnEmptyVessel)
{
    RudBench bench;
    FillRudGameState* game = startWaiting(bench);
    bench.player()->setTutorialPlayed(Tutorials::Type(22), true);
    const auto offForms = [=]
    {
        return game->buttonNodes()[1]->cullMode == Spatial::CullHidden &&
               game->buttonNodes()[2]->cullMode == Spatial::CullHidden &&
               game->buttonNodes()[4]->cullMode == Spatial::CullNever &&
               game->buttonNodes()[5]->cullMode == Spatial::CullNever;
    };
    // A tap where FILL shows: nothing but the limit effect.
    const auto tapFillDoesNothing = [&](const char* when)
    {
        const int phase = game->phase();
        const int question = game->questionIndex();
        const std::size_t before = bench.soundMark();
        bench.touchObject(*game->buttonNodes()[4]->getChild(0));
        EXPECT_EQ(game->phase(), phase) << when;
        EXPECT_EQ(game->questionIndex(), question) << when;
        EXPECT_TRUE(bench.heardSince(before, FillGameState::kLimitSound)) << when;
    };

    // During RESET's press.
    bench.press(RudBench::Pump);
    ASSERT_TRUE(bench.waitUntil([=] { return pumpTakes(game); }, "a still pump"));
    bench.frames(30);
    ASSERT_FALSE(offForms());
    bench.press(RudBench::Reset);
    ASSERT_FALSE(game->buttonControllers()[2]->animationQueue.empty()) << "RESET's press still plays";
    EXPECT_TRUE(offForms()) << "during RESET's press";
    tapFillDoesNothing("during RESET's press");

    // After an auto-completed question (three wrong fills), at the next one.
    for (int tries = 0; tries < 3; ++tries)
    {
        ASSERT_TRUE(waitingAgain(bench, game, 0, tries - 1)) << "try " << tries;
        ASSERT_TRUE(bench.fillWith(bench.wrongAmount())) << "try " << tries;
    }
    ASSERT_TRUE(
        bench.waitUntil([=] { return game->phase() == FillGameState::AutoCompleteHeard; }, "the auto-complete", 900));
    ASSERT_TRUE(bench.waitUntil(
        [=]
        {
            return game->questionIndex() == 1 && game->phase() == FillGameState::Waiting &&
                   game->motionOfBottle() == FillRudGameState::Still;
        },
        "the next question", 1500));
    EXPECT_EQ(game->unitsInVat(), 0);
    EXPECT_TRUE(offForms()) << "after an auto-complete";
    tapFillDoesNothing("after an auto-complete");
}

TEST(FillRud, LevelDataNearTheIntegerLimitsIsRefusedByKey)
{
    RudBench bench;
    bench.player()->playStage = 30;
    FillRudGameState* game = startGame(bench, 2, 4, true, fixture("rud_extreme_vat.json"));
    EXPECT_NE(game->levelDataProblem().find("rud_extreme_vat.json, fill_data \"vat_data\"[2] is not an integer"),
              std::string::npos)
        << game->levelDataProblem();
    EXPECT_TRUE(game->numberNodes().empty());
    ASSERT_TRUE(bench.waitUntil([&] { return bench.player()->playStage == 31; }, "the game skipped"));
}
