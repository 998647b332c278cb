#pragma once
// The device's display service, as far as the game uses it: the size of the screen and
// display layers. A layer is a picture in memory that the display shows over the rendered
// frame once it is registered, layers of higher z over lower ones; the game (or the video
// service) writes its pixels directly into the layer's buffer.
//
// On the host the launcher (or a test) chooses the screen size; the tablet's 480x272 is the
// default. Layers are drawn over the GL frame just before each capture and swap. A handle
// is only ever looked up, never followed, so an unknown one is refused with a message.

#include <cstdint>

namespace Tovarin
{
namespace Quenta
{

// Screen statistics of the display, in pixels.
struct tDisplayScreenStats
{
    uint16_t width;
    uint16_t height;
};

typedef std::int32_t tErrType;
const tErrType kNoErr = 0;
const tErrType kInvalidParamErr = 0x2001;
const tErrType kNoSuchLayerErr = 0x2002;

typedef std::uint32_t tDisplayHandle;
const tDisplayHandle kInvalidDisplayHandle = 0;

typedef std::uint32_t tPixelFormat;
// 4 bytes a pixel: red, green, blue and alpha in memory order. The only layer format.
const tPixelFormat kPixelFormatRGBA8888 = 5;

struct tRect
{
    std::int32_t left;
    std::int32_t right;
    std::int32_t top;
    std::int32_t bottom;
};

class CDisplayMPI
{
public:
    static const uint16_t kDefaultWidth = 480;
    static const uint16_t kDefaultHeight = 272;

    // The screen statistics of the device's display.
    tDisplayScreenStats GetScreenStats() const;

    // A new layer of width x height pixels, shown at its own size from the top left once
    // registered. With a null `buffer` the layer owns a cleared (transparent) one; a given
    // buffer must hold height rows of GetPitch bytes and outlive the layer. Another format
    // than kPixelFormatRGBA8888, or an empty size, gives kInvalidDisplayHandle and a message.
    tDisplayHandle CreateHandle(std::uint16_t height, std::uint16_t width, tPixelFormat format, std::uint8_t* buffer);
    // The first byte of the layer's top row; null for an unknown handle.
    std::uint8_t* GetBuffer(tDisplayHandle handle) const;
    // Bytes from one row to the next; 0 for an unknown handle.
    std::uint32_t GetPitch(tDisplayHandle handle) const;

    // Shows the layer with its top left at (x, y) of the screen and at depth z. Registering
    // a registered layer moves it and changes its z. `screens` is accepted as given.
    tErrType Register(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint32_t z, std::uint32_t screens);
    // Places the layer's picture scaled into width x height pixels at (x, y) of the screen,
    // from the top left; a `visible` of 0 hides it until placed again.
    tErrType SetWindowPosition(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint16_t width,
                               std::uint16_t height, bool visible);
    // Layer pixels are shown as they are at each frame: nothing needs redrawing here.
    tErrType Invalidate(std::uint32_t screen, const tRect* dirty);
    tErrType UnRegister(tDisplayHandle handle, std::uint32_t screen);
    // Unregisters the layer if needed and frees it; its handle is unknown from then on.
    // The layer's own buffer is always freed and a given one never, whatever `freeBuffer`.
    tErrType DestroyHandle(tDisplayHandle handle, std::uint32_t freeBuffer);

    // Host only: the size every display service reports from now on (any thread).
    static void SetScreenSize(uint16_t width, uint16_t height);
};

} // namespace Quenta
} // namespace Tovarin
