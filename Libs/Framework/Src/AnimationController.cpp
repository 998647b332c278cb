/*
 * Turns an attached sprite's playing time into a frame number and shows that frame when it differs
 * from the current one. The frame count is taken from the sprite on each update that gets past the
 * base class, and maxTime is kept at frame count times frame duration, so both setters recompute
 * it.
 */
#include "Vandrel/Framework/AnimationController.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AnimatedSprite.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(AnimationController, Controller)

AnimationController::AnimationController() { setFramesPerSecond(12); }

void AnimationController::setFramesPerSecond(int fps)
{
    Debug::assertion(fps > 0, "Frames per second must be positive");
    framesPerSecond = fps;
    // Integer division: 12 frames per second gives 83 ms a frame, and a rate above 1000 gives 0,
    // which update rejects before dividing by it.
    setMillisecondsPerFrame(1000 / static_cast<unsigned>(fps));
}

void AnimationController::setMillisecondsPerFrame(unsigned ms)
{
    msPerFrame = ms;
    maxTime = ms * static_cast<std::uint32_t>(frameCount);
}

void AnimationController::setFrameCount(int n)
{
    frameCount = n;
    maxTime = static_cast<std::uint32_t>(n) * msPerFrame;
}

boost::shared_ptr<AnimatedSprite> AnimationController::syncWithSprite()
{
    const boost::shared_ptr<AnimatedSprite> sprite = boost::dynamic_pointer_cast<AnimatedSprite>(getObject());
    Debug::assertion(sprite != nullptr, "An animation controller needs an animated sprite");
    if (sprite->getFrameCount() != frameCount)
        setFrameCount(sprite->getFrameCount());
    return sprite;
}

bool AnimationController::update(unsigned ms)
{
    if (!Controller::update(ms))
        return false;
    const boost::shared_ptr<AnimatedSprite> sprite = syncWithSprite();
    // A sprite without frames has nothing to show; its character never plays it.
    if (frameCount <= 0 || msPerFrame == 0)
        return false;

    int frame = static_cast<int>(computeControlTime() / msPerFrame);
    // With 4 frames of 83 ms, a control time of 332 gives 4, one past the end, so it is held at 3.
    if (frame >= frameCount)
        frame = frameCount - 1;
    if (frame == sprite->currentFrame)
        return false;
    sprite->showFrame(frame);
    return true;
}

} // namespace Vandrel
