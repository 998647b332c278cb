#pragma once
// How far a window may zoom the device screen on this display.

#include <algorithm>

// The largest zoom up to `wanted` at which a `width` x `height` screen fits in the
// display's usable area; at least 1.
inline int zoomThatFits(int wanted, int width, int height, int usableWidth, int usableHeight)
{
    return std::max(1, std::min({wanted, usableWidth / width, usableHeight / height}));
}
