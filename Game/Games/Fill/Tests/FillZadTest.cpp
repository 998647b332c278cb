// Zad's fill game: the parallax arithmetic, the effect loudness and the repaired picks as
// tables; then the game itself on the product bench with the built title and the
// virtual clock: a round with its outro and badges, the meter's bars, the demonstration,
// the pump and idle hints, the forest scrolling behind the running robot, and one frame
// of the forest world against its reference.

#include "FillBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Shell/ZadWorld.h"

#include <algorithm>
#include <cstdlib>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

const GameCharacter::Type Zad = GameCharacter::Zad;

TEST(FillZadTables, LayersScrollAndWrapByWholeSteps)
{
    struct Case
    {
        float offset;
        float speed;
        int direction;
        unsigned ms;
        float expected;
    };
    const Case cases[] = {
        {-240.0f, 70.0f, 0, 1000, -240.0f},           // still
        {-240.0f, 70.0f, 1, 1000, -310.0f},           // left at 70 px/s
        {-310.0f, 70.0f, 1, 500, -345.0f + 320.0f},   // below -320: back by one width
        {100.0f, 30.0f, 2, 1000, 130.0f},             // right
        {150.0f, 30.0f, 2, 1000, 180.0f - 320.0f},    // above 160: back by one width
        {-240.0f, 15.0f, 1, 20000, -540.0f + 320.0f}, // a long frame is not limited
        {-700.0f, 15.0f, 1, 16, -700.24f + 320.0f},   // far out: one width a frame
    };
    for (const Case& c : cases)
        EXPECT_NEAR(float(ZadWorld::scrolledOffset(tFixed(c.offset), c.speed, c.direction, c.ms)), c.expected, 0.001f)
            << c.offset << " at " << c.speed << " px/s, direction " << c.direction << ", " << c.ms << " ms";
}

TEST(FillZadTables, EffectsGrowLouderWithTheAmountAndPicksStayInTheTables)
{
    EXPECT_EQ(FillZadGameState::themeVolume(7, 10), 62);
    EXPECT_EQ(FillZadGameState::themeVolume(10, 10), 80);
    EXPECT_EQ(FillZadGameState::themeVolume(1, 5), 32);
    EXPECT_EQ(FillZadGameState::themeVolume(0, 5), 20);
    for (int pick : {-1, 8, 100})
        EXPECT_EQ(ZadWorld::repairedPick(pick), 0) << pick;
    EXPECT_EQ(ZadWorld::repairedPick(7), 7);
    EXPECT_EQ(ZadWorld::themeScene(-1), "zad_forest");
    EXPECT_EQ(ZadWorld::themeScene(7), "zad_classic");
    EXPECT_EQ(ZadWorld::costumeName(9), "robot");
    EXPECT_EQ(ZadWorld::costumeName(2), "monkey");
    EXPECT_EQ(FillZadGameState::determineQuestionID(0, 0), 238u);
    EXPECT_EQ(FillZadGameState::determineQuestionID(3, 4), 162u);
}

typedef FillBench<FillZadGameState> ZadBench;

struct Sound
{
    std::string name;
    int volume;
};

// The sounds started from `from` on, with their loudness.
std::vector<Sound> soundsFrom(const ZadBench& bench, std::size_t from)
{
    std::vector<Sound> sounds;
    const std::vector<Json::Value> started = bench.soundsStarted();
    const std::vector<std::string> names = bench.soundFilesFrom(from);
    for (std::size_t i = 0; i < names.size(); ++i)
        sounds.push_back({names[i], started[from + i]["volume"].asInt()});
    return sounds;
}

// Zad's fill game at (level, sublevel) with the picks given; `demonstrated` and `pumpHinted`
// set the player's two tutorial flags.
class FillZadBench : public testing::Test
{
protected:
    FillZadGameState* start(int level, int sublevel, bool demonstrated = true, bool pumpHinted = true,
                            std::vector<int> picks = {-1, -1, 2})
    {
        game = bench.start(level, sublevel, demonstrated, pumpHinted, picks);
        return game;
    }

