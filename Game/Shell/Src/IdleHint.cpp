/*
 * Asks the delegate for a hint when the time since the last restart passes the delay, the owner is
 * waiting and no speech plays.
 */
#include "Vandrel/Shell/IdleHint.h"

namespace Vandrel
{

IdleHint::IdleHint(Delegate& delegate, const std::uint32_t& lastUpdateMs, std::uint32_t delayMs, Comparison comparison)
    : delegate(delegate), lastUpdateMs(lastUpdateMs), since(0), delay(delayMs), comparison(comparison), paused(false)
{
}

void IdleHint::setDelay(std::uint32_t delayMs, Comparison measure)
{
    delay = delayMs;
    comparison = measure;
}

void IdleHint::restart() { since = lastUpdateMs; }

// Zero stands for no start time: the next update puts its own time there.
void IdleHint::restartAtNextUpdate() { since = 0; }

void IdleHint::update(std::uint32_t ms, bool waiting)
{
    if (since == 0)
        since = ms;
    const std::uint32_t quiet = ms - since;
    const bool due = comparison == Over ? quiet > delay : quiet >= delay;
    if (paused || !waiting || !due || delegate.isSpeechPlaying())
        return;
    delegate.giveIdleHint();
    // The hint itself starts the next quiet spell, whatever the delegate restarted.
    since = ms;
}

void IdleHint::pause() { paused = true; }

// Restarting here keeps the time spent paused from counting as quiet.
void IdleHint::resume()
{
    paused = false;
    restart();
}

} // namespace Vandrel
