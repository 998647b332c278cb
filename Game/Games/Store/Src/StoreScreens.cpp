#include "Vandrel/Store/StoreScreens.h"

#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Store/MathTestState.h"

namespace Vandrel
{

void StoreScreens::install()
{
    StageScreens::add(MathTestState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new MathTestState(); });
}

} // namespace Vandrel