    testing::AssertionResult waitForQuestion(int question) { return bench.waitForQuestion(question, {}, 3000); }

    // Pumps the meter to `units` bars, one a pump as the bars come to rest, then FILL.
    void fill(int units) { ASSERT_TRUE(bench.fillWith(units)); }

    // `count` presses of the help key, each hint heard out.
    void hearHints(int count)
    {
        for (int hint = 0; hint < count; ++hint)
        {
            bench.pressAndRelease(kButtonHint);
            ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::Waiting && !game->hintPlaying(); },
                                        "the hint over", 3000));
        }
    }

    void playRound(bool lastRight);

    ZadBench bench;
    FillZadGameState* game = nullptr;
};

// Plays a round at level 0, sublevel 0 (five bars): question 0 right, question 1 three
// wrong fills, question 2 right or three wrong fills; then the outro and the scoring.
void FillZadBench::playRound(bool lastRight)
{
    {
        bench.player()->singleStage = true; // the finished game pops
        start(0, 0);
        const int before = bench.player()->zadFillCount;
        // The unchosen background and costume are stored as the first ones.
        EXPECT_EQ(bench.player()->picks[0], 0);
        EXPECT_EQ(bench.player()->picks[1], 0);
        EXPECT_EQ(bench.player()->picks[2], 2);
        EXPECT_EQ(game->costume(), 0);
        ASSERT_EQ(game->unitNodes().size(), 5u);

        ASSERT_TRUE(waitForQuestion(0));
        std::size_t mark = bench.soundMark();
        fill(bench.asked());
        ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::NextQuestion; }, "answered"));
        // The first right answer of a visit is always praised.
        const std::vector<std::string> heard = bench.soundFilesFrom(mark);
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                                [](const std::string& name)
                                { return name.rfind("KVB_ZAD_03", 0) == 0 || name == "KVB_ZAD_0215.ogg"; }));

        // Question 1: three wrong fills; the third fills the meter to the target.
        for (int tries = 0; tries < 3; ++tries)
        {
            ASSERT_TRUE(waitForQuestion(1));
            fill(bench.wrongAmount());
        }
        const int target1 = bench.asked();
        ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::AutoCompleteHeard; }, "completed"));
        EXPECT_EQ(game->unitsInVat(), target1);

        ASSERT_TRUE(waitForQuestion(2));
        if (lastRight)
            fill(bench.asked());
        else
            for (int tries = 0; tries < 3; ++tries)
            {
                ASSERT_TRUE(waitForQuestion(2));
                fill(bench.wrongAmount());
            }
        ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::RoundEnding; }, "the outro", 3000));
        mark = bench.soundMark();
        ASSERT_TRUE(bench.waitUntil([=] { return game->isRoundScored(); }, "the scoring", 6000));

        EXPECT_EQ(game->amountsSolved()[1], target1);
        EXPECT_EQ(game->firstTries(), (std::vector<std::int32_t>{1, 0, lastRight ? 1 : 0}));
        // The theme's three effects once each, replayed in the outro at the same loudness.
        std::vector<std::string> effects = game->effectsSolved();
        std::sort(effects.begin(), effects.end());
        EXPECT_EQ(effects, (std::vector<std::string>{"h_SX_CricketsChirpingSfx_6.ogg", "h_SX_OwlHootSfx_6.ogg",
                                                     "h_SX_WolfHowlingSfx_6.ogg"}));
        std::vector<Sound> replayed;
        for (const Sound& sound : soundsFrom(bench, mark))
            if (std::find(effects.begin(), effects.end(), sound.name) != effects.end())
                replayed.push_back(sound);
        ASSERT_EQ(replayed.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k)
        {
            EXPECT_EQ(replayed[k].name, game->effectsSolved()[k]);
            EXPECT_EQ(replayed[k].volume, FillZadGameState::themeVolume(game->amountsSolved()[k], 5));
        }
        EXPECT_TRUE(bench.heardSince(mark, "h_SX_ForestMusicalBed_6.ogg"));
        EXPECT_TRUE(bench.heardSince(mark, "h_SX_CharacterSfx1_6.ogg"));

        EXPECT_EQ(bench.player()->zadFillCount, before + (lastRight ? 1 : 0));
        EXPECT_EQ(bench.player()->hasBadge(BadgeName::GameMaker), lastRight);
        ASSERT_TRUE(bench.waitUntil([=] { return bench.top() != game; }, "the game left", 3000));
    }
}

