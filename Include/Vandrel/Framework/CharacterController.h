#pragma once
// CharacterController gives a Character its behaviour over time: a looping idle
// animation, a first-in first-out queue of one-shot animations played over it one
// after the other, a blink at random moments (2 to 5 s apart) while idling, and a
// talking mouth shown while speech plays. Every move from one animation to the next
// fires animationEvent, which screens use to sequence their scripts.
//
// Use: attach to the character with addController, set the idle (and blink and mouth)
// animations, then play. Queue and blink and mouth are independent: pushing hides a
// visible blink but never the mouth.

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Vandrel
{

class Character;
class CharacterController;
typedef boost::shared_ptr<CharacterController> CharacterControllerPtr;

class CharacterController : public Controller
{
    VANDREL_RUNTIME_TYPE(CharacterController)

public:
    CharacterController();

    // Whether the owner is a character with that animation.
    bool hasAnimation(const std::string& name) const;
    // Queues a one-shot animation; on an empty queue it starts at once (hiding the
    // current animation and the blink). Unknown names are ignored.
    void pushAnimation(const std::string& name);
    // A new idle; it replaces the playing idle at once when nothing is queued.
    void setIdleAnimation(const std::string& name);
    // Back to "idle", without playing or hiding anything.
    void clearIdleAnimation();
    std::string getIdleAnimationName() const;
    // The queue's front, else the idle.
    std::string getCurrentAnimationName() const;

    void playIdleAnimation();
    // Ends the current animation, starts the next queued one (or the idle) and fires
    // animationEvent.
    void playNextAnimation();
    void popAnimation() { playNextAnimation(); }

    // The blink, placed at `offset` just in front of the body.
    void setBlinkAnimation(const std::string& name, const Vector3<tFixed>& offset);
    // The mouth, placed at `offset` in front of the blink, driven by a new lip-flap
    // controller (random frames) or a plain animation controller.
    void setLipFlapAnimation(const std::string& name, bool randomFrames, const Vector3<tFixed>& offset);
    void playLipFlapAnimation(bool loop);
    void stopLipFlapAnimation();
    // The last of play/stopLipFlapAnimation, not whether the mouth still moves.
    bool isLipFlapPlaying() const { return lipFlapPlaying; }

    bool update(unsigned ms) override;

    Event<void, const AnimationEventArgs&> animationEvent;
    std::string idleAnimation = "idle";
    std::string blinkAnimation;
    std::uint32_t nextBlinkTime = 0;
    std::int32_t minBlinkInterval = 2000;
    std::int32_t maxBlinkInterval = 5000;
    std::string lipFlapAnimation;
    bool lipFlapPlaying = false;
    std::string currentAnimation;
    std::deque<std::string> animationQueue;

private:
    // The owning character; fatal when there is none.
    boost::shared_ptr<Character> character() const;
    // Control time plus a random blink interval.
    std::uint32_t drawBlinkTime(std::uint32_t now) const;
};

} // namespace Vandrel
