#pragma once
// Small builders shared by the scene-graph tests.

#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/Mathematics/Ray.h"
#include "Vandrel/Mathematics/Vector3.h"

#include <initializer_list>

namespace SceneTestSupport
{

typedef Vandrel::Vector3<tFixed> Vec;

// A planar buffer holding one position set with these points.
inline Vandrel::VertexBufferPtr positions(std::initializer_list<Vec> points)
{
    Vandrel::VertexAttributes attributes;
    attributes.positionSets = 1;
    Vandrel::VertexBufferPtr buffer(new Vandrel::VertexBuffer(attributes, int(points.size())));
    tFixed* position = buffer->getPositions(0);
    for (const Vec& point : points)
    {
        *position++ = point.x;
        *position++ = point.y;
        *position++ = point.z;
    }
    return buffer;
}

// A ray with a screen point only, as a touch on the orthographic pass gives.
inline Vandrel::Ray<tFixed> touchAt(int x, int y)
{
    Vandrel::Ray<tFixed> ray;
    ray.screenX = x;
    ray.screenY = y;
    ray.hasScreenPoint = true;
    return ray;
}

inline Vandrel::Ray<tFixed> ray(Vec origin, Vec direction)
{
    Vandrel::Ray<tFixed> result;
    result.origin = origin;
    result.direction = direction;
    return result;
}

} // namespace SceneTestSupport
