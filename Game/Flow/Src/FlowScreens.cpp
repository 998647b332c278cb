/*
 * Registers a factory for each flow screen with StageScreens, keyed by the screen's runtime type,
 * so that a screen can be built from its type and a set of arguments.
 */
#include "Vandrel/Flow/FlowScreens.h"

#include "Vandrel/Flow/CheatMenuState.h"
#include "Vandrel/Flow/NISTestGameState.h"
#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Flow/SubchapterPickerMenuState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

// The factories capture nothing and return a newly allocated state on each call. Those whose
// screens take no arguments ignore the ones passed.
void FlowScreens::install()
{
    using Arguments = StageScreens::Arguments;
    StageScreens::add(SubchapterPickerMenuState::RuntimeType,
                      [](const Arguments&) -> GameState* { return new SubchapterPickerMenuState(); });
    StageScreens::add(NISTestGameState::RuntimeType,
                      [](const Arguments& arguments) -> GameState* { return new NISTestGameState(arguments.file); });
    StageScreens::add(CheatMenuState::RuntimeType, [](const Arguments&) -> GameState* { return new CheatMenuState(); });
    StageScreens::add(PickerMenuState::RuntimeType,
                      [](const Arguments& arguments) -> GameState*
                      { return new PickerMenuState(arguments.kid, arguments.game); });
}

} // namespace Vandrel
