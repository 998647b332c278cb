// The character controller under a scripted clock: idle loop, queued one-shot
// animations with their finished events, seeded random blinks and the talking mouth.

#include "CharacterFixture.h"

#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/LipFlapController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Vandrel;
using namespace CharacterFixture;

namespace
{

// One animation event as the tests compare it; an empty finished name stands for the first start,
// when nothing had played before.
struct Change
{
    std::string finished;
    std::string next;
    bool nextIsIdle;
    bool operator==(const Change& o) const
    {
        return finished == o.finished && next == o.next && nextIsIdle == o.nextIsIdle;
    }
};

// Lets gtest print readable events when a comparison fails. It is found through the namespace of
// Change, so the two have to stay together.
std::ostream& operator<<(std::ostream& out, const Change& c)
{
    return out << "{" << c.finished << ", " << c.next << ", " << c.nextIsIdle << "}";
}

// A figure with an idle, three one-shots, a blink and a mouth, and its controller.
struct Figure
{
    // The event is bound to this, so a Figure must not be copied or moved after construction.
    // clock is built from character and relies on character being declared before it.
    Figure()
        : character(makeCharacter({{"idle", 4}, {"A", 3}, {"B", 2}, {"C", 5}, {"I", 4}, {"blink", 3}, {"mouth", 6}})),
          controller(new CharacterController), clock(character)
    {
        character->addController(controller);
        controller->animationEvent += decltype(controller->animationEvent)::fromMethod(this, &Figure::onChange);
    }

    // Checks on each event that the controller has already switched: by the time handlers run, the
    // next animation is the current one.
    void onChange(const AnimationEventArgs& args)
    {
        EXPECT_EQ(controller.get(), args.controller);
        EXPECT_EQ(args.nextAnimation, controller->getCurrentAnimationName());
        changes.push_back({args.finishedAnimation, args.nextAnimation, args.nextIsIdle});
    }

    // Starts idling, as screens do, and forgets the first idle event.
    void idle()
    {
        controller->setIdleAnimation("idle");
        controller->play();
        clock.frame();
        changes.clear();
    }

    CharacterPtr character;
    CharacterControllerPtr controller;
    Clock clock;
    std::vector<Change> changes;
};

} // namespace

TEST(CharacterControllerTest, SettingTheIdleStartsItAndFiresOnce)
{
    Figure f;
    f.controller->setIdleAnimation("idle");
    f.controller->play();
    // The four idle frames of 83 ms loop about nine times in 3000 ms, yet only the start fires an
    // event; a loop does not count as an end.
    f.clock.run(3000);
    EXPECT_EQ((std::vector<Change>{{"", "idle", true}}), f.changes);
    EXPECT_TRUE(shown(f.character, "idle"));
    EXPECT_TRUE(f.character->isAnimating("idle"));
    EXPECT_EQ("idle", f.controller->getCurrentAnimationName());
}

TEST(CharacterControllerTest, QueuedAnimationsPlayInOrderWithTheirEvents)
{
    Figure f;
    f.idle();
    // The first push takes over from the idle at once and without an event.
    f.controller->pushAnimation("A");
    f.controller->pushAnimation("B");
    f.controller->pushAnimation("C");
    f.controller->pushAnimation("missing"); // ignored
    EXPECT_TRUE(f.changes.empty());
    EXPECT_FALSE(shown(f.character, "idle"));
    EXPECT_TRUE(shown(f.character, "A"));
    EXPECT_EQ("A", f.controller->getCurrentAnimationName());
    // The animation that is playing stays in the queue until it ends, so A, B and C make three;
    // the unknown name was not added.
    EXPECT_EQ(3u, f.controller->animationQueue.size());

    f.clock.run(3000);
    EXPECT_EQ((std::vector<Change>{{"A", "B", false}, {"B", "C", false}, {"C", "idle", true}}), f.changes);
    EXPECT_TRUE(shown(f.character, "idle"));
    for (const char* name : {"A", "B", "C"})
        EXPECT_FALSE(shown(f.character, name)) << name;
}

