#include "Vandrel/Pattern/PatternScreens.h"

#include "Vandrel/Pattern/PatternZadGameState.h"
#include "Vandrel/Pattern/PatternZozGameState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void PatternScreens::install()
{
    StageScreens::add(PatternZadGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new PatternZadGameState(); });
    StageScreens::add(PatternZozGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new PatternZozGameState(); });
}

} // namespace Vandrel
