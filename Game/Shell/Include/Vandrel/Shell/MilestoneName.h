#pragma once
// The five platform milestones the games add (their platform strings are the player
// record's getMilestoneString).

namespace Vandrel
{
namespace MilestoneName
{
enum Type
{
    Manu30009 = 0,
    NewMath2077 = 1,
    Temp875 = 2,
    NewMath2267 = 3,
    NewMath2010 = 4,
    Count = 5
};
} // namespace MilestoneName
} // namespace Vandrel
