// Flip-book sprites and their animation controller, driven by a scripted game clock.

#include "CharacterFixture.h"

#include "Vandrel/Framework/AnimatedSprite.h"
#include "Vandrel/Framework/AnimationController.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Vandrel;
using namespace CharacterFixture;

namespace
{

// Notes each frame change as a pair of the frame and its count override, in order of arrival.
struct FrameLog
{
    void onFrame(const FrameChangeEventArgs args) { frames.push_back({args.frame, args.frameCountOverride}); }
    std::vector<std::pair<int, int>> frames;
};

// An animation of the given length, already playing, with its frame changes logged. The event is
// bound to the address of log, so an instance must stay where it was built.
struct Playing
{
    Playing(int frames, RepeatType::Type repeat)
        : sprite(makeAnimation(frames)), animation(new AnimationController), clock(sprite)
    {
        sprite->addController(animation);
        sprite->frameChangeEvent += decltype(sprite->frameChangeEvent)::fromMethod(&log, &FrameLog::onFrame);
        animation->repeatType = repeat;
        animation->restart();
        clock.frame(); // the first update only records the time
    }
    // Must be declared before clock, which is built from it: members are initialised in this
    // order, whatever the initialiser list says.
    AnimatedSpritePtr sprite;
    AnimationControllerPtr animation;
    Clock clock;
    FrameLog log;
};

} // namespace

TEST(AnimatedSpriteTest, ShowsOneFrameAtATimeAndReportsChanges)
{
    AnimatedSpritePtr sprite = makeAnimation(5);
    EXPECT_EQ(5, sprite->getFrameCount());
    EXPECT_EQ(Spatial::CullNever, sprite->getChild(0)->cullMode);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Spatial::CullHidden, sprite->getChild(i)->cullMode);

    FrameLog log;
    sprite->frameChangeEvent += decltype(sprite->frameChangeEvent)::fromMethod(&log, &FrameLog::onFrame);
    // Frame 0 is already showing, so this is no change and raises no event.
    sprite->showFrame(0);
    EXPECT_TRUE(log.frames.empty());
    sprite->showFrame(3);
    EXPECT_EQ(Spatial::CullHidden, sprite->getChild(0)->cullMode);
    EXPECT_EQ(Spatial::CullNever, sprite->getChild(3)->cullMode);
    EXPECT_EQ(3, sprite->currentFrame);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 0}}), log.frames);
}

TEST(AnimatedSpriteDeathTest, MissingFramesAreFatal)
{
    // Only frames 0 and 1 exist.
    AnimatedSpritePtr sprite = makeAnimation(2);
    EXPECT_DEATH(sprite->showFrame(4), "AnimatedSprite has no frame 4");
    EXPECT_DEATH(sprite->setFrame(SpatialPtr(), 2), "Cannot attach a null value");
}

TEST(AnimationControllerTest, ClampPlaysEachFrameOnceAtTwelveFramesPerSecond)
{
    Playing p(5, RepeatType::Forward);
    // 1000 / 12 gives 83 whole milliseconds per frame, and 5 * 83 = 415.
    EXPECT_EQ(415u, p.animation->maxTime);
    // Control times 90, 170, 250, 340 are the first past 83, 166, 249 and 332.
    p.clock.run(400);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}), p.log.frames);
    EXPECT_TRUE(p.animation->isPlaying());
    // Brings the total to 500 ms, past the length of 415, so the controller stops.
    p.clock.run(100);
    EXPECT_FALSE(p.animation->isPlaying());
    EXPECT_EQ(4, p.sprite->currentFrame); // the last frame stays, never one past it
    EXPECT_EQ(4u, p.log.frames.size());
}

TEST(AnimationControllerTest, RepeatTypesRunTheFramesInTheirOrder)
{
    // Three frames last 3 * 83 = 249 ms. Repeat crosses twelve frame borders in 1000 ms, as 12 *
    // 83 = 996, hence twelve changes. Backward first jumps from the shown frame 0 to 2 and runs
    // down once. ForwardAndBack turns round at 2 without reporting it twice and ends on 0.
    const struct
    {
        RepeatType::Type repeat;
        std::vector<int> frames; // every frame change over 1000 ms of 10 ms updates
    } cases[] = {
        {RepeatType::Repeat, {1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0}},
        {RepeatType::Backward, {2, 1, 0}},
        {RepeatType::ForwardAndBack, {1, 2, 1, 0}},
    };
    for (const auto& c : cases)
    {
        Playing p(3, c.repeat);
        p.clock.run(1000);
        std::vector<int> frames;
        for (const auto& change : p.log.frames)
            frames.push_back(change.first);
        EXPECT_EQ(c.frames, frames) << "repeat type " << c.repeat;
    }
}

TEST(AnimationControllerTest, FrameRateAndLateFramesRecomputeTheLength)
{
    Playing p(10, RepeatType::Forward);
    p.animation->setFramesPerSecond(48);
    // 1000 / 48 is cut to 20, and ten frames make 200 ms.
    EXPECT_EQ(20u, p.animation->msPerFrame);
    EXPECT_EQ(200u, p.animation->maxTime);

    p.animation->setFramesPerSecond(12);
    // Back at 83 ms per frame, 250 ms is just past 3 * 83 = 249.
    p.clock.run(250, 250);
    EXPECT_EQ(3, p.sprite->currentFrame); // 250 / 83

    // A frame added while playing is picked up at the next update.
    p.sprite->setFrame(SpatialPtr(new Node), 10);
    p.clock.run(10);
    // Index 10 is the eleventh frame, so the length grows to 913 ms without a restart.
    EXPECT_EQ(11, p.animation->frameCount);
    EXPECT_EQ(11u * 83u, p.animation->maxTime);

    // The first update after a restart goes back to frame 0.
    p.animation->restart();
    p.clock.run(10);
    EXPECT_EQ(0, p.sprite->currentFrame);
}

TEST(AnimationControllerTest, AnAnimationWithoutFramesShowsNothing)
{
    // No frames means a length of 0 ms, the edge case for a repeating animation: updates must
    // neither show a frame nor raise an event.
    Playing p(0, RepeatType::Repeat);
    p.clock.run(500);
    EXPECT_TRUE(p.log.frames.empty());
    EXPECT_EQ(0, p.sprite->getFrameCount());
}

TEST(AnimationControllerDeathTest, ZeroFramesPerSecondIsFatal)
{
    // No sprite is attached, so the rate must be refused on its own value.
    AnimationController animation;
    EXPECT_DEATH(animation.setFramesPerSecond(0), "Frames per second must be positive");
}
