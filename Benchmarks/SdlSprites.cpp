#include "SdlSprites.h"

#include "SpriteScene.h"

#include "HostDisplay.h"
#include "Vandrel/SceneGraph/Geometry.h"

#include <GLES/gl.h>

namespace Vandrel
{
SdlSprites::SdlSprites(const SpriteScene& scene)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // A named driver is unbatched unless asked: batching is SDL's best.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    window = SDL_CreateWindow("SDL sprites", 0, 0, SpriteScene::Width, SpriteScene::Height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer && fail("SDL renderer"))
        return;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    driver = info.name;

    const Texture& atlas = scene.getAtlas();
    const std::vector<unsigned char> texels = scene.expandedTexels();
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, atlas.width, atlas.height);
    if (!texture && fail("SDL texture"))
        return;
    SDL_UpdateTexture(texture, nullptr, texels.data(), atlas.width * 4);
    // The engine's blend: the texels carry their colour premultiplied.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_SetTextureBlendMode(texture, premultiplied) != 0 && fail("SDL premultiplied blending"))
        return;
    // The same squares in the same order; SDL's rows run down from the top.
    for (const Geometry* sprite : scene.spritesInDrawingOrder())
    {
        const tFixed* matrix = sprite->worldTransform.getMatrix().data();
        const int x = int(matrix[12]), y = int(matrix[13]);
        rectangles.push_back(SDL_Rect{x - 16, SpriteScene::Height - y - 16, 32, 32});
    }
    end();
}

SdlSprites::~SdlSprites()
{
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    end();
}

bool SdlSprites::fail(const std::string& what)
{
    error = what + ": " + SDL_GetError();
    end();
    return true;
}

void SdlSprites::draw()
{
    SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
    SDL_RenderClear(renderer);
    for (const SDL_Rect& rectangle : rectangles)
        SDL_RenderCopy(renderer, texture, nullptr, &rectangle);
}

void SdlSprites::drawFrame()
{
    draw();
    SDL_RenderPresent(renderer);
    // As the screen's offscreen swap: without it the frame may stay queued.
    glFlush();
}

std::vector<std::uint8_t> SdlSprites::drawAndReadFrame()
{
    draw();
    std::vector<std::uint8_t> rgba(size_t(SpriteScene::Width) * SpriteScene::Height * 4);
    // ABGR8888 is R, G, B, A in memory on this little-endian host.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), SpriteScene::Width * 4) != 0)
    {
        fail("SDL frame read");
        rgba.clear();
    }
    SDL_RenderPresent(renderer);
    return rgba;
}

void SdlSprites::end() { HostDisplay::Instance()->makeCurrent(); }
} // namespace Vandrel
