/*
 * Starts a lighting state with lighting on; unlit drawing must switch it off.
 */
#include "Vandrel/Graphics/LightingState.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(LightingState, GraphicsState)

LightingState::LightingState() : lightingEnabled(true) {}

} // namespace Vandrel
