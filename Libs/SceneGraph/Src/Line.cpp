/*
 * Makes an unindexed line, either from vertices handed in or from two end points sharing one
 * colour.
 */
#include "Vandrel/SceneGraph/Line.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Line, Geometry)

Line::Line() = default;

Line::Line(VertexBufferPtr vertices) : Geometry(vertices, IndexBufferPtr()) {}

Line::Line(const Vector3<tFixed>& start, const Vector3<tFixed>& end, const ColorRGBA<tFixed>& color)
{
    VertexAttributes attributes;
    attributes.positionSets = 1;
    attributes.colorSets = 1;
    vertexBuffer.reset(new VertexBuffer(attributes, 2));

    tFixed* position = vertexBuffer->getPositions(0);
    tFixed* colors = vertexBuffer->getColors(0);
    for (const Vector3<tFixed>& point : {start, end})
    {
        *position++ = point.x;
        *position++ = point.y;
        *position++ = point.z;
        for (int channel = 0; channel < 4; ++channel)
            *colors++ = color.data()[channel];
    }
    // The base constructor ran before there were any vertices, so the bound has to be computed
    // here, after the positions are written.
    updateModelBound();
}

} // namespace Vandrel
