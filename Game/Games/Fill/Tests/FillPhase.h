#pragma once
// FillPhase puts a fill game at a phase of the tests' choosing, for the tests that judge
// one response or one frame of motion without playing up to it: the game's phase is its
// kit's step, which only the game moves in play.

#include "Vandrel/Fill/FillGameState.h"

struct FillPhase : Vandrel::FillGameState
{
    static void set(Vandrel::FillGameState& game, int phase)
    {
        // The kit through the base, as the game itself reaches it.
        (game.*(&FillPhase::kit)).steps.go(phase);
    }
};
