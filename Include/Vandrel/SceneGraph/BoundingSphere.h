#pragma once
// BoundingSphere: a centre and a radius. Its ray test runs in floating point and
// assumes a unit ray direction.

#include "Vandrel/SceneGraph/BoundingVolume.h"

namespace Vandrel
{

class BoundingSphere;
typedef boost::shared_ptr<BoundingSphere> BoundingSpherePtr;

class BoundingSphere : public BoundingVolume
{
    VANDREL_RUNTIME_TYPE(BoundingSphere)

public:
    BoundingSphere();

    void computeFromVertices(boost::shared_ptr<VertexBuffer> vertices) override;
    // Keeps the centre and widens the radius.
    void growToContain(BoundingVolumePtr other) override;
    void copyData(BoundingVolumePtr other) override;
    void translateBy(const Vector3<tFixed>& offset) override;
    // Scales the radius by the x factor.
    void scaleBy(const Vector3<tFixed>& scale) override;
    bool isIntersecting(const Ray<tFixed>& ray) const override;
    BoundingVolumePtr clone() const override;
};

} // namespace Vandrel
