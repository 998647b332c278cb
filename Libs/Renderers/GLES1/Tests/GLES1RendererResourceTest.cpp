/*
 * Exercises the GL copies a renderer makes of vertex buffers, index buffers and textures: when
 * they are created, refreshed and deleted, and how the static byte counters follow. A test enables
 * or draws a resource, takes the GL name from the record kept for that renderer, and then asks GL
 * itself about that name or reads a pixel back from the frame. The counters are shared by all
 * renderers in the process, so exact totals hold only if a test begins at zero. Exceeded budgets
 * and unsupported input end the program, so they are checked in death tests.
 */
#include "RenderFixture.h"

#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <GLES/gl.h>

#include <cstdint>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

namespace
{
// Looks up the record this renderer left on the resource and hands it on unchecked, so call it
// only once the resource has been enabled or drawn. Tests that delete a resource save the name
// first, because GL can still be asked about a name when the record is gone.
template <class Resource>
unsigned copyName(const boost::shared_ptr<Resource>& resource, GraphicsRenderer* renderer)
{
    return GLES1Renderer::getGLName(resource->findResource(renderer));
}

// Asks GL rather than the counters how many bytes were really allocated. It leaves the target
// unbound, so a binding made there earlier is lost. The size starts at -1 because a failed query
// writes nothing, and 0 would look like an empty buffer.
GLint boundBufferSize(GLenum target, GLuint name)
{
    glBindBuffer(target, name);
    GLint size = -1;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    glBindBuffer(target, 0);
    return size;
}

// A texture of one colour in `format`, encoded the way the texture itself encodes it.
TexturePtr filled(int width, int height, PixelFormat::Type format, const ColorRGBA<unsigned char>& colour)
{
    TexturePtr texture(new Texture(width, height, format, true, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // A palettized texture stores indices, so its pixels all get index 7 and the colour
            // goes into palette entry 7 after the loop.
            if (format == PixelFormat::Palettized)
                texture->setPixel(7, x, y);
            else
                texture->setPixel(colour, x, y);
        }
    if (format == PixelFormat::Palettized)
        texture->setPaletteEntry(colour, 7);
    return texture;
}

// Each client unit has its own texture-coordinate pointer, so the unit is selected for the query
// and the former one selected again. Without that, a renderer that remembers its active unit would
// disagree with GL.
GLint clientUnitPointer(int unit)
{
    GLint active = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &active);
    glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
    void* pointer = nullptr;
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
    glClientActiveTexture(GLenum(active));
    // For an array set while a buffer was bound, GL returns a byte offset instead of an address,
    // which is why it fits a GLint.
    return GLint(reinterpret_cast<std::intptr_t>(pointer));
}
} // namespace

class GLES1RendererResourceTest : public RenderFixture
{
protected:
    // The counters outlive any one renderer, so a single leaked copy would shift the totals in
    // later tests. A failed ASSERT here skips the test body, which puts the blame on the leak.
    void SetUp() override
    {
        RenderFixture::SetUp();
        ASSERT_EQ(GraphicsRenderer::allocatedVertexBytes, 0u) << "an earlier test leaked a copy";
        ASSERT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u) << "an earlier test leaked a copy";
    }

    // A sprite-pass root holding one plane over the whole 480 x 272 screen in `colour`.
    static NodePtr fullScreen(const ColorRGBA<unsigned char>& colour)
    {
        NodePtr root = pixelPassRoot();
        // The sizes are half extents around the position: 240 - 240 to 240 + 240 gives columns 0
        // to 480, and 136 - 136 to 136 + 136 gives rows 0 to 272.
        PlanePtr plane(new Plane(tFixed(240), tFixed(136), 2, 2));
        plane->setTexture(filled(1, 1, PixelFormat::RGBA8888, colour), 0);
        plane->setPosition(240, 136, 0);
        root->addChild(plane);
        return root;
    }
};

