// The product's hooks into the framework: which screen the game starts with, and what
// follows the studio logo (nothing: the product never shows it).

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/DorratLogoState.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Shell/MainMenuState.h"

namespace Vandrel
{

// The stack is empty here, so the push enters the menu at once. The game starts at the
// main menu until the intro film has its screen.
void Application::pushFirstState() { stateHandler->push(new MainMenuState()); }

void DorratLogoState::pushGameState() {}

} // namespace Vandrel
