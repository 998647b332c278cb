#pragma once
// Light is a fixed-function light in the OpenGL sense, a plain record of public fields.
// Scene objects carry lights in their light lists; the renderer enables each one for
// the geometry it reaches. A new light is a white directional light shining along -z.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Graphics/LightType.h"
#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"

namespace Vandrel
{

class Light;
typedef boost::shared_ptr<Light> LightPtr;

class Light : public Object
{
    VANDREL_RUNTIME_TYPE(Light)

public:
    explicit Light(LightType::Type lightType);

    LightType::Type lightType;
    ColorRGBA<tFixed> ambient;
    ColorRGBA<tFixed> diffuse;
    ColorRGBA<tFixed> specular;
    // Homogeneous x, y, z, w; w = 0 makes a directional light.
    tFixed position[4];
    Vector3<tFixed> spotDirection;
    tFixed constantAttenuation;
    tFixed linearAttenuation;
    tFixed quadraticAttenuation;
    // Scales the three colours when the light is enabled; also the spot exponent.
    tFixed intensity;
    // In degrees; 180 means no spot.
    tFixed spotCutoff;
};

} // namespace Vandrel
