/*
 * Draws display layers as textured rectangles from a GL context that shares objects with the
 * game's. After create succeeds, each draw uploads every layer's pixels into the texture of the
 * same index, blends the layers in order and gives the thread back to the game's context. Textures
 * are kept between frames and grow when a layer needs more room. A failed create and the
 * destructor both go through destroy, which also clears the handles so that a repeated call does
 * nothing.
 */
#include "LayerCompositor.h"

#include "FramebufferCalls.h"

#include <SDL2/SDL.h>

#include <cstring>

using Tovarin::Quenta::DisplayLayers;

namespace
{
FramebufferCalls framebufferCalls;

// 480 gives 512 and 512 stays 512; zero or less gives 1.
int powerOfTwoAtLeast(int size)
{
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}
} // namespace

bool LayerCompositor::fail(const std::string& what, std::string& error)
{
    error = what;
    destroy();
    return false;
}

bool LayerCompositor::create(SDL_Window* targetWindow, void* game, GLuint frameTexture, int screenWidth,
                             int screenHeight, std::string& error)
{
    window = targetWindow;
    gameContext = game;
    width = screenWidth;
    height = screenHeight;
    // Sharing is with the context current at creation, so the game's must be current here. The
    // attribute is global to SDL and is put back so that later contexts do not share by accident.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    context = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context)
        return fail(std::string("cannot create the layers' context: ") + SDL_GetError(), error);
    SDL_GL_MakeCurrent(window, context);
    if (frameTexture)
    {
        if (!framebufferCalls.load())
            return fail("the context has no framebuffer objects for layers in a zoomed window", error);
        framebufferCalls.genFramebuffers(1, &frameBuffer);
        // This binding lasts as long as the context: draw does not bind again and relies on it to
        // reach frameTexture.
        framebufferCalls.bindFramebuffer(GL_FRAMEBUFFER_OES, frameBuffer);
        framebufferCalls.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, frameTexture,
                                              0);
        if (framebufferCalls.checkFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES)
            return fail("the layers cannot draw into the zoomed window's frame", error);
    }
    // Screen pixels from the top left; layers blend over the frame by their alpha.
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, GLfloat(width), GLfloat(height), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Colour and alpha come from the texture alone, so no vertex colour has to be set.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    SDL_GL_MakeCurrent(window, gameContext);
    return true;
}

// Leaves the layer's texture bound, which draw relies on for the rectangle that follows.
void LayerCompositor::upload(LayerTexture& texture, const DisplayLayers::Placement& layer)
{
    if (!texture.name)
    {
        glGenTextures(1, &texture.name);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        // The default minifying filter expects mipmaps; without this setting the texture would be
        // incomplete and would not be drawn.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // Both sides are worked out anew from the layer: a 512 by 256 texture given a 100 by 600 layer
    // becomes 128 by 1024.
    if (texture.width < layer.width || texture.height < layer.height)
    {
        texture.width = powerOfTwoAtLeast(layer.width);
        texture.height = powerOfTwoAtLeast(layer.height);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    const std::size_t packed = std::size_t(layer.width) * 4;
    const std::uint8_t* pixels = layer.pixels;
    // ES 1.1 cannot be told a row length, so padded rows are copied together first. A layer 300
    // pixels wide has 1200 bytes a row; a pitch of 1280 takes this path.
    if (std::size_t(layer.pitch) != packed)
    {
        rows.resize(packed * layer.height);
        for (int row = 0; row < layer.height; ++row)
            std::memcpy(&rows[row * packed], layer.pixels + std::size_t(row) * layer.pitch, packed);
        pixels = rows.data();
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, layer.width, layer.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void LayerCompositor::draw(const std::vector<DisplayLayers::Placement>& placements)
{
    if (!context)
        return;
    // The game's drawing must be complete before this context draws over it.
    glFlush();
    SDL_GL_MakeCurrent(window, context);
    if (textures.size() < placements.size())
        textures.resize(placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i)
    {
        const DisplayLayers::Placement& layer = placements[i];
        upload(textures[i], layer);
        const GLfloat left = GLfloat(layer.x), top = GLfloat(layer.y);
        const GLfloat right = left + layer.shownWidth, bottom = top + layer.shownHeight;
        // The layer fills only the top left of its texture, so the coordinates stop at its edge:
        // 480 pixels in a 512 texture end at 0.9375.
        const GLfloat s = GLfloat(layer.width) / textures[i].width, t = GLfloat(layer.height) / textures[i].height;
        const GLfloat corners[] = {left, top, right, top, left, bottom, right, bottom};
        const GLfloat coordinates[] = {0, 0, s, 0, 0, t, s, t};
        glVertexPointer(2, GL_FLOAT, 0, corners);
        glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    // Finished before the game's context reads the frame back or shows it.
    glFinish();
    SDL_GL_MakeCurrent(window, gameContext);
}

void LayerCompositor::destroy()
{
    // The texture and framebuffer names are deleted with this context current, before the context
    // itself goes. The game's context must still exist, as it is made current afterwards.
    if (context && SDL_GL_MakeCurrent(window, context) == 0)
    {
        for (LayerTexture& texture : textures)
            if (texture.name)
                glDeleteTextures(1, &texture.name);
        if (frameBuffer)
            framebufferCalls.deleteFramebuffers(1, &frameBuffer);
    }
    textures.clear();
    frameBuffer = 0;
    if (context)
    {
        SDL_GL_DeleteContext(context);
        context = nullptr;
        SDL_GL_MakeCurrent(window, gameContext);
    }
    gameContext = nullptr;
    window = nullptr;
}
