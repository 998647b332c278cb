#pragma once
// LicensorLogoState shows the licensor's logo picture for 2000 ms, then pushes the
// studio logo.

#include "Vandrel/Framework/TimedGameState.h"

namespace Vandrel
{

class LicensorLogoState : public TimedGameState
{
    VANDREL_GAME_STATE_TYPE(LicensorLogoState)

public:
    LicensorLogoState();

    void load() override;
    void pushGameState() override;
};

} // namespace Vandrel
