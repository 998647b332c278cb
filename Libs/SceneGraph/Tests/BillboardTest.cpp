/*
 * Tests how a tiled billboard cuts an image into child meshes and how a camera-facing billboard
 * turns its children. The tile tests compare child counts, positions and pixels with values worked
 * out by hand. The camera tests give children simple local offsets, run update and read the world
 * positions, so each child shows where one billboard axis points.
 */
#include "Vandrel/SceneGraph/Billboard.h"
#include "Vandrel/SceneGraph/TiledBillboard.h"

#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/SceneGraph/TriangleMesh.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

// Each byte is filled with 0xff, so pixels a test does not overwrite are opaque white.
TexturePtr opaque(int width, int height)
{
    return TexturePtr(new Texture(width, height, PixelFormat::RGBA8888, true, 0xff));
}

double at(tFixed value) { return static_cast<double>(value); }

// x and y allow for fixed-point rounding, while z must be exactly zero.
void expectAt(const Spatial& spatial, double x, double y)
{
    EXPECT_NEAR(x, at(spatial.localTransform.getTranslation().x), 1e-4);
    EXPECT_NEAR(y, at(spatial.localTransform.getTranslation().y), 1e-4);
    EXPECT_EQ(0, spatial.localTransform.getTranslation().z.raw());
}

} // namespace

// Checks the first and last tile centres; the tiles between follow at a constant step. For 100 x
// 100 in tiles of 32, the first centre is 16 - 50 = -34 in x and 50 - 16 = 34 in y, and three
// steps of 32 lead to 62 and -62.
TEST(TiledBillboardTest, CutsTheImageIntoRowsOfTilesFromTheTop)
{
    const struct
    {
        int width, height, tile;
        int columns, rows;
        double firstX, firstY, lastX, lastY;
    } cases[] = {
        {512, 1300, 512, 1, 3, 0, 394, 0, -630},
        {100, 100, 32, 4, 4, -34, 34, 62, -62},
        {12, 7, 5, 3, 2, -3.5, 1, 6.5, -4}, // odd sizes keep their half pixels
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        TiledBillboard tiles(opaque(c.width, c.height), c.tile);
        EXPECT_EQ(c.columns, tiles.tileColumns);
        EXPECT_EQ(c.rows, tiles.tileRows);
        // An assertion, because the child lookups below need the tiles to exist.
        ASSERT_EQ(c.columns * c.rows, tiles.getChildQuantity());
        expectAt(tiles, c.width / 2.0, c.height / 2.0); // lower-left corner at the parent's origin
        expectAt(*tiles.getChild(0), c.firstX, c.firstY);
        expectAt(*tiles.getChild(tiles.getChildQuantity() - 1), c.lastX, c.lastY);
    }
}

// A 100 x 40 image in 32-pixel tiles needs 4 columns and 2 rows. Children are added row by row, so
// child 0 is the top-left tile and child 7 the bottom-right one.
TEST(TiledBillboardTest, TilesShareOneQuadAndCopyTheirCell)
{
    // Column 0 red, the rest blue; 100 wide in 32-pixel tiles.
    TexturePtr image = opaque(100, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 32; ++x)
            image->setPixel(ColorRGBA<unsigned char>(255, 0, 0, 255), x, y);
    TiledBillboard tiles(image, 32);
    ASSERT_EQ(8, tiles.getChildQuantity());
    const auto first = boost::dynamic_pointer_cast<TriangleMesh>(tiles.getChild(0));
    const auto last = boost::dynamic_pointer_cast<TriangleMesh>(tiles.getChild(7));
    ASSERT_TRUE(first && last);
    // The buffers are compared as pointers: the tiles must share the same objects, not equal
    // copies.
    EXPECT_EQ(first->vertexBuffer, last->vertexBuffer);
    EXPECT_EQ(first->indexBuffer, last->indexBuffer);
    EXPECT_EQ(ColorRGBA<unsigned char>(255, 0, 0, 255), first->textures[0]->getPixel(31, 31));
    // The last tile of the second row holds columns 96-99 and rows 32-39 of the
    // image; the rest of it is transparent.
    const TexturePtr corner = last->textures[0];
    EXPECT_EQ(32, corner->getWidth());
    // Pixel (3, 7) is the last one inside the image. The next two checks take the first column and
    // the first row past it.
    EXPECT_EQ(ColorRGBA<unsigned char>(255, 255, 255, 255), corner->getPixel(3, 7));
    EXPECT_EQ(0, corner->getPixel(4, 0).a);
    EXPECT_EQ(0, corner->getPixel(0, 8).a);

    // An odd tile size gives quads one pixel narrower than their spacing.
    TiledBillboard odd(opaque(10, 5), 5);
    // Half of 5 is 2 in integer division, so the quad runs from -2 to 2 while the tiles stand 5
    // apart.
    const auto quad = boost::dynamic_pointer_cast<TriangleMesh>(odd.getChild(0));
    EXPECT_EQ(-2.0, at(quad->vertexBuffer->getPositions(0)[0]));
    EXPECT_EQ(2.0, at(quad->vertexBuffer->getPositions(0)[3]));

    // A second texture replaces every tile.
    tiles.setTexture(opaque(64, 64), 32);
    // 64 x 64 in tiles of 32 gives 2 x 2; the eight earlier tiles must be gone.
    EXPECT_EQ(4, tiles.getChildQuantity());
    // The constructor accepts an empty texture and makes no tiles, whereas setTexture asserts on
    // one.
    TiledBillboard none(TexturePtr(), 32);
    EXPECT_EQ(0, none.getChildQuantity());
}