TEST_F(GLES1RendererResourceTest, SpriteBuffersShareOneBudgetAndReleasingThemRestoresIt)
{
    // Peaks carry over from earlier tests, so the final check compares with the larger of the old
    // peak and this test's 92 bytes.
    const std::uint32_t peakBefore = GraphicsRenderer::maxAllocatedVertexBytes;
    VertexBufferPtr vertices = quadVertices(0, 0, 10, 10);
    IndexBufferPtr indices = quadIndices();
    TexturePtr texture(new Texture(2, 2, PixelFormat::RGBA4444, true, 0xFF));
    drawQuad(vertices, indices, texture);

    const GLuint vertexName = copyName(vertices, renderer.get());
    const GLuint indexName = copyName(indices, renderer.get());
    // Four vertices of three position words and two coordinate words take 4 * 20 = 80 bytes, and
    // six 2-byte indices take 12. Both kinds of buffer count towards one total, while textures
    // have their own.
    EXPECT_EQ(GraphicsRenderer::allocatedVertexBytes, 80u + 12u);
    EXPECT_EQ(boundBufferSize(GL_ARRAY_BUFFER, vertexName), 80);
    EXPECT_EQ(boundBufferSize(GL_ELEMENT_ARRAY_BUFFER, indexName), 12);
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 2u * 2 * 2);

    // These last references are dropped on the thread that draws, so the copies must be gone at
    // once, without waiting for another frame.
    vertices.reset();
    indices.reset();
    texture.reset();
    EXPECT_FALSE(glIsBuffer(vertexName));
    EXPECT_FALSE(glIsBuffer(indexName));
    EXPECT_EQ(GraphicsRenderer::allocatedVertexBytes, 0u);
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u);
    EXPECT_GE(GraphicsRenderer::maxAllocatedVertexBytes, std::max(peakBefore, 92u)) << "peaks are never lowered";
    EXPECT_GE(GraphicsRenderer::maxAllocatedTextureBytes, 8u);
}

TEST_F(GLES1RendererResourceTest, EditedVertexBufferIsUploadedIntoTheSameCopy)
{
    VertexBufferPtr vertices = quadVertices(0, 0, 10, 10);
    IndexBufferPtr indices = quadIndices();
    TexturePtr texture(new Texture(1, 1, PixelFormat::RGBA8888, true, 255));
    drawQuad(vertices, indices, texture);
    const GLuint name = copyName(vertices, renderer.get());

    // Move the quad from the lower-left corner to (100, 100); the copy must follow.
    for (int i = 0; i < 4; ++i)
    {
        // Positions are three values a vertex, so i * 3 is x and i * 3 + 1 is y.
        vertices->getPositions(0)[i * 3] += tFixed(100);
        vertices->getPositions(0)[i * 3 + 1] += tFixed(100);
    }
    // The edit is announced by hand. The next draw must then upload the data into the existing
    // buffer and clear the flag, so the name and the 92 bytes stay the same.
    vertices->dirty = true;
    renderer->clearBuffers(0, 0, 480, 272);
    renderer->setupOrthographic();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glColor4f(1, 0, 0, 1);
    drawQuad(vertices, indices, texture);

    EXPECT_EQ(copyName(vertices, renderer.get()), name);
    EXPECT_FALSE(vertices->dirty);
    EXPECT_EQ(GraphicsRenderer::allocatedVertexBytes, 92u);
    // Frame rows count from the top and positions from the bottom, so y = 105 is row 166. The quad
    // now covers 100 to 110 both ways: (105, 105) is inside it, and (5, 5), which it covered
    // before, is not.
    const ColorRGBA<unsigned char> moved = framePixel(105, 271 - 105);
    EXPECT_EQ(moved, ColorRGBA<unsigned char>(255, 0, 0, 255));
    EXPECT_NE(framePixel(5, 271 - 5), moved);
}

TEST_F(GLES1RendererResourceTest, TextureCopyIsDeletedWhenItsPixelsChangeAndWhenItDies)
{
    TexturePtr texture(new Texture(4, 4, PixelFormat::RGBA8888, true, 0));
    renderer->enableTexture(texture, 0);
    const GLuint first = copyName(texture, renderer.get());
    ASSERT_TRUE(glIsTexture(first));
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 64u);

    // A pixel edit drops the copy and its record at once, and unit 0 forgets the texture. If the
    // unit still held it as current, the next enable could skip the bind and the new pixels would
    // not be uploaded.
    texture->setPixel(ColorRGBA<unsigned char>(1, 2, 3, 4), 0, 0);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_TRUE(texture->bindings.empty());
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u);
    EXPECT_EQ(renderer->getCurrentTexture(0), nullptr) << "the unit must bind the new pixels";

    renderer->enableTexture(texture, 1);
    // This name is not compared with the first, because GL may hand out a freed name again.
    const GLuint second = copyName(texture, renderer.get());
    EXPECT_TRUE(glIsTexture(second));
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 64u);

    texture.reset();
    EXPECT_FALSE(glIsTexture(second));
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u);
}

