#pragma once
// AverageOfTwoRule is the level rule most games share: a round's score waits in the
// first stored slot for the next round's, and the average of the two moves the sublevel
// one up (0.8 or more) or one down (below 0.6); a round with nothing right drops it at
// once. Either way the stored score is let go. A game derives from it to add its extras.

#include "Vandrel/Shell/RoundRule.h"

namespace Vandrel
{

class AverageOfTwoRule : public RoundRule
{
public:
    RoundDecision decide(float score, float (&stored)[2]) const override;
};

} // namespace Vandrel
