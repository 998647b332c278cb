#pragma once
// StylusSweep is the stylus's repeating stroke: from a start point to an end point over a
// period, then back to the start and again, as a how-to-play shows a tap or a drag for
// as long as its line lasts. It moves the stylus picture it is given (a screen's own
// sprite, or a StylusGuide's node) by the frame's milliseconds; whether the stroke
// starts again once the period is over or once it has at least lasted it is the
// screen's.
//
// A screen owns it with its ScreenKit. Frame thread.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/SceneGraph/Spatial.h"
#include "Vandrel/Shell/IdleHint.h"

namespace Vandrel
{

class StylusSweep
{
public:
    // Shows `stylus` at `from`, to stroke towards `to` over `periodMs`.
    void start(const SpatialPtr& stylus, const Vector3<tFixed>& from, const Vector3<tFixed>& to, float periodMs,
               IdleHint::Comparison wrap = IdleHint::Over);
    // The stroke moves on by `elapsedMs`; a stroke at its end starts again.
    void update(unsigned elapsedMs);
    // This stroke stays at its end instead of starting again (a drag shown once); the
    // next start() repeats again.
    void holdAtEnd() { holds = true; }
    // Hides the stylus and ends the stroke.
    void stop();

private:
    SpatialPtr stylus;
    Vector3<tFixed> from;
    Vector3<tFixed> to;
    tFixed period;
    tFixed time;
    IdleHint::Comparison wrap = IdleHint::Over;
    bool holds = false;
};

} // namespace Vandrel
