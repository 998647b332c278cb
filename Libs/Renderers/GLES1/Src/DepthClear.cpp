#include "DepthClear.h"

#include <algorithm>

namespace Vandrel
{
DepthClear::DepthClear() : pending(false), scissorBox{0, 0, 0, 0} {}

GLbitfield DepthClear::onFrameStart(bool deferred)
{
    // A stencil test reads stencil in every draw: nothing to put off.
    if (!deferred || glIsEnabled(GL_STENCIL_TEST))
    {
        pending = false;
        return unmaskedDepthAndStencil();
    }
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    pending = true;
    return 0;
}

void DepthClear::clearPending()
{
    if (!pending)
        return;
    pending = false;
    // The viewport, and with it the scissor box, may have moved since the frame start.
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const bool moved = !std::equal(box, box + 4, scissorBox);
    if (moved)
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    glEnable(GL_SCISSOR_TEST);
    glClear(unmaskedDepthAndStencil());
    glDisable(GL_SCISSOR_TEST);
    if (moved)
        glScissor(box[0], box[1], box[2], box[3]);
}

GLbitfield DepthClear::unmaskedDepthAndStencil()
{
    glDepthMask(GL_TRUE);
    glStencilMask(~GLuint(0));
    return GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
}
} // namespace Vandrel
