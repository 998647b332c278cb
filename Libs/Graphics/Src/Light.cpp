/*
 * Gives a new light its defaults: white diffuse and specular, no ambient colour, a spot direction
 * along negative z, and attenuation factors 1, 0, 0, which mean no falloff with distance.
 */
#include "Vandrel/Graphics/Light.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Light, Object)

Light::Light(LightType::Type type)
    : lightType(type), ambient(tFixed(0), tFixed(0), tFixed(0), tFixed(1)),
      diffuse(tFixed(1), tFixed(1), tFixed(1), tFixed(1)),
      specular(tFixed(1), tFixed(1), tFixed(1), tFixed(1)), position{tFixed(0), tFixed(0), tFixed(1), tFixed(0)},
      spotDirection(tFixed(0), tFixed(0), tFixed(-1)), constantAttenuation(1), linearAttenuation(0),
      quadraticAttenuation(0), intensity(1), spotCutoff(180)
{
}

} // namespace Vandrel
