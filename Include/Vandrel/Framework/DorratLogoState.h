#pragma once
// DorratLogoState shows the studio's animated logo character with its sound for
// 4000 ms. What follows it is the product's choice: pushGameState is defined by the
// product, not by the framework.

#include "Vandrel/Framework/TimedGameState.h"

#include <boost/shared_ptr.hpp>

namespace Vandrel
{

class CharacterController;

class DorratLogoState : public TimedGameState
{
    VANDREL_GAME_STATE_TYPE(DorratLogoState)

public:
    DorratLogoState();

    void enter() override;
    void load() override;
    // White background, the "on" then "off" animations and the logo sound.
    void begin() override;
    void exit() override;
    void pushGameState() override;

protected:
    boost::shared_ptr<CharacterController> logoController;
};

} // namespace Vandrel
