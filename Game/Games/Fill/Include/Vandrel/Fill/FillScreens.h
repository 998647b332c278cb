#pragma once
// FillScreens puts the kids' fill games into the stage table's builders, in place of
// their stand-ins. The game module does it when it starts.

namespace Vandrel
{

class FillScreens
{
public:
    static void install();
};

} // namespace Vandrel
