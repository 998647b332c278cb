#include "Vandrel/Fill/FillScreens.h"

#include "Vandrel/Fill/FillRudGameState.h"
#include "Vandrel/Fill/FillZadGameState.h"
#include "Vandrel/Fill/FillZozGameState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void FillScreens::install()
{
    StageScreens::Builders& builders = StageScreens::builders();
    builders.fillZoz = []() -> GameState* { return new FillZozGameState(); };
    builders.fillZad = []() -> GameState* { return new FillZadGameState(); };
    builders.fillRud = []() -> GameState* { return new FillRudGameState(); };
}

} // namespace Vandrel
