#pragma once
// The sprite scene through SDL2's own renderer (OpenGL back end, batching on): one
// SDL_RenderCopy a sprite from the same texels, on an offscreen window of its own. It blends
// as the engine does, premultiplied (one, one minus source alpha, for colour and alpha
// alike), so it draws the engine's picture and the renderer benchmark compares like with
// like. SDL's OpenGL back end needs a desktop GL context, which the screen's ES 1.1 window
// cannot hold: drawing makes SDL's context current, end() gives the screen its own back.

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

namespace Vandrel
{
class SpriteScene;

class SdlSprites
{
public:
    // Takes the sprites' places from a scene already drawn once.
    explicit SdlSprites(const SpriteScene& scene);
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    // Why SDL could not draw the scene, or "".
    const std::string& getError() const { return error; }
    const std::string& getDriver() const { return driver; }

    // Clears, draws, presents and flushes, as the screen's offscreen swap does.
    void drawFrame();
    // The frame drawn but not presented yet: RGBA, top row first.
    std::vector<std::uint8_t> drawAndReadFrame();
    void end();

private:
    void draw();
    bool fail(const std::string& what);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Rect> rectangles;
    std::string error;
    std::string driver;
};
} // namespace Vandrel
