#pragma once
// The display's size in pixels, as the renderer, the camera and everything above them
// see it. The first query asks the display service once, logs both sizes at the
// information level and keeps them for the run; the application's own screen queries
// forward here.
//
// Safe from any thread: the frame thread and loader threads both ask.

namespace Vandrel
{

class ScreenSize
{
public:
    ScreenSize() = delete;

    static int getWidth();
    static int getHeight();

    // Tests and the launcher only: forgets the kept size, so the next query asks the
    // display service again (after the host has chosen another screen).
    static void reset();
};

} // namespace Vandrel
