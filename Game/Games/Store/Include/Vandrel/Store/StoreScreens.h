#pragma once
// StoreScreens puts the store family's screens into the stage table's builders, in place
// of their stand-ins: the store's developer menu, which the jump menu's sell-it cell
// opens. The game module does it when it starts.

namespace Vandrel
{

class StoreScreens
{
public:
    static void install();
};

} // namespace Vandrel
