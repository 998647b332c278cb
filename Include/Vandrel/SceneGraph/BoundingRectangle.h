#pragma once
// BoundingRectangle: a two-dimensional bound, the default kind of every scene bound.
// Edges are in world units with y growing upwards. Its ray test looks only at the
// touch's screen point, so it is meaningful for the orthographic pass, whose world
// units are pixels with the origin at the lower-left corner.

#include "Vandrel/SceneGraph/BoundingVolume.h"

namespace Vandrel
{

class BoundingRectangle;
typedef boost::shared_ptr<BoundingRectangle> BoundingRectanglePtr;

class BoundingRectangle : public BoundingVolume
{
    VANDREL_RUNTIME_TYPE(BoundingRectangle)

public:
    BoundingRectangle();

    void computeFromVertices(boost::shared_ptr<VertexBuffer> vertices) override;
    void growToContain(BoundingVolumePtr other) override;
    void copyData(BoundingVolumePtr other) override;
    // z moves only the centre.
    void translateBy(const Vector3<tFixed>& offset) override;
    // z is ignored.
    void scaleBy(const Vector3<tFixed>& scale) override;
    // Hit when the ray's screen point lies on or inside the edges.
    bool isIntersecting(const Ray<tFixed>& ray) const override;
    BoundingVolumePtr clone() const override;

    tFixed getWidth() const { return right - left; }
    tFixed getHeight() const { return top - bottom; }
    tFixed getLeft() const { return left; }
    tFixed getRight() const { return right; }
    tFixed getTop() const { return top; }
    tFixed getBottom() const { return bottom; }

    tFixed left;
    tFixed right;
    tFixed top;
    tFixed bottom;

private:
    // The edges and centre, as copyData takes them.
    void assign(const BoundingRectangle& other);
    // Puts the edges in order and the centre between them.
    void reorder();
    void centerOnEdges();
};

} // namespace Vandrel
