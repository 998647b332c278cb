#pragma once
// PatternScreens puts the kids' pattern games into the stage table's builders, in place
// of their stand-ins. The game module does it when it starts.

namespace Vandrel
{

class PatternScreens
{
public:
    static void install();
};

} // namespace Vandrel
