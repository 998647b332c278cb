#pragma once
// RoundOutcome is what the shared round end did with one round: the score, the level
// rule's decision and the game's level and sublevel before and after. The game's rule
// reads it to grant its own achievements, and the game to pick its closing lines.

#include "Vandrel/Shell/RoundDecision.h"

namespace Vandrel
{

struct RoundOutcome
{
    float score = 0.0f;
    RoundDecision decision;
    int levelBefore = 0;
    int sublevelBefore = 0;
    int level = 0;
    int sublevel = 0;

    // The level or sublevel changed.
    bool moved() const { return level != levelBefore || sublevel != sublevelBefore; }
    // A higher level, or the same level and a higher sublevel.
    bool rose() const { return level > levelBefore || (level == levelBefore && sublevel > sublevelBefore); }
    // How well the round went on its own score: 2 (0.8 or more), 1 (0.6 or more) or 0.
    int grade() const { return score >= 0.8f ? 2 : score >= 0.6f ? 1 : 0; }
};

} // namespace Vandrel
