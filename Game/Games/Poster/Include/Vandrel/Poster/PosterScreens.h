#pragma once
// PosterScreens puts the poster family's screens into the stage table's builders, in
// place of their stand-ins: the chapter reward of play stages 11, 22 and 32 and the
// poster game of play stages 12, 23 and 33. The game module does it when it starts.

namespace Vandrel
{

class PosterScreens
{
public:
    static void install();
};

} // namespace Vandrel
