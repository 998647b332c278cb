#pragma once
// MaterialState: the material colours lighting works with. The defaults are OpenGL's,
// except the shininess (the specular exponent), which is 1.0.

#include "Vandrel/Graphics/GraphicsState.h"
#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/Mathematics/Fixed.h"

namespace Vandrel
{

class MaterialState;
typedef boost::shared_ptr<MaterialState> MaterialStatePtr;

class MaterialState : public GraphicsState
{
    VANDREL_RUNTIME_TYPE(MaterialState)

public:
    MaterialState();

    int getStateType() const override { return Material; }

    ColorRGBA<tFixed> emissive;
    ColorRGBA<tFixed> ambient;
    ColorRGBA<tFixed> diffuse;
    ColorRGBA<tFixed> specular;
    tFixed shininess;
};

} // namespace Vandrel
