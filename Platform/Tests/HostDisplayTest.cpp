/*
 * Opens HostDisplay without a window, or with one in the zoomed cases, draws with OpenGL ES 1.1
 * and compares the pixels that come back. readFrame() gives what the game has drawn so far, while
 * frameAtSwap() catches the frame as presented, with the display layers drawn over it. The
 * display, the screen size setting and the layers outlast a single case, so the fixture closes the
 * display each time and cases that make layers destroy them. Frames count rows from the top,
 * whereas GL counts them from the bottom.
 */
#include "HostDisplay.h"
#include "CDisplayMPI.h"
#include "QuentaOpenGLConfig.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (its header does not come with GCC).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace
{
// Clears the frame grey, then the top-left pixel red, the bottom-right pixel blue.
void drawCorners(int width, int height)
{
    // The scissor box limits glClear() too, so it has to be off for the whole frame and on for the
    // single pixels. Clears alone do the drawing, which leaves matrices, textures and blending out
    // of the result.
    glDisable(GL_SCISSOR_TEST);
    // 0.5 is stored as 128 in eight bits, the grey that the cases compare with.
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, height - 1, 1, 1); // GL rows count up from the bottom
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(width - 1, 0, 1, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Left on, the one-pixel box would clip whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
}

// Bytes the program has allocated and not yet freed, the GL driver's included.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2() counts in size_t, where the older mallinfo() has int fields that wrap on a large
    // heap.
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so both are
    // needed.
    return heap.uordblks + heap.hblkhd;
#endif
}

// A frame as a screen draws one: a clear and a few textured, blended quads.
void drawSprites(GLuint texture)
{
    // GL keeps the address of these arrays, not a copy, and reads them at glDrawArrays(); being
    // static, they stay valid after the function returns. The corners are in strip order: bottom
    // left, bottom right, top left, top right.
    static const GLfloat corners[] = {-0.05f, -0.05f, 0.05f, -0.05f, -0.05f, 0.05f, 0.05f, 0.05f};
    static const GLfloat uv[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    for (int i = 0; i < 8; ++i)
    {
        // Without the reset each translation would add to the one before. The eight quads are
        // centred from -0.4 to 0.3 in steps of 0.1, their own width, so they stand edge to edge.
        glLoadIdentity();
        glTranslatef(0.1f * i - 0.4f, 0.0f, 0.0f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

// A 320x240 screen in a real window at twice its size.
HostDisplay::Settings zoomedWindow()
{
    HostDisplay::Settings settings;
    settings.width = 320;
    settings.height = 240;
    settings.zoom = 2;
    settings.mode = HostDisplay::Mode::Windowed;
    return settings;
}

class HostDisplayTest : public ::testing::Test
{
protected:
    // Runs even when an assertion leaves a case early. An open display would keep its size for the
    // next case, and some cases need it closed at their start.
    void TearDown() override { HostDisplay::Instance()->close(); }
};
} // namespace

TEST_F(HostDisplayTest, HeadlessContextIsOpenGLES11OfTheAskedSize)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(320, 240))) << display->getError();
    EXPECT_TRUE(display->isHeadless());
    EXPECT_EQ(display->getWindow(), nullptr);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // rfind() from position 0 can match only at the very start, so this tests a prefix and lets
    // the driver add its own text after the version.
    EXPECT_EQ(version.rfind("OpenGL ES-CM 1.1", 0), 0u) << version;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    GLint depthBits = 0, stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    // At least these depths: a driver may give a configuration with more bits than asked for.
    EXPECT_GE(depthBits, 16);
    EXPECT_GE(stencilBits, 8);
}

TEST_F(HostDisplayTest, ReadFrameStartsWithTheTopRow)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(480, 272))) << display->getError();
    drawCorners(480, 272);
    const std::vector<uint8_t> frame = display->readFrame();
    ASSERT_EQ(frame.size(), 480u * 272 * 4);
    // Four bytes a pixel and no padding between rows: the last pixel, (479, 271), starts at (271 *
    // 480 + 479) * 4 = 522236, four bytes before the end.
    const auto pixel = [&](int x, int y)
    {
        const uint8_t* p = &frame[(size_t(y) * 480 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // The red pixel was drawn in GL row 271 and is found in row 0, so the rows have been turned
    // over.
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(479, 271), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{128, 128, 128, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDisplayTest, CaptureWritesTheFrameBeforeTheSwapOnce)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(320, 240))) << display->getError();
    int writes = 0;
    std::vector<uint8_t> written;
    // The writer holds references to this case's local variables, so it is taken off again below
    // before they go out of scope.
    display->setFrameWriter(
        [&](const std::string& path, const std::vector<uint8_t>& rgba, int w, int h)
        {
            ++writes;
            EXPECT_EQ(path, "shot.png");
            EXPECT_EQ(w, 320);
            EXPECT_EQ(h, 240);
            written = rgba;
            return true;
        });
    drawCorners(320, 240);
    // Read before the swap, since a back buffer's contents are not dependable after one.
    const std::vector<uint8_t> expected = display->readFrame();
    display->captureNextFrame("shot.png");
    display->swapBuffers();
    // One request covers one swap; this second swap must not call the writer again.
    display->swapBuffers();
    display->setFrameWriter(nullptr);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(written, expected);
}