TEST(CharacterControllerTest, EachOneShotEndsAtTheFirstUpdatePastItsLength)
{
    Figure f;
    f.idle();
    f.controller->pushAnimation("A"); // 3 frames: 249 ms
    // The animation's first update starts its time one frame later; its controller
    // runs after the character's, which sees the end at the following frame.
    f.clock.run(260);
    // The animation's own time began at the first 10 ms step, so here it is 260 - 10 = 250, past
    // 249, and it has stopped. The character's controller had already run in this update and
    // notices only in the next one, at 270.
    EXPECT_TRUE(f.changes.empty());
    EXPECT_FALSE(f.character->isAnimating("A"));
    f.clock.run(10);
    EXPECT_EQ((std::vector<Change>{{"A", "idle", true}}), f.changes);
}

TEST(CharacterControllerTest, ANewIdleWaitsForTheQueue)
{
    Figure f;
    f.idle();
    f.controller->pushAnimation("A");
    // The name is taken over now but the body keeps showing A; the switch comes when the queue is
    // empty.
    f.controller->setIdleAnimation("I");
    EXPECT_TRUE(f.changes.empty());
    EXPECT_TRUE(shown(f.character, "A"));
    f.clock.run(1000);
    EXPECT_EQ((std::vector<Change>{{"A", "I", true}}), f.changes);
    EXPECT_TRUE(shown(f.character, "I"));

    f.controller->clearIdleAnimation();
    EXPECT_EQ("idle", f.controller->getIdleAnimationName());
    EXPECT_TRUE(shown(f.character, "I"));

    // Unknown idles are ignored.
    f.controller->setIdleAnimation("missing");
    EXPECT_EQ("idle", f.controller->getIdleAnimationName());
}

TEST(CharacterControllerTest, HandlersMayQueueAndClearFromInsideTheEvent)
{
    // Both calls change the controller's state during its own dispatch: one queues an animation,
    // the other empties the handler list that is being run. script is declared before the figure,
    // so it outlives the event that points to it.
    struct Script
    {
        void onChange(const AnimationEventArgs& args)
        {
            seen.push_back(args.finishedAnimation);
            if (args.finishedAnimation == "A")
                args.controller->pushAnimation("B");
            if (args.finishedAnimation == "B")
                args.controller->animationEvent.clear();
        }
        std::vector<std::string> seen;
    } script;
    Figure f;
    f.idle();
    f.controller->animationEvent.clear();
    f.controller->animationEvent += decltype(f.controller->animationEvent)::fromMethod(&script, &Script::onChange);
    f.controller->pushAnimation("A");
    f.clock.run(2000);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), script.seen);
    EXPECT_TRUE(shown(f.character, "idle"));
}

TEST(CharacterControllerTest, ABrokenIdleFiresEveryUpdate)
{
    // The character has no "idle" animation, so the name set by hand below can never be found
    // playing. Each update takes it for finished, falls back to the same idle and fires again: 100
    // ms in steps of 10 give 10 events.
    CharacterPtr character = makeCharacter({{"A", 2}});
    CharacterControllerPtr controller(new CharacterController);
    character->addController(controller);
    struct Count
    {
        void onChange(const AnimationEventArgs& args)
        {
            EXPECT_EQ("idle", args.finishedAnimation);
            EXPECT_EQ("idle", args.nextAnimation);
            ++count;
        }
        int count = 0;
    } events;
    controller->currentAnimation = "idle";
    controller->animationEvent += decltype(controller->animationEvent)::fromMethod(&events, &Count::onChange);
    controller->play();
    Clock clock(character);
    clock.run(100);
    EXPECT_EQ(10, events.count);
}

