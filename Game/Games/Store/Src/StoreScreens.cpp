#include "Vandrel/Store/StoreScreens.h"

#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Store/MathTestState.h"
#include "Vandrel/Store/SellItCheatState.h"

namespace Vandrel
{

void StoreScreens::install()
{
    // The store's developer menu; the store itself keeps its stand-in in the story until
    // it can be played through.
    StageScreens::add(SellItCheatState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new SellItCheatState(); });
    StageScreens::add(MathTestState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new MathTestState(); });
}

} // namespace Vandrel
