/*
 * Plays a character's animations one after another from a queue and returns to a repeating idle
 * animation, with a blink at random moments, when the queue is empty. The front of the queue is
 * the animation now playing: it stays there until update() sees that it has stopped and
 * playNextAnimation() pops it. Pushing to an empty queue interrupts the idle animation at once.
 * The mouth animation runs beside this and touches neither the queue nor currentAnimation.
 */
#include "Vandrel/Framework/CharacterController.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/LipFlapController.h"

#include <cstdlib>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(CharacterController, Controller)

namespace
{

// Depths in front of the body, in 16.16 units: the blink just under 0.01, the mouth
// just under 0.1, so the mouth is drawn over the blink and the blink over the body.
const std::int32_t BlinkDepth = 0x28F;
const std::int32_t MouthDepth = 0x1999;

Vector3<tFixed> inFront(const Vector3<tFixed>& offset, std::int32_t depth)
{
    return Vector3<tFixed>(offset.x, offset.y, offset.z + tFixed::fromRaw(depth));
}

} // namespace

CharacterController::CharacterController()
{
    // With clamp the control time then keeps growing with the playing time.
    maxTime = 0xFFFFFFFFu;
}

boost::shared_ptr<Character> CharacterController::character() const
{
    const boost::shared_ptr<Character> owner = boost::dynamic_pointer_cast<Character>(getObject());
    Debug::assertion(owner != nullptr, "CharacterController must be attached to a character");
    return owner;
}

std::uint32_t CharacterController::drawBlinkTime(std::uint32_t now) const
{
    // Both ends count: 2000 and 5000 give a span of 3001 and an extra of 0 to 3000. A maximum
    // below the minimum gives a span of 0 or less; the check then avoids a modulo by zero and uses
    // the minimum alone.
    const int span = maxBlinkInterval - minBlinkInterval + 1;
    const int extra = span > 0 ? std::rand() % span : 0;
    return now + static_cast<std::uint32_t>(minBlinkInterval + extra);
}

// Answers false where character() would assert, so pushAnimation() and setIdleAnimation() do
// nothing while no character is attached.
bool CharacterController::hasAnimation(const std::string& name) const
{
    const boost::shared_ptr<Character> owner = boost::dynamic_pointer_cast<Character>(getObject());
    return owner && owner->hasAnimation(name);
}

void CharacterController::pushAnimation(const std::string& name)
{
    if (!hasAnimation(name))
        return;
    if (animationQueue.empty())
    {
        const boost::shared_ptr<Character> figure = character();
        figure->hideAnimation(currentAnimation);
        figure->hideAnimation(blinkAnimation);
        currentAnimation = name;
        figure->playAnimation(name, RepeatType::Forward);
    }
    // Queued even when it has just been started, because playNextAnimation() pops the front when
    // it ends. Pushing "a" and "b" while idle gives [a, b]; the end of "a" leaves [b], which
    // starts then.
    animationQueue.push_back(name);
}

void CharacterController::setIdleAnimation(const std::string& name)
{
    if (!hasAnimation(name))
        return;
    idleAnimation = name;
    // With nothing queued this swaps the running idle animation for the new one, and also raises
    // animationEvent. Otherwise the new name waits until the queue runs out.
    if (animationQueue.empty())
        playNextAnimation();
}

void CharacterController::clearIdleAnimation() { idleAnimation = "idle"; }

std::string CharacterController::getIdleAnimationName() const { return idleAnimation; }

std::string CharacterController::getCurrentAnimationName() const
{
    return animationQueue.empty() ? idleAnimation : animationQueue.front();
}

void CharacterController::playIdleAnimation()
{
    character()->playAnimation(idleAnimation, RepeatType::Repeat);
    currentAnimation = idleAnimation;
    // Drawn anew each time, so that a blink time that passed during a long queue does not cause a
    // blink right at the start.
    nextBlinkTime = drawBlinkTime(computeControlTime());
}

void CharacterController::playNextAnimation()
{
    const boost::shared_ptr<Character> figure = character();
    figure->hideAnimation(currentAnimation);

    AnimationEventArgs args;
    args.finishedAnimation = currentAnimation;
    if (!animationQueue.empty())
        animationQueue.pop_front();
    if (!animationQueue.empty())
    {
        currentAnimation = animationQueue.front();
        figure->playAnimation(currentAnimation, RepeatType::Forward);
        args.nextIsIdle = false;
    }
    else
    {
        playIdleAnimation();
        args.nextIsIdle = true;
    }
    args.nextAnimation = currentAnimation;
    args.controller = this;

    // A handler may detach this controller and drop the last pointer to it.
    const ObjectPtr keepAlive = weak_from_this().lock();
    // Raised last, when the queue and currentAnimation already describe the new animation: a
    // handler may push another one from here.
    animationEvent(args);
}

void CharacterController::setBlinkAnimation(const std::string& name, const Vector3<tFixed>& offset)
{
    const boost::shared_ptr<Character> figure = character();
    figure->hideAnimation(blinkAnimation);
    blinkAnimation = name;
    const AnimatedSpritePtr blink = figure->getAnimation(name);
    if (blink)
        blink->setPosition(inFront(offset, BlinkDepth));
}

void CharacterController::setLipFlapAnimation(const std::string& name, bool randomFrames, const Vector3<tFixed>& offset)
{
    const boost::shared_ptr<Character> figure = character();
    figure->hideAnimation(lipFlapAnimation);
    lipFlapAnimation = name;
    const AnimatedSpritePtr mouth = figure->getAnimation(name);
    if (!mouth)
        return;
    AnimationControllerPtr driver(randomFrames ? new LipFlapController : new AnimationController);
    // The driver decides the order of the frames, so it is replaced on each call, also when the
    // same animation is set again with another randomFrames.
    figure->replaceAnimationController(name, driver);
    mouth->setPosition(inFront(offset, MouthDepth));
}

void CharacterController::playLipFlapAnimation(bool loop)
{
    character()->playAnimation(lipFlapAnimation, loop ? RepeatType::Repeat : RepeatType::Forward);
    lipFlapPlaying = true;
}

void CharacterController::stopLipFlapAnimation()
{
    character()->hideAnimation(lipFlapAnimation);
    lipFlapPlaying = false;
}

bool CharacterController::update(unsigned ms)
{
    if (!Controller::update(ms))
        return false;
    const boost::shared_ptr<Character> figure = character();
    // A Forward animation ends by itself and lets the queue move on. The blink below is tried only
    // while the idle animation runs.
    if (!figure->isAnimating(currentAnimation))
    {
        playNextAnimation();
    }
    else if (animationQueue.empty())
    {
        const std::uint32_t now = computeControlTime();
        if (now > nextBlinkTime)
        {
            figure->playAnimation(blinkAnimation, RepeatType::Forward);
            nextBlinkTime = drawBlinkTime(now);
        }
    }
    return true;
}

} // namespace Vandrel