TEST(CharacterControllerTest, SeededBlinksComeTwoToFiveSecondsApartOnlyWhileIdling)
{
    for (unsigned seed : {1u, 7u, 2024u})
    {
        // Seeded before the figure is built, so that any random draw it makes is repeatable.
        std::srand(seed);
        Figure f;
        f.controller->setBlinkAnimation("blink", Vector3<tFixed>(3, 4, 1));
        f.idle();
        const unsigned idleStart = f.clock.now;
        // A blink starts when its animation is (re)started on frame 0: shown, and on
        // frame 0 after having been hidden or on its held last frame.
        std::vector<unsigned> blinks;
        AnimatedSpritePtr blink = f.character->getAnimation("blink");
        bool wasShown = false;
        int lastFrame = 0;
        // Covers 30 seconds in steps of 10 ms. With at most about 5 seconds between blinks, at
        // least five must fall into it.
        for (int i = 0; i < 3000; ++i)
        {
            f.clock.run(10);
            const bool isShown = shown(f.character, "blink");
            // Frame 0 alone is not enough, since it is shown for several steps. The blink counts
            // only if it was hidden in the step before or stood on another frame.
            if (isShown && blink->currentFrame == 0 && (!wasShown || lastFrame != 0))
                blinks.push_back(f.clock.now);
            wasShown = isShown;
            lastFrame = blink->currentFrame;
        }
        ASSERT_GE(blinks.size(), 5u) << "seed " << seed;
        unsigned previous = idleStart;
        for (unsigned at : blinks)
        {
            EXPECT_GE(at - previous, 2000u) << "seed " << seed;
            // The delay is at most 5000 ms, and a blink can start only at an update, so one step
            // of 10 ms is allowed on top.
            EXPECT_LE(at - previous, 5010u) << "seed " << seed;
            previous = at;
        }

        // Blinks placed just in front of the body; a pushed animation hides the blink.
        const Vector3<tFixed> at = f.character->getAnimation("blink")->localTransform.getTranslation();
        // The depth is the z that was passed in plus a small fixed raw step, while x is taken over
        // as given.
        EXPECT_EQ(tFixed(1).raw() + 0x28F, at.z.raw());
        EXPECT_EQ(3, static_cast<int>(at.x));
        f.controller->pushAnimation("C");
        EXPECT_FALSE(shown(f.character, "blink"));
        const unsigned before = f.controller->nextBlinkTime;
        // C lasts 5 * 83 = 415 ms, so the queue is busy throughout. The planned blink time stays
        // as it was instead of being drawn again.
        f.clock.run(300);
        EXPECT_FALSE(shown(f.character, "blink"));
        EXPECT_EQ(before, f.controller->nextBlinkTime);
    }
}

TEST(CharacterControllerTest, TheMouthFlapsRandomFramesOnFrameBoundariesWhileTalking)
{
    std::srand(5);
    Figure f;
    f.idle();
    f.controller->setLipFlapAnimation("mouth", true, Vector3<tFixed>(0, 0, 2));
    AnimatedSpritePtr mouth = f.character->getAnimation("mouth");
    AnimationControllerPtr flap = f.character->getAnimationController(mouth);
    ASSERT_TRUE(flap->isDerived(LipFlapController::RuntimeType));
    EXPECT_EQ(tFixed(2).raw() + 0x1999, mouth->localTransform.getTranslation().z.raw());

    struct Changes
    {
        void onFrame(const FrameChangeEventArgs args)
        {
            EXPECT_GE(args.frame, 0);
            EXPECT_LT(args.frame, 6);
            // Only in the 10 ms step that crossed a multiple of 83 ms.
            EXPECT_LT(flap->computeControlTime() % 83, 10u) << "control time " << flap->computeControlTime();
            ++count;
        }
        AnimationControllerPtr flap;
        int count = 0;
    } changes{flap};
    mouth->frameChangeEvent += decltype(mouth->frameChangeEvent)::fromMethod(&changes, &Changes::onFrame);

    EXPECT_FALSE(f.controller->isLipFlapPlaying());
    // Time passes while the mouth is silent, to show that no frame is drawn before
    // playLipFlapAnimation().
    f.clock.run(500);
    EXPECT_EQ(0, changes.count); // silent: hidden and not playing
    EXPECT_FALSE(shown(f.character, "mouth"));

    f.controller->playLipFlapAnimation(true);
    EXPECT_TRUE(shown(f.character, "mouth"));
    EXPECT_TRUE(f.controller->isLipFlapPlaying());
    f.clock.run(1000);
    // Twelve boundaries a second; a draw of the frame already shown changes nothing.
    EXPECT_GE(changes.count, 6);
    // 1000 / 83 is a little over 12, so there are at most 12 draws. The lower limit leaves room
    // for draws that repeat the frame on show.
    EXPECT_LE(changes.count, 12);

    f.controller->stopLipFlapAnimation();
    EXPECT_FALSE(shown(f.character, "mouth"));
    EXPECT_FALSE(f.controller->isLipFlapPlaying());
    // Speech and queue are independent: a pushed animation leaves the mouth alone.
    f.controller->playLipFlapAnimation(true);
    // Differs from the blink, which a pushed animation hides.
    f.controller->pushAnimation("A");
    EXPECT_TRUE(shown(f.character, "mouth"));
}

