#pragma once
// ZadPatternRule is the level rule of Zad's map game: a round with nothing right, after a
// stored round with nothing right, drops the sublevel at once; otherwise the first two
// rounds only store their scores, and the third averages all three, moving the sublevel
// up (0.8 or more) or down (below 0.6), and empties both. Its extras are the achievements
// and milestones of moving from level 1 (counted from 0) to level 2, and of reaching
// level 3, sublevel 2.

#include "Vandrel/Shell/RoundRule.h"

namespace Vandrel
{

class ZadPatternRule : public RoundRule
{
public:
    RoundDecision decide(float roundShare, float (&stored)[2]) const override;
    void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override;
};

} // namespace Vandrel
