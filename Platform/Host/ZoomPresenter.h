#pragma once
// Shows the screen zoomed in a window of a whole multiple of its size. The game's context
// draws into an offscreen frame of the screen's size; a second context on the same window,
// sharing the frame's texture, draws it scaled up at each swap. The game's GL state is
// never touched, so the renderer finds it as it left it.

#include <GLES/gl.h>

#include <string>

struct SDL_Window;

class ZoomPresenter
{
public:
    ZoomPresenter() = default;
    ~ZoomPresenter() { destroy(); }
    ZoomPresenter(const ZoomPresenter&) = delete;
    ZoomPresenter& operator=(const ZoomPresenter&) = delete;

    // Called with the game's context current on `window`; leaves it current with the
    // offscreen frame bound. False, with the reason in `error`, when the context lacks
    // what it needs.
    bool create(SDL_Window* window, void* gameContext, int width, int height, int zoom, std::string& error);

    // Draws the finished frame onto the window and shows it.
    void present();

    void destroy();

    // The texture the game's frame is drawn into (shared with contexts made from the game's).
    GLuint getFrameTexture() const { return frameTexture; }

private:
    bool fail(const std::string& what, std::string& error);

    // Raw: the host display owns both and destroys this presenter before them.
    SDL_Window* window = nullptr;
    void* gameContext = nullptr;
    void* presentContext = nullptr;
    int zoom = 1;
    GLuint frameBuffer = 0;
    GLuint frameTexture = 0;
    GLuint depthStencil = 0;
};
