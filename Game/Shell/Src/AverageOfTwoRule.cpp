/*
 * Judges scores in pairs: the first waits in stored[0] (-1 when none does) and is averaged with
 * the second, while a zero drops at once.
 */
#include "Vandrel/Shell/AverageOfTwoRule.h"

namespace Vandrel
{

RoundDecision AverageOfTwoRule::decide(float score, float (&stored)[2]) const
{
    RoundDecision decision;
    float& previous = stored[0];
    if (score == 0.0f)
    {
        decision.kind = RoundDecision::Drops;
        decision.step = -1;
        previous = -1.0f;
    }
    else if (previous > -0.5f)
    {
        const float average = (score + previous) * 0.5f;
        decision.kind = RoundDecision::Averaged;
        // A kept 0.9 and a new 0.6 average 0.75, which gives step 0.
        decision.step = average >= 0.8f ? 1 : average < 0.6f ? -1 : 0;
        previous = -1.0f;
    }
    else
        previous = score;
    return decision;
}

} // namespace Vandrel
