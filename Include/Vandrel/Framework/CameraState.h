#pragma once
// CameraState hands the device to the platform's camera widget: it launches the widget
// on its first update and pops itself on the next. Without a camera widget it says so
// and pops itself all the same.

#include "Vandrel/Framework/GameState.h"

namespace Vandrel
{

class CameraState : public GameState
{
    VANDREL_GAME_STATE_TYPE(CameraState)

public:
    CameraState();

    void enter() override;
    void update(unsigned ms) override;
    void exit() override;

protected:
    bool launched;
};

} // namespace Vandrel
