#pragma once
// The renderer benchmark's frame: the game state's roots with 500 sprites of one atlas in
// the pixel pass, spread over a 480 x 272 screen at a few z values so that the culler
// sorts with ties. The benchmark draws it through the engine and through two baselines
// (BareDriverSprites, SdlSprites) that must show the same picture.

#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"

#include <vector>

namespace Vandrel
{
class Geometry;
class GraphicsSceneRenderer;

class SpriteScene
{
public:
    static const int Width = 480;
    static const int Height = 272;
    static const int Sprites = 500;

    SpriteScene();

    // One frame as the game state runs it: update, render states, culling, clear, both
    // passes and the swap.
    void drawFrame(GraphicsSceneRenderer& renderer, unsigned ms);

    // The sprites in drawing order, once a frame has been drawn.
    std::vector<const Geometry*> spritesInDrawingOrder() const;
    const Texture& getAtlas() const { return *atlas; }

    // The atlas's texels as RGBA8888 bytes, each 4-bit field n as n * 17, which is how a
    // 4-bit field reads as 8 bits.
    std::vector<unsigned char> expandedTexels() const;

private:
    NodePtr root{new Node()};
    NodePtr perspective{new Node()};
    NodePtr orthographic{new Node()};
    GraphicsCuller perspectiveList;
    GraphicsCuller orthographicList;
    TexturePtr atlas;
};
} // namespace Vandrel
