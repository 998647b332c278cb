#pragma once
// Sprite is a picture on screen: a textured quad of four vertices centred on
// its node's origin, cut from an atlas (or showing a whole plain image) as a
// SpriteInfo describes it. Sprites of one atlas share its texture; each has its
// own buffers. Built by SpriteManager::getSprite, which also places it.

#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/SceneGraph/SpriteInfo.h"
#include "Vandrel/SceneGraph/TriangleMesh.h"

namespace Vandrel
{

class Sprite;
typedef boost::shared_ptr<Sprite> SpritePtr;

class Sprite : public TriangleMesh
{
    VANDREL_RUNTIME_TYPE(Sprite)

public:
    // Empty: no buffers or texture; must not be flipped.
    Sprite();
    // The quad of `info` showing `texture`; `flip` mirrors it left to right.
    Sprite(const SpriteInfo& info, TexturePtr texture, bool flip);
    ~Sprite() override;

    int getPrimitiveType() const override { return 0; }

    // Mirrors the picture left to right in place; twice restores it.
    void flipTextureAboutVertical();

    // The rectangle's extents in a 512-pixel atlas, in pixels: not exchanged for
    // a turned sprite, and 512 x 512 for a plain image whatever its size.
    tFixed width;
    tFixed height;
};

} // namespace Vandrel
