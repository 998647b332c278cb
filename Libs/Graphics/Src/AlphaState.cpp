/*
 * Gives a new AlphaState its defaults: blending and alpha test off, with ordinary source-alpha
 * factors, additive equation and white constant colour preset.
 */
#include "Vandrel/Graphics/AlphaState.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(AlphaState, GraphicsState)

AlphaState::AlphaState()
    : blendEnabled(false), srcBlend(BlendSourceAlpha), dstBlend(BlendOneMinusSourceAlpha), blendEquation(EquationAdd),
      constantColor(tFixed(1), tFixed(1), tFixed(1), tFixed(1)), alphaTestEnabled(false), alphaTestFunction(TestAlways),
      alphaReference(0)
{
}

} // namespace Vandrel
