/*
 * Keeps one SDL window with an OpenGL ES 1.1 context, shows the application's frames in it and
 * writes requested ones to image files. Opening chooses between a visible window, possibly zoomed,
 * and a hidden one on the offscreen driver; a step that fails there unwinds through close(). Each
 * frame then goes through swapBuffers(): display layers are drawn over it, a pending capture is
 * read back, and the result is presented. The layer compositor and zoom presenter work within this
 * context, so they are made after it and destroyed before it.
 */
#include "HostDisplay.h"

#include "DisplayLayers.h"
#include "HostLog.h"
#include "LayerCompositor.h"
#include "ZoomPresenter.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// The offscreen driver chosen by environment counts as no display even when DISPLAY is set. A
// variable that is set but empty counts as absent.
bool displayPresent()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "offscreen") == 0)
        return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool writePam(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    // The header promises exactly this many bytes: 320 by 240 pixels need 307200.
    if (rgba.size() != size_t(width) * height * 4)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    std::fprintf(file.get(), "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", width,
                 height);
    // The flush is part of the result: fwrite may only have filled the stdio buffer, so a full
    // disk can first show here.
    return std::fwrite(rgba.data(), 1, rgba.size(), file.get()) == rgba.size() && std::fflush(file.get()) == 0;
}
} // namespace

HostDisplay::HostDisplay() = default;

namespace
{
// What the display keeps to the end of the program: held here, they stay reachable, so
// the leak checker does not count them (volatile: the stores must not be dropped).
ZoomPresenter* volatile keptPresenter = nullptr;
LayerCompositor* volatile keptCompositor = nullptr;
} // namespace

// Nothing is closed here, the presenter's GL objects included: see the note on the end of
// the program.
HostDisplay::~HostDisplay()
{
    // The owning pointers would delete both objects right after this body; release() leaves them
    // alive without running their destructors.
    keptPresenter = zoomPresenter.release();
    keptCompositor = layerCompositor.release();
}

// Gives the zoom in effect, not the one asked for: a headless display opened with zoom 3 has no
// presenter and answers 1.
int HostDisplay::getZoom() const { return zoomPresenter ? settings.zoom : 1; }

HostDisplay* HostDisplay::Instance()
{
    static HostDisplay instance;
    return &instance;
}

bool HostDisplay::fail(const std::string& what)
{
    // The SDL error is read before close(), whose own SDL calls could replace it. close() leaves
    // the text in error for the caller.
    error = what + ": " + SDL_GetError();
    HostLog::report("Display", error);
    close();
    return false;
}

bool HostDisplay::open(const Settings& wanted)
{
    if (isOpen())
    {
        // Only size and zoom are compared, so a different title or mode alone keeps the present
        // window.
        if (wanted.width == settings.width && wanted.height == settings.height && wanted.zoom == settings.zoom)
        {
            makeCurrent();
            return true;
        }
        close();
    }
    if (wanted.width <= 0 || wanted.height <= 0 || wanted.zoom < 1)
    {
        error = "screen size and zoom must be positive";
        return false;
    }
    settings = wanted;
    error.clear();
    headless = wanted.mode == Mode::Headless || (wanted.mode == Mode::Automatic && !displayPresent());

    if (headless)
    {
        // The offscreen driver gives a real ES 1.1 context over EGL without X ("dummy" has no GL).
        // Frames must be the same on every machine: pin Mesa's software rasteriser.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Set before the window and context exist, because Mesa reads these when it loads its
        // driver. The final 1 replaces values already in the environment.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail("cannot start the video driver");
        // Remembered so that close() shuts the video subsystem down only if it was started here.
        ownsVideo = true;
    }

    // Attributes apply to windows and contexts created afterwards, so they all come before
    // SDL_CreateWindow; the reset drops values left by earlier users of SDL.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // A 480 by 320 screen at zoom 2 gets a 960 by 640 window; headless it stays 480 by 320.
    const int zoom = headless ? 1 : settings.zoom;
    Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width * zoom, settings.height * zoom, flags);
    if (!window)
        return fail("cannot create the window");
    context = SDL_GL_CreateContext(window);
    if (!context)
        return fail("cannot create an OpenGL ES 1.1 context");
    makeCurrent();
    if (zoom > 1)
    {
        zoomPresenter.reset(new ZoomPresenter());
        std::string reason;
        if (!zoomPresenter->create(window, context, settings.width, settings.height, zoom, reason))
        {
            // fail() appends SDL_GetError(), so the presenter's reason is passed through SDL's
            // error text.
            SDL_SetError("%s", reason.c_str());
            return fail("cannot zoom the window");
        }
    }
    // Frames are paced by the application's clock, not by the monitor.
    SDL_GL_SetSwapInterval(0);
    return true;
}

