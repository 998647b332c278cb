#pragma once
// FlashState hands the device to another application for a while: pushed on top of a
// screen, it launches the named module with its parameter string on its first update
// and pops itself on the next, after the module has run, so the screen below is
// entered again.

#include "Vandrel/Framework/GameState.h"

#include <string>

namespace Vandrel
{

class FlashState : public GameState
{
    VANDREL_GAME_STATE_TYPE(FlashState)

public:
    // `arguments` may be empty: the module is then launched with no data.
    FlashState(const std::string& path, const std::string& arguments);

    void enter() override;
    void update(unsigned ms) override;
    void exit() override;

protected:
    std::string path;
    std::string arguments; // handed to the launched module by address
    bool launched;
};

} // namespace Vandrel
