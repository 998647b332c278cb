#pragma once
// AnimationEventArgs reports a character controller's move from one animation to the
// next: the one that ended, the one now playing, and whether that is the idle (the
// queue has played out).

#include <string>

namespace Vandrel
{

class CharacterController;

struct AnimationEventArgs
{
    std::string finishedAnimation;
    std::string nextAnimation;
    bool nextIsIdle = false;
    // Raw: the firing controller, alive for the whole call; handlers reach the
    // character through its owner.
    CharacterController* controller = nullptr;
};

} // namespace Vandrel
