#pragma once
// AlphaState: blending and the alpha test. While blending is on, the back end makes
// constantColor the current drawing colour, so a group of sprites sharing one alpha
// state is tinted or faded through it.

#include "Vandrel/Graphics/GraphicsState.h"
#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/Mathematics/Fixed.h"

namespace Vandrel
{

class AlphaState;
typedef boost::shared_ptr<AlphaState> AlphaStatePtr;

class AlphaState : public GraphicsState
{
    VANDREL_RUNTIME_TYPE(AlphaState)

public:
    // Values of srcBlend and dstBlend, in the order of the GL blend factor constants.
    // The two constant-colour factors exist but the ES 1.1 back end rejects them.
    enum BlendFactor
    {
        BlendZero = 0,
        BlendOne = 1,
        BlendSourceColor = 2,
        BlendOneMinusSourceColor = 3,
        BlendSourceAlpha = 4,
        BlendOneMinusSourceAlpha = 5,
        BlendDestinationAlpha = 6,
        BlendOneMinusDestinationAlpha = 7,
        BlendDestinationColor = 8,
        BlendOneMinusDestinationColor = 9,
        BlendSourceAlphaSaturate = 10,
        BlendConstantColor = 11,
        BlendOneMinusConstantColor = 12
    };

    // Values of alphaTestFunction: the fragment passes when its alpha compares so with
    // alphaReference.
    enum TestFunction
    {
        TestAlways = 0,
        TestEqual = 1,
        TestGreater = 2,
        TestGreaterOrEqual = 3,
        TestLess = 4,
        TestLessOrEqual = 5,
        TestNever = 6,
        TestNotEqual = 7
    };

    // Addition, the only equation the back end accepts.
    static const int EquationAdd = 0;

    AlphaState();

    int getStateType() const override { return Alpha; }

    bool blendEnabled;
    int srcBlend;
    int dstBlend;
    int blendEquation;
    ColorRGBA<tFixed> constantColor;
    bool alphaTestEnabled;
    int alphaTestFunction;
    // Handed unchanged to the GL alpha function.
    tFixed alphaReference;
};

} // namespace Vandrel
