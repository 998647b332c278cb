/*
 * Keeps animated sprites as child nodes under names, and plays one by making it visible and
 * restarting its animation controller. Each name maps to a child slot, and the sprite and its
 * controller are looked up afresh on each call. Playing one animation does not hide the others;
 * that is left to the caller.
 */
#include "Vandrel/Framework/Character.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Character, Node)

void Character::addAnimation(const std::string& name, AnimatedSpritePtr sprite)
{
    Debug::assertion(sprite != nullptr, "Cannot attach a null value");
    // A sprite that already brings an animation controller keeps it, with its own timing.
    if (!getAnimationController(sprite))
        sprite->addController(AnimationControllerPtr(new AnimationController));
    // The sprite stays hidden until playAnimation shows it, even when it replaces one that was
    // visible.
    sprite->cullMode = CullHidden;

    // A known name puts the new sprite in its old slot, so the map needs no change; a new name
    // records the slot that addChild returns.
    const auto known = animationSlots.find(name);
    if (known == animationSlots.end())
        animationSlots[name] = addChild(sprite);
    else
        setChild(sprite, known->second);
}

bool Character::hasAnimation(const std::string& name) const { return animationSlots.count(name) != 0; }

AnimatedSpritePtr Character::getAnimation(const std::string& name) const
{
    const auto known = animationSlots.find(name);
    if (known == animationSlots.end())
        return AnimatedSpritePtr();
    // A child that is not an animated sprite gives null, just as an unknown name does.
    return boost::dynamic_pointer_cast<AnimatedSprite>(getChild(known->second));
}

AnimationControllerPtr Character::getAnimationController(SpatialPtr sprite) const
{
    if (!sprite)
        return AnimationControllerPtr();
    for (int i = 0; i < sprite->getControllerQuantity(); ++i)
    {
        const ControllerPtr controller = sprite->getController(i);
        // Classes derived from AnimationController match too, which is what makes the static cast
        // valid. The first match wins.
        if (controller->isDerived(AnimationController::RuntimeType))
            return boost::static_pointer_cast<AnimationController>(controller);
    }
    return AnimationControllerPtr();
}

AnimationControllerPtr Character::requireController(const AnimatedSpritePtr& sprite) const
{
    AnimationControllerPtr controller = getAnimationController(sprite);
    Debug::assertion(controller != nullptr, "Animation has no animation controller");
    return controller;
}

void Character::playAnimation(const std::string& name, RepeatType::Type repeat)
{
    const AnimatedSpritePtr sprite = getAnimation(name);
    if (!sprite)
        return;
    const AnimationControllerPtr controller = requireController(sprite);
    // A flip-book without frames has nothing to show and no period to loop over; the
    // scene manager warns about it once, when it builds the character.
    if (sprite->getFrameCount() <= 0)
        return;
    sprite->cullMode = CullNever;
    controller->repeatType = repeat;
    controller->restart();
}

// Hides the sprite but leaves its controller running, so isAnimating can still return true; the
// overload that takes a controller also stops it.
void Character::hideAnimation(const std::string& name)
{
    const AnimatedSpritePtr sprite = getAnimation(name);
    if (sprite)
        sprite->cullMode = CullHidden;
}

void Character::hideAnimation(AnimationControllerPtr controller)
{
    if (!controller)
        return;
    const boost::shared_ptr<Spatial> sprite = boost::dynamic_pointer_cast<Spatial>(controller->getObject());
    Debug::assertion(sprite != nullptr, "Animation controller is not attached to a sprite");
    sprite->cullMode = CullHidden;
    controller->stop();
}

// Asks the controller, not the cull mode: a hidden sprite may still count as animating.
bool Character::isAnimating(const std::string& name) const
{
    const AnimatedSpritePtr sprite = getAnimation(name);
    if (!sprite)
        return false;
    return requireController(sprite)->isPlaying();
}

void Character::replaceAnimationController(const std::string& name, AnimationControllerPtr controller)
{
    const AnimatedSpritePtr sprite = getAnimation(name);
    if (!sprite)
        return;
    const AnimationControllerPtr old = getAnimationController(sprite);
    if (old)
        sprite->removeController(old);
    // The new controller is not started here and takes nothing over from the old one;
    // playAnimation sets its repeat type and restarts it.
    sprite->addController(controller);
}

void Character::flipTextureAboutVertical(const std::string& name)
{
    const AnimatedSpritePtr sprite = getAnimation(name);
    // An unknown name is an error here, whereas playing or hiding one does nothing.
    Debug::assertion(sprite != nullptr, "Character has no animation " + name);
    sprite->flipTextureAboutVertical();
}

} // namespace Vandrel
