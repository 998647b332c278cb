/*
 * Registers the three multiple-choice games with StageScreens, each under its state's RuntimeType,
 * as a factory that ignores its arguments and returns a newly allocated state. install has to run
 * before a lookup by one of these types can find its factory.
 */
#include "Vandrel/MultipleChoice/MultipleChoiceScreens.h"

#include "Vandrel/MultipleChoice/MultipleChoiceRudGameState.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZadGameState.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZozGameState.h"
#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void MultipleChoiceScreens::install()
{
    StageScreens::add(MultipleChoiceZozGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new MultipleChoiceZozGameState(); });
    StageScreens::add(MultipleChoiceZadGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new MultipleChoiceZadGameState(); });
    StageScreens::add(MultipleChoiceRudGameState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new MultipleChoiceRudGameState(); });
}

} // namespace Vandrel
