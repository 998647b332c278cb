#pragma once
// PosterScreens puts the poster family's screens into the stage table's builders, in
// place of their stand-ins: the chapter reward of play stages 11, 22 and 32. The game
// module does it when it starts.

namespace Vandrel
{

class PosterScreens
{
public:
    static void install();
};

} // namespace Vandrel
