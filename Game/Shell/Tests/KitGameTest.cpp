// A one-question game made from the screen kit alone, played on the game bench as a child
// meets it: its two demonstration rows with the stylus, the idle hint after the quiet
// delay, the round end's level records over two rounds, the moments it raises, and the
// quit question's yes.

#include "KitGame.h"
#include "GameBench.h"
#include "RoundRecords.h"
#include "ScreenMoments.h"

#include "Vandrel/Framework/ScreenObjectFinder.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

const std::uint32_t QuietDelayMs = IdleHint::kDelayMs;

// The screen below the game, where it returns.
class BelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(BelowScreen)
};

const Rtti BelowScreen::RuntimeType("Vandrel.BelowScreen", &VozidevUdevGameState::RuntimeType);

class KitGameRun : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bench.push(new BelowScreen())); }

    // The game at 1.(sublevel + 1), with its demonstration heard or not, up to its question.
    void start(bool demonstrated, int sublevel = 0)
    {
        mark = bench.soundMark();
        GameBench::Setup setup{
            KitGame::kKid, KitGame::kGame, 0, sublevel, {{KitGame::kDemonstrationFlag, demonstrated}}, {}};
        ASSERT_NE(bench.start(new KitGame(), setup), nullptr);
        ASSERT_TRUE(bench.waitForLine(KitGame::kQuestion, mark, 1200));
    }

    bool shows(const std::string& name) const
    {
        return ScreenObjectFinder::find(*bench.top(), name, ScreenSize::getHeight()).found;
    }

    int heardCount(const std::string& file) const
    {
        int count = 0;
        for (const std::string& heard : bench.soundFilesFrom(mark))
            count += heard == file;
        return count;
    }

    GameBench bench;
    std::size_t mark = 0;
};

TEST_F(KitGameRun, TheDemonstrationSpeaksItsTwoRowsWithTheStylusOnTheAnswerThenAsksOnce)
{
    mark = bench.soundMark();
    GameBench::Setup setup{KitGame::kKid, KitGame::kGame, 0, 0, {{KitGame::kDemonstrationFlag, false}}, {}};
    ASSERT_NE(bench.start(new KitGame(), setup), nullptr);
    EXPECT_FALSE(shows("shared/stylus"));
    ASSERT_TRUE(bench.waitForLine(KitGame::kRows[1][0], mark));
    ASSERT_TRUE(bench.waitUntil([&] { return shows("shared/stylus"); }, "the stylus on the second row"));
    ASSERT_TRUE(bench.waitForLine(KitGame::kQuestion, mark, 1200));
    EXPECT_EQ(bench.soundFilesFrom(mark),
              (std::vector<std::string>{KitGame::kRows[0][0], KitGame::kRows[1][0], KitGame::kQuestion}));
    EXPECT_FALSE(shows("shared/stylus")) << "put away for the question";
    EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(KitGame::kDemonstrationFlag)));

    // Heard once, the rows are not played again.
    ASSERT_TRUE(bench.press(KitGame::kRightButton));
    ASSERT_TRUE(bench.waitForState("BelowScreen"));
    start(true);
    EXPECT_EQ(bench.soundFilesFrom(mark), std::vector<std::string>{KitGame::kQuestion});
}

TEST_F(KitGameRun, TheIdleHintComesOnceAQuietSpellAndNotBeforeTheDelay)
{
    start(true);
    const std::uint64_t asked = bench.nowMs();
    ASSERT_TRUE(bench.waitForLine(KitGame::kHint, mark, 2000));
    EXPECT_GE(bench.nowMs() - asked, QuietDelayMs) << "the question's end starts the quiet spell";
    EXPECT_EQ(1, heardCount(KitGame::kHint));

    // The hint starts a new quiet spell: nothing more within the delay, another after it.
    bench.runFor(QuietDelayMs - 100);
    EXPECT_EQ(1, heardCount(KitGame::kHint));
    ASSERT_TRUE(bench.waitUntil([&] { return heardCount(KitGame::kHint) == 2; }, "the second hint", 2000));
}

TEST_F(KitGameRun, TwoPerfectRoundsLevelUpAndAWrongOneDropsAtOnce)
{
    start(true);
    ASSERT_TRUE(bench.press(KitGame::kRightButton));
    ASSERT_TRUE(bench.waitForState("BelowScreen"));
    EXPECT_EQ(roundRecords(bench.log()), std::vector<std::string>{"ActivityExit 1"})
        << "the first score waits for the next";

    // The next rounds go on from the sublevel the record now holds.
    for (const char* answer : {KitGame::kRightButton, KitGame::kWrongButton})
    {
        mark = bench.soundMark();
        ASSERT_TRUE(bench.push(new KitGame()));
        ASSERT_TRUE(bench.waitForLine(KitGame::kQuestion, mark));
        ASSERT_TRUE(bench.press(answer));
        ASSERT_TRUE(bench.waitForState("BelowScreen", 1200));
        if (answer == KitGame::kRightButton)
        {
            EXPECT_EQ(1, bench.player()->gameSublevel[KitGame::kKid][KitGame::kGame]);
        }
    }
    EXPECT_EQ(roundRecords(bench.log()), (std::vector<std::string>{"ActivityExit 1", "LevelUp 1.2", "ActivityExit 1",
                                                                   "LevelDown 1.1", "ActivityExit 1"}));
    EXPECT_EQ(0, bench.player()->gameSublevel[KitGame::kKid][KitGame::kGame]);
    EXPECT_EQ(1, heardCount(KitGame::kWrong));
}

// What a script watches: the question, the answer judged, the steps and the round's end.
TEST_F(KitGameRun, ARoundRaisesItsMoments)
{
    ScreenMoments watcher;
    KitGame* game = new KitGame();
    watcher.watch(game->events());
    mark = bench.soundMark();
    GameBench::Setup setup{KitGame::kKid, KitGame::kGame, 0, 0, {{KitGame::kDemonstrationFlag, true}}, {}};
    ASSERT_NE(bench.start(game, setup), nullptr);
    ASSERT_TRUE(bench.waitForLine(KitGame::kQuestion, mark, 1200));
    ASSERT_EQ(watcher.questions.size(), 1u);
    EXPECT_EQ(watcher.questions[0].answer, 1) << "the right-hand button";
    ASSERT_TRUE(bench.press(KitGame::kWrongButton));
    ASSERT_EQ(watcher.judgements.size(), 1u);
    EXPECT_EQ(watcher.judgements[0].choice, 0);
    EXPECT_EQ(watcher.scores, std::vector<float>{0.0f});
    ASSERT_TRUE(bench.waitForState("BelowScreen", 1200));
    ASSERT_FALSE(watcher.steps.empty());
    EXPECT_EQ(watcher.steps.front(), KitGame::Asking) << "heard before, the demonstration is not shown";
    EXPECT_EQ(watcher.steps.back(), KitGame::Answered);
}

TEST_F(KitGameRun, HomeAsksAndYesLeavesWithTheActivityClosedAsQuit)
{
    start(true);
    bench.pressAndRelease(Tovarin::Quenta::kButtonHome);
    ASSERT_TRUE(bench.waitUntil([&] { return shows("shared/popup_yes"); }, "the quit question"));
    ASSERT_TRUE(bench.press("shared/popup_yes"));
    ASSERT_TRUE(bench.waitForState("BelowScreen", 1200));
    EXPECT_EQ(roundRecords(bench.log()), std::vector<std::string>{"ActivityExit 3"});
    EXPECT_EQ(0, bench.player()->gameSublevel[KitGame::kKid][KitGame::kGame]);
}

} // namespace
