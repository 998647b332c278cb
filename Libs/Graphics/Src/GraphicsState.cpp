/*
 * Fills a shared table with one default object each for alpha, material, polygon and lighting
 * state, indexed by state type. createDefaultStates() must run before the slots are used; another
 * call replaces the objects.
 */
#include "Vandrel/Graphics/GraphicsState.h"

#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/MaterialState.h"
#include "Vandrel/Graphics/PolygonState.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(GraphicsState, Object)

GraphicsStatePtr GraphicsState::defaultStates[GraphicsState::StateTypeCount];

void GraphicsState::createDefaultStates()
{
    defaultStates[Alpha].reset(new AlphaState());
    defaultStates[Material].reset(new MaterialState());
    defaultStates[Polygon].reset(new PolygonState());
    defaultStates[Lighting].reset(new LightingState());
}

} // namespace Vandrel
