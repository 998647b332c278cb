#pragma once
// FillPhase puts a fill game at a moment of the tests' choosing, for the tests that judge
// one response or one frame of motion without playing up to it: a phase (the game's
// phase is its kit's step, which only the game moves in play), the units in the vat, the
// question's wrong tries, the hint's state, or a round to score again with other first
// tries.

#include "Vandrel/Fill/FillGameState.h"

#include <cstdint>
#include <vector>

struct FillPhase : Vandrel::FillGameState
{
    // The state through the base, as the game itself reaches it.
    static void set(Vandrel::FillGameState& game, int phase) { (game.*(&FillPhase::kit)).steps.go(phase); }
    static void setUnits(Vandrel::FillGameState& game, std::int32_t units) { game.*(&FillPhase::unitCount) = units; }
    static void setWrongTries(Vandrel::FillGameState& game, std::int32_t tries)
    {
        game.*(&FillPhase::wrongTries) = tries;
    }
    static void setHint(Vandrel::FillGameState& game, bool active) { game.*(&FillPhase::hintActive) = active; }
    static void setHintLevel(Vandrel::FillGameState& game, std::int32_t level)
    {
        game.*(&FillPhase::hintLevel) = level;
    }
    // The round not yet scored, with `results` as its first tries; `outroDone`: Zad's
    // presentation is over.
    static void unscore(Vandrel::FillGameState& game, const std::vector<std::int32_t>& results, bool outroDone)
    {
        game.*(&FillPhase::roundScored) = false;
        game.*(&FillPhase::questionResults) = results;
        if (outroDone)
            game.*(&FillPhase::hintStep) = 7;
    }
};
