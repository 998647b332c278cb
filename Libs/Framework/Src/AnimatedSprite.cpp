/*
 * Keeps its frames as children from firstFrameChild on and shows one of them through the cull
 * modes. setFrame gives a new child the mode that fits currentFrame, and showFrame swaps the modes
 * of two children and then reports the change.
 */
#include "Vandrel/Framework/AnimatedSprite.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/Sprite.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(AnimatedSprite, Node)

int AnimatedSprite::getFrameCount() const
{
    // Zero means no override, and the children are counted instead.
    if (frameCountOverride != 0)
        return frameCountOverride;
    return getChildQuantity() - firstFrameChild;
}

void AnimatedSprite::setFrame(SpatialPtr frame, int index)
{
    Debug::assertion(frame != nullptr, "Cannot attach a null value");
    frame->cullMode = index == currentFrame ? CullNever : CullHidden;
    setChild(frame, firstFrameChild + index);
}

void AnimatedSprite::showFrame(int index)
{
    if (index == currentFrame)
        return;
    const SpatialPtr shown = getChild(firstFrameChild + currentFrame);
    const SpatialPtr next = getChild(firstFrameChild + index);
    // Checked before either mode changes. If the shown frame exists, the missing one must be
    // index, so the message names that.
    Debug::assertion(shown && next, "AnimatedSprite has no frame " + std::to_string(shown ? index : currentFrame));
    shown->cullMode = CullHidden;
    next->cullMode = CullNever;
    // Updated before the event fires, so a handler that calls showFrame starts from the new frame.
    currentFrame = index;
    if (!frameChangeEvent._mDelegates.empty())
        frameChangeEvent(FrameChangeEventArgs{index, frameCountOverride});
}

void AnimatedSprite::flipTextureAboutVertical()
{
    for (int slot = firstFrameChild; slot < getFrameCount(); ++slot)
    {
        const SpritePtr frame = boost::dynamic_pointer_cast<Sprite>(getChild(slot));
        if (frame)
            frame->flipTextureAboutVertical();
    }
}

} // namespace Vandrel
