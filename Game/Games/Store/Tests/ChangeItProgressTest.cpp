// The change-making level on a player record: each question's end moves it by the
// assessment of three first-try questions or a wrong answer, with its records on the
// question's activity, and grants the achievements, milestone and badges of the level,
// their pop-ups only through a store host.

#include "PlayerFixture.h"
#include "PopUpsHeard.h"
#include "RoundRecords.h"

#include "Vandrel/Store/ChangeItProgress.h"

#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

typedef ChangeItLevels::Place Place;

// Each test gets its own freshly loaded player and then writes the level and counters straight
// into its fields, so a scene starts at any point without playing up to it.
class ChangeItProgressTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        player = loaded();
    }

    // Both counters get the same number, so the assessment so far holds first tries only. With
    // firstTries at 2, the next right answer completes the three and moves the level.
    void place(Place at, int firstTries = 0)
    {
        player->changeItLevel = at.level;
        player->changeItSublevel = at.sublevel;
        player->changeItRounds = player->changeItCorrectRounds = firstTries;
    }
    Place now() const { return {player->changeItLevel, player->changeItSublevel}; }

    // One question's end with its own activity.
    void answer(int wrongCount, AchievementPopUps* host = nullptr)
    {
        // The activity is open before finish runs. The check after it expects the pointer to come
        // back empty, so a finish that left the activity with its caller would fail in each test.
        boost::shared_ptr<ActivityLogEvent> activity(new ActivityLogEvent("GCG", "", "level"));
        ChangeItProgress(*player, host).finish(wrongCount, activity);
        EXPECT_FALSE(activity);
    }

    std::vector<std::string> records() const { return roundRecords(usageLog()); }
    size_t count(const std::string& kind) const
    {
        size_t found = 0;
        for (const Json::Value& record : usageLog())
            found += record["record"].asString() == kind;
        return found;
    }

    std::unique_ptr<VozidevUdevPlayer> player;
};

} // namespace

TEST_F(ChangeItProgressTest, EveryLevelMovesByThreeFirstTriesOrAWrongAnswer)
{
    struct Case
    {
        Place at;
        Place afterThree; // three first-try questions
        Place afterWrong; // one question with a wrong answer
    };
    // Level 0 has three sublevels and levels 1 and 2 have four, so from {1, 0} a wrong answer
    // leads to {0, 2}, while from {2, 0} it leads to {1, 3}. The two ends stay put: {0, 0} cannot
    // fall and {3, 0} cannot rise.
    const Case cases[] = {
        {{0, 0}, {0, 1}, {0, 0}}, {{0, 1}, {0, 2}, {0, 0}}, {{0, 2}, {1, 0}, {0, 1}}, {{1, 0}, {1, 1}, {0, 2}},
        {{1, 1}, {1, 2}, {1, 0}}, {{1, 2}, {1, 3}, {1, 1}}, {{1, 3}, {2, 0}, {1, 2}}, {{2, 0}, {2, 1}, {1, 3}},
        {{2, 1}, {2, 2}, {2, 0}}, {{2, 2}, {2, 3}, {2, 1}}, {{2, 3}, {3, 0}, {2, 2}}, {{3, 0}, {3, 0}, {2, 3}},
    };
    // The records count levels and sublevels from one, so {0, 2} is written as 1.3.
    const auto text = [](Place p) { return std::to_string(p.level + 1) + "." + std::to_string(p.sublevel + 1); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(text(c.at));
        place(c.at);
        // The log keeps growing through all the cases; the length taken here lets the comparison
        // look only at what this case adds.
        size_t before = records().size();
        answer(0);
        answer(0);
        EXPECT_EQ(now(), c.at);
        EXPECT_EQ(player->changeItRounds, 2);
        EXPECT_EQ(player->changeItCorrectRounds, 2);
        answer(0);
        EXPECT_EQ(now(), c.afterThree);
        EXPECT_EQ(player->changeItRounds, 0);
        EXPECT_EQ(player->changeItCorrectRounds, 0);
        std::vector<std::string> expected{"ActivityExit 1", "ActivityExit 1"};
        // The level record comes before the third question's exit. At {3, 0} nothing moves, so
        // three exits alone are expected, though the counters still go back to zero.
        if (c.afterThree != c.at)
            expected.push_back("LevelUp " + text(c.afterThree));
        expected.push_back("ActivityExit 1");
        std::vector<std::string> all = records();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), expected);

        // Two first tries are already counted here, which shows that one wrong answer ends the
        // assessment at once and throws them away.
        place(c.at, 2);
        before = records().size();
        answer(1);
        EXPECT_EQ(now(), c.afterWrong);
        EXPECT_EQ(player->changeItRounds, 0);
        EXPECT_EQ(player->changeItCorrectRounds, 0);
        expected.clear();
        if (c.afterWrong != c.at)
            expected.push_back("LevelDown " + text(c.afterWrong));
        expected.push_back("ActivityExit 1");
        all = records();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), expected);
    }
}

