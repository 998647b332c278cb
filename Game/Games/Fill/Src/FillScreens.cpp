/*
 * Registers the three fill games with StageScreens, each under its class's RuntimeType. The
 * factories ignore their arguments and return a new state as a raw pointer, so ownership passes to
 * whoever calls them.
 */
#include "Vandrel/Fill/FillScreens.h"

#include "Vandrel/Fill/FillRudGameState.h"
#include "Vandrel/Fill/FillZadGameState.h"
#include "Vandrel/Fill/FillZozGameState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void FillScreens::install()
{
    StageScreens::add(FillZozGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new FillZozGameState(); });
    StageScreens::add(FillZadGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new FillZadGameState(); });
    StageScreens::add(FillRudGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new FillRudGameState(); });
}

} // namespace Vandrel
