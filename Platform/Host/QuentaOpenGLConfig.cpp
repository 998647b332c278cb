/*
 * Readies the process's one display for GL drawing, making it current if open and otherwise
 * opening it at the screen's size, and passes on buffer swaps.
 */
#include "QuentaOpenGLConfig.h"

#include "CDisplayMPI.h"
#include "HostDisplay.h"

namespace Tovarin
{
namespace Quenta
{

QuentaOpenGLConfig::QuentaOpenGLConfig(int, int)
{
    HostDisplay* display = HostDisplay::Instance();
    if (display->isOpen())
    {
        display->makeCurrent();
    }
    else
    {
        const tDisplayScreenStats screen = CDisplayMPI().GetScreenStats();
        HostDisplay::Settings settings;
        settings.width = screen.width;
        settings.height = screen.height;
        display->open(settings);
    }
    // Read back from the display, so a failed open shows here.
    valid = display->isOpen();
    error = display->getError();
}

void QuentaOpenGLConfig::swapBuffers() { HostDisplay::Instance()->swapBuffers(); }

} // namespace Quenta
} // namespace Tovarin
