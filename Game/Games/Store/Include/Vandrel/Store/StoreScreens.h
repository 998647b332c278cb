#pragma once
// StoreScreens puts the store family's screens into the stage table's builders, in place
// of their stand-ins: the store that closes each kid's run at its play stage, the
// store's developer menu, which the jump menu's sell-it cell opens, and the
// change-making test screen that cutscenes and the jump menu push. The game module does
// it when it starts.

namespace Vandrel
{

class StoreScreens
{
public:
    static void install();
};

} // namespace Vandrel
