#pragma once
// AnimationController runs an AnimatedSprite's frames in order: its control time,
// mapped by the repeat type over one pass of all frames (maxTime = msPerFrame x
// frameCount), picks the frame to show. Clamp plays once and holds the last frame,
// wrap loops, reverse and ping-pong run backwards. Attach it only to an animated
// sprite; the frame count follows the sprite at every update.

#include "Vandrel/Foundation/Controller.h"

#include <cstdint>

namespace Vandrel
{

class AnimatedSprite;
class AnimationController;
typedef boost::shared_ptr<AnimationController> AnimationControllerPtr;

class AnimationController : public Controller
{
    VANDREL_RUNTIME_TYPE(AnimationController)

public:
    // 12 frames per second, no frames yet, not playing.
    AnimationController();

    // Fatal unless fps is positive.
    void setFramesPerSecond(int fps);
    void setMillisecondsPerFrame(unsigned ms);
    void setFrameCount(int n);

    // True when another frame was shown.
    bool update(unsigned ms) override;

    std::int32_t framesPerSecond = 0;
    std::uint32_t msPerFrame = 0;
    std::int32_t frameCount = 0;

protected:
    // The owning sprite, with frameCount brought up to its current frame count.
    boost::shared_ptr<AnimatedSprite> syncWithSprite();
};

} // namespace Vandrel
