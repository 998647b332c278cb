/*
 * Pairs onEnter and onExit through one flag, so repeated enters or exits do nothing.
 */
#include "Vandrel/Framework/LogEvent.h"

namespace Vandrel
{

void LogEvent::enter()
{
    if (entered)
        return;
    onEnter();
    entered = true;
}

void LogEvent::exit(ExitReason::Type reason)
{
    if (!entered)
        return;
    onExit(reason);
    entered = false;
}

} // namespace Vandrel
