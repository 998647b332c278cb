#pragma once
// BoundingBox: a box with fixed unit axes, kept as its corners and as centre and half
// extents. Its ray test is a separating-axis test of a ray (not a line).

#include "Vandrel/SceneGraph/BoundingVolume.h"

namespace Vandrel
{

class BoundingBox;
typedef boost::shared_ptr<BoundingBox> BoundingBoxPtr;

class BoundingBox : public BoundingVolume
{
    VANDREL_RUNTIME_TYPE(BoundingBox)

public:
    BoundingBox();

    void computeFromVertices(boost::shared_ptr<VertexBuffer> vertices) override;
    void growToContain(BoundingVolumePtr other) override;
    void copyData(BoundingVolumePtr other) override;
    void translateBy(const Vector3<tFixed>& offset) override;
    // Scales the extents; a negative factor leaves the corners swapped on that axis.
    void scaleBy(const Vector3<tFixed>& scale) override;
    bool isIntersecting(const Ray<tFixed>& ray) const override;
    BoundingVolumePtr clone() const override;

    // Centre and half extents from the corners.
    void computeCenterExtents();

    Vector3<tFixed> minimum;
    Vector3<tFixed> maximum;
    Vector3<tFixed> axes[3];
    Vector3<tFixed> extents;

private:
    // Everything copyData takes: the axes never change.
    void assign(const BoundingBox& other);
};

} // namespace Vandrel
