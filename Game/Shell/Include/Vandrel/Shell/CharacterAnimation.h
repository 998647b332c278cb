#pragma once
// Zad's hero animations, which Zad's games define and play; 0 is the first.

namespace Vandrel
{
namespace CharacterAnimation
{
enum Type
{
    First = 0
};
} // namespace CharacterAnimation
} // namespace Vandrel
