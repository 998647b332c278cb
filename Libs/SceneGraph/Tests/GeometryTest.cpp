/*
 * Checks the vertex, index and bound data that Plane and Line build, and how Geometry derives its
 * world bound and holds its textures. Fixed-point values are mostly compared by their raw
 * integers, so a truncated step differs visibly from an exact edge. Constructor arguments and
 * texture units outside the permitted range are expected to end the process with a message.
 */
#include "SceneTestSupport.h"

#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/Line.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vandrel;
using namespace SceneTestSupport;

namespace
{

std::vector<int> rawValues(const tFixed* values, int count)
{
    std::vector<int> raw;
    for (int i = 0; i < count; ++i)
        raw.push_back(values[i].raw());
    return raw;
}

// Needs a geometry with an index buffer; a Line has none, so it cannot be passed here.
std::vector<int> indices(const Geometry& geometry)
{
    const IndexBuffer& buffer = *geometry.indexBuffer;
    return std::vector<int>(buffer.getIndices(), buffer.getIndices() + buffer.indexCount);
}

// 1.0 as a raw value with 16 fractional bits; one half is 0x8000.
const int one = 0x10000;

} // namespace

TEST(Plane, SmallestPlaneIsTwoTrianglesOverTheWholeTexture)
{
    // The size is a half extent: 1 gives a plane from -1 to 1 on both axes.
    Plane plane(tFixed(1), 2);
    ASSERT_EQ(plane.vertexBuffer->vertexCount, 4);
    // Vertices run top-left, top-right, bottom-left, bottom-right, while the texture's (0, 0)
    // belongs to the top-left one, so the second coordinate grows downwards.
    EXPECT_EQ(rawValues(plane.vertexBuffer->getPositions(0), 12),
              (std::vector<int>{-one, one, 0, one, one, 0, -one, -one, 0, one, -one, 0}));
    EXPECT_EQ(rawValues(plane.vertexBuffer->getTextureCoordinates(0), 8),
              (std::vector<int>{0, 0, one, 0, 0, one, one, one}));
    EXPECT_EQ(indices(plane), (std::vector<int>{2, 0, 3, 0, 1, 3}));

    const BoundingRectangle& bound = dynamic_cast<const BoundingRectangle&>(*plane.modelBound);
    EXPECT_EQ(bound.left, tFixed(-1));
    EXPECT_EQ(bound.right, tFixed(1));
    EXPECT_EQ(bound.bottom, tFixed(-1));
    EXPECT_EQ(bound.top, tFixed(1));
    EXPECT_EQ(bound.center, Vec());
    EXPECT_EQ(plane.getPrimitiveType(), Geometry::TriangleList);
    EXPECT_EQ(plane.getType().getName(), "Vandrel.Plane");
}

TEST(Plane, GridPinsItsFarEdgesButNotItsTextureCoordinates)
{
    // 4 columns from 0 to 1.0: steps of a third, truncated.
    Plane plane(0, tFixed(1), tFixed(-2), tFixed(2), 0, tFixed(1), 0, tFixed(1), 4, 3);
    // 65536 / 3 truncates to 21845, and three steps give 65535, one short of the edge. The last
    // column's position must be 65536 all the same, while its texture coordinate stays at 65535.
    const int step = one / 3;
    const tFixed* position = plane.vertexBuffer->getPositions(0);
    const tFixed* coordinate = plane.vertexBuffer->getTextureCoordinates(0);
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(position[3 * c].raw(), c == 3 ? one : c * step) << c;
        EXPECT_EQ(coordinate[2 * c].raw(), c * step) << c;
    }
    // Rows from the top down; the last on the bottom edge exactly.
    for (int r = 0; r < 3; ++r)
    {
        // Three values per vertex and four vertices per row, so this is the y of each row's first
        // vertex: 2, 0 and -2.
        EXPECT_EQ(position[3 * 4 * r + 1], tFixed(2 - 2 * r)) << r;
        EXPECT_EQ(coordinate[2 * 4 * r + 1].raw(), r * (one / 2)) << r;
    }

    // Cells row by row, each bottom-left, top-left, bottom-right, then top-left,
    // top-right, bottom-right.
    Plane grid(tFixed(3), tFixed(2), 3, 2);
    EXPECT_EQ(grid.vertexBuffer->vertexCount, 6);
    // Vertices 0 to 2 form the top row and 3 to 5 the bottom one, so the first cell is 3, 0, 4 and
    // 0, 1, 4.
    EXPECT_EQ(indices(grid), (std::vector<int>{3, 0, 4, 0, 1, 4, 4, 1, 5, 1, 2, 5}));
}