TEST_F(FillZadBench, ARoundReplaysItsAmountsInTheOutroAndARightLastAnswerCountsForTheBadges) { playRound(true); }

TEST_F(FillZadBench, ARoundEndingInACompletedAnswerCountsForNoBadge) { playRound(false); }

TEST_F(FillZadBench, ACountingHintBeforeACompletedLastAnswerLeavesTheOutroWhole)
{
    start(2, 0);
    for (int question = 0; question < 2; ++question)
    {
        ASSERT_TRUE(waitForQuestion(question));
        fill(bench.asked());
    }
    ASSERT_TRUE(waitForQuestion(2));
    // Level 2's second hint counts the slots aloud.
    ASSERT_NO_FATAL_FAILURE(hearHints(2));
    const std::size_t mark = bench.soundMark();
    for (int tries = 0; tries < 3; ++tries)
    {
        ASSERT_TRUE(waitForQuestion(2));
        fill(bench.wrongAmount());
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->isRoundScored(); }, "the scoring", 8000));
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                            [](const std::string& name) { return name.rfind("KVB_ZAD_100", 0) == 0; }))
        << "the outro's set-up line";
    for (const std::string& effect : game->effectsSolved())
        EXPECT_TRUE(std::count(heard.begin(), heard.end(), effect) >= 1) << effect << " replayed";
}

TEST_F(FillZadBench, TheMeterLightsDrainsAndMarksItsTop)
{
    start(1, 0);
    ASSERT_TRUE(waitForQuestion(0));
    ASSERT_EQ(game->unitNodes().size(), 10u);
    auto idles = [this]
    {
        std::string lit;
        for (const auto& controller : game->unitControllers())
        {
            const std::string idle = controller->getIdleAnimationName();
            lit += idle == "Full" ? 'F' : idle == "black" ? 'b' : '.';
        }
        return lit;
    };
    auto readout = [this]
    {
        std::string shown;
        for (const auto& row : game->readouts())
            shown += !row.empty() && row[0]->cullMode != Spatial::CullHidden ? 'R' : '.';
        return shown;
    };
    game->updateEQMeter(0);
    EXPECT_EQ(idles(), "..........");
    game->updateEQMeter(1);
    EXPECT_EQ(idles(), "b.........");
    EXPECT_EQ(readout(), "R.........");
    game->updateEQMeter(4);
    EXPECT_EQ(idles(), "FFFb......");
    EXPECT_EQ(readout(), "...R......");

    // Three bars pumped, then RESET: they drain from the top, "Full" 3, 2 and 1 times
    // before each bar's drain.
    game->updateEQMeter(0);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(bench.waitUntil([=] { return !game->isAnyUnitAnimating(); }, "the meter at rest"));
        bench.press(ZadBench::Pump);
    }
    ASSERT_TRUE(bench.waitUntil([=] { return !game->isAnyUnitAnimating(); }, "three bars at rest"));
    ASSERT_EQ(game->unitsInVat(), 3);
    const std::size_t mark = bench.soundMark();
    bench.press(ZadBench::Reset);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto& queue = game->unitControllers()[i]->animationQueue;
        EXPECT_EQ(std::count(queue.begin(), queue.end(), "Full"), long(3 - i)) << "bar " << i;
        EXPECT_TRUE(queue.back() == "Drain1" || queue.back() == "Drain2") << "bar " << i;
    }
    EXPECT_EQ(game->unitsInVat(), 0);
    EXPECT_TRUE(game->unitControllers()[3]->animationQueue.empty());
    ASSERT_TRUE(bench.waitUntil([=] { return !game->isAnyUnitAnimating(); }, "drained"));
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "h_SX_VolumeUnitRemovedSfx_6.ogg"), 3);

    // PUMP on a moving meter, and RESET and FILL (shown off) on an empty one, only give
    // the limit effect: nothing is judged.
    bench.press(ZadBench::Pump);
    bench.press(ZadBench::Pump);
    EXPECT_EQ(game->unitsInVat(), 1);
    ASSERT_TRUE(bench.waitUntil([=] { return !game->isAnyUnitAnimating(); }, "at rest"));
    bench.press(ZadBench::Reset);
    bench.press(ZadBench::Reset);
    EXPECT_EQ(game->unitsInVat(), 0);
    bench.press(ZadBench::Fill);
    EXPECT_EQ(game->phase(), FillGameState::Waiting);
    EXPECT_EQ(game->wrongFills(), 0);
    const std::vector<std::string> presses = bench.soundFilesFrom(mark);
    EXPECT_EQ(std::count(presses.begin(), presses.end(), FillGameState::kLimitSound), 3);
}

