#pragma once
// LightingState: fixed-function lighting on or off. On by default, unlike GL; the
// orthographic root of every screen carries one with lighting off.

#include "Vandrel/Graphics/GraphicsState.h"

namespace Vandrel
{

class LightingState;
typedef boost::shared_ptr<LightingState> LightingStatePtr;

class LightingState : public GraphicsState
{
    VANDREL_RUNTIME_TYPE(LightingState)

public:
    LightingState();

    int getStateType() const override { return Lighting; }

    void setLightingEnabled(bool enabled) { lightingEnabled = enabled; }
    bool getLightingEnabled() const { return lightingEnabled; }

    bool lightingEnabled;
};

} // namespace Vandrel
