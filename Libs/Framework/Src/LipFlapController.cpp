#include "Vandrel/Framework/LipFlapController.h"

#include "Vandrel/Framework/AnimatedSprite.h"

#include <cstdlib>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(LipFlapController, AnimationController)

bool LipFlapController::update(unsigned ms)
{
    // The frame period the time was in before this update: the mouth moves only when
    // the time crosses into another one (or wraps).
    const unsigned slotBefore = msPerFrame ? computeControlTime() / msPerFrame : 0;
    if (!Controller::update(ms))
        return false;
    const boost::shared_ptr<AnimatedSprite> sprite = syncWithSprite();
    if (frameCount <= 0 || msPerFrame == 0)
        return false;

    unsigned slotAfter = computeControlTime() / msPerFrame;
    if (static_cast<int>(slotAfter) >= frameCount)
        slotAfter = static_cast<unsigned>(frameCount - 1);
    if (slotAfter == slotBefore)
        return false;
    sprite->showFrame(std::rand() % frameCount);
    return true;
}

} // namespace Vandrel
