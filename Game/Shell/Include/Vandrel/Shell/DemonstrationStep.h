#pragma once
// DemonstrationStep is one row of a demonstration or tutorial, as a screen gives it to
// the Demonstration that runs it: a line to speak (files said as one list, or none),
// where the stylus goes and what its tap presses, nodes to show and hide as the step
// starts, what the step waits for before the next one, and the screen's own moves at
// the step's start and at the stylus's tap.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/SceneGraph/Spatial.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/StylusTarget.h"

#include <string>
#include <vector>

namespace Vandrel
{

class Demonstration;

struct DemonstrationStep
{
    enum Wait
    {
        // The line's end (a step without a line goes on at once).
        LineEnd,
        // waitMs of frame time from the step's first frame.
        Time,
        // Until `ready` answers true, asked once a frame.
        Condition
    };

    typedef Event<void, Demonstration&> Move;
    typedef Event<bool, const Demonstration&> Test;

    std::vector<std::string> line;
    StylusTarget stylus;
    // The glide's time; 0 glides at the stylus's own pace.
    unsigned glideMs = 0;
    // Shown when the stylus arrives and taps: the pressed look of the button it touches.
    std::vector<SpatialPtr> pressed;
    std::vector<SpatialPtr> shows;
    std::vector<SpatialPtr> hides;
    Wait wait = LineEnd;
    unsigned waitMs = 0;
    Test ready;
    // The screen's own moves: as the step starts (after its shows and hides, before its
    // line), and when the stylus taps (after the pressed look shows).
    Move started;
    StylusGuide::ArrivalEvent tapped;
};

} // namespace Vandrel
