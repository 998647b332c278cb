#include "Vandrel/Flow/FlowScreens.h"

#include "Vandrel/Flow/CheatMenuState.h"
#include "Vandrel/Flow/NISTestGameState.h"
#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Flow/SubchapterPickerMenuState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void FlowScreens::install()
{
    StageScreens::Builders& builders = StageScreens::builders();
    builders.subchapterPicker = []() -> GameState* { return new SubchapterPickerMenuState(); };
    builders.cutscene = [](const std::string& file) -> GameState* { return new NISTestGameState(file); };
    builders.cheatMenu = []() -> GameState* { return new CheatMenuState(); };
    builders.picker = [](const std::string& kid, const std::string& game) -> GameState*
    { return new PickerMenuState(kid, game); };
}

} // namespace Vandrel
