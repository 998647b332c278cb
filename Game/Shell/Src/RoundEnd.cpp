#include "Vandrel/Shell/RoundEnd.h"

#include "Vandrel/Shell/AchievementPopUps.h"
#include "Vandrel/Shell/RoundRule.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

RoundEnd::RoundEnd(VozidevUdevPlayer& player, AchievementPopUps& popUps, const Game& game)
    : record(player), popUps(popUps), game(game)
{
}

RoundOutcome RoundEnd::finish(float score, const RoundRule& rule, boost::shared_ptr<ActivityLogEvent>& activity)
{
    const int kid = game.kid;
    const int column = game.game;
    RoundOutcome outcome;
    outcome.score = score;
    outcome.levelBefore = record.gameLevel[kid][column];
    outcome.sublevelBefore = record.gameSublevel[kid][column];
    record.chapterScore[kid][column] = score;

    outcome.decision = rule.decide(score, record.previousScores[kid][column]);
    if (outcome.decision.step != 0)
    {
        record.setGameSublevel(kid, column, outcome.sublevelBefore + outcome.decision.step, false);
        const std::string text = levelText(record.gameLevel[kid][column], record.gameSublevel[kid][column]);
        const bool changed = record.gameLevel[kid][column] != outcome.levelBefore ||
                             record.gameSublevel[kid][column] != outcome.sublevelBefore;
        if (activity && changed)
        {
            if (outcome.decision.step > 0)
                activity->levelUp(text);
            else
                activity->levelDown(text);
        }
    }
    outcome.level = record.gameLevel[kid][column];
    outcome.sublevel = record.gameSublevel[kid][column];

    if (rule.rewards(outcome.decision))
    {
        if (outcome.level == game.masteredLevel)
            grant(game.mastery);
        rule.grantExtras(*this, outcome);
        if (outcome.rose())
            popUps.showAchievementWindow("Level Up", true, AchievementWindow::LevelUp);
    }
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
    if (record.hasMilestone(record.getMilestoneString(milestone)))
        return;
    grant(achievement);
    record.unlockMilestone(milestone);
}

std::string RoundEnd::levelText(int level, int sublevel)
{
    return std::to_string(level + 1) + "." + std::to_string(sublevel + 1);
}

void RoundEnd::closeActivity(boost::shared_ptr<ActivityLogEvent>& activity, ExitReason::Type reason)
{
    if (!activity)
        return;
    activity->exit(reason);
    activity.reset();
}

} // namespace Vandrel
