#pragma once
// AnimatedSprite is a flip-book: a node whose children are the frame sprites, exactly
// one of which is drawn at a time. The shown frame has cull mode "never culled" and
// every other frame is hidden; whether the whole animation is drawn is the sprite's own
// cull mode, set by its character. An AnimationController attached to it turns game
// time into the frame to show.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/FrameChangeEventArgs.h"
#include "Vandrel/SceneGraph/Node.h"

#include <cstdint>

namespace Vandrel
{

class AnimatedSprite;
typedef boost::shared_ptr<AnimatedSprite> AnimatedSpritePtr;

class AnimatedSprite : public Node
{
    VANDREL_RUNTIME_TYPE(AnimatedSprite)

public:
    AnimatedSprite() = default;

    // frameCountOverride when set, else the child slots from firstFrameChild on.
    int getFrameCount() const;
    // Puts `frame` in the frame's slot, shown if it is the current frame, else hidden.
    // Fatal for an empty frame or one that already has a parent.
    void setFrame(SpatialPtr frame, int index);
    // Hides the current frame, shows `index` and fires frameChangeEvent; nothing for the
    // current index. Both frames must exist.
    void showFrame(int index);
    // Mirrors every frame sprite left to right; twice restores them.
    void flipTextureAboutVertical();

    Event<void, const FrameChangeEventArgs> frameChangeEvent;
    std::int32_t currentFrame = 0;
    std::int32_t firstFrameChild = 0;
    std::int32_t frameCountOverride = 0;
};

} // namespace Vandrel
