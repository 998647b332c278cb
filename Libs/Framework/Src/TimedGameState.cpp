/*
 * Base for screens that call pushGameState() once a set time has passed, or earlier on a touch or
 * the A button if they are skippable. The first update only records the time, so the duration
 * counts from there and not from construction.
 */
#include "Vandrel/Framework/TimedGameState.h"

namespace Vandrel
{

const Rtti TimedGameState::RuntimeType("Vandrel.TimedGameState", &GameState::RuntimeType);

TimedGameState::TimedGameState(std::uint32_t durationMs, bool skippable)
    : GameState(false, false), startTime(0), durationMs(durationMs), skippable(skippable)
{
}

void TimedGameState::update(unsigned ms)
{
    GameState::update(ms);
    if (startTime == 0)
    {
        startTime = ms;
        return;
    }
    if (ms - startTime > durationMs)
        pushGameState();
}

void TimedGameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    if (skippable && touch.touchState == 0)
        pushGameState();
}

void TimedGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    if (skippable && (button.buttonState & Tovarin::Quenta::kButtonA))
        pushGameState();
}

} // namespace Vandrel
