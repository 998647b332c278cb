/*
 * Keeps a box in two forms, corner points and a centre with half-lengths, which must describe the
 * same box. Fitting and merging work on the corners and derive the centre form; scaling works on
 * the centre form and rebuilds the corners. The ray test reads the centre form and the axes, which
 * no method here turns.
 */
#include "Vandrel/SceneGraph/BoundingBox.h"

#include <algorithm>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(BoundingBox, BoundingVolume)

namespace
{

tFixed absolute(tFixed value) { return value < tFixed(0) ? -value : value; }

Vector3<tFixed> componentMin(const Vector3<tFixed>& a, const Vector3<tFixed>& b)
{
    return Vector3<tFixed>(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Vector3<tFixed> componentMax(const Vector3<tFixed>& a, const Vector3<tFixed>& b)
{
    return Vector3<tFixed>(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

} // namespace

BoundingBox::BoundingBox() : axes{Vector3<tFixed>(1, 0, 0), Vector3<tFixed>(0, 1, 0), Vector3<tFixed>(0, 0, 1)}
{
    radius = tFixed(-1);
}

void BoundingBox::computeFromVertices(boost::shared_ptr<VertexBuffer> vertices)
{
    findExtremes(vertices, minimum, maximum);
    computeCenterExtents();
}

void BoundingBox::growToContain(BoundingVolumePtr other)
{
    // A bound of another kind is ignored and leaves this box as it was.
    if (!isSameKind(other))
        return;
    const BoundingBox& box = static_cast<const BoundingBox&>(*other);
    minimum = componentMin(minimum, box.minimum);
    maximum = componentMax(maximum, box.maximum);
    computeCenterExtents();
}

void BoundingBox::copyData(BoundingVolumePtr other)
{
    if (!isSameKind(other))
        return;
    assign(static_cast<const BoundingBox&>(*other));
}

void BoundingBox::translateBy(const Vector3<tFixed>& offset)
{
    // The half-lengths do not change in a move, so shifting corners and centre alike keeps both
    // forms in step.
    minimum += offset;
    maximum += offset;
    center += offset;
}

void BoundingBox::scaleBy(const Vector3<tFixed>& scale)
{
    // Scales about the box's own centre: x from 2 to 6 has centre 4 and half-length 2, so a factor
    // of 2 gives 0 to 8.
    extents = Vector3<tFixed>(extents.x * scale.x, extents.y * scale.y, extents.z * scale.z);
    minimum = center - extents;
    maximum = center + extents;
}

// Looks for an axis that separates ray and box: first the box axes, then their cross products with
// the direction. One such axis proves a miss, none means a hit. Both sides of each comparison grow
// with the direction's length, so it need not be normalised.
bool BoundingBox::isIntersecting(const Ray<tFixed>& ray) const
{
    const Vector3<tFixed>& direction = ray.direction;
    const Vector3<tFixed> offset = ray.origin - center;
    const tFixed extent[3] = {extents.x, extents.y, extents.z};

    tFixed directionOnAxis[3];
    tFixed absDirectionOnAxis[3];
    for (int i = 0; i < 3; ++i)
    {
        directionOnAxis[i] = direction.dot(axes[i]);
        absDirectionOnAxis[i] = absolute(directionOnAxis[i]);
        const tFixed offsetOnAxis = offset.dot(axes[i]);
        // Outside the slab and heading away from it: a ray, unlike a line, cannot come back.
        if (absolute(offsetOnAxis) > extent[i] && (offsetOnAxis * directionOnAxis[i]) >= tFixed(0))
            return false;
    }

    // For half-lengths of 1, offset (-3, 0, 0) and direction (1, 1, 0), the normal is (0, 0, 3).
    // The last test compares 3 with 1 + 1 and reports a miss.
    const Vector3<tFixed> normal = direction.cross(offset);
    if (absolute(normal.dot(axes[0])) > extent[1] * absDirectionOnAxis[2] + extent[2] * absDirectionOnAxis[1])
        return false;
    if (absolute(normal.dot(axes[1])) > extent[0] * absDirectionOnAxis[2] + extent[2] * absDirectionOnAxis[0])
        return false;
    return absolute(normal.dot(axes[2])) <= extent[0] * absDirectionOnAxis[1] + extent[1] * absDirectionOnAxis[0];
}

BoundingVolumePtr BoundingBox::clone() const
{
    BoundingBoxPtr copy(new BoundingBox());
    copy->assign(*this);
    return copy;
}

void BoundingBox::computeCenterExtents()
{
    const tFixed half(0.5);
    center = (minimum + maximum) * half;
    extents = (maximum - minimum) * half;
}

// The axes are left out because the constructor gives each box the same ones.
void BoundingBox::assign(const BoundingBox& other)
{
    center = other.center;
    radius = other.radius;
    minimum = other.minimum;
    maximum = other.maximum;
    extents = other.extents;
}

} // namespace Vandrel
