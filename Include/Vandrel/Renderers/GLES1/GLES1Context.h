#pragma once
// The OpenGL ES 1.1 context every GLES1Renderer draws with: made once, by the first
// renderer, through the platform's OpenGL configuration holder, and kept until the
// program ends. It also knows what the context offers beyond core ES 1.1.

#include <memory>
#include <string>

namespace Tovarin
{
namespace Quenta
{
class QuentaOpenGLConfig;
}
} // namespace Tovarin

namespace Vandrel
{
class GLES1Context
{
public:
    // Leaves the context current on the calling thread; fatal when none can be made.
    GLES1Context();
    // Defined where the configuration holder is complete.
    ~GLES1Context();

    GLES1Context(const GLES1Context&) = delete;
    GLES1Context& operator=(const GLES1Context&) = delete;

    // Shows the finished frame.
    void swapBuffers();

    // Whether the current context lists `name` among its extensions (whole names only).
    static bool hasExtension(const std::string& name);

    // Mesa's ES 1.1 has no matrix palette: its calls would raise an error on every draw.
    bool hasMatrixPalette() const { return matrixPalette; }

private:
    std::unique_ptr<Tovarin::Quenta::QuentaOpenGLConfig> config;
    bool matrixPalette;
};
} // namespace Vandrel
