/*
 * Scores a finished change-making question and moves the player's level, round counts and badges
 * accordingly. finish turns the number of wrong tries into a score of 1 or 0 and passes this
 * object to RoundEnd; decide, step and grantExtras hold this game's own rules for moving and
 * rewards. Progress is kept in the player, held by reference, so even the const decide changes it.
 */
#include "Vandrel/Store/ChangeItProgress.h"

#include "Vandrel/Shell/AchievementPopUps.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdlib>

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
    : player(player), storeHost(storeHost)
{
}

int ChangeItProgress::level() const { return player.changeItLevel; }

int ChangeItProgress::sublevel() const { return player.changeItSublevel; }

void ChangeItProgress::step(int by)
{
    const ChangeItLevels::Place now{level(), sublevel()};
    const ChangeItLevels::Place next = by > 0 ? ChangeItLevels::stepUp(now) : ChangeItLevels::stepDown(now);
    player.changeItLevel = next.level;
    player.changeItSublevel = next.sublevel;
}

ChangeItLevels::Place ChangeItProgress::played(ChangeItLevels::Place place)
{
    // Below the review level a place is played as it stands. From there on it becomes one of eight
    // at random: level 1 or 2, sublevel 0 to 3.
    if (place.level < ChangeItLevels::kReviewLevel)
        return place;
    const int sublevel = std::rand() % 4;
    return {std::rand() % 2 + 1, sublevel};
}

RoundOutcome ChangeItProgress::finish(int wrongCount, boost::shared_ptr<ActivityLogEvent>& activity)
{
    if (activity)
        activity->correctAnswer("", "");
    NoPopUps none;
    AchievementPopUps& popUps = storeHost ? *storeHost : none;
    const RoundOutcome outcome = RoundEnd(player, popUps, *this, kReviewReached, ChangeItLevels::kReviewLevel)
                                     .finish(wrongCount == 0 ? 1.0f : 0.0f, *this, activity);
    if (wrongCount != 0)
        return outcome;
    // Reached only with no wrong try, so a wrong answer neither adds to this count nor clears it
    // here.
    ++player.changeNoMistakeCount;
    if (player.changeNoMistakeCount > 0)
        grantBadge(BadgeName::ChangeItUp);
    if (player.changeNoMistakeCount > kManyFirstTries)
        grantBadge(BadgeName::PrestoChangeO);
    // Asked after the two grants above, so that a badge won just now can complete the set.
    if (player.hasAllBadges())
        grantBadge(BadgeName::UltimateBadge);
    return outcome;
}

RoundDecision ChangeItProgress::decide(float score, float (&)[2]) const
{
    RoundDecision decision;
    if (score > 0.5f)
    {
        ++player.changeItRounds;
        ++player.changeItCorrectRounds;
        // Right answers do not move the player until kRoundsInAssessment rounds are in; a full set
        // of right ones then steps up by 1.
        if (player.changeItRounds != kRoundsInAssessment)
            return decision;
        decision.kind = RoundDecision::Averaged;
        decision.step = player.changeItCorrectRounds == kRoundsInAssessment ? 1
                        : player.changeItCorrectRounds <= 1                 ? -1
                                                                            : 0;
    }
    else
    {
        // One wrong answer steps down at once, and the reset below starts the next assessment from
        // nothing.
        decision.kind = RoundDecision::Drops;
        decision.step = -1;
    }
    player.changeItRounds = player.changeItCorrectRounds = 0;
    return decision;
}

void ChangeItProgress::grantExtras(RoundEnd& end, const RoundOutcome& outcome) const
{
    if (outcome.levelBefore != 1 || outcome.level != 2)
        return;
    if (outcome.sublevel == 0)
        end.grant(kCoinsMixed);
    if (outcome.sublevelBefore == 3)
        end.reachMilestone(MilestoneName::NewMath2010, kSubtractionReached);
}

void ChangeItProgress::grantBadge(int badge)
{
    const BadgeName::Type name = BadgeName::Type(badge);
    // No window appears for a badge already held or one that unlockBadge turns down.
    if (player.hasBadge(name) || !player.unlockBadge(name))
        return;
    if (storeHost)
        storeHost->showAchievementWindow(player.getBadgeName(name), true, AchievementWindow::Badge);
}

} // namespace Vandrel
