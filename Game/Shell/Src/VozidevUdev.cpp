// The product's hooks into the framework: which screen the game starts with, and what
// follows the studio logo (nothing: the product never shows it).

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/DorratLogoState.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Shell/IntroMovieState.h"

namespace Vandrel
{

// The stack is empty here, so the push enters the intro at once.
void Application::pushFirstState() { stateHandler->push(new IntroMovieState()); }

void DorratLogoState::pushGameState() {}

} // namespace Vandrel
