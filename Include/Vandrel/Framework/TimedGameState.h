#pragma once
// TimedGameState is a splash screen that stays for a fixed time, or, when skippable,
// until a touch is released or the A button is pressed, and then calls its subclass's
// pushGameState to move on. It shows no loading picture and is not resumable: once
// covered it is discarded.

#include "Vandrel/Framework/GameState.h"

#include <cstdint>

namespace Vandrel
{

class TimedGameState : public GameState
{
    VANDREL_GAME_STATE_TYPE(TimedGameState)

public:
    TimedGameState(std::uint32_t durationMs, bool skippable);

    // Records the start at the first update with a non-zero time; pushes once the
    // duration has passed.
    void update(unsigned ms) override;
    // The UI manager gets no input: a skippable state moves on, another ignores it.
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // Puts the next state on the stack.
    virtual void pushGameState() = 0;

protected:
    std::uint32_t startTime; // game time of the first update; 0 = not yet recorded
    std::uint32_t durationMs;
    bool skippable;
};

} // namespace Vandrel
