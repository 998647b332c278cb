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

namespace
{
// Clears the frame grey, then the top-left pixel red, the bottom-right pixel blue.
void drawCorners(int width, int height)
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, height - 1, 1, 1); // GL rows count up from the bottom
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(width - 1, 0, 1, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Bytes the program has allocated and not yet freed, the GL driver's included.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// A frame as a screen draws one: a clear and a few textured, blended quads.
void drawSprites(GLuint texture)
{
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
        glLoadIdentity();
        glTranslatef(0.1f * i - 0.4f, 0.0f, 0.0f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
}

class HostDisplayTest : public ::testing::Test
{
protected:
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
    EXPECT_EQ(version.rfind("OpenGL ES-CM 1.1", 0), 0u) << version;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    GLint depthBits = 0, stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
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
    const auto pixel = [&](int x, int y)
    {
        const uint8_t* p = &frame[(size_t(y) * 480 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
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
    const std::vector<uint8_t> expected = display->readFrame();
    display->captureNextFrame("shot.png");
    display->swapBuffers();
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const auto run = [&](int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            drawSprites(texture);
            display->swapBuffers();
        }
    };
    run(2000); // the driver's caches and threads settle
    const size_t settled = heapInUse();
    run(18000);
    const size_t after = heapInUse();
    glDeleteTextures(1, &texture);
    // The driver's pools may still grow a step (about a megabyte), once.
    EXPECT_LT(after, settled + (4u << 20)) << "grew by " << (after - settled) << " bytes over 18,000 frames";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HostDisplayTest, RawFrameWriterWritesAPamImage)
{
    const std::string path = testing::TempDir() + "frame.pam";
    const std::vector<uint8_t> rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(HostDisplay::writeRawFrame(path, rgba, 2, 1));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    EXPECT_EQ(bytes, header + std::string(rgba.begin(), rgba.end()));
    EXPECT_FALSE(HostDisplay::writeRawFrame(path, rgba, 3, 1)) << "size mismatch";
    EXPECT_FALSE(HostDisplay::writeRawFrame("/nonexistent/dir/frame.pam", rgba, 2, 1));
    std::remove(path.c_str());
}

TEST_F(HostDisplayTest, ExtensionEntryPointsResolveOnlyWithAContext)
{
    HostDisplay* display = HostDisplay::Instance();
    EXPECT_EQ(display->getProcAddress("glGenFramebuffersOES"), nullptr);
    ASSERT_TRUE(display->open(HostDisplay::Settings::headless(320, 240))) << display->getError();
    EXPECT_NE(display->getProcAddress("glGenFramebuffersOES"), nullptr);
}

TEST_F(HostDisplayTest, ConfigOpensTheDisplayWithTheScreenSizeOnce)
{
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(320, 240);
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
    EXPECT_EQ(display->getWidth(), 320);
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(480, 272);
}

TEST_F(HostDisplayTest, SizeAndZoomMustBePositive)
{
    HostDisplay* display = HostDisplay::Instance();
    for (const auto& size : {std::make_pair(0, 240), std::make_pair(320, -1)})
        EXPECT_FALSE(display->open(HostDisplay::Settings::headless(size.first, size.second)));
    HostDisplay::Settings settings = HostDisplay::Settings::headless(320, 240);
    settings.zoom = 0;
    EXPECT_FALSE(display->open(settings));
    EXPECT_FALSE(display->isOpen());

    // A headless screen has no window to zoom.
    settings.zoom = 2;
    ASSERT_TRUE(display->open(settings)) << display->getError();
    EXPECT_EQ(display->getZoom(), 1);
}

// A real window: the build runs these cases with an X server (Xvfb).
TEST_F(HostDisplayTest, ZoomedWindowDrawsTheScreenSizedFrame)
{
    HostDisplay::Settings settings;
    settings.width = 320;
    settings.height = 240;
    settings.zoom = 2;
    settings.mode = HostDisplay::Mode::Windowed;
    HostDisplay* display = HostDisplay::Instance();
    ASSERT_TRUE(display->open(settings)) << display->getError();
    EXPECT_EQ(display->getZoom(), 2);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    drawCorners(320, 240);
    const std::vector<uint8_t> frame = display->readFrame();
    ASSERT_EQ(frame.size(), 320u * 240 * 4);
    EXPECT_EQ(std::vector<int>(frame.begin(), frame.begin() + 4), (std::vector<int>{255, 0, 0, 255}));
    display->swapBuffers();
    display->swapBuffers();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The game's frame is still the one bound after presenting.
    drawCorners(320, 240);
    EXPECT_EQ(display->readFrame(), frame);
}
