#pragma once
// upgradeInfo is the poster game's record of one store upgrade in its upgrade window: the
// upgrade's index (0 sale sign, 1 red carpet, 2 balloon, 3 tube man, 4 hamster, 5 piggy
// bank), whether the child can take it now, and its price in stars.

namespace Vandrel
{

struct upgradeInfo
{
    int upgradeIndex = 0;
    bool available = false;
    int price = 0;
};

} // namespace Vandrel
