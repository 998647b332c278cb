// The product's hooks into the framework: which screen the game starts with, and what
// follows the studio logo (nothing: the product never shows it). Before the first screen
// the screens of the layers above the shell take their places in the stage table.

#include "Vandrel/Fill/FillScreens.h"
#include "Vandrel/Flow/FlowScreens.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/DorratLogoState.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/MultipleChoice/MultipleChoiceScreens.h"
#include "Vandrel/Pattern/PatternScreens.h"
#include "Vandrel/Poster/PosterScreens.h"
#include "Vandrel/Shell/IntroMovieState.h"
#include "Vandrel/Store/StoreScreens.h"

namespace Vandrel
{

// The stack is empty here, so the push enters the intro at once.
void Application::pushFirstState()
{
    FlowScreens::install();
    FillScreens::install();
    MultipleChoiceScreens::install();
    PatternScreens::install();
    PosterScreens::install();
    StoreScreens::install();
    stateHandler->push(new IntroMovieState());
}

void DorratLogoState::pushGameState() {}

} // namespace Vandrel
