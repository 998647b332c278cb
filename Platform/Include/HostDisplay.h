#pragma once
// The host's stand-in for the device screen: one OpenGL ES 1.1 context of the screen's size,
// shown in a window when a display is present and made offscreen (Mesa's software rasteriser,
// no X needed) for tests and scripted runs. Frames can be read back before the swap.
//
// Registered display layers are drawn over each frame before it is captured and shown.
//
// Single instance, used on the frame thread only (the GL context is current there).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
class LayerCompositor;
class ZoomPresenter;

class HostDisplay
{
public:
    enum class Mode
    {
        Automatic, // a window when DISPLAY or WAYLAND_DISPLAY is set (and SDL_VIDEODRIVER is not
                   // "offscreen"), else headless
        Windowed,
        Headless,
    };

    struct Settings
    {
        int width = 480;
        int height = 272;
        // Windowed only: each screen pixel is shown as zoom x zoom window pixels.
        int zoom = 1;
        Mode mode = Mode::Automatic;
        std::string title = "VozidevUdev";

        // An offscreen screen of the given size, as tests and benchmarks draw on.
        static Settings headless(int width, int height)
        {
            Settings settings;
            settings.width = width;
            settings.height = height;
            settings.mode = Mode::Headless;
            return settings;
        }
    };

    // Writes a captured frame (RGBA, 8 bits a channel, top row first) to a file. A writer that
    // fails says so itself, naming the file, and returns false.
    using FrameWriter =
        std::function<bool(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)>;

    static HostDisplay* Instance();

    // Creates the window or offscreen surface and its ES 1.1 context, current on the calling
    // thread. Returns false and keeps the reason (getError) when no context can be made.
    // Opening an open display with the same size only makes its context current again.
    bool open(const Settings& settings);
    void close();

    bool isOpen() const { return context != nullptr; }
    bool isHeadless() const { return headless; }
    int getWidth() const { return settings.width; }
    int getHeight() const { return settings.height; }
    // Window pixels per screen pixel along each axis: 1 unless a window zooms the screen.
    int getZoom() const;
    const std::string& getError() const { return error; }

    void makeCurrent();

    // Shows the finished frame with the registered display layers over it. A capture asked
    // for with captureNextFrame is written first (layers included), since the back buffer's
    // contents are undefined after the swap.
    void swapBuffers();

    // The next swapBuffers writes its frame to path through the frame writer.
    void captureNextFrame(const std::string& path);

    // Runs on the virtual clock switch this on so that a headless display draws only the
    // frames something reads (a capture asked for above): drawing is most of such a run's
    // time, and a frame's logic, sounds and log do not depend on it. A window draws every
    // frame. Off by default.
    void setDrawingOnDemand(bool onDemand) { drawingOnDemand = onDemand; }
    // Whether the frame being made is to be drawn.
    bool isFrameWanted() const { return !drawingOnDemand || !headless || !pendingCapture.empty(); }
    void setFrameWriter(FrameWriter writer);

    // The frame being drawn (the back buffer), RGBA, top row first.
    std::vector<uint8_t> readFrame() const;

    // The GLES library exports only core 1.1: extension entry points come from here.
    void* getProcAddress(const char* name) const;

    // For the launcher's event loop; null when headless or closed.
    SDL_Window* getWindow() const { return headless ? nullptr : window; }

    // Writes an RGBA frame as a binary PAM image: the fallback writer.
    // Reports a failure through HostLog.
    static bool writeRawFrame(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

private:
    // The context stays until the program ends (the GL library tears itself down at exit):
    // only an explicit close() destroys it.
    HostDisplay();
    ~HostDisplay();

    bool fail(const std::string& what);
    void drawLayers();

    Settings settings;
    bool headless = false;
    bool ownsVideo = false;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    // Only while a window zooms the screen.
    std::unique_ptr<ZoomPresenter> zoomPresenter;
    // Made at the first frame with a layer to show.
    std::unique_ptr<LayerCompositor> layerCompositor;
    bool layersFailed = false;
    std::string error;
    std::string pendingCapture;
    bool drawingOnDemand = false;
    FrameWriter frameWriter = &HostDisplay::writeRawFrame;
};
