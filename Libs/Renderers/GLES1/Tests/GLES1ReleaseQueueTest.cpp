// Copies released on a loader thread: the loader converts a shared atlas and drops a
// text plane while the frame thread draws; the GL objects go on the frame thread at
// its next frame, and the budget counts them until then. Also run under ThreadSanitizer.

#include "RenderFixture.h"

#include "Vandrel/SceneGraph/Plane.h"

#include <GLES/gl.h>

#include <atomic>
#include <thread>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

namespace
{
PlanePtr texturedPlane(float x, TexturePtr texture)
{
    PlanePtr plane(new Plane(tFixed(16), tFixed(16), 2, 2));
    plane->setTexture(texture, 0);
    plane->setPosition(tFixed(x), tFixed(100), tFixed(0));
    return plane;
}

template <class Resource>
GLuint copyName(const boost::shared_ptr<Resource>& resource, GraphicsRenderer* renderer)
{
    return GLES1Renderer::getGLName(resource->findResource(renderer));
}
} // namespace

class GLES1ReleaseQueueTest : public RenderFixture
{
protected:
    void drawFrame(const NodePtr& root)
    {
        drawPixelFrame(root);
        renderer->swapBuffers();
    }
};

TEST_F(GLES1ReleaseQueueTest, CopiesALoaderReleasesAreDeletedOnTheFrameThreadAtTheNextFrame)
{
    const std::uint32_t textureBytesBefore = GraphicsRenderer::allocatedTextureBytes;
    const std::uint32_t vertexBytesBefore = GraphicsRenderer::allocatedVertexBytes;

    // A screen drew the shared atlas and a text plane: both have copies.
    TexturePtr atlas(new Texture(64, 64, PixelFormat::RGBA8888, true, 200));
    PlanePtr sprite = texturedPlane(100, atlas);
    PlanePtr text = texturedPlane(200, TexturePtr(new Texture(32, 16, PixelFormat::RGBA4444, true, 255)));
    {
        NodePtr shown = pixelPassRoot();
        shown->addChild(sprite);
        shown->addChild(text);
        drawFrame(shown);
    }
    const GLuint atlasCopy = copyName(atlas, renderer.get());
    const GLuint textCopy = copyName(text->textures[0], renderer.get());
    const GLuint textVertices = copyName(text->vertexBuffer, renderer.get());
    ASSERT_TRUE(glIsTexture(atlasCopy) && glIsTexture(textCopy) && glIsBuffer(textVertices));
    const std::uint32_t textureBytes = GraphicsRenderer::allocatedTextureBytes;
    // A plane's copies: 4 vertices of 5 words, 6 indices.
    const std::uint32_t planeBytes = 80 + 12;
    ASSERT_EQ(GraphicsRenderer::allocatedVertexBytes, vertexBytesBefore + 2 * planeBytes);

    // A loader converts the atlas for its sprites: its record goes, its copy waits.
    std::thread([&atlas] { atlas->convertTo(PixelFormat::RGBA4444); }).join();
    EXPECT_TRUE(atlas->bindings.empty());
    EXPECT_TRUE(glIsTexture(atlasCopy));
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, textureBytes) << "counted until the frame deletes it";

    // The next loader resets the text plane while the loading picture is drawn frame
    // after frame.
    NodePtr loading = pixelPassRoot();
    loading->addChild(texturedPlane(240, TexturePtr(new Texture(16, 16, PixelFormat::RGBA4444, true, 128))));
    std::atomic<bool> loaded(false);
    std::thread loader(
        [&]
        {
            text->setTexture(TexturePtr(new Texture(32, 16, PixelFormat::RGBA4444, true, 0)), 0);
            text.reset();
            sprite.reset();
            atlas.reset();
            loaded = true;
        });
    while (!loaded)
        drawFrame(loading);
    loader.join();
    drawFrame(loading);

    EXPECT_FALSE(glIsTexture(atlasCopy));
    EXPECT_FALSE(glIsTexture(textCopy));
    EXPECT_FALSE(glIsBuffer(textVertices));
    // Only the loading picture's copies are left.
    EXPECT_EQ(GraphicsRenderer::allocatedTextureBytes, textureBytesBefore + 16u * 16 * 2);
    EXPECT_EQ(GraphicsRenderer::allocatedVertexBytes, vertexBytesBefore + planeBytes);
}
