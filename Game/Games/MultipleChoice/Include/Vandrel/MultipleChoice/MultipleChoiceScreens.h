#pragma once
// MultipleChoiceScreens puts the kids' multiple-choice games into the stage table's
// builders, in place of their stand-ins. The game module does it when it starts; a game
// adds its builder here once it is playable.

namespace Vandrel
{

class MultipleChoiceScreens
{
public:
    static void install();
};

} // namespace Vandrel
