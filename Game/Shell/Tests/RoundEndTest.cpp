// The shared round end on a player record: each game's level rule moves the sublevel
// over a run of rounds, with the activity records, the "Level Up" pop-ups, the mastery
// achievement and a game's own milestone.

#include "PlayerFixture.h"
#include "PopUpsHeard.h"
#include "RoundRecords.h"

#include "Vandrel/Shell/AverageOfTwoRule.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/RoundLevel.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

// A pattern game's rule: a score waits in either slot until three can be averaged, and
// only a second round in a row with nothing right drops the sublevel at once.
class AverageOfThreeRule : public RoundRule
{
public:
    RoundDecision decide(float score, float (&stored)[2]) const override
    {
        RoundDecision decision;
        const auto nothing = [](float value) { return value > -0.1f && value < 0.1f; };
        const float latest = stored[1] > -0.5f ? stored[1] : stored[0];
        if (nothing(score) && nothing(latest))
        {
            decision.kind = RoundDecision::Drops;
            decision.step = -1;
            stored[0] = stored[1] = -1.0f;
        }
        else if (stored[0] > -0.5f && stored[1] > -0.5f)
        {
            const float average = (score + (stored[1] + stored[0])) / 3.0f;
            decision.kind = RoundDecision::Averaged;
            decision.step = average >= 0.8f ? 1 : average < 0.6f ? -1 : 0;
            stored[0] = stored[1] = -1.0f;
        }
        else
            stored[stored[0] < -0.5f ? 0 : 1] = score;
        return decision;
    }
};

// A multiple-choice game's rule: rewards only after an average, and the step from the
// last sublevel of level 0 to level 1 reaches the platform milestone.
class MilestoneRule : public AverageOfTwoRule
{
public:
    bool rewards(const RoundDecision& decision) const override { return decision.kind == RoundDecision::Averaged; }
    void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override
    {
        if (outcome.levelBefore == 0 && outcome.sublevelBefore == 3 && outcome.level == 1)
            end.reachMilestone(MilestoneName::Manu30009, AchievementName::Type(29));
    }
};

const AverageOfTwoRule averageOfTwo;
const AverageOfThreeRule averageOfThree;
const MilestoneRule milestoneRule;

const RoundEnd::Game zozFill = {GameCharacter::Zoz, LS_Game::Fill, AchievementName::Type(6), 3};
const RoundEnd::Game zadPattern = {GameCharacter::Zad, LS_Game::Pattern, AchievementName::Type(9), 4};
const RoundEnd::Game zozChoice = {GameCharacter::Zoz, LS_Game::MultipleChoice, AchievementName::Type(7), 3};

// A rule that judges each round on its own: all right is a sublevel up, nothing right
// one down.
class EachRoundRule : public RoundRule
{
public:
    RoundDecision decide(float score, float (&)[2]) const override
    {
        RoundDecision decision;
        decision.kind = RoundDecision::Averaged;
        decision.step = score > 0.99f ? 1 : score < 0.01f ? -1 : 0;
        return decision;
    }
};

// A level of a game's own: two levels of two sublevels, the top and bottom holding.
class TwoByTwo : public RoundLevel
{
public:
    int level() const override { return place / 2; }
    int sublevel() const override { return place % 2; }
    void step(int by) override { place = std::min(3, std::max(0, place + by)); }

    int place = 0;
};

class RoundEndTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        player = loaded();
    }

    void place(const RoundEnd::Game& game, int level, int sublevel, float stored0 = -1.0f, float stored1 = -1.0f)
    {
        player->gameLevel[game.kid][game.game] = level;
        player->gameSublevel[game.kid][game.game] = sublevel;
        player->previousScores[game.kid][game.game][0] = stored0;
        player->previousScores[game.kid][game.game][1] = stored1;
    }

    // One round with its own activity record, ended by `rule`.
    RoundOutcome play(const RoundEnd::Game& game, const RoundRule& rule, float score)
    {
        boost::shared_ptr<ActivityLogEvent> activity(new ActivityLogEvent("TEST", "", "round"));
        const RoundOutcome outcome = RoundEnd(*player, popUps, game).finish(score, rule, activity);
        EXPECT_FALSE(activity);
        EXPECT_EQ(player->chapterScore[game.kid][game.game], score);
        return outcome;
    }

    // The level and exit records of the usage log, as "<record> <level or reason>".
    std::vector<std::string> records() const { return roundRecords(usageLog()); }

    int milestonesHeld(const char* name) const
    {
        int count = 0;
        for (const Glib::ustring& entry : CMilestones::Instance()->Get())
            count += entry == name;
        return count;
    }

    std::unique_ptr<VozidevUdevPlayer> player;
    PopUpsHeard popUps;
};

} // namespace

