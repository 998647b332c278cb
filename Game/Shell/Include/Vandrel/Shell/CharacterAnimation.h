#pragma once
// Zad's hero animations, which Zad's games define and play; 0 is the first.

namespace Vandrel
{
namespace CharacterAnimation
{
enum Type
{
    First = 0,
    RunRight = 0,
    RunLeft = 1,
    RunJumpRight = 2,
    RunJumpLeft = 3,
    Jump = 4,
    Celebrate = 5,
    // The kinds a game draws from.
    Count = 6
};
} // namespace CharacterAnimation
} // namespace Vandrel
