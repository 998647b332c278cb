#pragma once
// FlowScreens adds the chapter flow's screens (the chapter picker, the cutscenes, the
// option pickers and the developer jump menu) to the stage table, in place of their
// stand-ins. The game module does it when it starts; the flow's tests do it for the
// screens they reach.

namespace Vandrel
{

class FlowScreens
{
public:
    static void install();
};

} // namespace Vandrel
