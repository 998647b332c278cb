#pragma once
// The index of a tutorial-played flag of the player record; each game chooses its own.

namespace Vandrel
{
namespace Tutorials
{
enum Type
{
    First = 0,
    Last = 34,
    Count = 35
};
} // namespace Tutorials
} // namespace Vandrel
