#pragma once
// StormFinger moves a finger as a child drags: down on a point, over it in two steps,
// resting a frame at the end (what is dragged has then been drawn there, where a screen
// looks for what lies under it) and lifted, a frame each, through the touch queue.

#include "GameBench.h"

class StormFinger
{
public:
    static void drag(GameBench& bench, ProductBench::Point from, ProductBench::Point to)
    {
        bench.touchDown(from.x, from.y);
        bench.frame();
        bench.touchMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        bench.frame();
        bench.touchMove(to.x, to.y);
        bench.frame();
        bench.frame();
        bench.touchUp(to.x, to.y);
        bench.frame();
    }

    static void drag(GameBench& bench, const Vandrel::Spatial& object, ProductBench::Point to)
    {
        drag(bench, bench.screenPointOf(object), to);
    }
};
