/*
 * Ends a round: a rule judges the score, its decision moves a level, and achievements, pop-ups and
 * the activity log follow from the result. finish picks where the level lives, either a cell in
 * the player record's tables or a RoundLevel given at construction, and finishAt runs the same
 * steps on both through the RoundLevel interface. The level is read before the step and again
 * after it, and the activity is closed last, once a level change has been logged. The helpers for
 * badges, stars and activities work on what is passed to them and read none of the object's
 * fields.
 */
#include "Vandrel/Shell/RoundEnd.h"

#include "Vandrel/Shell/AchievementPopUps.h"
#include "Vandrel/Shell/RoundLevel.h"
#include "Vandrel/Shell/RoundRule.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Vandrel
{

namespace
{
const char* const StarSound = "h_SX_StarEarnedSfx_6.ogg";
const int MaxStars = 99;
} // namespace

// The record's cell of a game, moved by setGameSublevel.
class RoundEnd::GameCell : public RoundLevel
{
public:
    GameCell(VozidevUdevPlayer& record, int kid, int column) : record(record), kid(kid), column(column) {}
    int level() const override { return record.gameLevel[kid][column]; }
    int sublevel() const override { return record.gameSublevel[kid][column]; }
    // Hands on the wanted sublevel without a range check here; finishAt rereads level and sublevel
    // afterwards to learn what really changed.
    void step(int by) override { record.setGameSublevel(kid, column, sublevel() + by, false); }

private:
    // The round end's record, which outlives this cell made for one finish.
    VozidevUdevPlayer& record;
    const int kid;
    const int column;
};

RoundEnd::RoundEnd(VozidevUdevPlayer& player, AchievementPopUps& popUps, const Game& game)
    : record(player), popUps(popUps), game(game)
{
}

// The level is kept by address, so it must outlive this object. The kid and game given below
// merely fill the struct: finish returns before it would index with them.
RoundEnd::RoundEnd(VozidevUdevPlayer& player, AchievementPopUps& popUps, RoundLevel& level,
                   AchievementName::Type mastery, int masteredLevel)
    // No cell of the record's table is read for it.
    : record(player), popUps(popUps), game{GameCharacter::Zoz, LS_Game::Fill, mastery, masteredLevel}, ownLevel(&level)
{
}

RoundOutcome RoundEnd::finish(float score, const RoundRule& rule, boost::shared_ptr<ActivityLogEvent>& activity)
{
    if (ownLevel)
    {
        // The rule still expects two earlier scores; both are -1, and the array is local, so
        // nothing in it lasts until the next round.
        float none[2] = {-1.0f, -1.0f};
        return finishAt(score, rule, *ownLevel, none, activity);
    }
    GameCell cell(record, game.kid, game.game);
    // Stored whatever the rule decides, since awardStar reads this table to see how each game
    // went.
    record.chapterScore[game.kid][game.game] = score;
    return finishAt(score, rule, cell, record.previousScores[game.kid][game.game], activity);
}

RoundOutcome RoundEnd::finishAt(float score, const RoundRule& rule, RoundLevel& place, float (&stored)[2],
                                boost::shared_ptr<ActivityLogEvent>& activity)
{
    RoundOutcome outcome;
    outcome.score = score;
    outcome.levelBefore = place.level();
    outcome.sublevelBefore = place.sublevel();

    outcome.decision = rule.decide(score, stored);
    if (outcome.decision.step != 0)
    {
        place.step(outcome.decision.step);
        // A requested step may move nothing, so the log entry depends on a real change; the sign
        // of the step then picks up or down.
        const bool changed = place.level() != outcome.levelBefore || place.sublevel() != outcome.sublevelBefore;
        if (activity && changed)
        {
            const std::string text = levelText(place.level(), place.sublevel());
            if (outcome.decision.step > 0)
                activity->levelUp(text);
            else
                activity->levelDown(text);
        }
    }
    outcome.level = place.level();
    outcome.sublevel = place.sublevel();

    if (rule.rewards(outcome.decision))
    {
        // Tested on the level after the step and by equality, so a higher level does not grant it.
        // Levels count from 0 here: a masteredLevel of 2 is the level that levelText prints as 3.
        if (outcome.level == game.masteredLevel)
            grant(game.mastery);
        rule.grantExtras(*this, outcome);
        if (outcome.rose())
            popUps.showAchievementWindow("Level Up", true, AchievementWindow::LevelUp);
    }
    // Closed whether or not the rule rewards; the caller's pointer is empty afterwards.
    closeActivity(activity, ExitReason::Completed);
    return outcome;
}

void RoundEnd::grant(AchievementName::Type achievement)
{
    if (!record.hasAchievement(achievement))
        record.unlockAchievement(achievement, false);
}

void RoundEnd::reachMilestone(MilestoneName::Type milestone, AchievementName::Type achievement)
{
    // The milestone marks the pair as done: it is unlocked last, and later calls stop here without
    // touching the achievement.
    if (record.hasMilestone(record.getMilestoneString(milestone)))
        return;
    grant(achievement);
    record.unlockMilestone(milestone);
}

void RoundEnd::grantBadge(VozidevUdevPlayer& player, AchievementPopUps& popUps, BadgeName::Type badge)
{
    // A badge already held returns here, so its window is not shown again and callers need not
    // check first.
    if (player.hasBadge(badge))
        return;
    player.unlockBadge(badge);
    popUps.showAchievementWindow(player.getBadgeName(badge), true, AchievementWindow::Badge);
}

// Gives a star if each of the kid's first games scores is above 0.99, and returns whether it did.
// The speech is added to lines for the caller to play.
bool RoundEnd::awardStar(VozidevUdevPlayer& player, AchievementPopUps& popUps, GameCharacter::Type kid, int games,
                         std::vector<std::string>& lines, const std::string& starLine, const std::string& firstStarLine)
{
    // Without this, the loop below would find no failing game and a star would be given for
    // nothing.
    if (games == 0)
        return false;
    for (int game = 0; game < games; ++game)
        if (!(player.chapterScore[kid][game] > 0.99f))
            return false;
    lines.push_back(StarSound);
    lines.push_back(starLine);
    // Must come before the count is raised, or the first star would no longer be seen as the
    // first.
    if (player.starCount == 0)
        lines.push_back(firstStarLine);
    // Keeps the count within 0 to 99: a player at 99 stays there but still hears the lines and
    // gets true.
    player.starCount = std::min(std::max(player.starCount + 1, 0), MaxStars);
    // True from the twentieth star on; grantBadge ignores the repeats.
    if (player.starCount > 19)
        grantBadge(player, popUps, BadgeName::TwinkleTwinkle);
    // Checked after the star badge, which may just have been added to the set.
    if (player.hasAllBadges())
        grantBadge(player, popUps, BadgeName::UltimateBadge);
    return true;
}

std::string RoundEnd::levelText(int level, int sublevel)
{
    // Both numbers count from 0 in the record and from 1 in text: level 2, sublevel 0 gives "3.1".
    return std::to_string(level + 1) + "." + std::to_string(sublevel + 1);
}

boost::shared_ptr<ActivityLogEvent> RoundEnd::openActivity(const char* code, int level, int sublevel, int questionId)
{
    boost::shared_ptr<ActivityLogEvent> activity =
        boost::make_shared<ActivityLogEvent>(code, "", levelText(level, sublevel));
    activity->exitValue = 0;
    activity->questionID = questionId;
    return activity;
}

void RoundEnd::closeActivity(boost::shared_ptr<ActivityLogEvent>& activity, ExitReason::Type reason)
{
    // Empty when no activity was opened or it is already closed, so a second call does nothing.
    if (!activity)
        return;
    activity->exit(reason);
    activity.reset();
}

} // namespace Vandrel
