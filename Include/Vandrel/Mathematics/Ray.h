// Ray: the pick ray of a touch, made by the camera. Besides the world-space
// origin and unit direction it carries the touch's pixel (row counted up from
// the bottom edge, as in the orthographic pass), which rectangle hit tests use
// instead of the ray; hasScreenPoint says whether that pixel is valid. A new ray
// is zero and has no screen point.
#pragma once

#include "Vandrel/Mathematics/Vector3.h"

namespace Vandrel
{

template <typename T>
struct Ray
{
    Vector3<T> origin;
    Vector3<T> direction;
    int screenX = 0;
    int screenY = 0;
    bool hasScreenPoint = false;
};

} // namespace Vandrel
