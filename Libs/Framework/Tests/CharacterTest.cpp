// Characters: named animations shown, played, hidden and queried.

#include "CharacterFixture.h"

#include "Vandrel/Framework/LipFlapController.h"

#include <gtest/gtest.h>

using namespace Vandrel;
using namespace CharacterFixture;

TEST(CharacterTest, NewAnimationsAreHiddenAndNotPlaying)
{
    CharacterPtr figure = makeCharacter({{"A", 3}, {"B", 4}});
    EXPECT_EQ(2, figure->getChildQuantity());
    EXPECT_TRUE(figure->hasAnimation("A"));
    EXPECT_FALSE(figure->hasAnimation("C"));
    EXPECT_FALSE(figure->getAnimation("C"));
    EXPECT_FALSE(figure->isAnimating("A"));
    EXPECT_FALSE(figure->isAnimating("C"));
    for (const char* name : {"A", "B"})
    {
        // Compares the mode itself, because shown only tells CullNever from everything else and
        // would not prove the sprite hidden.
        EXPECT_EQ(Spatial::CullHidden, figure->getAnimation(name)->cullMode);
        EXPECT_TRUE(figure->getAnimationController(figure->getAnimation(name)));
    }
    // Unknown names are ignored.
    figure->playAnimation("C", RepeatType::Repeat);
    figure->hideAnimation("C");
    figure->replaceAnimationController("C", AnimationControllerPtr(new AnimationController));
    EXPECT_FALSE(figure->getAnimationController(SpatialPtr()));
}

TEST(CharacterTest, PlayingShowsAndHidingByNameKeepsTheControllerRunning)
{
    CharacterPtr figure = makeCharacter({{"A", 3}, {"B", 12}});
    Clock clock(figure);
    figure->playAnimation("A", RepeatType::Repeat);
    // One pass of A is 3 frames at 83 ms, or 249 ms, so 2000 ms covers about eight passes: still
    // animating means that Repeat does not stop.
    clock.run(2000);
    EXPECT_TRUE(shown(figure, "A"));
    EXPECT_TRUE(figure->isAnimating("A"));

    figure->hideAnimation("A");
    clock.run(100);
    EXPECT_FALSE(shown(figure, "A"));
    EXPECT_TRUE(figure->isAnimating("A"));

    // Playing another leaves the first as it is.
    figure->playAnimation("A", RepeatType::Repeat);
    figure->playAnimation("B", RepeatType::Forward);
    EXPECT_TRUE(shown(figure, "A"));
    EXPECT_TRUE(shown(figure, "B"));

    // 12 frames at 83 ms: done at the first update past 996 ms of playing time.
    clock.frame();
    // The frame just before gives B its starting time, 3100 ms on this clock. At 4090 ms B has
    // played 990 ms, short of its 996; the next 10 ms step makes 1000 and ends it.
    clock.run(990);
    EXPECT_TRUE(figure->isAnimating("B"));
    clock.run(10);
    EXPECT_FALSE(figure->isAnimating("B"));
    // Frames count from 0, so a Forward play of 12 comes to rest on 11 and stays on screen there.
    EXPECT_EQ(11, frameOf(figure, "B"));
    EXPECT_TRUE(shown(figure, "B"));

    // Hiding through the controller also stops it.
    figure->hideAnimation(figure->getAnimationController(figure->getAnimation("A")));
    EXPECT_FALSE(shown(figure, "A"));
    EXPECT_FALSE(figure->isAnimating("A"));
}

TEST(CharacterTest, AnAnimationWithoutFramesIsNeverPlayed)
{
    // Not the same case as an unknown name: the sprite exists and can be looked up, but has
    // nothing to show.
    CharacterPtr figure = makeCharacter({{"empty", 0}});
    Clock clock(figure);
    figure->playAnimation("empty", RepeatType::Repeat);
    clock.run(100);
    EXPECT_FALSE(shown(figure, "empty"));
    EXPECT_FALSE(figure->isAnimating("empty"));
}

TEST(CharacterTest, ReplacingAnAnimationKeepsItsSlot)
{
    CharacterPtr figure = makeCharacter({{"A", 3}, {"B", 3}});
    AnimatedSpritePtr old = figure->getAnimation("A");
    AnimatedSpritePtr fresh = makeAnimation(2);
    figure->addAnimation("A", fresh);
    EXPECT_EQ(2, figure->getChildQuantity());
    EXPECT_EQ(0, figure->animationSlots["A"]);
    EXPECT_EQ(fresh, figure->getAnimation("A"));
    EXPECT_EQ(nullptr, old->getParent());
}

TEST(CharacterTest, ReplacingTheControllerLeavesExactlyTheNewOne)
{
    CharacterPtr figure = makeCharacter({{"mouth", 6}});
    AnimatedSpritePtr mouth = figure->getAnimation("mouth");
    AnimationControllerPtr old = figure->getAnimationController(mouth);
    LipFlapControllerPtr flap(new LipFlapController);
    // Replacing detaches the old controller as well as adding the new one: the count stays 1 and
    // the old one no longer points at the sprite.
    figure->replaceAnimationController("mouth", flap);
    ASSERT_EQ(1, mouth->getControllerQuantity());
    EXPECT_EQ(flap, figure->getAnimationController(mouth));
    EXPECT_FALSE(old->getObject());
}

TEST(CharacterDeathTest, FlippingAnUnknownAnimationIsFatal)
{
    CharacterPtr figure = makeCharacter({{"A", 1}});
    // EXPECT_DEATH runs the call in a child process and matches the text against its error output,
    // so this process survives. Playing or hiding an unknown name is ignored instead.
    EXPECT_DEATH(figure->flipTextureAboutVertical("B"), "Character has no animation B");
}
