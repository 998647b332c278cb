#pragma once
// Character is an animated figure: a node whose children are its named flip-book
// animations, one AnimatedSprite each with one animation controller. It shows, hides,
// plays and queries animations by name; sequencing (idle loops, queues, blinks, the
// talking mouth) is CharacterController's work. Built by SceneManager::getCharacter.
// An animation's visibility (its sprite's cull mode) and whether its controller plays
// are independent: hiding by name keeps the controller running.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Foundation/RepeatType.h"
#include "Vandrel/Framework/AnimatedSprite.h"
#include "Vandrel/Framework/AnimationChangeEventArgs.h"
#include "Vandrel/Framework/AnimationController.h"

#include <cstdint>
#include <map>
#include <string>

namespace Vandrel
{

class Character;
typedef boost::shared_ptr<Character> CharacterPtr;

class Character : public Node
{
    VANDREL_RUNTIME_TYPE(Character)

public:
    Character() = default;

    // Adds the animation hidden, with a new animation controller unless it has one; a
    // name already known keeps its slot and lets the old sprite go. The sprite must be
    // set and have no parent.
    void addAnimation(const std::string& name, AnimatedSpritePtr sprite);
    bool hasAnimation(const std::string& name) const;
    // Empty for an unknown name.
    AnimatedSpritePtr getAnimation(const std::string& name) const;
    // The first animation controller attached to `sprite`, or empty.
    AnimationControllerPtr getAnimationController(SpatialPtr sprite) const;

    // Shows the animation and restarts its controller with `repeat`; other animations
    // stay as they are. Unknown names and animations without frames play nothing.
    void playAnimation(const std::string& name, RepeatType::Type repeat);
    // Hides the animation; its controller keeps running.
    void hideAnimation(const std::string& name);
    // Hides the sprite the controller drives and stops the controller.
    void hideAnimation(AnimationControllerPtr controller);
    // Whether the animation's controller still plays; false for an unknown name.
    bool isAnimating(const std::string& name) const;
    // Puts `controller` in place of the animation's animation controller.
    void replaceAnimationController(const std::string& name, AnimationControllerPtr controller);
    // Mirrors every frame of the animation; fatal for an unknown name.
    void flipTextureAboutVertical(const std::string& name);

    Event<void, const AnimationChangeEventArgs> animationChangeEvent;
    std::map<std::string, std::int32_t> animationSlots;

private:
    // The controller of a known animation; fatal if it has none.
    AnimationControllerPtr requireController(const AnimatedSpritePtr& sprite) const;
};

} // namespace Vandrel
