/*
 * Bounds geometry by an upright rectangle in x and y, and tests it against a ray's screen point,
 * not its direction. The hit test relies on left <= right and bottom <= top, so moving and scaling
 * end by reordering the edges. Fitting and merging recompute the centre from the edges, while
 * moving shifts it and scaling leaves it in place.
 */
#include "Vandrel/SceneGraph/BoundingRectangle.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(BoundingRectangle, BoundingVolume)

namespace
{

// The midpoint as the game has always placed it: half the raw sum in single precision,
// truncated.
tFixed midpoint(tFixed a, tFixed b)
{
    // The cast truncates towards zero: raw values 3 and 4 sum to 7 and give 3, and a sum of -7
    // gives -3. Raw sums too large for a float's 24-bit precision are rounded first.
    return tFixed::fromRaw(static_cast<std::int32_t>(static_cast<float>((a + b).raw()) * 0.5f));
}

} // namespace

BoundingRectangle::BoundingRectangle() : left(0), right(0), top(0), bottom(0) {}

void BoundingRectangle::computeFromVertices(boost::shared_ptr<VertexBuffer> vertices)
{
    Vector3<tFixed> smallest, largest;
    findExtremes(vertices, smallest, largest);
    left = smallest.x;
    right = largest.x;
    bottom = smallest.y;
    top = largest.y;
    centerOnEdges();
}

void BoundingRectangle::growToContain(BoundingVolumePtr other)
{
    if (!isSameKind(other))
        return;
    const BoundingRectangle& rectangle = static_cast<const BoundingRectangle&>(*other);
    left = std::min(left, rectangle.left);
    right = std::max(right, rectangle.right);
    top = std::max(top, rectangle.top);
    bottom = std::min(bottom, rectangle.bottom);
    centerOnEdges();
}

void BoundingRectangle::copyData(BoundingVolumePtr other)
{
    if (!isSameKind(other))
        return;
    assign(static_cast<const BoundingRectangle&>(*other));
}

void BoundingRectangle::translateBy(const Vector3<tFixed>& offset)
{
    left += offset.x;
    right += offset.x;
    top += offset.y;
    bottom += offset.y;
    reorder();
    center += offset;
}

void BoundingRectangle::scaleBy(const Vector3<tFixed>& scale)
{
    // Scales each edge's distance from the centre. With centre 10, left 8 and right 12, a factor
    // of -2 gives left 14 and right 6, which reorder then swaps.
    left = center.x + (left - center.x) * scale.x;
    right = center.x + (right - center.x) * scale.x;
    top = center.y + (top - center.y) * scale.y;
    bottom = center.y + (bottom - center.y) * scale.y;
    reorder();
}

bool BoundingRectangle::isIntersecting(const Ray<tFixed>& ray) const
{
    // A ray without a screen point misses, whatever its origin and direction. Points exactly on an
    // edge count as hits.
    if (!ray.hasScreenPoint)
        return false;
    const tFixed x(ray.screenX);
    const tFixed y(ray.screenY);
    return left <= x && x <= right && bottom <= y && y <= top;
}

BoundingVolumePtr BoundingRectangle::clone() const
{
    BoundingRectanglePtr copy(new BoundingRectangle());
    copy->assign(*this);
    return copy;
}

void BoundingRectangle::assign(const BoundingRectangle& other)
{
    left = other.left;
    right = other.right;
    top = other.top;
    bottom = other.bottom;
    center = other.center;
}

void BoundingRectangle::reorder()
{
    if (left > right)
        std::swap(left, right);
    if (bottom > top)
        std::swap(bottom, top);
}

void BoundingRectangle::centerOnEdges() { center = Vector3<tFixed>(midpoint(left, right), midpoint(bottom, top), 0); }

} // namespace Vandrel