// An offscreen surface's swap does nothing in the driver: unless the frame is flushed, the
// driver keeps a few kilobytes of every frame for good (tens of megabytes here).
TEST_F(HostDisplayTest, HeadlessFramesLeaveTheHeapAsTheyFoundIt)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(480, 272))) << display->getError();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default filter wants mipmaps. With only level 0 loaded the texture would be incomplete,
    // and the quads would be drawn untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const auto run = [&](int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            drawSprites(texture);
            display->swapBuffers();
        }
        // Frames still queued in the driver hold memory for a moment; a busy machine
        // queues more of them.
        glFinish();
    };
    // The driver's caches and pools settle first: with fewer rasteriser threads (fewer
    // cores) its pools reach their size later, a few megabytes over the first thousands
    // of frames, and then stay.
    run(20000);
    const size_t settled = heapInUse();
    // The limit of 4 MiB over 18,000 frames comes to about 233 bytes a frame, so even a small loss
    // in every frame goes over it.
    run(18000);
    // Measured before the texture is deleted, so that both readings include it.
    const size_t after = heapInUse();
    glDeleteTextures(1, &texture);
    // The driver's pools may still grow a step (about a megabyte), once.
    EXPECT_LT(after, settled + (4u << 20)) << "grew by " << (after - settled) << " bytes over 18,000 frames";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDisplayTest, RawFrameWriterWritesAPamImage)
{
    // Named for this process: another test program may write its own frame beside it.
    const std::string path = testing::TempDir() + "frame-" + std::to_string(::getpid()) + ".pam";
    // Two pixels with eight different bytes, so a swapped channel or a lost byte would show.
    const std::vector<uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(HostDisplay::writeRawFrame(path, rgba, 2, 1));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    EXPECT_EQ(bytes, header + std::string(rgba.begin(), rgba.end()));
    // 3 by 1 pixels would need 12 bytes and only 8 are given, so the writer has to refuse.
    EXPECT_FALSE(HostDisplay::writeRawFrame(path, rgba, 3, 1)) << "size mismatch";
    EXPECT_FALSE(HostDisplay::writeRawFrame("/nonexistent/dir/frame.pam", rgba, 2, 1));
    std::remove(path.c_str());
}

TEST_F(HostDisplayTest, ExtensionEntryPointsResolveOnlyWithAContext)
{
    HostDisplay* display = HostDisplay::Instance();
    // No case leaves the display open, so there is no context yet to look the name up in.
    EXPECT_EQ(display->getProcAddress("glGenFramebuffersOES"), nullptr);
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(320, 240))) << display->getError();
    EXPECT_NE(display->getProcAddress("glGenFramebuffersOES"), nullptr);
}

TEST_F(HostDisplayTest, ConfigOpensTheDisplayWithTheScreenSizeOnce)
{
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(320, 240);
    // Has to come before the first configuration, as that is what opens the display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1); // no window in tests, whatever DISPLAY says
    Tovarin::Quenta::QuentaOpenGLConfig first(2, 14);
    ASSERT_TRUE(first.isValid()) << first.getError();
    HostDisplay* display = HostDisplay::Instance();
    EXPECT_EQ(display->getWidth(), 320);
    EXPECT_EQ(display->getHeight(), 240);

    // A later configuration shares the open context even if the size setting changed.
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(480, 272);
    Tovarin::Quenta::QuentaOpenGLConfig second(2, 14);
    EXPECT_TRUE(second.isValid());
    // Still the first size: the second configuration did not open the display again at 480 by 272.
    EXPECT_EQ(display->getWidth(), 320);
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(480, 272);
}

TEST_F(HostDisplayTest, SizeAndZoomMustBePositive)
{
    HostDisplay* display = HostDisplay::Instance();
    // Zero and a negative number, one as the width and the other as the height, so each is checked
    // by itself.
    for (const auto& size : {std::make_pair(0, 240), std::make_pair(320, -1)})
        EXPECT_FALSE(display->open(HostDisplay::Settings::headless(size.first, size.second)));
    HostDisplay::Settings settings = HostDisplay::Settings::headless(320, 240);
    settings.zoom = 0;
    EXPECT_FALSE(display->open(settings));
    // A refused open leaves nothing half open, and the same object can be opened properly
    // afterwards.
    EXPECT_FALSE(display->isOpen());

    // A headless screen has no window to zoom.
    settings.zoom = 2;
    ASSERT_TRUE(display->open(settings)) << display->getError();
    EXPECT_EQ(display->getZoom(), 1);
}

