// Placeholder: the main menu is being built.

#include "Vandrel/Shell/MainMenuState.h"

namespace Vandrel
{

const Rtti MainMenuState::RuntimeType("Vandrel.MainMenuState", &VozidevUdevGameState::RuntimeType);

MainMenuState::MainMenuState() = default;
MainMenuState::~MainMenuState() = default;

} // namespace Vandrel