TEST_F(FillZadBench, TheDemonstrationPlaysOnTheFirstVisitAndAsTheThirdHint)
{
    start(2, 0, false);
    ASSERT_TRUE(waitForQuestion(0));
    EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(FillZadGameState::kDemonstrationFlag)));
    const std::vector<std::string> first = bench.soundFilesFrom(0);
    const std::vector<std::string> demonstration = {"KVB_ZAD_0303.ogg", "KVB_ZAD_0304.ogg", "KVB_BN_0535.ogg",
                                                    "VRU_BN_0046.ogg",  "VRE_NA_0002.ogg",  "KVB_BN_0536.ogg",
                                                    "KVB_BN_0537.ogg",  "KVB_BN_0538.ogg"};
    auto at = std::search(first.begin(), first.end(), demonstration.begin(), demonstration.begin() + 4);
    EXPECT_NE(at, first.end()) << "the demonstration's opening";
    for (const std::string& line : demonstration)
        EXPECT_TRUE(bench.heardSince(0, line)) << line;
    // Its stylus met PUMP and RESET: the demonstration bar drained again.
    EXPECT_EQ(game->demonstrationBarControllers()[0]->getIdleAnimationName(), "blank");
    EXPECT_EQ(game->stylusNode()->cullMode, Spatial::CullHidden);

    // As the third hint (level 2: asked again, counting hint, demonstration) it opens
    // without the first line and leaves the screen as it was.
    ASSERT_NO_FATAL_FAILURE(hearHints(2));
    const std::size_t mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::Demonstrating; }, "demonstrating"));
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::Waiting; }, "demonstrated", 3000));
    EXPECT_TRUE(bench.heardSince(mark, "VRU_BN_0046.ogg"));
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0535.ogg"));
    for (const auto& bar : game->demonstrationBars())
        EXPECT_EQ(bar->cullMode, Spatial::CullHidden);
    for (const auto& overlay : game->htpButtonImages())
        EXPECT_EQ(overlay->cullMode, Spatial::CullHidden);
    for (const auto& unit : game->unitNodes())
        EXPECT_NE(unit->cullMode, Spatial::CullHidden);
    EXPECT_NE(game->buttonNodes()[0]->cullMode, Spatial::CullHidden);
}

