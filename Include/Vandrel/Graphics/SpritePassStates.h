#pragma once
// SpritePassStates: the render states every screen draws with, made in one place so
// that the game, its render tests and its benchmarks draw alike. Sprites carry
// premultiplied colours: blending adds the source as it is over the destination
// scaled by one minus the source alpha, and the alpha test drops fully transparent
// fragments. The sprite (pixel) pass culls no faces, since a mirrored sprite shows its
// back, and is unlit; the perspective pass culls back faces.
//
// Each construction makes new state objects, to be shared by the roots they go on.

#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/PolygonState.h"

namespace Vandrel
{

class SpritePassStates
{
public:
    SpritePassStates();

    // Premultiplied blending with the alpha test passing alpha above 0.
    AlphaStatePtr blending;
    // The sprite pass: no face culling.
    PolygonStatePtr noCulling;
    // The sprite pass: lighting off.
    LightingStatePtr unlit;
    // The perspective pass: back faces culled, counter-clockwise faces in front.
    PolygonStatePtr backFaceCulling;
};

} // namespace Vandrel
