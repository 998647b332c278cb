/*
 * Builds one fixed scene graph, draws it a frame at a time, and hands out what another renderer
 * needs to repeat the picture: the atlas texels widened to bytes and the culled sprite list. That
 * list is filled by the culling in drawFrame, so spritesInDrawingOrder has to be called after it.
 */
#include "SpriteScene.h"

#include "Vandrel/Graphics/SpritePassStates.h"
#include "Vandrel/SceneGraph/Geometry.h"
#include "Vandrel/SceneGraph/GraphicsSceneRenderer.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <cstdint>

namespace Vandrel
{
SpriteScene::SpriteScene() : atlas(new Texture(64, 64, PixelFormat::RGBA4444, true, 0x88))
{
    root->addChild(perspective);
    root->addChild(orthographic);
    const SpritePassStates passes;
    root->states.push_back(passes.blending);
    perspective->states.push_back(passes.backFaceCulling);
    orthographic->states.push_back(passes.noCulling);
    orthographic->states.push_back(passes.unlit);

    for (int i = 0; i < Sprites; ++i)
    {
        PlanePtr sprite(new Plane(tFixed(16), tFixed(16), 2, 2));
        sprite->setTexture(atlas, 0);
        // x repeats after 480 sprites and y after 272, but no pair repeats among the 500. Sprite
        // 13 lands at 481 % 480 = 1, 689 % 272 = 145, z 6.
        sprite->setPosition(tFixed((i * 37) % Width), tFixed((i * 53) % Height), tFixed(i % 7));
        orthographic->addChild(sprite);
    }
}

void SpriteScene::drawFrame(GraphicsSceneRenderer& renderer, unsigned ms)
{
    root->update(ms);
    root->updateRenderStates();
    perspectiveList.computeVisible(perspective);
    orthographicList.computeVisible(orthographic);
    renderer.clearBuffers(0, 0, Width, Height);
    renderer.drawScene(perspectiveList, orthographicList);
    renderer.swapBuffers();
}

std::vector<const Geometry*> SpriteScene::spritesInDrawingOrder() const
{
    std::vector<const Geometry*> sprites;
    // The unchecked cast holds because the constructor puts nothing but Plane sprites under
    // orthographic.
    for (int i = 0; i < orthographicList.getVisibleQuantity(); ++i)
        sprites.push_back(static_cast<const Geometry*>(orthographicList.getVisible(i)));
    return sprites;
}

std::vector<unsigned char> SpriteScene::expandedTexels() const
{
    std::vector<unsigned char> bytes;
    const std::uint16_t* texels = reinterpret_cast<const std::uint16_t*>(atlas->pixels);
    // The top four bits come out first: 0xF80A becomes 255, 136, 0, 170.
    for (int i = 0; i < atlas->width * atlas->height; ++i)
        for (int shift = 12; shift >= 0; shift -= 4)
            bytes.push_back(static_cast<unsigned char>(((texels[i] >> shift) & 15) * 17));
    return bytes;
}
} // namespace Vandrel
