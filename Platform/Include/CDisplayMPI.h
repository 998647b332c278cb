#pragma once
// The device's display service, as far as the engine uses it: the size of the screen.
// On the host the launcher (or a test) chooses the size; the tablet's 480x272 is the default.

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

class CDisplayMPI
{
public:
    static const uint16_t kDefaultWidth = 480;
    static const uint16_t kDefaultHeight = 272;

    // The screen statistics of the device's display.
    tDisplayScreenStats GetScreenStats() const;

    // Host only: the size every display service reports from now on (any thread).
    static void SetScreenSize(uint16_t width, uint16_t height);
};

} // namespace Quenta
} // namespace Tovarin
