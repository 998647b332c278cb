/*
 * Moves a picture in a straight line between two places over a set period, starting over at the
 * end unless holds is set; start() comes first, and after stop() update() does nothing.
 */
#include "Vandrel/Shell/StylusSweep.h"

#include "Vandrel/Shell/ScreenBasics.h"

namespace Vandrel
{

void StylusSweep::start(const SpatialPtr& picture, const Vector3<tFixed>& start, const Vector3<tFixed>& end,
                        float periodMs, IdleHint::Comparison measure)
{
    stylus = picture;
    from = start;
    to = end;
    period = tFixed(periodMs);
    time = tFixed();
    wrap = measure;
    holds = false;
    if (stylus)
    {
        stylus->setPosition(from);
        show(stylus, true);
    }
}

void StylusSweep::update(unsigned elapsedMs)
{
    if (!stylus)
        return;
    time = time + tFixed(float(elapsedMs));
    const bool over = wrap == IdleHint::Over ? time > period : time >= period;
    if (over)
        time = period;
    const tFixed f = time / period;
    stylus->setPosition(
        Vector3<tFixed>(from.x + f * (to.x - from.x), from.y + f * (to.y - from.y), from.z + f * (to.z - from.z)));
    // With holds set, time stays at the period and the picture rests at the end place.
    if (over && !holds)
        time = tFixed();
}

void StylusSweep::stop()
{
    show(stylus, false);
    stylus.reset();
}

} // namespace Vandrel
