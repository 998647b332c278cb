/*
 * Decides from up to three rounds' scores whether the player goes up, down or stays, and hands out
 * the game's extra awards. The two stored scores carry over between calls, and decide empties both
 * whenever it reaches a verdict.
 */
#include "Vandrel/Pattern/ZadPatternRule.h"

#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/MilestoneName.h"
#include "Vandrel/Shell/RoundEnd.h"

namespace Vandrel
{

namespace
{
// Stored scores are -1 when empty; a score of 0 is a round with nothing right.
bool isEmpty(float stored) { return stored < -0.5f; }
bool isNothing(float roundShare) { return roundShare > -0.1f && roundShare < 0.1f; }
} // namespace

RoundDecision ZadPatternRule::decide(float roundShare, float (&stored)[2]) const
{
    RoundDecision decision;
    const float latest = isEmpty(stored[1]) ? stored[0] : stored[1];
    // Two rounds running with nothing right drop a step without waiting for a third; an empty
    // slot's -1 does not count as nothing.
    if (isNothing(roundShare) && isNothing(latest))
    {
        stored[0] = stored[1] = -1.0f;
        decision.kind = RoundDecision::Drops;
        decision.step = -1;
        return decision;
    }
    if (!isEmpty(stored[0]) && !isEmpty(stored[1]))
    {
        const float average = (roundShare + (stored[1] + stored[0])) / 3.0f;
        decision.kind = RoundDecision::Averaged;
        // Scores of 1, 1 and 0.5 average 0.83 and step up; three of 0.5 step down; three of 0.7
        // stay.
        decision.step = average >= 0.8f ? 1 : average < 0.6f ? -1 : 0;
        stored[0] = stored[1] = -1.0f;
        return decision;
    }
    stored[isEmpty(stored[0]) ? 0 : 1] = roundShare;
    return decision;
}

void ZadPatternRule::grantExtras(RoundEnd& end, const RoundOutcome& outcome) const
{
    if (outcome.levelBefore == 1 && outcome.level == 2 && outcome.sublevel == 0)
        end.grant(AchievementName::Type(22));
    if (outcome.level == 3 && outcome.sublevel == 2)
        end.grant(AchievementName::Type(23));
    if (outcome.levelBefore == 1 && outcome.sublevelBefore == 2 && outcome.level == 2)
        end.reachMilestone(MilestoneName::Temp875, AchievementName::Type(31));
    if (outcome.level == 3 && outcome.sublevel == 2)
        end.reachMilestone(MilestoneName::NewMath2267, AchievementName::Type(32));
}

} // namespace Vandrel
