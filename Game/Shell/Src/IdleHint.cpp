#include "Vandrel/Shell/IdleHint.h"

namespace Vandrel
{

IdleHint::IdleHint(Delegate& delegate, const std::uint32_t& lastUpdateMs, std::uint32_t delayMs)
    : delegate(delegate), lastUpdateMs(lastUpdateMs), delayMs(delayMs), since(0), paused(false)
{
}

void IdleHint::restart() { since = lastUpdateMs; }

void IdleHint::restartAtNextUpdate() { since = 0; }

void IdleHint::update(std::uint32_t ms, bool waiting)
{
    if (since == 0)
        since = ms;
    if (paused || !waiting || std::uint32_t(ms - since) <= delayMs || delegate.isSpeechPlaying())
        return;
    delegate.giveIdleHint();
    // The hint itself starts the next quiet spell, whatever the delegate restarted.
    since = ms;
}

void IdleHint::pause() { paused = true; }

void IdleHint::resume()
{
    paused = false;
    restart();
}

} // namespace Vandrel