TEST_F(FillZadBench, ThePumpHintIsGivenOnceHeardAndTheIdleHintPointsAtTheNextButton)
{
    // Cut short by FILL, the pump hint leaves the flag clear.
    start(0, 2, true, false);
    ASSERT_TRUE(waitForQuestion(0));
    bench.press(ZadBench::Pump);
    ASSERT_TRUE(bench.waitUntil([=] { return game->pumpHintGiven(); }, "the pump hint"));
    bench.press(ZadBench::Fill);
    bench.frames(2);
    EXPECT_FALSE(bench.player()->getTutorialPlayed(Tutorials::Type(FillZadGameState::kPumpHintFlag)));
    ASSERT_TRUE(bench.waitUntil([=] { return bench.top() == game && game->phase() == FillGameState::Waiting; },
                                "asked again", 3000));

    // Idle on an empty meter: the stylus goes to PUMP; with a bar lit, to FILL.
    struct Case
    {
        int units;
        const char* line;
        std::size_t target;
    };
    for (const Case& c : {Case{0, "KVB_BN_0554.ogg", 0}, Case{1, "KVB_BN_0555.ogg", 1}})
    {
        ASSERT_TRUE(bench.waitUntil([=] { return !game->isAnyUnitAnimating() && game->unitsInVat() == 0; }, "empty"));
        if (c.units)
        {
            bench.press(ZadBench::Pump); // the pump hint was given this visit: not again
            bench.frames(1);
            EXPECT_FALSE(bench.player()->getTutorialPlayed(Tutorials::Type(FillZadGameState::kPumpHintFlag)));
        }
        const std::size_t mark = bench.soundMark();
        bench.runFor(9000);
        EXPECT_FALSE(bench.heardSince(mark, c.line));
        bench.runFor(2000);
        EXPECT_TRUE(bench.heardSince(mark, c.line)) << c.line;
        EXPECT_NE(game->stylusNode()->cullMode, Spatial::CullHidden);
        ASSERT_TRUE(bench.waitUntil([=] { return game->stylusNode()->cullMode == Spatial::CullHidden; }, "heard"));
        EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0556.ogg"));
        if (c.units)
            bench.press(ZadBench::Reset);
    }
}

TEST_F(FillZadBench, ThePumpHintSetsItsFlagAfterItsSecondLine)
{
    start(0, 2, true, false);
    ASSERT_TRUE(waitForQuestion(0));
    const std::size_t mark = bench.soundMark();
    bench.press(ZadBench::Pump);
    ASSERT_TRUE(bench.waitUntil([=] { return bench.heardSince(mark, "KVB_BN_0048.ogg"); }, "line two"));
    EXPECT_FALSE(bench.player()->getTutorialPlayed(Tutorials::Type(FillZadGameState::kPumpHintFlag)));
    ASSERT_TRUE(bench.waitUntil([=] { return !game->hintPlaying(); }, "the hint over"));
    EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(FillZadGameState::kPumpHintFlag)));
}

// The world stands still until the robot runs after a right answer (a fresh record's
// first move is a run to the right): the front layer then moves left at 70 pixels a
// second from the frame his run starts, and stops with him.
TEST_F(FillZadBench, TheForestScrollsWhileTheRobotRunsAfterARightAnswer)
{
    start(0, 0);
    ASSERT_EQ(bench.player()->getCharacterAnimation(0), CharacterAnimation::RunRight);
    ASSERT_TRUE(waitForQuestion(0));
    const float still = float(game->frontLayerOffset());
    EXPECT_EQ(still, -240.0f);
    fill(bench.asked());
    ASSERT_TRUE(bench.waitUntil([=] { return float(game->frontLayerOffset()) != still; }, "the run"));
    const float started = float(game->frontLayerOffset());
    EXPECT_LT(started, still);
    bench.runFor(1000);
    EXPECT_NEAR(float(game->frontLayerOffset()), started - 70.0f, 2.0f);

    ASSERT_TRUE(waitForQuestion(1));
    const float stopped = float(game->frontLayerOffset());
    bench.runFor(1000);
    EXPECT_EQ(float(game->frontLayerOffset()), stopped) << "the robot is idle again";
}

TEST_F(FillZadBench, TheForestFrameMatchesItsReference)
{
    start(0, 0);
    ASSERT_TRUE(waitForQuestion(0));
    game->updateEQMeter(3);
    game->setScrollDirection(1);
    bench.runFor(1000);
    game->setScrollDirection(0);
    EXPECT_NEAR(float(game->frontLayerOffset()), -240.0f - 70.0f, 2.0f);
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/fill-zad-forest-480x272.png", OUTPUT));
}

} // namespace
