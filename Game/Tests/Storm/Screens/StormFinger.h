#pragma once
// StormFinger moves a finger as a child drags: down on a point, over it in two steps,
// resting a frame at the end (what is dragged has then been drawn there, where a screen
// looks for what lies under it) and lifted, a frame each, through the touch queue.

#include "GameBench.h"

class StormFinger
{
public:
    static void drag(GameBench& bench, ProductBench::Point from, ProductBench::Point to) { bench.drag(from, to, 1); }

    static void drag(GameBench& bench, const Vandrel::Spatial& object, ProductBench::Point to)
    {
        drag(bench, bench.screenPointOf(object), to);
    }
};
