// The product's hooks into the framework: which screen the game starts with, and what
// follows the studio logo (nothing: the product never shows it). Before the first screen
// the screens of the layers above the shell take their places in the stage table.

#include "Vandrel/Fill/FillRudGameState.h"
#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/DorratLogoState.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Shell/IntroMovieState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

namespace
{

void buildScreens()
{
    StageScreens::Builders& builders = StageScreens::builders();
    static_cast<void>(builders); // each built screen's line goes here
    builders.picker = [](const std::string& kid, const std::string& game) -> GameState*
    { return new PickerMenuState(kid, game); };
    builders.fillRud = []() -> GameState* { return new FillRudGameState(); };
}

} // namespace

// The stack is empty here, so the push enters the intro at once.
void Application::pushFirstState()
{
    buildScreens();
    stateHandler->push(new IntroMovieState());
}

void DorratLogoState::pushGameState() {}

} // namespace Vandrel
