#include "Vandrel/Pattern/PatternScreens.h"

#include "Vandrel/Shell/StageScreens.h"

namespace Vandrel
{

void PatternScreens::install()
{
    // Zad's map and Zoz's shirt add themselves here (StageScreens::add) as they land;
    // until then the stage table keeps their stand-ins.
}

} // namespace Vandrel
