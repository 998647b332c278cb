/*
 * Keeps the game drawing into a texture of the screen's size and copies that texture, enlarged, to
 * the window. create() builds the frame in the game's context and then a second context that
 * shares it; present() switches to the second, draws and swaps, and switches back. Framebuffer
 * bindings belong to a context, so the game's frame is still bound after each switch. A failure in
 * create() goes through fail(), which undoes whatever was built so far.
 */
#include "ZoomPresenter.h"

#include "FramebufferCalls.h"

#include <SDL2/SDL.h>

namespace
{
// Filled by load() in create() and shared by all presenters. destroy() can run before that, so it
// checks the pointer first.
FramebufferCalls framebufferCalls;
} // namespace

bool ZoomPresenter::fail(const std::string& what, std::string& error)
{
    error = what;
    destroy();
    return false;
}

bool ZoomPresenter::create(SDL_Window* targetWindow, void* context, int width, int height, int factor,
                           std::string& error)
{
    // Stored before anything can fail, because destroy() needs them to reach the game's context.
    window = targetWindow;
    gameContext = context;
    zoom = factor;
    if (!framebufferCalls.load())
        return fail("the context has no framebuffer objects for a zoomed window", error);
    const FramebufferCalls& gl = framebufferCalls;

    // The game's frame: a colour texture and a depth and stencil buffer of the screen's size.
    glGenTextures(1, &frameTexture);
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    // Nearest sampling turns each pixel into a sharp square block. The minifying filter has to be
    // set as well: the default expects mipmaps, and without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl.genRenderbuffers(1, &depthStencil);
    gl.bindRenderbuffer(GL_RENDERBUFFER_OES, depthStencil);
    gl.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH24_STENCIL8_OES, width, height);
    gl.genFramebuffers(1, &frameBuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER_OES, frameBuffer);
    gl.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, frameTexture, 0);
    // One packed buffer serves as both depth and stencil, so it is attached twice.
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthStencil);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthStencil);
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES)
        return fail("the zoomed window's offscreen frame is incomplete", error);
    // A context starts with the viewport of its window, so a 320x480 screen at zoom 2 would begin
    // with 640x960, too large for the frame.
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);

    // The presenting context shares the frame's texture and keeps its own simple state.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    // Sharing is with the context current at this moment, which must still be the game's. SDL also
    // makes the new context current.
    presentContext = SDL_GL_CreateContext(window);
    // Put back before the result is checked, so contexts created later do not share by accident,
    // even after a failure.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!presentContext)
        return fail(std::string("cannot create the presenting context: ") + SDL_GetError(), error);
    SDL_GL_MakeCurrent(window, presentContext);
    glViewport(0, 0, width * zoom, height * zoom);
    // Set once, since only present() draws in this context and it changes none of this.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    SDL_GL_MakeCurrent(window, gameContext);
    return true;
}

void ZoomPresenter::present()
{
    if (!presentContext)
        return;
    // The frame must be complete before the other context reads it.
    glFlush();
    SDL_GL_MakeCurrent(window, presentContext);
    // A whole-window quad; both the texture and the window count rows from the bottom.
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat coordinates[] = {0, 0, 1, 0, 0, 1, 1, 1};
    // Bound anew each time, because a context is only sure to see changes made in another after
    // binding the texture again.
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    // The strip runs bottom left, bottom right, top left, top right. It covers the whole window,
    // so no clear is needed.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window);
    SDL_GL_MakeCurrent(window, gameContext);
}

void ZoomPresenter::destroy()
{
    if (presentContext)
    {
        SDL_GL_DeleteContext(presentContext);
        presentContext = nullptr;
    }
    // The frame's objects can only be deleted with the game's context current; if that fails,
    // their names are just forgotten.
    if (gameContext && SDL_GL_MakeCurrent(window, gameContext) == 0 && framebufferCalls.bindFramebuffer)
    {
        framebufferCalls.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
        if (frameBuffer)
            framebufferCalls.deleteFramebuffers(1, &frameBuffer);
        if (depthStencil)
            framebufferCalls.deleteRenderbuffers(1, &depthStencil);
        if (frameTexture)
            glDeleteTextures(1, &frameTexture);
    }
    // With everything zeroed, a second call does nothing, such as the destructor's after a failed
    // create().
    frameBuffer = depthStencil = frameTexture = 0;
    gameContext = nullptr;
    window = nullptr;
}
