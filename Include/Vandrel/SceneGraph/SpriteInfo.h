#pragma once
// SpriteInfo is one entry of a sprite manager's table: where a sprite lies in
// its atlas image (texture coordinates, row 0 at the top), whether it is
// stored turned a quarter-turn clockwise (bit 0 of `flags`), the half sizes of
// the quad as shown and the screen position of its lower-left corner. Plain
// data, copied by value.

#include "Vandrel/Mathematics/Fixed.h"

#include <cstdint>
#include <string>

namespace Vandrel
{

struct SpriteInfo
{
    enum
    {
        Turned = 1
    };

    std::string textureName; // atlas image, looked up through the texture cache
    std::int32_t flags = 0;
    tFixed texLeft;
    tFixed texRight;
    tFixed texTop;
    tFixed texBottom;
    tFixed halfWidth;  // pixels
    tFixed halfHeight; // pixels
    tFixed posX;       // lower-left corner on the screen, y up
    tFixed posY;
};

} // namespace Vandrel
