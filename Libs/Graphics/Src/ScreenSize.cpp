#include "Vandrel/Graphics/ScreenSize.h"

#include "Vandrel/Foundation/Debug.h"

#include "CDisplayMPI.h"

#include <mutex>
#include <string>

namespace Vandrel
{

namespace
{

struct KeptSize
{
    bool known = false;
    int width = 0;
    int height = 0;
};

std::mutex screenSizeMutex;
KeptSize screenSize;

// Asked from the frame thread and from loader threads, hence the lock.
KeptSize getScreenSize()
{
    KeptSize size;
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

int ScreenSize::getWidth() { return getScreenSize().width; }

int ScreenSize::getHeight() { return getScreenSize().height; }

void ScreenSize::reset()
{
    std::lock_guard<std::mutex> lock(screenSizeMutex);
    screenSize = KeptSize();
}

} // namespace Vandrel