// Also cleans up after an open() that stopped halfway, hence the test of each handle. The order
// matters: objects using the context go first, then the context, its window and the video
// subsystem. Clearing layersFailed lets the next open() try the layers again.
void HostDisplay::close()
{
    layerCompositor.reset();
    layersFailed = false;
    zoomPresenter.reset();
    if (context)
    {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window)
    {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (ownsVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo = false;
    }
    pendingCapture.clear();
}

void HostDisplay::makeCurrent()
{
    if (isOpen() && SDL_GL_MakeCurrent(window, context) != 0)
        HostLog::report("Display", std::string("cannot make the context current: ") + SDL_GetError());
}

void HostDisplay::swapBuffers()
{
    if (!isOpen())
        return;
    // Drawn before the capture, so a saved image includes the layers.
    drawLayers();
    if (!pendingCapture.empty())
    {
        std::string path;
        // Emptying the request first makes it good for one frame, and lets the writer ask for
        // another capture. The pixels are read before presenting, since a swap leaves the back
        // buffer undefined.
        path.swap(pendingCapture);
        frameWriter(path, readFrame(), settings.width, settings.height);
    }
    if (zoomPresenter)
        zoomPresenter->present();
    else
        SDL_GL_SwapWindow(window);
    // An offscreen surface is a pbuffer, whose swap the driver skips: without a flush it
    // would keep part of every frame queued for good, and the run would grow by about a
    // frame's commands each frame.
    if (headless)
        glFlush();
}

void HostDisplay::drawLayers()
{
    const std::vector<Tovarin::Quenta::DisplayLayers::Placement> placements =
        Tovarin::Quenta::DisplayLayers::Instance().Compose();
    if (placements.empty() || layersFailed)
        return;
    // Made at the first frame that has something to place. It is kept only once create() succeeds;
    // a failure is reported once and turns layers off until close().
    if (!layerCompositor)
    {
        std::unique_ptr<LayerCompositor> made(new LayerCompositor());
        std::string reason;
        // With zoom, the layers go to the presenter's frame texture at unzoomed size; 0 means
        // there is no such texture.
        if (!made->create(window, context, zoomPresenter ? zoomPresenter->getFrameTexture() : 0, settings.width,
                          settings.height, reason))
        {
            HostLog::report("Display", "display layers are not shown: " + reason);
            layersFailed = true;
            return;
        }
        layerCompositor = std::move(made);
    }
    layerCompositor->draw(placements);
}

// A second request before the next swap replaces the first, and an empty path cancels it.
void HostDisplay::captureNextFrame(const std::string& path) { pendingCapture = path; }

void HostDisplay::setFrameWriter(FrameWriter writer)
{
    // An empty writer restores the default one.
    frameWriter = writer ? std::move(writer) : FrameWriter(&HostDisplay::writeRawFrame);
}

// Returns tightly packed RGBA rows, top row first. A closed display gives an all-zero image of the
// configured size.
std::vector<uint8_t> HostDisplay::readFrame() const
{
    const int width = settings.width;
    const int height = settings.height;
    const size_t pitch = size_t(width) * 4;
    std::vector<uint8_t> bottomUp(pitch * height);
    if (!isOpen())
        return bottomUp;
    // The pack alignment belongs to the application's GL state, so it is saved here and put back
    // after the read.
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4); // rows of RGBA bytes are always 4-aligned
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);

    // GL counts rows from the bottom; images start at the top.
    std::vector<uint8_t> topDown(bottomUp.size());
    // With height 240, output row 0 comes from GL row 239 and output row 239 from GL row 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(&topDown[row * pitch], &bottomUp[(height - 1 - row) * pitch], pitch);
    return topDown;
}

void* HostDisplay::getProcAddress(const char* name) const { return isOpen() ? SDL_GL_GetProcAddress(name) : nullptr; }

bool HostDisplay::writeRawFrame(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    if (writePam(path, rgba, width, height))
        return true;
    HostLog::report("Display", "could not write the frame to " + path);
    return false;
}
