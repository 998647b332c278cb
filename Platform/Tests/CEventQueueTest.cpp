/*
 * Tests how posted touches, buttons and accelerometer samples reach the queues registered for
 * them, and two settings that the platform classes share. Posting goes through static functions
 * and registration through short-lived objects, so the list of queues belongs to no single object.
 * A queue stores what is posted while it is registered, and GetQueue hands that over and empties
 * it. The shared settings are put back at the end of their tests.
 */
#include "CAccelerometerMPI.h"
#include "CButtonMPI.h"
#include "CEventMPI.h"
#include "HasPlatformCapability.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tovarin::Quenta;

namespace
{
tTouchData touch(uint16_t state, int16_t x, int16_t y) { return tTouchData{state, x, y, 0, {0, 0}}; }

// Reduces touches to their x values, which the tests choose to be distinct where order matters, so
// one comparison checks count, order and identity.
std::vector<int> xs(const std::vector<tTouchData>& touches)
{
    std::vector<int> result;
    for (const tTouchData& t : touches)
        result.push_back(t.x);
    return result;
}
} // namespace

TEST(CEventQueue, HandsOverEachEventOnceInOrderWhileRegistered)
{
    CTouchEventQueue queue;
    CEventMPI events;
    CEventMPI::PostTouch(touch(1, 99, 0)); // before registration: not for this queue

    events.RegisterEventListener(&queue, 0);
    events.RegisterEventListener(&queue, 0); // a second registration changes nothing
    CEventMPI::PostTouch(touch(1, 10, 20));
    CEventMPI::PostTouch(touch(1, 11, 21));
    // Neither the negative x nor the y of 300 may be clipped on the way through the queue.
    CEventMPI::PostTouch(touch(0, -12, 300));

    const std::vector<tTouchData> first = queue.GetQueue();
    EXPECT_EQ(xs(first), (std::vector<int>{10, 11, -12}));
    EXPECT_EQ(first[2].touchState, 0);
    EXPECT_EQ(first[2].y, 300);
    // The previous call already took the three touches.
    EXPECT_TRUE(queue.GetQueue().empty());

    CEventMPI::PostTouch(touch(1, 13, 0));
    // One call is enough although the queue was registered twice; otherwise the touch with x 14
    // would still arrive.
    events.UnregisterEventListener(&queue);
    CEventMPI::PostTouch(touch(1, 14, 0));
    EXPECT_EQ(xs(queue.GetQueue()), (std::vector<int>{13})); // what came before unregistering stays
    EXPECT_FALSE(CTouchEventQueue::IsRegistered(&queue));
}

TEST(CEventQueue, EveryRegisteredQueueGetsEveryEventOfItsOwnKind)
{
    CTouchEventQueue touches1, touches2;
    CButtonEventQueue buttons;
    CAccelerometerEventQueue samples;
    // The temporary object is gone after this statement, yet the registration has to last.
    CEventMPI().RegisterEventListener(&touches1);
    CEventMPI().RegisterEventListener(&touches2);
    CButtonMPI().RegisterEventListener(&buttons);
    CAccelerometerMPI().RegisterEventListener(&samples);

    CEventMPI::PostTouch(touch(1, 5, 6));
    CButtonMPI::PostButtons(tButtonData2{kButtonA | kButtonHint, kButtonHint, {0, 0}});
    CAccelerometerMPI::PostSample(tAccelerometerData{-1, 2, -300000, {0, 0}});

    EXPECT_EQ(xs(touches1.GetQueue()), (std::vector<int>{5}));
    EXPECT_EQ(xs(touches2.GetQueue()), (std::vector<int>{5}));
    const auto pressed = buttons.GetQueue();
    ASSERT_EQ(pressed.size(), 1u);
    // Both buttons are down, 0x210, but only the hint button has just changed, 0x200.
    EXPECT_EQ(pressed[0].buttonState, 0x210u);
    EXPECT_EQ(pressed[0].buttonTransition, 0x200u);
    const auto sampled = samples.GetQueue();
    ASSERT_EQ(sampled.size(), 1u);
    EXPECT_EQ(sampled[0].accelX, -1);
    EXPECT_EQ(sampled[0].accelY, 2);
    EXPECT_EQ(sampled[0].accelZ, -300000);
}

TEST(CEventQueue, ADestroyedQueueIsNoLongerPostedTo)
{
    auto queue = std::make_unique<CButtonEventQueue>();
    CButtonMPI().RegisterEventListener(queue.get());
    // Kept only as an address to look up; nothing may read through it once the queue is destroyed.
    const CButtonEventQueue* gone = queue.get();
    queue.reset(); // destroyed while registered
    EXPECT_FALSE(CButtonEventQueue::IsRegistered(gone));
    CButtonMPI::PostButtons(tButtonData2{1, 1, {0, 0}}); // must not touch freed memory
}

TEST(CButtonMPI, KeepsTheTouchMode)
{
    CButtonMPI buttons;
    EXPECT_FALSE(buttons.GetTouchMode());
    buttons.SetTouchMode(true);
    // Asked of a fresh object to show that the mode is shared, not kept in each instance.
    EXPECT_TRUE(CButtonMPI().GetTouchMode());
    buttons.SetTouchMode(false);
}

TEST(HasPlatformCapability, AnswersWhatTheHostSet)
{
    EXPECT_FALSE(HasPlatformCapability(kCapabilityCamera));
    SetPlatformCapability(kCapabilityMicrophone, true);
    // Ignored also means that asking for 7 below still answers false.
    SetPlatformCapability(7, true); // unknown: ignored
    EXPECT_TRUE(HasPlatformCapability(kCapabilityMicrophone));
    EXPECT_FALSE(HasPlatformCapability(kCapabilityAccelerometer));
    EXPECT_FALSE(HasPlatformCapability(7));
    EXPECT_FALSE(HasPlatformCapability(-1));
    // Turned off again because the setting would outlast this test.
    SetPlatformCapability(kCapabilityMicrophone, false);
    EXPECT_FALSE(HasPlatformCapability(kCapabilityMicrophone));
}