TEST(PlaneDeathTest, GridNeedsTwoColumnsAndTwoRows)
{
    EXPECT_DEATH(Plane(tFixed(1), 1), "A plane needs two columns and two rows at least");
    EXPECT_DEATH(Plane(tFixed(1), tFixed(1), 2, 1), "A plane needs two columns and two rows at least");
    // 300 columns by 300 rows would ask for 90000 vertices.
    EXPECT_DEATH(Plane(tFixed(1), tFixed(1), 300, 300), "Too many vertices for a plane");
}

TEST(Line, IsAColouredSegmentWithoutIndices)
{
    const ColorRGBA<tFixed> orange(tFixed(1), tFixed(0.5), 0, tFixed(1));
    Line line(Vec(-3, 4, 0), Vec(5, -2, 1), orange);
    EXPECT_FALSE(line.indexBuffer);
    EXPECT_EQ(line.getPrimitiveType(), Geometry::LineList);
    ASSERT_EQ(line.vertexBuffer->vertexCount, 2);
    EXPECT_EQ(rawValues(line.vertexBuffer->getPositions(0), 6),
              (std::vector<int>{-3 * one, 4 * one, 0, 5 * one, -2 * one, one}));
    // Both ends carry the same colour, four values each.
    EXPECT_EQ(rawValues(line.vertexBuffer->getColors(0), 8),
              (std::vector<int>{one, one / 2, 0, one, one, one / 2, 0, one}));
    const BoundingRectangle& bound = dynamic_cast<const BoundingRectangle&>(*line.modelBound);
    EXPECT_EQ(bound.left, tFixed(-3));
    EXPECT_EQ(bound.top, tFixed(4));
}

TEST(Geometry, WorldBoundIsTheModelBoundMovedAndScaledButNotRotated)
{
    Plane plane(tFixed(2), tFixed(1), 2, 2);
    plane.setPosition(10, 20, 5);
    plane.setRotation(Quaternion<tFixed>(0, 0, 90));
    plane.setUniformScale(3);
    plane.update(0);
    const BoundingRectangle& bound = dynamic_cast<const BoundingRectangle&>(*plane.worldBound);
    // The half extents 2 and 1 become 6 and 3 under the scale of 3, giving 10 ± 6 and 20 ± 3. Had
    // the quarter turn counted, the two would have changed places: 7 to 13 and 14 to 26.
    EXPECT_EQ(bound.left, tFixed(4));
    EXPECT_EQ(bound.right, tFixed(16));
    EXPECT_EQ(bound.bottom, tFixed(17));
    EXPECT_EQ(bound.top, tFixed(23));
    EXPECT_EQ(bound.center, Vec(10, 20, 5));
}

TEST(Geometry, TexturesSitInTwoUnits)
{
    Plane plane(tFixed(1), 2);
    const TexturePtr texture(new Texture(2, 2, PixelFormat::RGBA8888, true, 0));
    EXPECT_EQ(plane.textures.size(), 2u);
    plane.setTexture(texture, 1);
    EXPECT_EQ(plane.textures[1], texture);
    plane.setTexture(texture, 0);
    // A null texture empties its own unit and leaves the other one alone.
    plane.setTexture(TexturePtr(), 0);
    EXPECT_FALSE(plane.textures[0]);
    EXPECT_EQ(plane.textures[1], texture);
    // Unit 2 is the first one past the end. The death check runs in a child process, so the plane
    // here is not touched.
    EXPECT_DEATH(plane.setTexture(texture, 2), "Texture unit out of range");
}