TEST(CharacterControllerTest, AMouthWithoutRandomFramesRunsInOrderAndEachCallMakesANewController)
{
    Figure f;
    f.idle();
    f.controller->setLipFlapAnimation("mouth", false, Vector3<tFixed>());
    AnimatedSpritePtr mouth = f.character->getAnimation("mouth");
    AnimationControllerPtr first = f.character->getAnimationController(mouth);
    // Compares the exact type: isDerived() would also accept a LipFlapController, which must not
    // be used without random frames.
    EXPECT_EQ(&AnimationController::RuntimeType, &first->getType());
    f.controller->playLipFlapAnimation(true);
    f.clock.run(170);
    // The first step only starts the animation's time, so it has run for 170 - 10 = 160 ms. That
    // is past 83 but short of 166, which makes it frame 1.
    EXPECT_EQ(1, mouth->currentFrame);

    f.controller->setLipFlapAnimation("mouth", true, Vector3<tFixed>());
    EXPECT_NE(first, f.character->getAnimationController(mouth));
    // The new controller takes the place of the old one; if both stayed attached, they would drive
    // the same sprite.
    EXPECT_EQ(1, mouth->getControllerQuantity());
    // An unknown mouth is only remembered.
    f.controller->setLipFlapAnimation("missing", true, Vector3<tFixed>());
    EXPECT_EQ("missing", f.controller->lipFlapAnimation);
    EXPECT_FALSE(shown(f.character, "mouth"));
}

TEST(CharacterControllerTest, StopAndPlayKeepTheQueueAndWhatIsShown)
{
    Figure f;
    f.idle();
    f.controller->pushAnimation("C");
    f.controller->pushAnimation("A");
    f.clock.run(100);
    f.controller->stop();
    // Much longer than the 415 ms of C, which stays shown and keeps its place at the head of the
    // queue because the stopped controller does not move on.
    f.clock.run(1000);
    EXPECT_TRUE(shown(f.character, "C"));
    EXPECT_EQ(2u, f.controller->animationQueue.size());
    f.controller->play();
    // C and A need 415 + 249 = 664 ms at most, so both ends and the return to the idle fall into
    // this run.
    f.clock.run(1000);
    EXPECT_EQ((std::vector<Change>{{"C", "A", false}, {"A", "idle", true}}), f.changes);
}

TEST(CharacterControllerDeathTest, UseWithoutACharacterIsFatal)
{
    CharacterControllerPtr controller(new CharacterController);
    // A query without an owner just answers false, while a call that needs the character's
    // animations ends the program.
    EXPECT_FALSE(controller->hasAnimation("idle"));
    EXPECT_DEATH(controller->setBlinkAnimation("blink", Vector3<tFixed>()),
                 "CharacterController must be attached to a character");
}
