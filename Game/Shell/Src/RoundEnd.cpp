#include "Vandrel/Shell/RoundEnd.h"

#include "Vandrel/Shell/AchievementPopUps.h"
#include "Vandrel/Shell/RoundRule.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>

namespace Vandrel
{

namespace
{
const char* const StarSound = "h_SX_StarEarnedSfx_6.ogg";
const int MaxStars = 99;
} // namespace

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

void RoundEnd::grantBadge(VozidevUdevPlayer& player, AchievementPopUps& popUps, BadgeName::Type badge)
{
    if (player.hasBadge(badge))
        return;
    player.unlockBadge(badge);
    popUps.showAchievementWindow(player.getBadgeName(badge), true, AchievementWindow::Badge);
}

bool RoundEnd::awardStar(VozidevUdevPlayer& player, AchievementPopUps& popUps, GameCharacter::Type kid, int games,
                         std::vector<std::string>& lines, const std::string& starLine, const std::string& firstStarLine)
{
    if (games == 0)
        return false;
    for (int game = 0; game < games; ++game)
        if (!(player.chapterScore[kid][game] > 0.99f))
            return false;
    lines.push_back(StarSound);
    lines.push_back(starLine);
    if (player.starCount == 0)
        lines.push_back(firstStarLine);
    player.starCount = std::min(std::max(player.starCount + 1, 0), MaxStars);
    if (player.starCount > 19)
        grantBadge(player, popUps, BadgeName::TwinkleTwinkle);
    if (player.hasAllBadges())
        grantBadge(player, popUps, BadgeName::UltimateBadge);
    return true;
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