// A real window: the build runs these cases with an X server (Xvfb).
TEST_F(HostDisplayTest, ZoomedWindowDrawsTheScreenSizedFrame)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(zoomedWindow())) << display->getError();
    EXPECT_EQ(display->getZoom(), 2);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The game's viewport is the screen's 320 by 240, not the window's 640 by 480: the zoom is
    // applied only when the frame is presented.
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    drawCorners(320, 240);
    const std::vector<uint8_t> frame = display->readFrame();
    ASSERT_EQ(frame.size(), 320u * 240 * 4);
    // The first four bytes are the top-left pixel, so the rows are in the same order as without a
    // window.
    EXPECT_EQ(std::vector<int>(frame.begin(), frame.begin() + 4), (std::vector<int>{255, 0, 0, 255}));
    display->swapBuffers();
    display->swapBuffers();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The game's frame is still the one bound after presenting.
    drawCorners(320, 240);
    EXPECT_EQ(display->readFrame(), frame);
}

namespace
{
using namespace Tovarin::Quenta;

// A layer filled with one colour, registered at (x, y) and depth z.
tDisplayHandle solidLayer(int width, int height, std::vector<int> rgba, int x, int y, std::uint32_t z)
{
    // A temporary CDisplayMPI is enough, because the layer outlives it and is known by its handle.
    CDisplayMPI display;
    // CreateHandle() takes the height before the width. Exchanged, a 40 by 30 layer would come out
    // 30 by 40, which the edge checks below would notice.
    const tDisplayHandle handle =
        display.CreateHandle(uint16_t(height), uint16_t(width), kPixelFormatRGBA8888, nullptr);
    // The loop fills the buffer as one run of width * height pixels, which relies on rows that
    // follow each other without padding.
    std::uint8_t* pixels = display.GetBuffer(handle);
    for (int i = 0; i < width * height; ++i)
        for (int c = 0; c < 4; ++c)
            pixels[i * 4 + c] = uint8_t(rgba[c]);
    // Registering puts the layer among those drawn at a swap. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    EXPECT_EQ(display.Register(handle, x, y, z, 0xFFFFFFFFu), kNoErr);
    return handle;
}

// The frame as shown at the next swap.
std::vector<uint8_t> frameAtSwap()
{
    HostDisplay* display = HostDisplay::Instance();
    std::vector<uint8_t> shown;
    // The writer refers to the local `shown`, so it has to be removed before the function returns.
    // If the swap wrote nothing, the result is empty, which the size checks in the cases catch.
    display->setFrameWriter(
        [&shown](const std::string&, const std::vector<uint8_t>& rgba, int, int)
        {
            shown = rgba;
            return true;
        });
    display->captureNextFrame("frame");
    display->swapBuffers();
    display->setFrameWriter(nullptr);
    return shown;
}

std::vector<int> pixelOf(const std::vector<uint8_t>& frame, int width, int x, int y)
{
    const uint8_t* p = &frame[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST_F(HostDisplayTest, LayersAreDrawnOverTheFrameByDepthAtTheirPlaces)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(480, 272))) << display->getError();
    CDisplayMPI layers;
    // Red covers x 10 to 49 and y 20 to 49, green x 30 to 69 and y 30 to 59. They overlap around
    // (35, 35), where red wins with depth 2 over 1.
    const tDisplayHandle red = solidLayer(40, 30, {255, 0, 0, 255}, 10, 20, 2);
    const tDisplayHandle green = solidLayer(40, 30, {0, 255, 0, 255}, 30, 30, 1);
    const tDisplayHandle faint = solidLayer(8, 8, {0, 0, 255, 128}, 200, 100, 5);
    const tDisplayHandle hidden = solidLayer(8, 8, {255, 255, 0, 255}, 300, 100, 5);
    ASSERT_EQ(layers.SetWindowPosition(hidden, 300, 100, 8, 8, false), kNoErr);

