/*
 * Holds the OpenGL ES 1.1 configuration that draws and swaps, and looks up its extensions. The
 * constructor checks the configuration before its first GL calls, which need a current context.
 */
#include "Vandrel/Renderers/GLES1/GLES1Context.h"

#include "Vandrel/Foundation/Debug.h"

#include "QuentaOpenGLConfig.h"

#include <GLES/gl.h>

#include <cstring>

namespace Vandrel
{
GLES1Context::GLES1Context() : config(new Tovarin::Quenta::QuentaOpenGLConfig(2, 14)), matrixPalette(false)
{
    Debug::assertion(config->isValid(), "No OpenGL ES 1.1 context: " + config->getError());
    glLineWidthx(0x10000);
    matrixPalette = hasExtension("GL_OES_matrix_palette");
}

GLES1Context::~GLES1Context() = default;

void GLES1Context::swapBuffers() { config->swapBuffers(); }

bool GLES1Context::hasExtension(const std::string& name)
{
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list || name.empty())
        return false;
    // One extension's name may begin another's: match whole space-separated words.
    for (const char* at = std::strstr(list, name.c_str()); at; at = std::strstr(at + 1, name.c_str()))
    {
        const char end = at[name.size()];
        // Searching for GL_A in "GL_AB GL_A" rejects the first hit, followed by B, and accepts the
        // second, which ends the list.
        if ((at == list || at[-1] == ' ') && (end == ' ' || end == '\0'))
            return true;
    }
    return false;
}
} // namespace Vandrel
