#pragma once
// Plane: a textured rectangular grid of columns x rows vertices in the z = 0 plane,
// the base of text planes and billboard tiles. Row 0 is the top row; vertex (r, c) has
// index r * columns + c. Both triangles of every cell run clockwise with x right and y
// up. The last row and column lie exactly on the edges; texture coordinates advance by
// truncated steps and may fall short of the far edge by a few raw units.

#include "Vandrel/SceneGraph/TriangleMesh.h"

namespace Vandrel
{

class Plane;
typedef boost::shared_ptr<Plane> PlanePtr;

class Plane : public TriangleMesh
{
    VANDREL_RUNTIME_TYPE(Plane)

public:
    // Empty; the owner builds it later with createPlane.
    Plane();
    // A square of side 2 * halfSize centred on the origin, showing the whole texture.
    Plane(tFixed halfSize, int n);
    Plane(tFixed halfWidth, tFixed halfHeight, int columns, int rows);
    Plane(tFixed left, tFixed right, tFixed bottom, tFixed top, tFixed uLeft, tFixed uRight, tFixed vTop,
          tFixed vBottom, int columns, int rows);

    // Replaces both buffers with the grid and refits the model bound. Columns and rows
    // count vertices: at least 2 each, at most 65536 vertices in all.
    void createPlane(tFixed left, tFixed right, tFixed bottom, tFixed top, tFixed uLeft, tFixed uRight, tFixed vTop,
                     tFixed vBottom, int columns, int rows);
};

} // namespace Vandrel
