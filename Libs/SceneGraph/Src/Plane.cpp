/*
 * Builds a flat rectangular grid of triangles at z = 0. Each constructor that takes sizes passes
 * its edges to createPlane, which allocates both buffers, writes vertices row by row from the top
 * edge down, then indexes two triangles per cell. The model bound comes last because it is
 * computed from the finished vertices.
 */
#include "Vandrel/SceneGraph/Plane.h"

#include "Vandrel/Foundation/Debug.h"

#include <cstdint>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Plane, TriangleMesh)

namespace
{

// The raw difference divided by a count, truncated toward zero.
tFixed step(tFixed from, tFixed to, int count) { return tFixed::fromRaw((to - from).raw() / count); }

} // namespace

Plane::Plane() = default;

// The counts are vertices, not cells: n = 2 gives a single cell.
Plane::Plane(tFixed halfSize, int n) { createPlane(-halfSize, halfSize, -halfSize, halfSize, 0, 1, 0, 1, n, n); }

Plane::Plane(tFixed halfWidth, tFixed halfHeight, int columns, int rows)
{
    createPlane(-halfWidth, halfWidth, -halfHeight, halfHeight, 0, 1, 0, 1, columns, rows);
}

Plane::Plane(tFixed left, tFixed right, tFixed bottom, tFixed top, tFixed uLeft, tFixed uRight, tFixed vTop,
             tFixed vBottom, int columns, int rows)
{
    createPlane(left, right, bottom, top, uLeft, uRight, vTop, vBottom, columns, rows);
}

void Plane::createPlane(tFixed left, tFixed right, tFixed bottom, tFixed top, tFixed uLeft, tFixed uRight, tFixed vTop,
                        tFixed vBottom, int columns, int rows)
{
    Debug::assertion(columns >= 2 && rows >= 2, "A plane needs two columns and two rows at least");
    // Indices are unsigned short, so 65535 is the highest vertex they can reach. The product is
    // taken in 64 bits so that large counts cannot overflow before the test.
    Debug::assertion(static_cast<std::int64_t>(columns) * rows <= 65536, "Too many vertices for a plane");

    VertexAttributes attributes;
    attributes.positionSets = 1;
    attributes.textureCoordinateSets = 1;
    vertexBuffer.reset(new VertexBuffer(attributes, columns * rows));
    indexBuffer.reset(new IndexBuffer(6 * (columns - 1) * (rows - 1)));

    const tFixed dx = step(left, right, columns - 1);
    const tFixed dy = step(bottom, top, rows - 1);
    const tFixed du = step(uLeft, uRight, columns - 1);
    const tFixed dv = step(vTop, vBottom, rows - 1);

    tFixed* position = vertexBuffer->getPositions(0);
    tFixed* coordinate = vertexBuffer->getTextureCoordinates(0);
    for (int r = 0; r < rows; ++r)
    {
        // Steps are truncated, so the last row and column take the exact edge instead of a sum. A
        // width of raw 65536 over three steps gives 21845 each, which would end at 65535.
        const tFixed y = r == rows - 1 ? bottom : top - tFixed(r) * dy;
        for (int c = 0; c < columns; ++c)
        {
            *position++ = c == columns - 1 ? right : left + tFixed(c) * dx;
            *position++ = y;
            *position++ = 0;
            *coordinate++ = uLeft + tFixed(c) * du;
            *coordinate++ = vTop + tFixed(r) * dv;
        }
    }

    unsigned short* index = indexBuffer->getIndices();
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c)
        {
            // Here a is the cell's top left vertex and b the one below it. With three columns, the
            // cell at row 1, column 0 has a = 3 and b = 6, giving triangles 6, 3, 7 and 3, 4, 7.
            const unsigned short a = static_cast<unsigned short>(r * columns + c);
            const unsigned short b = static_cast<unsigned short>(a + columns);
            const unsigned short cell[6] = {b,
                                            a,
                                            static_cast<unsigned short>(b + 1),
                                            a,
                                            static_cast<unsigned short>(a + 1),
                                            static_cast<unsigned short>(b + 1)};
            for (unsigned short i : cell)
                *index++ = i;
        }

    updateModelBound();
}

} // namespace Vandrel
