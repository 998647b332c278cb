#pragma once
// BoundingVolume is the bound of a scene object: a rectangle unless replaced by a box
// or a sphere. The scene graph fits bounds to vertices, copies, merges, moves and
// scales them; touch handling asks them whether a pick ray hits them. Operations that
// take another bound act only on one of the same kind and ignore any other.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Ray.h"
#include "Vandrel/Mathematics/Vector3.h"

namespace Vandrel
{

class VertexBuffer;
class BoundingVolume;
typedef boost::shared_ptr<BoundingVolume> BoundingVolumePtr;

class BoundingVolume : public Object
{
    VANDREL_RUNTIME_TYPE(BoundingVolume)

public:
    // A new all-zero rectangle, the kind every bound has unless replaced.
    static BoundingVolumePtr Create();

    // Fits the bound to position set 0 of the buffer, which needs a vertex at least.
    virtual void computeFromVertices(boost::shared_ptr<VertexBuffer> vertices) = 0;
    virtual void growToContain(BoundingVolumePtr other) = 0;
    virtual void copyData(BoundingVolumePtr other) = 0;
    virtual void translateBy(const Vector3<tFixed>& offset) = 0;
    // Scales about the centre.
    virtual void scaleBy(const Vector3<tFixed>& scale) = 0;
    virtual bool isIntersecting(const Ray<tFixed>& ray) const = 0;
    // A new bound of the same kind holding what copyData would copy.
    virtual BoundingVolumePtr clone() const = 0;

    Vector3<tFixed> center;
    // A sphere's radius; a box holds -1.0, a rectangle never uses it.
    tFixed radius;
    // Counted as hit by every ray in touch handling; set on each screen's scene root.
    bool alwaysHit;

protected:
    BoundingVolume();

    // The componentwise smallest and largest of position set 0; fatal for no vertices.
    static void findExtremes(const boost::shared_ptr<VertexBuffer>& vertices, Vector3<tFixed>& smallest,
                             Vector3<tFixed>& largest);
    // Fatal for an empty pointer; true when `other` is of this bound's kind.
    bool isSameKind(const BoundingVolumePtr& other) const;
};

} // namespace Vandrel