// The 8 x 4 image gives two 4 x 4 tiles, and the colour boundary falls exactly between them. Each
// tile therefore has one palette colour, and its alpha must survive the conversion too.
TEST(TiledBillboardTest, PaletteImageIsCutThroughItsPalette)
{
    // The left half index 1 (orange), the right half index 2 (half-transparent blue).
    TexturePtr image(new Texture(8, 4, PixelFormat::Palettized, true, 0));
    image->setPaletteEntry(ColorRGBA<unsigned char>(255, 128, 0, 255), 1);
    image->setPaletteEntry(ColorRGBA<unsigned char>(0, 0, 255, 128), 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            image->setPixel(x < 4 ? 1 : 2, x, y);

    TiledBillboard tiles(image, 4);
    ASSERT_EQ(2, tiles.getChildQuantity());
    const auto left = boost::dynamic_pointer_cast<TriangleMesh>(tiles.getChild(0));
    const auto right = boost::dynamic_pointer_cast<TriangleMesh>(tiles.getChild(1));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(ColorRGBA<unsigned char>(255, 128, 0, 255), left->textures[0]->getPixel(3, 3));
    EXPECT_EQ(ColorRGBA<unsigned char>(0, 0, 255, 128), right->textures[0]->getPixel(0, 0));
    EXPECT_EQ(PixelFormat::Palettized, image->getFormat()) << "the caller's texture is left alone";
}

TEST(BillboardTest, FacesTheCameraAndCarriesItsChildren)
{
    boost::shared_ptr<Camera> camera(new Camera());
    camera->setLookAt(Vector3<tFixed>(10, 0, 0), Vector3<tFixed>(0, 0, 0), Vector3<tFixed>(0, 0, 1));

    boost::shared_ptr<Node> root(new Node());
    BillboardPtr billboard(new Billboard(camera));
    root->addChild(billboard);
    billboard->setPosition(Vector3<tFixed>(5, 0, 0));
    // Unit offsets on local x and local z, so each child's world position minus the billboard's is
    // one axis.
    boost::shared_ptr<Node> along(new Node()), toward(new Node());
    along->setPosition(Vector3<tFixed>(1, 0, 0));
    toward->setPosition(Vector3<tFixed>(0, 0, 1));
    billboard->addChild(along);
    billboard->addChild(toward);

    ASSERT_EQ(1u, billboard->states.size());
    const auto lighting = boost::dynamic_pointer_cast<LightingState>(billboard->states[0]);
    ASSERT_TRUE(lighting);
    EXPECT_FALSE(lighting->getLightingEnabled());

    // Facing +x with z up: local x runs along world y, local z toward the eye.
    root->update(0);
    // From the billboard at (5, 0, 0), along must land at (5, 1, 0) and toward at (6, 0, 0), one
    // unit nearer the camera at x = 10.
    const Vector3<tFixed> a = along->worldTransform.getTranslation(), t = toward->worldTransform.getTranslation();
    EXPECT_NEAR(5, at(a.x), 1e-3);
    EXPECT_NEAR(1, at(a.y), 1e-3);
    EXPECT_NEAR(6, at(t.x), 1e-3);
    EXPECT_NEAR(0, at(t.z), 1e-3);

    // Without a camera it is a plain node again once its transform changes.
    camera.reset();
    // The position is the same as before; it is the call itself that counts as a change. With no
    // camera left, local x is world x again and along lands at 5 + 1 = 6.
    billboard->setPosition(Vector3<tFixed>(5, 0, 0));
    root->update(0);
    EXPECT_NEAR(6, at(along->worldTransform.getTranslation().x), 1e-3);
    EXPECT_NEAR(0, at(along->worldTransform.getTranslation().y), 1e-3);
}

// The camera looks down the z axis with z as its up vector. The cross product of parallel vectors
// is zero, so the right axis has no length and the child's offset of 3 along it vanishes.
TEST(BillboardTest, AnUpVectorAlongTheViewCollapsesTheRightAxis)
{
    boost::shared_ptr<Camera> camera(new Camera());
    camera->setLookAt(Vector3<tFixed>(0, 0, 10), Vector3<tFixed>(0, 0, 0), Vector3<tFixed>(0, 0, 1));
    BillboardPtr billboard(new Billboard(camera));
    boost::shared_ptr<Node> child(new Node());
    child->setPosition(Vector3<tFixed>(3, 0, 0));
    billboard->addChild(child);
    billboard->update(0);
    EXPECT_NEAR(0, at(child->worldTransform.getTranslation().x), 1e-3);
    EXPECT_NEAR(0, at(child->worldTransform.getTranslation().y), 1e-3);
}
