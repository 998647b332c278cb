/*
 * Registers a factory for each of the two poster screens under its runtime type; every call builds
 * a new state, ignores the arguments and returns a raw pointer.
 */
#include "Vandrel/Poster/PosterScreens.h"

#include "Vandrel/Poster/PosterGameState.h"
#include "Vandrel/Poster/PosterRewardState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void PosterScreens::install()
{
    StageScreens::add(PosterRewardState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new PosterRewardState(); });
    StageScreens::add(PosterGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new PosterGameState(); });
}

} // namespace Vandrel
