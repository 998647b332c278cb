/*
 * Opens a headless display with a GLES1 renderer on it, draws quads or scene roots, and compares
 * the result with PNG references. Error-level messages go from a listener into one list that
 * outlives the single test; opening a screen empties it, and teardown turns whatever is left into
 * failures. A test has to draw first and then read pixels or the frame, before teardown closes the
 * display.
 */
#include "RenderFixture.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"
#include "Vandrel/Graphics/GraphicsState.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Graphics/SpritePassStates.h"
#include "Vandrel/Renderers/GLES1/FrameCapture.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"

#include "CDisplayMPI.h"
#include "HostDisplay.h"

#include <GLES/gl.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Vandrel
{
namespace Test
{
namespace
{
// Shared by all cases in the process, so openScreen and TearDown both drain it through takeErrors
// to keep one case's messages out of the next.
std::vector<std::string> errors;

class ErrorLog : public TraceListener
{
public:
    ErrorLog() : TraceListener(DebugLevel::Error) {}

protected:
    void writeMessage(const std::string& message) override { errors.push_back(message); }
};

void installErrorLog()
{
    // The flag outlives the fixture, which is built anew for each case. A second listener would
    // record each message twice.
    static bool installed = false;
    if (!installed)
        Debug::addListener(new ErrorLog()); // Debug keeps it to the end
    installed = true;
}

bool updatingReferences()
{
    const char* update = std::getenv("VANDREL_UPDATE_REFERENCES");
    // Only the exact value 1 counts; an unset variable or a word such as true leaves the
    // references untouched.
    return update && std::strcmp(update, "1") == 0;
}
} // namespace

void RenderFixture::openScreen(int width, int height)
{
    installErrorLog();
    // A test may call this again for another size, so the old renderer is destroyed first, before
    // the display is reopened.
    renderer.reset();
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(uint16_t(width), uint16_t(height));
    ScreenSize::reset();
    ASSERT_TRUE(HostDisplay::Instance()->open(HostDisplay::Settings::headless(width, height)))
        << HostDisplay::Instance()->getError();

    renderer.reset(new GLES1Renderer());
    renderer->setDrawingOrderDepth();
    renderer->setClearColor(ColorRGBA<tFixed>(0.5, 0.5, 0.5, 1.0));
    camera.reset(new Camera());
    camera->setPerspectiveFrustum(60.0, float(width) / float(height), 1.0, 100.0);
    renderer->setCamera(camera);
    GraphicsState::createDefaultStates();
    // Drops messages raised during set-up or left over from before, so that teardown reports only
    // those of the test itself.
    takeErrors();
}

void RenderFixture::TearDown()
{
    // More than one error flag can be pending, and each call returns and clears one, so the loop
    // runs until none is left. This needs the context, hence its place before the close.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        ADD_FAILURE() << "GL error 0x" << std::hex << error;
    // A test that expects an error message must collect it with takeErrors itself, or it fails
    // here.
    for (const std::string& message : takeErrors())
        ADD_FAILURE() << "error message: " << message;
    // Released while the display is still open, since the renderer was created on its context.
    renderer.reset();
    camera.reset();
    // The next case starts from a fresh context, not from the GL state this one left.
    HostDisplay::Instance()->close();
}

std::vector<std::string> RenderFixture::takeErrors()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector hands over the messages and clears the shared list in one
    // step.
    taken.swap(errors);
    return taken;
}

ColorRGBA<unsigned char> RenderFixture::framePixel(int x, int y)
{
    unsigned char pixel[4] = {};
    const int height = HostDisplay::Instance()->getHeight();
    // GL counts rows from the bottom, so y is flipped: at a height of 272, y = 0 reads GL row 271
    // and y = 271 reads row 0.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return ColorRGBA<unsigned char>(pixel[0], pixel[1], pixel[2], pixel[3]);
}

// The result stays empty if the display never calls the writer while drawFrame runs;
// expectFrameMatches then fails on its size check.
std::vector<std::uint8_t> RenderFixture::frameAtSwap(const std::function<void()>& drawFrame)
{
    HostDisplay* display = HostDisplay::Instance();
    std::vector<std::uint8_t> shown;
    display->setFrameWriter(
        [&shown](const std::string&, const std::vector<std::uint8_t>& rgba, int, int)
        {
            shown = rgba;
            return true;
        });
    display->captureNextFrame("frame");
    drawFrame();
    // The writer refers to a local vector, so it must be removed before this function returns.
    display->setFrameWriter(nullptr);
    display->captureNextFrame("");
    return shown;
}

void RenderFixture::expectFrameMatches(const std::string& name)
{
    expectFrameMatches(name, HostDisplay::Instance()->readFrame());
}

void RenderFixture::expectFrameMatches(const std::string& name, const std::vector<std::uint8_t>& actual)
{
    HostDisplay* display = HostDisplay::Instance();
    const int width = display->getWidth();
    const int height = display->getHeight();
    // Four bytes a pixel: 480 by 272 needs 522240 bytes. An empty capture stops here, before it is
    // written as a reference or indexed below.
    ASSERT_EQ(actual.size(), size_t(width) * height * 4) << name << ": no frame";
    const std::string reference = std::string(VANDREL_RENDER_REFERENCES) + "/" + name + ".png";
    // In this mode nothing is compared: the case passes with whatever was drawn, provided the file
    // can be written.
    if (updatingReferences())
    {
        EXPECT_TRUE(FrameCapture::writePng(reference, actual, width, height)) << reference;
        return;
    }

    std::unique_ptr<Texture> expected(Texture::loadPng(reference));
    ASSERT_TRUE(expected) << "no reference image " << reference;
    // The loop below uses one byte offset for both images, so layout and size must agree before it
    // starts.
    ASSERT_EQ(expected->format, PixelFormat::RGBA8888) << reference;
    ASSERT_EQ(expected->width, width);
    ASSERT_EQ(expected->height, height);

    const int tolerance = 3;
    int worst = 0;
    size_t mismatches = 0;
    // Deltas are scaled by 32 for viewing, so 4 shows as 128 and 8 or more as 255. A mismatch in
    // alpha is counted but cannot be seen in this image.
    std::vector<std::uint8_t> difference(actual.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        const int delta = std::abs(int(actual[i]) - int(expected->store[i]));
        worst = std::max(worst, delta);
        // Counts channel values, not pixels: one pixel off in red, green and blue adds three. A
        // delta of 3 passes, 4 does not.
        mismatches += delta > tolerance;
        // Differences stand out white on black; alpha stays opaque to keep them visible.
        difference[i] = i % 4 == 3 ? 255 : std::uint8_t(std::min(255, delta * 32));
    }
    if (mismatches == 0)
        return;

    const std::string output = VANDREL_RENDER_OUTPUT;
    // The result is not checked, so a directory that already exists does no harm. Only the last
    // level of the path is created.
    mkdir(output.c_str(), 0755);
    FrameCapture::writePng(output + "/" + name + "-actual.png", actual, width, height);
    FrameCapture::writePng(output + "/" + name + "-diff.png", difference, width, height);
    ADD_FAILURE() << name << ": " << mismatches << " channel values differ by more than " << tolerance << " (worst "
                  << worst << "); see " << output << "/" << name << "-actual.png and -diff.png";
}

VertexBufferPtr RenderFixture::quadVertices(float x0, float y0, float x1, float y1, float z)
{
    VertexAttributes attributes;
    attributes.positionSets = 1;
    attributes.textureCoordinateSets = 1;
    VertexBufferPtr vertices(new VertexBuffer(attributes, 4));
    // Bottom left, bottom right, top right, top left, when x0 < x1 and y0 < y1. The index order in
    // quadIndices depends on this sequence.
    const float corners[4][4] = {{x0, y0, 0, 1}, {x1, y0, 1, 1}, {x1, y1, 1, 0}, {x0, y1, 0, 0}};
    tFixed* positions = vertices->getPositions(0);
    tFixed* coordinates = vertices->getTextureCoordinates(0);
    for (int i = 0; i < 4; ++i)
    {
        positions[i * 3] = corners[i][0];
        positions[i * 3 + 1] = corners[i][1];
        positions[i * 3 + 2] = z;
        // Image row 0 is the top: t = 0 at the top edge.
        coordinates[i * 2] = corners[i][2];
        coordinates[i * 2 + 1] = corners[i][3];
    }
    return vertices;
}

IndexBufferPtr RenderFixture::quadIndices()
{
    IndexBufferPtr indices(new IndexBuffer(6));
    // Both triangles share the diagonal from corner 0 to corner 2 and keep the winding of
    // quadVertices.
    const unsigned short order[6] = {0, 1, 2, 0, 2, 3};
    std::copy(order, order + 6, indices->getIndices());
    return indices;
}

NodePtr RenderFixture::pixelPassRoot()
{
    NodePtr root(new Node());
    const SpritePassStates passes;
    root->states.push_back(passes.blending);
    root->states.push_back(passes.noCulling);
    root->states.push_back(passes.unlit);
    return root;
}

void RenderFixture::drawPixelFrame(const NodePtr& root, GLES1Renderer* other)
{
    GLES1Renderer& drawing = other ? *other : *renderer;
    root->update(0);
    root->updateRenderStates();
    // The root is updated before culling, so the culler sees this frame's state. The perspective
    // culler gets no computeVisible call; the root is drawn through the pixel culler alone.
    GraphicsCuller perspective, pixels;
    pixels.computeVisible(root);
    drawing.clearBuffers(0, 0, drawing.getScreenWidth(), drawing.getScreenHeight());
    drawing.drawScene(perspective, pixels);
}

void RenderFixture::drawQuad(VertexBufferPtr vertices, IndexBufferPtr indices, TexturePtr texture)
{
    renderer->enableIndexBuffer(indices);
    renderer->enableTexture(texture, 0);
    renderer->enableVertexBuffer(vertices, 0);
    // The null pointer means offset 0 in the bound element buffer, so enableIndexBuffer has to
    // come first.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    renderer->setActiveTextureUnit(0);
    renderer->disableVertexBuffer(vertices);
    renderer->disableIndexBuffer(indices);
}
} // namespace Test
} // namespace Vandrel
