#include "Vandrel/Store/ChangeItProgress.h"

#include "Vandrel/Framework/ExitReason.h"
#include "Vandrel/Shell/AchievementPopUps.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

namespace
{

const AchievementName::Type kReviewReached = AchievementName::Type(14);
const AchievementName::Type kCoinsMixed = AchievementName::Type(27);
const AchievementName::Type kSubtractionReached = AchievementName::Type(35);
// Badge 13 comes with the fifteenth first-try answer of a lifetime.
const int kManyFirstTries = 14;

// A popup the test screen hosts shows no pop-ups.
class NoPopUps : public AchievementPopUps
{
public:
    void showAchievementWindow(std::string const&, bool, AchievementWindow::Type) override {}
};

} // namespace

ChangeItProgress::ChangeItProgress(VozidevUdevPlayer& player, AchievementPopUps* storeHost)
    : player(player), storeHost(storeHost), old{player.changeItLevel, player.changeItSublevel}
{
}

ChangeItLevels::Place ChangeItProgress::after() const { return {player.changeItLevel, player.changeItSublevel}; }

void ChangeItProgress::finish(int wrongCount, boost::shared_ptr<ActivityLogEvent>& activity)
{
    if (activity)
        activity->correctAnswer("", "");
    decide(wrongCount, activity.get());
    reward(wrongCount, activity);
}

void ChangeItProgress::decide(int wrongCount, ActivityLogEvent* activity)
{
    old = after();
    ChangeItLevels::Place next = old;
    if (wrongCount == 0)
    {
        ++player.changeItRounds;
        ++player.changeItCorrectRounds;
        if (player.changeItRounds != kRoundsInAssessment)
            return;
        if (player.changeItCorrectRounds == kRoundsInAssessment)
            next = ChangeItLevels::stepUp(old);
        else if (player.changeItCorrectRounds <= 1)
            next = ChangeItLevels::stepDown(old);
    }
    else
        next = ChangeItLevels::stepDown(old);
    player.changeItRounds = player.changeItCorrectRounds = 0;
    if (next == old)
        return;
    player.changeItLevel = next.level;
    player.changeItSublevel = next.sublevel;
    if (!activity)
        return;
    const std::string text = RoundEnd::levelText(next.level, next.sublevel);
    const bool rose = next.level > old.level || (next.level == old.level && next.sublevel > old.sublevel);
    if (rose)
        activity->levelUp(text);
    else
        activity->levelDown(text);
}

void ChangeItProgress::reward(int wrongCount, boost::shared_ptr<ActivityLogEvent>& activity)
{
    NoPopUps none;
    AchievementPopUps& popUps = storeHost ? *storeHost : none;
    // The round end's game is not consulted by its grants.
    RoundEnd grants(player, popUps, {GameCharacter::Zoz, LS_Game::Fill, kReviewReached, ChangeItLevels::kReviewLevel});
    const ChangeItLevels::Place now = after();
    if (now.level == ChangeItLevels::kReviewLevel)
        grants.grant(kReviewReached);
    if (old.level == 1 && now.level == 2 && now.sublevel == 0)
        grants.grant(kCoinsMixed);
    if (old.level == 1 && old.sublevel == 3 && now.level == 2)
        grants.reachMilestone(MilestoneName::NewMath2010, kSubtractionReached);
    if (now.level > old.level || (now.level == old.level && now.sublevel > old.sublevel))
        popUps.showAchievementWindow("Level Up", true, AchievementWindow::LevelUp);
    RoundEnd::closeActivity(activity, ExitReason::Completed);
    if (wrongCount != 0)
        return;
    ++player.changeNoMistakeCount;
    if (player.changeNoMistakeCount > 0)
        grantBadge(BadgeName::ChangeItUp);
    if (player.changeNoMistakeCount > kManyFirstTries)
        grantBadge(BadgeName::PrestoChangeO);
    if (player.hasAllBadges())
        grantBadge(BadgeName::UltimateBadge);
}

void ChangeItProgress::grantBadge(int badge)
{
    const BadgeName::Type name = BadgeName::Type(badge);
    if (player.hasBadge(name) || !player.unlockBadge(name))
        return;
    if (storeHost)
        storeHost->showAchievementWindow(player.getBadgeName(name), true, AchievementWindow::Badge);
}

} // namespace Vandrel
