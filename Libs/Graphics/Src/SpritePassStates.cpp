/*
 * Builds four separate state objects, configured once in the constructor: blending, no culling, no
 * lighting and back-face culling.
 */
#include "Vandrel/Graphics/SpritePassStates.h"

namespace Vandrel
{

SpritePassStates::SpritePassStates()
    : blending(new AlphaState()), noCulling(new PolygonState()), unlit(new LightingState()),
      backFaceCulling(new PolygonState())
{
    blending->blendEnabled = true;
    // The source is added unscaled, so its colours must already be multiplied by alpha.
    blending->srcBlend = AlphaState::BlendOne;
    blending->dstBlend = AlphaState::BlendOneMinusSourceAlpha;
    blending->alphaTestEnabled = true;
    blending->alphaTestFunction = AlphaState::TestGreater;
    blending->alphaReference = 0;
    noCulling->faceCulling = PolygonState::CullNothing;
    unlit->setLightingEnabled(false);
    backFaceCulling->faceCulling = PolygonState::CullBackCounterClockwiseFront;
}

} // namespace Vandrel