TEST_F(GLES1RendererResourceTest, CopiesStillHeldAreDeletedWithTheRenderer)
{
    TexturePtr texture(new Texture(4, 4, PixelFormat::RGB565, true, 0));
    VertexBufferPtr vertices = quadVertices(0, 0, 1, 1);
    renderer->enableTexture(texture, 0);
    renderer->enableVertexBuffer(vertices, 0);
    renderer->disableVertexBuffer(vertices);
    const GLuint textureName = copyName(texture, renderer.get());
    const GLuint bufferName = copyName(vertices, renderer.get());

    // The renderer goes before the resources here, so it has to delete their copies and also take
    // its records out of their bindings. A record left behind would refer to a renderer that no
    // longer exists.
    renderer.reset();
    EXPECT_FALSE(glIsTexture(textureName));
    EXPECT_FALSE(glIsBuffer(bufferName));
    EXPECT_TRUE(texture->bindings.empty());
    EXPECT_TRUE(vertices->bindings.empty());
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u);
    EXPECT_EQ(GraphicsRenderer::allocatedVertexBytes, 0u);
}

TEST_F(GLES1RendererResourceTest, CopiedArraysPointIntoTheCopyAndColoursResetToWhite)
{
    VertexAttributes attributes;
    attributes.positionSets = 1;
    attributes.textureCoordinateSets = 2;
    attributes.colorSets = 1;
    VertexBufferPtr vertices(new VertexBuffer(attributes, 4));
    // Any colour but white will do: it makes the reset to white by the later disable visible.
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);

    renderer->setActiveTextureUnit(1);
    renderer->enableVertexBuffer(vertices, 1);
    GLint active = 0, clientActive = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
    EXPECT_EQ(active, GL_TEXTURE1);
    EXPECT_EQ(clientActive, GL_TEXTURE1);

    // While a buffer supplies the arrays, these pointers are byte offsets from its start, so 0
    // means the positions come first in the copy.
    const auto offset = [](GLenum name)
    {
        void* pointer = nullptr;
        glGetPointerv(name, &pointer);
        return reinterpret_cast<std::intptr_t>(pointer);
    };
    EXPECT_EQ(offset(GL_VERTEX_ARRAY_POINTER), 0);
    // Unit 1 reads texture-coordinate set 1.
    EXPECT_EQ(offset(GL_TEXTURE_COORD_ARRAY_POINTER), vertices->textureCoordinatesOffset + 4 * 8);
    EXPECT_EQ(offset(GL_COLOR_ARRAY_POINTER), vertices->colorsOffset);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));

    // Unit 1 is still active here, so it is this unit's coordinate array that goes off. GL leaves
    // the current colour undefined after a draw with a colour array, and setting white keeps later
    // draws from taking on a stray tint.
    renderer->disableVertexBuffer(vertices);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), (std::vector<GLfloat>{1, 1, 1, 1}));
    renderer->setActiveTextureUnit(0);

    // Caller-owned arrays are drawn from main memory, never copied.
    tFixed positions[12] = {};
    VertexBufferPtr external(new VertexBuffer(positions, nullptr, nullptr, nullptr, 4));
    renderer->enableVertexBuffer(external, 0);
    // Without a copy the pointer is the real address of the array, so the caller must keep the
    // array alive for as long as it is drawn.
    EXPECT_EQ(offset(GL_VERTEX_ARRAY_POINTER), reinterpret_cast<std::intptr_t>(positions));
    EXPECT_TRUE(external->bindings.empty());
    renderer->disableVertexBuffer(external);
}