TEST_F(RoundEndTest, EachRuleMovesTheSublevelOverARunOfRounds)
{
    const float two = 2.0f / 3.0f;
    const float one = 1.0f / 3.0f;
    struct Case
    {
        const char* name;
        int level, sublevel;
        std::vector<float> scores;
        int afterLevel, afterSublevel;
        float stored0, stored1;
        std::vector<std::string> levelRecords; // between the rounds' exits
        int levelUps;
    };
    const auto run = [&](const RoundRule& rule, const RoundEnd::Game& game, const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            place(game, c.level, c.sublevel);
            popUps.shown.clear();
            const std::size_t before = records().size();
            for (float score : c.scores)
                play(game, rule, score);
            std::vector<std::string> levels;
            const std::vector<std::string> all = records();
            int exits = 0;
            for (std::size_t i = before; i < all.size(); ++i)
            {
                if (all[i] == "ActivityExit 1")
                    ++exits;
                else
                    levels.push_back(all[i]);
            }
            EXPECT_EQ(exits, int(c.scores.size()));
            EXPECT_EQ(levels, c.levelRecords);
            EXPECT_EQ(player->gameLevel[game.kid][game.game], c.afterLevel);
            EXPECT_EQ(player->gameSublevel[game.kid][game.game], c.afterSublevel);
            EXPECT_FLOAT_EQ(player->previousScores[game.kid][game.game][0], c.stored0);
            EXPECT_FLOAT_EQ(player->previousScores[game.kid][game.game][1], c.stored1);
            EXPECT_EQ(popUps.shown, std::vector<std::string>(std::size_t(c.levelUps), "1 Level Up"));
        }
    };
    run(averageOfTwo, zozFill,
        {
            {"a first round waits", 0, 2, {1.0f}, 0, 2, 1.0f, -1.0f, {}, 0},
            {"averaging 0.83 raises", 0, 2, {1.0f, two}, 0, 3, -1.0f, -1.0f, {"LevelUp 1.4"}, 1},
            {"averaging 0.5 lowers", 0, 2, {two, one}, 0, 1, -1.0f, -1.0f, {"LevelDown 1.2"}, 0},
            {"averaging 0.67 stays and lets go", 0, 2, {two, two, 1.0f}, 0, 2, 1.0f, -1.0f, {}, 0},
            {"nothing right drops at once", 0, 2, {0.0f}, 0, 1, -1.0f, -1.0f, {"LevelDown 1.2"}, 0},
            {"nothing below the first sublevel", 0, 0, {0.0f}, 0, 0, -1.0f, -1.0f, {}, 0},
            {"the mastered level has no top", 3, 0, {1.0f, 1.0f}, 3, 0, -1.0f, -1.0f, {}, 0},
            {"down from the mastered level", 3, 0, {0.5f, 0.5f}, 2, 4, -1.0f, -1.0f, {"LevelDown 3.5"}, 0},
            {"up across a level", 0, 5, {1.0f, 1.0f}, 1, 0, -1.0f, -1.0f, {"LevelUp 2.1"}, 1},
        });
    run(averageOfThree, zadPattern,
        {
            {"one round with nothing waits", 2, 1, {0.0f}, 2, 1, 0.0f, -1.0f, {}, 0},
            {"a second with nothing drops", 2, 1, {0.0f, 0.0f}, 2, 0, -1.0f, -1.0f, {"LevelDown 3.1"}, 0},
            {"nothing after a good round waits", 2, 1, {1.0f, 0.0f}, 2, 1, 1.0f, 0.0f, {}, 0},
            {"then nothing again drops", 2, 1, {1.0f, 0.0f, 0.0f}, 2, 0, -1.0f, -1.0f, {"LevelDown 3.1"}, 0},
            {"averaging 0.83 raises", 2, 1, {1.0f, 0.8f, 0.7f}, 2, 2, -1.0f, -1.0f, {"LevelUp 3.3"}, 1},
            {"averaging 0.57 lowers", 2, 1, {0.5f, 0.6f, 0.6f}, 2, 0, -1.0f, -1.0f, {"LevelDown 3.1"}, 0},
        });
}