TEST_F(ChangeItProgressTest, EachQuestionEndWritesItsAnswerBeforeItsLevel)
{
    // One right answer from here completes the assessment and moves to {1, 0}, so a single
    // question writes a level record too.
    place({0, 2}, 2);
    answer(0);
    std::vector<std::string> kinds;
    for (const Json::Value& record : usageLog())
    {
        const std::string kind = record["record"].asString();
        // This answer also earns awards, whose records would fall among the four compared; they
        // are left out so that only the question's own order counts.
        if (kind != "AchievementEarned" && kind != "BadgeEarned")
            kinds.push_back(kind);
    }
    // Stops the test before kinds.end() - 4 could reach in front of the first element.
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(kinds.end() - 4, kinds.end()),
              (std::vector<std::string>{"ActivityStart", "CorrectAnswer", "LevelUp", "ActivityExit"}));
}

TEST_F(ChangeItProgressTest, ReachingSubtractionGrantsBothAchievementsAndTheMilestoneAtOnce)
{
    PopUpsHeard host;
    place({1, 3}, 2);
    answer(0, &host);
    EXPECT_EQ(now(), (Place{2, 0}));
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(27)));
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(35)));
    EXPECT_TRUE(player->hasMilestone(player->getMilestoneString(MilestoneName::NewMath2010)));
    EXPECT_FALSE(player->hasAchievement(AchievementName::Type(14)));
    // The whole list is compared: two achievements and a milestone bring a single level pop-up,
    // and the badge for the first right answer follows it. A further pop-up or another order
    // fails.
    EXPECT_EQ(host.shown, (std::vector<std::string>{"1 Level Up", "0 " + player->getBadgeName(BadgeName::ChangeItUp)}));

    // The next level's achievement was still absent above and comes only with the move to {3, 0},
    // this time without a host, so the grant does not depend on one.
    place({2, 3}, 2);
    answer(0);
    EXPECT_EQ(now(), (Place{3, 0}));
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(14)));
}

TEST_F(ChangeItProgressTest, FirstTryAnswersEarnTheirBadges)
{
    PopUpsHeard host;
    // A wrong answer comes first to show that it neither counts nor earns the badge.
    answer(1, &host);
    EXPECT_FALSE(player->hasBadge(BadgeName::ChangeItUp));
    EXPECT_EQ(player->changeNoMistakeCount, 0);
    answer(0, &host);
    EXPECT_TRUE(player->hasBadge(BadgeName::ChangeItUp));
    // Thirteen answers, from 2 to 14, join the one before them and make fourteen; the badge has to
    // wait for the fifteenth.
    for (int i = 2; i < 15; ++i)
        answer(0);
    EXPECT_EQ(player->changeNoMistakeCount, 14);
    EXPECT_FALSE(player->hasBadge(BadgeName::PrestoChangeO));
    answer(0, &host);
    EXPECT_TRUE(player->hasBadge(BadgeName::PrestoChangeO));
    // Without a store host nothing but the records is shown.
    const std::vector<std::string> badgesShown{"0 " + player->getBadgeName(BadgeName::ChangeItUp),
                                               "0 " + player->getBadgeName(BadgeName::PrestoChangeO)};
    std::vector<std::string> shownBadges;
    // Badge pop-ups start with 0. The fifteenth right answer also completes an assessment, so
    // level pop-ups may be in the list and are passed over.
    for (const std::string& shown : host.shown)
        if (shown[0] == '0')
            shownBadges.push_back(shown);
    EXPECT_EQ(shownBadges, badgesShown);
}

TEST_F(ChangeItProgressTest, ADamagedSublevelIsBroughtIntoItsLevelWhenTheRecordLoads)
{
    player->changeItLevel = 0;
    // Level 0 ends at sublevel 2, so 7 is brought down to 2 while the level itself stays.
    player->changeItSublevel = 7;
    player->save();
    // Takes away the messages so far, so the one counted below can only come from the load.
    MessageLog::take();
    std::unique_ptr<VozidevUdevPlayer> again = loaded();
    EXPECT_EQ(again->changeItLevel, 0);
    EXPECT_EQ(again->changeItSublevel, 2);
    EXPECT_EQ(MessageLog::count(MessageLog::take(), "data.bin"), 1u);
}

// Two rounds with none right cannot come from the game, which clears both at a wrong
// answer: the load starts the assessment again, and the next right answer keeps the level.
TEST_F(ChangeItProgressTest, DamagedRoundCountersStartTheAssessmentAgainWhenTheRecordLoads)
{
    place(Place{1, 1});
    // Kept as they are, these counters would make the next right answer the third round with only
    // one right, ending the assessment early.
    player->changeItRounds = 2;
    player->changeItCorrectRounds = 0;
    player->save();
    MessageLog::take();
    player = loaded();
    EXPECT_EQ(MessageLog::count(MessageLog::take(), "data.bin"), 1u);
    answer(0);
    EXPECT_EQ(now(), (Place{1, 1}));
    // With the answer above these make three first tries counted from zero, so the level moves
    // only now.
    answer(0);
    answer(0);
    EXPECT_EQ(now(), (Place{1, 2}));
}
