// The screen-size queries of Application. They sit in the graphics layer because the
// renderer and the camera need them and lie below the framework.

#include "Vandrel/Framework/Application.h"

#include "Vandrel/Foundation/Debug.h"

#include "CDisplayMPI.h"

#include <mutex>
#include <string>

namespace Vandrel
{

namespace
{

struct ScreenSize
{
    bool known = false;
    int width = 0;
    int height = 0;
};

std::mutex screenSizeMutex;
ScreenSize screenSize;

// Asked from the frame thread and from loader threads, hence the lock.
ScreenSize getScreenSize()
{
    ScreenSize size;
    {
        std::lock_guard<std::mutex> lock(screenSizeMutex);
        if (screenSize.known)
            return screenSize;
        const Tovarin::Quenta::tDisplayScreenStats stats = Tovarin::Quenta::CDisplayMPI().GetScreenStats();
        screenSize.width = stats.width;
        screenSize.height = stats.height;
        screenSize.known = true;
        size = screenSize;
    }
    // Written outside the lock, so a listener may ask for the size itself.
    Debug::write("DISPLAY SCREEN HEIGHT: " + std::to_string(size.height), DebugLevel::Information);
    Debug::write("DISPLAY SCREEN WIDTH: " + std::to_string(size.width), DebugLevel::Information);
    return size;
}

} // namespace

int Application::getScreenWidth() { return getScreenSize().width; }

int Application::getScreenHeight() { return getScreenSize().height; }

void Application::resetScreenSize()
{
    std::lock_guard<std::mutex> lock(screenSizeMutex);
    screenSize = ScreenSize();
}

} // namespace Vandrel
