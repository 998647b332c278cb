#pragma once
// The device's OpenGL configuration holder: constructing it leaves an OpenGL ES 1.1 context
// current on the calling thread, on a surface of the screen's size. On the host it stands on
// the host display, opened here with the display service's screen size unless the launcher
// (or a test) has opened it already.

#include <string>

namespace Tovarin
{
namespace Quenta
{

class QuentaOpenGLConfig
{
public:
    // The two arguments select a configuration on the device; the host has only one.
    QuentaOpenGLConfig(int, int);

    // False when no context could be made; getError says why.
    bool isValid() const { return valid; }
    const std::string& getError() const { return error; }

    // Shows the finished frame on the context's surface.
    void swapBuffers();

private:
    bool valid = false;
    std::string error;
};

} // namespace Quenta
} // namespace Tovarin
