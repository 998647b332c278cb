#pragma once
// Line: coloured line segments drawn from their vertices without indices, two vertices
// a segment.

#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/SceneGraph/Geometry.h"

namespace Vandrel
{

class Line;
typedef boost::shared_ptr<Line> LinePtr;

class Line : public Geometry
{
    VANDREL_RUNTIME_TYPE(Line)

public:
    Line();
    explicit Line(VertexBufferPtr vertices);
    // One segment of one colour.
    Line(const Vector3<tFixed>& start, const Vector3<tFixed>& end, const ColorRGBA<tFixed>& color);

    int getPrimitiveType() const override { return LineList; }
};

} // namespace Vandrel