TEST_F(RoundEndTest, TheLevelRecordComesBeforeTheExitAndNamesTheNewLevel)
{
    place(zozFill, 1, 5, 1.0f);
    play(zozFill, averageOfTwo, 1.0f);
    EXPECT_EQ(records(), (std::vector<std::string>{"LevelUp 3.1", "ActivityExit 1"}));
    EXPECT_EQ(RoundEnd::levelText(1, 9), "2.10");
}

TEST_F(RoundEndTest, MasteryComesWithTheMasteredLevelWhenTheRuleRewards)
{
    // Reaching the mastered level.
    place(zozFill, 2, 4, 1.0f);
    EXPECT_EQ(play(zozFill, averageOfTwo, 1.0f).level, 3);
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(6)));

    // A rule rewarding only averages grants nothing on a round that waits, and a refused
    // step up shows no pop-up.
    place(zozChoice, 3, 0);
    play(zozChoice, milestoneRule, 1.0f);
    EXPECT_FALSE(player->hasAchievement(AchievementName::Type(7)));
    play(zozChoice, milestoneRule, 1.0f);
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(7)));
    EXPECT_EQ(popUps.shown, std::vector<std::string>{"1 Level Up"}); // from the fill round only
}

TEST_F(RoundEndTest, AGamesMilestoneIsReachedOnce)
{
    ASSERT_EQ(milestonesHeld("MANU30009"), 0);
    place(zozChoice, 0, 3, 1.0f);
    const RoundOutcome outcome = play(zozChoice, milestoneRule, 1.0f);
    EXPECT_TRUE(outcome.rose());
    EXPECT_EQ(outcome.grade(), 2);
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(29)));
    EXPECT_EQ(milestonesHeld("MANU30009"), 1);

    // The step again: the platform holds the milestone already.
    place(zozChoice, 0, 3, 1.0f);
    play(zozChoice, milestoneRule, 1.0f);
    EXPECT_EQ(milestonesHeld("MANU30009"), 1);
}

TEST_F(RoundEndTest, WithoutAnActivityRecordTheLevelStillMoves)
{
    place(zozFill, 0, 2, 1.0f);
    boost::shared_ptr<ActivityLogEvent> none;
    const RoundOutcome outcome = RoundEnd(*player, popUps, zozFill).finish(1.0f, averageOfTwo, none);
    EXPECT_EQ(outcome.sublevel, 3);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(popUps.shown, std::vector<std::string>{"1 Level Up"});
}

// A game whose level is its own: moved along its ladder, with its level records, mastery
// and "Level Up"; the record's table of game levels and chapter scores is left alone.
TEST_F(RoundEndTest, AGamesOwnLevelMovesAlongItsLadder)
{
    place(zozFill, 0, 0);
    const float chapterScore = player->chapterScore[zozFill.kid][zozFill.game];
    TwoByTwo own;
    for (float score : {1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f})
    {
        boost::shared_ptr<ActivityLogEvent> activity(new ActivityLogEvent("TEST", "", "round"));
        RoundEnd(*player, popUps, own, AchievementName::Type(6), 1).finish(score, EachRoundRule(), activity);
        EXPECT_FALSE(activity);
    }
    EXPECT_EQ(own.place, 2) << "up three times to the top, where it holds, then down once";
    EXPECT_EQ(records(), (std::vector<std::string>{"LevelUp 1.2", "ActivityExit 1", "ActivityExit 1", "LevelUp 2.1",
                                                   "ActivityExit 1", "LevelUp 2.2", "ActivityExit 1", "ActivityExit 1",
                                                   "LevelDown 2.1", "ActivityExit 1"}));
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(6)));
    EXPECT_EQ(popUps.shown.size(), 3u);
    EXPECT_EQ(player->gameLevel[zozFill.kid][zozFill.game], 0);
    EXPECT_EQ(player->gameSublevel[zozFill.kid][zozFill.game], 0);
    EXPECT_EQ(player->chapterScore[zozFill.kid][zozFill.game], chapterScore);
}
