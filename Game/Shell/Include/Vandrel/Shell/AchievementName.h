#pragma once
// The thirty-six achievements, numbered as the games award them; the platform knows
// achievement n as n + 21.

namespace Vandrel
{
namespace AchievementName
{
enum Type
{
    First = 0,
    Last = 35,
    Count = 36
};
// The number the platform's achievement record carries.
const int kPlatformOffset = 21;
} // namespace AchievementName
} // namespace Vandrel
