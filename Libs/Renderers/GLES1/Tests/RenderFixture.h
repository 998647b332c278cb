#pragma once
// Headless drawing for tests: a screen of the asked size with a GLES1Renderer on it.
// Error-level messages are collected, and a test ends with no GL error pending and no
// unexpected error message. Frames are compared with the reference images in
// Tests/References; set VANDREL_UPDATE_REFERENCES=1 to write them anew.

#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"
#include "Vandrel/SceneGraph/Node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vandrel
{
namespace Test
{
class RenderFixture : public ::testing::Test
{
protected:
    void SetUp() override { openScreen(480, 272); }
    void TearDown() override;

    // A headless screen of this size and the renderer on it, clearing to grey and
    // drawing in order (the depth test always passes), with a camera of its own over
    // the whole screen.
    void openScreen(int width, int height);

    // Error-level messages since the last call.
    static std::vector<std::string> takeErrors();

    // The frame being drawn, compared with References/<name>.png within 3 a channel.
    // A mismatch writes <name>-actual.png and <name>-diff.png into the build tree.
    void expectFrameMatches(const std::string& name);
    // The same for a frame already read (top row first, RGBA).
    void expectFrameMatches(const std::string& name, const std::vector<std::uint8_t>& actual);
    // The frame that `drawFrame` shows, read at its swap.
    static std::vector<std::uint8_t> frameAtSwap(const std::function<void()>& drawFrame);

    // The colour of a pixel of the frame being drawn, top row 0.
    static ColorRGBA<unsigned char> framePixel(int x, int y);

    // A quad from (x0, y0) to (x1, y1) at depth z with texture coordinates 0 to 1,
    // as two counter-clockwise triangles.
    static VertexBufferPtr quadVertices(float x0, float y0, float x1, float y1, float z = 0);
    static IndexBufferPtr quadIndices();

    // A root with the sprite pass's states, the ones every screen draws its sprites with.
    static NodePtr pixelPassRoot();

    // One frame of `root` in the pixel pass as a game state runs it (update, render
    // states, culling, clear, draw; no swap), by `other` or else the fixture's renderer.
    void drawPixelFrame(const NodePtr& root, GLES1Renderer* other = nullptr);

    // Draws a quad's buffers as the scene renderer would, textured on unit 0.
    void drawQuad(VertexBufferPtr vertices, IndexBufferPtr indices, TexturePtr texture);

    std::unique_ptr<GLES1Renderer> renderer;
    CameraPtr camera;
};
} // namespace Test
} // namespace Vandrel
