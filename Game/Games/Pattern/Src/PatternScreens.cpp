#include "Vandrel/Pattern/PatternScreens.h"

#include "Vandrel/Pattern/PatternZadGameState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void PatternScreens::install()
{
    StageScreens::add(PatternZadGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new PatternZadGameState(); });
    // Zoz's shirt adds itself here as it lands; until then the stage table keeps its stand-in.
}

} // namespace Vandrel
