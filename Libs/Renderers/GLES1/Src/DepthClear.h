#pragma once
// DepthClear: the depth and stencil clear of a frame, put off from the frame start to
// just before the first draw that runs the depth test, so that a frame whose draws
// never test or write depth never pays for clearing it (sprites drawn in order).
//
// With the depth test off a draw neither reads nor writes depth, so every draw before
// that first one leaves the depth buffer as the frame start would have left it: the
// cleared values. The clear keeps the scissor box of the frame start, which limited the
// colour clear. A frame that starts with the stencil test on clears at once: its draws
// touch stencil whatever the depth test does.
//
// The framebuffer belongs to the shared context, and so does its pending clear: one
// record serves every renderer. Draws made outside the renderers are not seen.

#include <GLES/gl.h>

namespace Vandrel
{
class DepthClear
{
public:
    DepthClear();

    // The frame starts, its colour about to be cleared inside the scissor box GL has now;
    // returns the buffer bits to clear with it. `deferred` off clears depth and stencil
    // now, as every frame did before.
    GLbitfield onFrameStart(bool deferred);

    // The frame has not yet cleared its depth and stencil.
    bool isPending() const { return pending; }
    // Clears them, before the frame's first draw that runs the depth test.
    void clearPending();

private:
    // Depth writes and every stencil bit on, so that the clear reaches all of them.
    static GLbitfield unmaskedDepthAndStencil();

    bool pending;
    GLint scissorBox[4];
};
} // namespace Vandrel
