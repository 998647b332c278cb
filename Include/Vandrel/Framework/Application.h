#pragma once
// The application object that the device's application manager drives. So far only its
// screen-size queries live here, because the renderer and the camera below the
// framework need them; the rest of the application object comes with the framework.

namespace Vandrel
{

class Application
{
public:
    // The display size in pixels. The first call of either query asks the display
    // service once, logs both sizes at the information level and keeps them for the run.
    static int getScreenWidth();
    static int getScreenHeight();

    // Tests and the launcher only: forgets the kept size, so the next query asks the
    // display service again (after the host has chosen another screen).
    static void resetScreenSize();
};

} // namespace Vandrel
