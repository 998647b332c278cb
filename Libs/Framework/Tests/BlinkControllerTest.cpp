// Blinking under scripted game times: toggles on the period, stops on its own after
// maxTime of playing time and leaves the object as endMode says.

#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/SceneGraph/Node.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

struct Blinking
{
    explicit Blinking(unsigned period = 250) : node(new Node), blink(new BlinkController(period))
    {
        node->addController(blink);
    }
    NodePtr node;
    BlinkControllerPtr blink;
};

} // namespace

TEST(BlinkControllerTest, TogglesEveryPeriodOfGameTime)
{
    Blinking b;
    b.blink->maxTime = 0xFFFFFFFFu;
    b.blink->play();
    // {game time, cull mode after the update}: the first update hides a normally shown
    // object at once; later toggles wait for a whole period since the last one.
    const struct
    {
        unsigned ms;
        int cull;
    } steps[] = {{1000, 1}, {1100, 1}, {1249, 1}, {1250, 2}, {1400, 2}, {1500, 1}, {1800, 2}, {2100, 1}, {2400, 2}};
    for (const auto& step : steps)
    {
        b.blink->update(step.ms);
        EXPECT_EQ(step.cull, b.node->cullMode) << "at " << step.ms;
    }
    EXPECT_TRUE(b.blink->isPlaying());
    EXPECT_EQ(2400u, b.blink->lastToggleTime);
}

TEST(BlinkControllerTest, StopsItselfAfterMaxTimeAndAppliesTheEndMode)
{
    const struct
    {
        int endMode;
        int shownBefore; // cull mode just before the time runs out
        int expected;
    } cases[] = {{BlinkController::EndShown, 1, 2}, {BlinkController::EndHidden, 2, 1}, {0, 2, 2}, {0, 1, 1}};
    for (const auto& c : cases)
    {
        Blinking b;
        b.blink->endMode = c.endMode;
        b.blink->play();
        b.node->cullMode = c.shownBefore == 1 ? 2 : 1; // the first update toggles it
        b.blink->update(5000);
        ASSERT_EQ(c.shownBefore, b.node->cullMode);
        b.blink->update(5999); // 999 ms of playing time: still blinking
        EXPECT_TRUE(b.blink->isPlaying());
        b.node->cullMode = c.shownBefore;
        b.blink->lastToggleTime = 6000; // keep the last update from toggling
        b.blink->update(6000);
        EXPECT_FALSE(b.blink->isPlaying()) << "end mode " << c.endMode;
        EXPECT_EQ(c.expected, b.node->cullMode) << "end mode " << c.endMode;
    }
}

TEST(BlinkControllerTest, StopAppliesTheEndModeAndRestartBlinksAgain)
{
    Blinking b;
    b.blink->endMode = BlinkController::EndHidden;
    b.node->cullMode = Spatial::CullNever;
    b.blink->stop();
    EXPECT_EQ(Spatial::CullHidden, b.node->cullMode);

    // Restarting from the hidden end state shows the object at the next update.
    b.blink->restart();
    b.blink->update(300);
    EXPECT_EQ(Spatial::CullNever, b.node->cullMode);
    EXPECT_TRUE(b.blink->isPlaying());

    // Any cull mode other than normal or shown counts as hidden.
    b.node->cullMode = 7;
    b.blink->update(600);
    EXPECT_EQ(Spatial::CullNever, b.node->cullMode);
}

TEST(BlinkControllerTest, StoppingWithoutAnOwnerTouchesNothing)
{
    BlinkController blink(250);
    blink.play();
    blink.stop();
    EXPECT_FALSE(blink.isPlaying());
}

TEST(BlinkControllerDeathTest, AnOwnerThatIsNoSpatialIsFatal)
{
    ObjectPtr object(new Object);
    BlinkControllerPtr blink(new BlinkController(250));
    object->addController(blink);
    blink->play();
    EXPECT_DEATH(blink->update(100), "BlinkController must be attached to a spatial");
}
