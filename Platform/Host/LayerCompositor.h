#pragma once
// Draws the registered display layers over the finished game frame. It draws from a
// context of its own on the game's surface (sharing the game context's objects), so the
// renderer finds its GL state exactly as it left it. When a zoomed window draws the game
// into a texture, the layers go into that texture through a framebuffer of this context.

#include "DisplayLayers.h"

#include <GLES/gl.h>

#include <string>
#include <vector>

struct SDL_Window;

class LayerCompositor
{
public:
    LayerCompositor() = default;
    ~LayerCompositor() { destroy(); }
    LayerCompositor(const LayerCompositor&) = delete;
    LayerCompositor& operator=(const LayerCompositor&) = delete;

    // Called with the game's context current on `window`, and leaves it current.
    // `frameTexture` is the texture the game draws into, or 0 for the window's own frame.
    // False, with the reason in `error`, when the context cannot be made.
    bool create(SDL_Window* window, void* gameContext, GLuint frameTexture, int width, int height, std::string& error);

    // Draws the layers in the order given, then makes the game's context current again.
    void draw(const std::vector<Tovarin::Quenta::DisplayLayers::Placement>& placements);

    void destroy();

private:
    struct LayerTexture
    {
        GLuint name = 0;
        int width = 0, height = 0; // powers of two, as ES 1.1 asks
    };

    bool fail(const std::string& what, std::string& error);
    void upload(LayerTexture& texture, const Tovarin::Quenta::DisplayLayers::Placement& layer);

    // Raw: the host display owns both and destroys this compositor before them.
    SDL_Window* window = nullptr;
    void* gameContext = nullptr;
    void* context = nullptr;
    int width = 0, height = 0;
    GLuint frameBuffer = 0;
    std::vector<LayerTexture> textures;
    std::vector<std::uint8_t> rows; // a layer whose rows are not packed, copied packed
};
