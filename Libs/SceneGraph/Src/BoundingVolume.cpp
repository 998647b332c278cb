/*
 * Holds what the concrete bounds share. Their fitting starts from findExtremes, and their
 * growToContain and copyData call isSameKind before reading the other bound. The factory's default
 * bound is a rectangle.
 */
#include "Vandrel/SceneGraph/BoundingVolume.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"

#include <algorithm>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(BoundingVolume, Object)

BoundingVolumePtr BoundingVolume::Create() { return BoundingVolumePtr(new BoundingRectangle()); }

BoundingVolume::BoundingVolume() : radius(0), alwaysHit(false) {}

void BoundingVolume::findExtremes(const boost::shared_ptr<VertexBuffer>& vertices, Vector3<tFixed>& smallest,
                                  Vector3<tFixed>& largest)
{
    // The first vertex seeds the extremes, so an empty buffer has no bound.
    Debug::assertion(vertices && vertices->vertexCount > 0, "Cannot fit a bound to no vertices");
    const tFixed* position = vertices->getPositions(0);
    smallest = largest = Vector3<tFixed>(position[0], position[1], position[2]);
    for (int i = 1; i < vertices->vertexCount; ++i)
    {
        // Positions are packed three values to a vertex, so vertex 2 starts at index 6.
        position += 3;
        smallest = Vector3<tFixed>(std::min(smallest.x, position[0]), std::min(smallest.y, position[1]),
                                   std::min(smallest.z, position[2]));
        largest = Vector3<tFixed>(std::max(largest.x, position[0]), std::max(largest.y, position[1]),
                                  std::max(largest.z, position[2]));
    }
}

bool BoundingVolume::isSameKind(const BoundingVolumePtr& other) const
{
    Debug::assertion(other.get() != nullptr, "Bound expected, got none");
    // Accepts this object's own type and types derived from it, which is what makes the callers'
    // static_cast valid. A null bound is caught by the assertion, not treated as another kind.
    return other->isDerived(getType());
}

} // namespace Vandrel