TEST_F(GLES1RendererResourceTest, EveryPixelFormatDrawsItsColour)
{
    struct Case
    {
        PixelFormat::Type format;
        int size; // odd sizes check that rows are read unpadded
        ColorRGBA<unsigned char> colour;
        // The colour after the format's loss of bits. Green 136 in RGB565 becomes 136 >> 2 = 34,
        // widened to (34 << 2) | (34 >> 4) = 138; in RGBA5551 it becomes 17, widened to (17 << 3)
        // | (17 >> 2) = 140; in RGBA4444 it becomes 8, and 8 * 17 = 136 again.
        ColorRGBA<unsigned char> drawn;
        // Bytes the budget must show, with no row padding: 3 x 3 pixels of RGB888 are 27, where
        // rows padded to GL's default of 4 bytes would make 36.
        unsigned bytes;
    };
    const ColorRGBA<unsigned char> orange(255, 136, 0, 255);
    const Case cases[] = {
        {PixelFormat::Palettized, 3, orange, orange, 3 * 3 * 4}, // expanded to RGBA
        // The 16-bit formats drop low bits; GL widens the fields again by repeating their top bits.
        {PixelFormat::RGB565, 3, orange, ColorRGBA<unsigned char>(255, 138, 0, 255), 18},
        {PixelFormat::RGB888, 3, orange, orange, 27},
        {PixelFormat::RGBA4444, 3, orange, ColorRGBA<unsigned char>(255, 136, 0, 255), 18},
        {PixelFormat::RGBA5551, 5, orange, ColorRGBA<unsigned char>(255, 140, 0, 255), 50},
        {PixelFormat::RGBA8888, 1, orange, orange, 4},
    };
    renderer->setupOrthographic();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    for (const Case& c : cases)
    {
        // The texture lives for one pass of the loop, so its bytes are given back before the next
        // format is counted and each total stands for one texture.
        TexturePtr texture = filled(c.size, c.size, c.format, c.colour);
        renderer->clearBuffers(0, 0, 480, 272);
        drawQuad(quadVertices(0, 0, 480, 272), quadIndices(), texture);
        const ColorRGBA<unsigned char> drawn = framePixel(240, 136);
        EXPECT_NEAR(drawn.r, c.drawn.r, 1) << "format " << c.format;
        EXPECT_NEAR(drawn.g, c.drawn.g, 1) << "format " << c.format;
        EXPECT_NEAR(drawn.b, c.drawn.b, 1) << "format " << c.format;
        EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, c.bytes) << "format " << c.format;
    }
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u);
}

TEST_F(GLES1RendererResourceTest, TextureWithoutPixelsIsNeitherUploadedNorCounted)
{
    TexturePtr empty(new Texture());
    renderer->enableTexture(empty, 0);
    // Even a texture with nothing to upload gets a GL name and a record; only the upload and the
    // byte count are left out.
    EXPECT_TRUE(glIsTexture(copyName(empty, renderer.get())));
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u);
    EXPECT_EQ(takeErrors(), (std::vector<std::string>{"Texture not uploaded: it has no pixels\n"}));

    TexturePtr invalid(new Texture(4, 4, PixelFormat::Type(7), true, 0));
    renderer->enableTexture(invalid, 0);
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 0u);
    // Only the second message is expected, so this relies on the earlier takeErrors call having
    // emptied the list.
    EXPECT_EQ(takeErrors(), (std::vector<std::string>{"Texture not uploaded: pixel format 7 has no upload format\n"}));
}

TEST_F(GLES1RendererResourceTest, NonTwoDimensionalTextureIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    TexturePtr texture(new Texture(4, 4, PixelFormat::RGBA8888, true, 0));
    texture->textureType = 3;
    EXPECT_DEATH(renderer->enableTexture(texture, 0), "OpenGL ES only supports 2D textures");
}

TEST_F(GLES1RendererResourceTest, TextureBudgetEndsTheProgramWhenTheTotalReachesTheLimit)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // 512 x 512 at 2 bytes a pixel: 27 fit below 0xE00000, the 28th reaches it exactly.
    std::vector<TexturePtr> atlases;
    // In the threadsafe style the death test runs this test again from its start in a child
    // process, so these 27 uploads happen there too before the fatal one.
    for (int i = 0; i < 27; ++i)
    {
        // The vector keeps the textures alive. If each were released on the next pass, its copy
        // would go with it and the total would never climb.
        atlases.push_back(TexturePtr(new Texture(512, 512, PixelFormat::RGBA4444, true, 0)));
        renderer->enableTexture(atlases.back(), 0);
    }
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, 27u * 524288);
    TexturePtr last(new Texture(512, 512, PixelFormat::RGBA4444, true, 0));
    // 28 * 524288 is 0xE00000, so a total equal to the limit is already fatal, not just one above
    // it.
    EXPECT_DEATH(renderer->enableTexture(last, 0), "Out of texture memory");
}

