#pragma once
// AnimationChangeEventArgs names the animation a character changed to. Kept for
// listeners of Character::animationChangeEvent; the engine itself does not fire it.

#include <string>

namespace Vandrel
{

struct AnimationChangeEventArgs
{
    std::string animation;
};

} // namespace Vandrel
