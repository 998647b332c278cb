#pragma once
// Which attributes a new planar vertex buffer holds: the number of sets of each.
// Sprites and planes use one position and one texture-coordinate set; lines one
// position and one colour set. k matrix sets reserve k words of matrix indices
// and 4k words of weights per vertex.

namespace Vandrel
{
class VertexAttributes
{
public:
    int positionSets = 0;
    int textureCoordinateSets = 0;
    int normalSets = 0;
    int colorSets = 0;
    int matrixSets = 0;
};
} // namespace Vandrel
