#pragma once
// RoundRule is the behaviour object through which a game gives the shared round end
// (RoundEnd) what is its own: how a round's score and the scores the player record keeps
// for the game move the sublevel, whether the rewards follow every decision, and the
// achievements and milestones of the game beyond its mastery. AverageOfTwoRule is the
// rule most games share; a game with another rule derives its own.

#include "Vandrel/Shell/RoundDecision.h"
#include "Vandrel/Shell/RoundOutcome.h"

namespace Vandrel
{

class RoundEnd;

class RoundRule
{
public:
    virtual ~RoundRule() = default;

    // The verdict on `score` (0 to 1). `stored` are the game's two kept scores, -1 when
    // empty; the rule stores, keeps or empties them as its game does.
    virtual RoundDecision decide(float score, float (&stored)[2]) const = 0;

    // Whether the mastery achievement, the extras and the "Level Up" pop-up follow the
    // decision; by default they follow every one.
    virtual bool rewards(const RoundDecision&) const { return true; }

    // The game's own achievements and milestones, granted through `end` after the mastery
    // achievement; none by default.
    virtual void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const
    {
        (void)end;
        (void)outcome;
    }
};

} // namespace Vandrel