    // Clears the whole frame after the layers are registered; they still show, because they are
    // drawn at the swap and not before.
    drawCorners(480, 272);
    std::vector<uint8_t> frame = frameAtSwap();
    ASSERT_EQ(frame.size(), 480u * 272 * 4);
    const std::vector<int> grey = {128, 128, 128, 255};
    EXPECT_EQ(pixelOf(frame, 480, 0, 0), (std::vector<int>{255, 0, 0, 255})) << "the game's frame stays under";
    EXPECT_EQ(pixelOf(frame, 480, 10, 20), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 480, 9, 20), grey);
    EXPECT_EQ(pixelOf(frame, 480, 35, 35), (std::vector<int>{255, 0, 0, 255})) << "higher z on top";
    EXPECT_EQ(pixelOf(frame, 480, 60, 45), (std::vector<int>{0, 255, 0, 255}));
    // Green's last pixel; the next one to the right is already background.
    EXPECT_EQ(pixelOf(frame, 480, 69, 59), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 480, 70, 59), grey);
    // Alpha 128 is about 0.502. Red becomes 128 * 0.498, about 64, and blue 255 * 0.502 + 128 *
    // 0.498, about 192, with a margin of 2 for rounding.
    const std::vector<int> blended = pixelOf(frame, 480, 203, 103);
    EXPECT_NEAR(blended[0], 64, 2);
    EXPECT_NEAR(blended[2], 191, 2);
    EXPECT_EQ(pixelOf(frame, 480, 303, 103), grey) << "a hidden layer is not drawn";

    // Registered again: moved, and now under the green one; then scaled up where it stands.
    ASSERT_EQ(layers.Register(red, 20, 22, 0, 0xFFFFFFFFu), kNoErr);
    drawCorners(480, 272);
    frame = frameAtSwap();
    // Red now covers x 20 to 59 and y 22 to 51. Its old left edge is grey, so the second
    // registration moved the layer and did not add another. With depth 0 it lies under green at
    // (35, 35).
    EXPECT_EQ(pixelOf(frame, 480, 19, 22), grey);
    EXPECT_EQ(pixelOf(frame, 480, 20, 22), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 480, 35, 35), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 480, 25, 51), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 480, 25, 52), grey);
    // The 40 by 30 layer is stretched to 80 by 60 and covers x 100 to 179 and y 150 to 209; the
    // checks look at its last pixel and the one beside it.
    ASSERT_EQ(layers.SetWindowPosition(red, 100, 150, 80, 60, true), kNoErr);
    ASSERT_EQ(layers.UnRegister(green, 0), kNoErr);
    drawCorners(480, 272);
    frame = frameAtSwap();
    EXPECT_EQ(pixelOf(frame, 480, 179, 209), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 480, 180, 209), grey);
    EXPECT_EQ(pixelOf(frame, 480, 35, 35), grey) << "an unregistered layer is gone";

    for (const tDisplayHandle handle : {red, green, faint, hidden})
        EXPECT_EQ(layers.DestroyHandle(handle, 0), kNoErr);
    drawCorners(480, 272);
    // With every layer destroyed, the presented frame must equal the game's own byte for byte.
    const std::vector<uint8_t> plain = display->readFrame();
    EXPECT_EQ(frameAtSwap(), plain);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDisplayTest, LayersLeaveTheGameContextsStateAsItWas)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(320, 240))) << display->getError();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // These settings are ones that drawing a blended layer over the screen is likely to change, so
    // a value not put back would show after the swap.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_TEXTURE);
    glViewport(5, 6, 70, 80);
    // Without a layer the swap would have nothing to draw over the frame, and the checks below
    // would prove little.
    const tDisplayHandle layer = solidLayer(16, 16, {0, 0, 255, 255}, 0, 0, 1);
    display->swapBuffers();

    GLint bound = 0, mode = 0, viewport[4] = {};
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(GLuint(bound), texture);
    EXPECT_EQ(mode, GL_TEXTURE);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{5, 6, 70, 80}));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    CDisplayMPI().DestroyHandle(layer, 0);
    glDeleteTextures(1, &texture);
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(HostDisplayTest, ZoomedWindowShowsLayersInItsCapturedFrame)
{
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(zoomedWindow())) << display->getError();
    // Position and size are in screen pixels, not window pixels: the layer covers x 100 to 109 and
    // y 50 to 59 of the 320 by 240 frame although the window is twice as large. So (105, 55) is
    // inside and (110, 55) is the first pixel past its right edge.
    const tDisplayHandle layer = solidLayer(10, 10, {0, 255, 0, 255}, 100, 50, 1);
    drawCorners(320, 240);
    const std::vector<uint8_t> frame = frameAtSwap();
    ASSERT_EQ(frame.size(), 320u * 240 * 4);
    EXPECT_EQ(pixelOf(frame, 320, 105, 55), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 320, 0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelOf(frame, 320, 110, 55), (std::vector<int>{128, 128, 128, 255}));
    // The layer does not go away with the display, so it is destroyed here to keep it out of later
    // frames.
    CDisplayMPI().DestroyHandle(layer, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
