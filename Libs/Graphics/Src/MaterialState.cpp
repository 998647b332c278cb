#include "Vandrel/Graphics/MaterialState.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(MaterialState, GraphicsState)

// 0.2 and 0.8 truncate to the raw values 0x3333 and 0xCCCC.
MaterialState::MaterialState()
    : emissive(tFixed(0), tFixed(0), tFixed(0), tFixed(1)), ambient(tFixed(0.2), tFixed(0.2), tFixed(0.2), tFixed(1)),
      diffuse(tFixed(0.8), tFixed(0.8), tFixed(0.8), tFixed(1)), specular(tFixed(0), tFixed(0), tFixed(0), tFixed(1)),
      shininess(1)
{
}

} // namespace Vandrel
