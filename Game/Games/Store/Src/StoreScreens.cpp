/*
 * Tells StageScreens how to build the store's screens. install() pairs each state's RuntimeType
 * with a factory, and a state is created only when its factory is called. The seller and the
 * background reach SellItState through the stage's arguments; the other two factories ignore
 * theirs.
 */
#include "Vandrel/Store/StoreScreens.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Store/MathTestState.h"
#include "Vandrel/Store/SellItCheatState.h"
#include "Vandrel/Store/SellItState.h"

#include <string>

namespace Vandrel
{

void StoreScreens::install()
{
    // The store closes each kid's run, in the playing chapter's place.
    StageScreens::add(SellItState::RuntimeType,
                      [](const StageScreens::Arguments& arguments) -> GameState*
                      {
                          int place = arguments.background;
                          // The background comes as a plain int, so it is checked before the cast
                          // to SellItBackground::Type below. Both -1 and Count itself are out of
                          // range: they log a warning and open Adventure Land instead of stopping
                          // the game.
                          if (place < 0 || place >= SellItBackground::Count)
                          {
                              Debug::write("Store place " + std::to_string(place) +
                                               " out of 0 to 2: the store stands in Adventure Land\n",
                                           DebugLevel::Warning);
                              place = SellItBackground::AdventureLand;
                          }
                          return new SellItState(arguments.seller, SellItBackground::Type(place));
                      });
    // The store's developer menu.
    StageScreens::add(SellItCheatState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new SellItCheatState(); });
    StageScreens::add(MathTestState::RuntimeType,
                      [](const StageScreens::Arguments&) -> GameState* { return new MathTestState(); });
}

} // namespace Vandrel
