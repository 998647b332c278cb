/*
 * Bounds geometry by a centre and a radius. Fitting wraps the box of the vertex extremes, so the
 * sphere can be larger than the tightest one. Merging only enlarges the radius and never moves the
 * centre.
 */
#include "Vandrel/SceneGraph/BoundingSphere.h"

#include "Vandrel/Mathematics/SafeMath.h"

#include <algorithm>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(BoundingSphere, BoundingVolume)

namespace
{

float real(tFixed value) { return static_cast<float>(value); }

} // namespace

BoundingSphere::BoundingSphere() {}

void BoundingSphere::computeFromVertices(boost::shared_ptr<VertexBuffer> vertices)
{
    Vector3<tFixed> smallest, largest;
    findExtremes(vertices, smallest, largest);
    center = (largest + smallest) * tFixed(0.5);
    // Half the diagonal of that box: extremes (0, 0, 0) and (2, 4, 4) give a length of 6 and a
    // radius of 3.
    radius = tFixed::fromRaw(SafeMath::safeLength(largest - smallest).raw() / 2);
}

void BoundingSphere::growToContain(BoundingVolumePtr other)
{
    if (!isSameKind(other))
        return;
    // Reaches the far side of the other sphere: radius 1 at distance 4 needs 5, whereas at
    // distance 0.5 it needs 1.5 and a radius of 2 stays.
    radius = std::max(radius, SafeMath::safeLength(center - other->center) + other->radius);
}

void BoundingSphere::copyData(BoundingVolumePtr other)
{
    if (!isSameKind(other))
        return;
    center = other->center;
    radius = other->radius;
}

void BoundingSphere::translateBy(const Vector3<tFixed>& offset) { center += offset; }

void BoundingSphere::scaleBy(const Vector3<tFixed>& scale) { radius *= scale.x; }

bool BoundingSphere::isIntersecting(const Ray<tFixed>& ray) const
{
    const Vector3<tFixed> offset = ray.origin - center;
    const float qx = real(offset.x), qy = real(offset.y), qz = real(offset.z);
    const float r = real(radius);
    const float c = qx * qx + qy * qy + qz * qz - r * r;
    // A ray starting inside or on the sphere hits it whichever way it points.
    if (c <= 0.0f)
        return true;
    const float b = qx * real(ray.direction.x) + qy * real(ray.direction.y) + qz * real(ray.direction.z);
    // The origin is outside by now, so a ray not heading towards the centre cannot hit.
    if (b >= 0.0f)
        return false;
    // Discriminant of the ray equation for a direction of length one. Starting 5 from the centre,
    // aimed at it, with radius 3: b = -5, c = 16, and 25 - 16 is a hit.
    return b * b - c >= 0.0f;
}

BoundingVolumePtr BoundingSphere::clone() const
{
    BoundingSpherePtr copy(new BoundingSphere());
    copy->center = center;
    copy->radius = radius;
    return copy;
}

} // namespace Vandrel