TEST_F(GLES1RendererResourceTest, VertexBudgetCountsIndicesAndEndsTheProgramAtTheLimit)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // One colour set is 16 bytes a vertex. Beside 0x200000 - 16 bytes of vertices, 7 indices
    // fit and 8 bring the total to exactly the limit.
    VertexAttributes attributes;
    attributes.colorSets = 1;
    // 0x200000 / 16 is 131072, so 131071 vertices leave exactly 16 bytes. Disabling the buffer
    // keeps its copy, which therefore stays in the total.
    VertexBufferPtr vertices(new VertexBuffer(attributes, 0x200000 / 16 - 1));
    renderer->enableVertexBuffer(vertices, 0);
    renderer->disableVertexBuffer(vertices);
    EXPECT_EQ(GraphicsRenderer::allocatedVertexBytes, 0x200000u - 16);

    IndexBufferPtr seven(new IndexBuffer(7));
    renderer->enableIndexBuffer(seven);
    renderer->disableIndexBuffer(seven);
    EXPECT_EQ(GraphicsRenderer::allocatedVertexBytes, 0x200000u - 2);
    // The 14 bytes of this copy must go first. With them still counted, eight indices would
    // overshoot the limit and the case of landing exactly on it would go untested.
    seven.reset();

    IndexBufferPtr eight(new IndexBuffer(8));
    EXPECT_DEATH(renderer->enableIndexBuffer(eight), "Out of vertex memory");
}

TEST_F(GLES1RendererResourceTest, ScreensOnTheSharedContextEachDrawWithTheirOwnTextures)
{
    const ColorRGBA<unsigned char> red(255, 0, 0, 255), green(0, 255, 0, 255);
    const NodePtr redScreen = fullScreen(red), greenScreen = fullScreen(green);
    // Both renderers issue calls on one GL context, so what one of them remembers as bound can be
    // overwritten by the other.
    GLES1Renderer other;
    other.setClearColor(ColorRGBA<tFixed>(0, 0, 1.0, 1.0));
    other.setDrawingOrderDepth();

    drawPixelFrame(redScreen);
    EXPECT_EQ(framePixel(240, 136), red);
    drawPixelFrame(greenScreen, &other);
    EXPECT_EQ(framePixel(240, 136), green);
    // The first screen again: its texture, not the one the other left bound.
    drawPixelFrame(redScreen);
    EXPECT_EQ(framePixel(240, 136), red);

    // Each clears to its own colour, whatever the other set last.
    renderer->clearBuffers(0, 0, 480, 272);
    const ColorRGBA<unsigned char> cleared = framePixel(0, 0);
    // Half of 255 is no whole number, so 127 to 129 pass. The other renderer's clear colour would
    // give red 0 and blue 255 and fail both checks.
    EXPECT_NEAR(cleared.r, 128, 1);
    EXPECT_NEAR(cleared.b, 128, 1) << "grey, not the other screen's blue";
}

TEST_F(GLES1RendererResourceTest, TextureUnitOneReadsCoordinateSetOneEvenWhenItsTextureIsCurrent)
{
    VertexAttributes attributes;
    attributes.positionSets = 1;
    attributes.textureCoordinateSets = 2;
    VertexBufferPtr vertices(new VertexBuffer(attributes, 4));
    TexturePtr base(new Texture(1, 1, PixelFormat::RGBA8888, true, 255));
    TexturePtr detail(new Texture(1, 1, PixelFormat::RGBA8888, true, 128));
    // A coordinate set takes two words a vertex, so set 1 begins 4 * 8 = 32 bytes after set 0.
    const GLint setOne = vertices->textureCoordinatesOffset + 4 * 8;

    // Enabling unit 1 first and unit 0 second leaves unit 0 active while the detail texture stays
    // current on unit 1, which is the situation this test needs.
    renderer->enableTexture(detail, 1);
    renderer->enableTexture(base, 0);
    renderer->enableVertexBuffer(vertices, 0);
    // Unit 1's texture is current: its enable makes no call, the coordinates still go to unit 1.
    renderer->enableTexture(detail, 1);
    renderer->enableVertexBuffer(vertices, 1);
    EXPECT_EQ(clientUnitPointer(1), setOne);
    EXPECT_EQ(clientUnitPointer(0), vertices->textureCoordinatesOffset);

    // A disable switches off the coordinate array of the active unit only, so it is called once
    // with each unit active.
    renderer->setActiveTextureUnit(1);
    renderer->disableVertexBuffer(vertices);
    renderer->setActiveTextureUnit(0);
    renderer->disableVertexBuffer(vertices);
}

TEST_F(GLES1RendererResourceTest, UnitWithoutItsCoordinateSetIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // A quad has set 0 alone. Without the check, unit 1 would be pointed beyond that set's data.
    VertexBufferPtr oneSet = quadVertices(0, 0, 1, 1);
    EXPECT_DEATH(renderer->enableVertexBuffer(oneSet, 1),
                 "Texture unit 1 needs texture-coordinate set 1, but the vertex buffer has 1");
}
