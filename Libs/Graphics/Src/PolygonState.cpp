/*
 * Starts a polygon state with back-face culling; two-sided drawing must change it.
 */
#include "Vandrel/Graphics/PolygonState.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(PolygonState, GraphicsState)

PolygonState::PolygonState() : faceCulling(CullBackCounterClockwiseFront) {}

} // namespace Vandrel
