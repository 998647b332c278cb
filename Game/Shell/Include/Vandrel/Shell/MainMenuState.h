#pragma once
// MainMenuState is the title's home screen: the booth with the three kids, the play,
// micromods, badges and options icons, the spoken tour of the icons and quitting.

#include "Vandrel/Shell/VozidevUdevGameState.h"

namespace Vandrel
{

class MainMenuState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MainMenuState)

public:
    MainMenuState();
    ~MainMenuState() override;
};

} // namespace Vandrel
