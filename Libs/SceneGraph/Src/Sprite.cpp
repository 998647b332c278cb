#include "Vandrel/SceneGraph/Sprite.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Sprite, TriangleMesh)

namespace
{

// |a - b| of two texture coordinates, times the 512-pixel atlas, in single precision.
// Coordinates off the atlas (the sprite manager refuses them, a hand-made SpriteInfo
// may not) can give more than a fixed value holds: that is held at the largest.
tFixed atlasExtent(tFixed a, tFixed b)
{
    const float span = std::fabs(static_cast<float>(static_cast<std::int64_t>(a.raw()) - b.raw())) * 512.0f;
    // 2^31 is exact in single precision; every float below it converts.
    const float limit = 2147483648.0f;
    if (span >= limit)
    {
        Debug::write(
            "A sprite's texture coordinates span more than a fixed value holds; its size is held at the largest\n",
            DebugLevel::Warning);
        return tFixed::fromRaw(std::numeric_limits<std::int32_t>::max());
    }
    return tFixed::fromRaw(static_cast<std::int32_t>(span));
}

} // namespace

Sprite::Sprite() {}

Sprite::Sprite(const SpriteInfo& info, TexturePtr texture, bool flip)
{
    const tFixed hw = info.halfWidth, hh = info.halfHeight;
    VertexAttributes attributes;
    attributes.positionSets = 1;
    attributes.textureCoordinateSets = 1;
    vertexBuffer.reset(new VertexBuffer(attributes, 4));

    const tFixed positions[4][3] = {{-hw, hh, 0}, {hw, hh, 0}, {-hw, -hh, 0}, {hw, -hh, 0}};
    tFixed* p = vertexBuffer->getPositions(0);
    for (int v = 0; v < 4; ++v)
        for (int i = 0; i < 3; ++i)
            *p++ = positions[v][i];

    // Corners of the atlas rectangle shown at top left, top right, bottom left
    // and bottom right. Turned, the picture's top edge runs down the
    // rectangle's right edge.
    const tFixed L = info.texLeft, R = info.texRight, T = info.texTop, B = info.texBottom;
    const bool turned = info.flags & SpriteInfo::Turned;
    const tFixed plain[4][2] = {{L, T}, {R, T}, {L, B}, {R, B}};
    const tFixed plainFlipped[4][2] = {{R, T}, {L, T}, {R, B}, {L, B}};
    const tFixed turnedPlain[4][2] = {{R, T}, {R, B}, {L, T}, {L, B}};
    const tFixed turnedFlipped[4][2] = {{R, B}, {R, T}, {L, B}, {L, T}};
    const tFixed(*st)[2] = turned ? (flip ? turnedFlipped : turnedPlain) : (flip ? plainFlipped : plain);
    tFixed* t = vertexBuffer->getTextureCoordinates(0);
    for (int v = 0; v < 4; ++v)
    {
        *t++ = st[v][0];
        *t++ = st[v][1];
    }

    width = atlasExtent(R, L);
    height = atlasExtent(T, B);

    indexBuffer.reset(new IndexBuffer(6));
    const unsigned short indices[6] = {2, 1, 0, 2, 3, 1};
    std::copy(indices, indices + 6, indexBuffer->getIndices());

    setTexture(std::move(texture), 0);
    worldBound.reset(new BoundingRectangle());
    modelBound.reset(new BoundingRectangle());
    updateModelBound();
}

Sprite::~Sprite() = default;

void Sprite::flipTextureAboutVertical()
{
    tFixed* t = vertexBuffer->getTextureCoordinates(0);
    // Exchange vertex 0 with 1 and 2 with 3: two coordinates each.
    for (int pair = 0; pair < 2; ++pair)
    {
        tFixed* left = t + pair * 4;
        std::swap(left[0], left[2]);
        std::swap(left[1], left[3]);
    }
    vertexBuffer->dirty = true;
}

} // namespace Vandrel
