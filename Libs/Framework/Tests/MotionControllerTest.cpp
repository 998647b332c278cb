// Controllers that move scene objects and fire timed events, under a scripted clock.

#include "Vandrel/Framework/BadgePopUpController.h"
#include "Vandrel/Framework/EventController.h"
#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/SceneGraph/Node.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vandrel;

namespace
{

// A scene with the moved object and its destination side by side under one root.
struct Stage
{
    // The target is placed and the scene updated once before the controller is attached, so
    // positions are worked out while the controller has seen no time yet. Attaching has to come
    // before setDestination(), which is fatal on a loose controller. The arrival handler is bound
    // to this object's address, so a Stage must stay where it was built.
    Stage(float x, float y) : root(new Node), object(new Node), target(new Node), move(new MoveController)
    {
        root->addChild(object);
        root->addChild(target);
        target->setPosition(Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(0)));
        root->update(1);
        object->addController(move);
        move->arrivalEvent += decltype(move->arrivalEvent)::fromMethod(this, &Stage::onArrival);
    }
    // Keeps one entry per event, so a test can tell a single arrival from a repeated one.
    void onArrival(const ObjectPtr object) { arrivals.push_back(object); }
    // Heads for the target at `speed`; the first update at 1000 only records the time.
    void start(float speed)
    {
        move->speed = speed;
        move->setDestination(target);
        move->play();
        at(1000);
    }
    // Updates go in at the root and reach the controller through the object, as they would in a
    // running scene.
    void at(unsigned ms) { root->update(ms); }
    float x() const { return static_cast<float>(object->localTransform.getTranslation().x); }

    NodePtr root, object, target;
    MoveControllerPtr move;
    std::vector<ObjectPtr> arrivals;
};

} // namespace

TEST(MoveControllerTest, HeadsForTheDestination)
{
    Stage s(3, 4);
    s.move->setDestination(s.target);
    // The vector (3, 4) has length 5, so the unit direction is 3/5 and 4/5.
    EXPECT_FLOAT_EQ(0.6f, s.move->direction.x);
    EXPECT_FLOAT_EQ(0.8f, s.move->direction.y);
    EXPECT_EQ(0.0f, s.move->direction.z);
    // getDirection() returns 16.16 fixed point: 0.6 x 65536 = 39321.6, cut to 39321.
    EXPECT_EQ(static_cast<std::int32_t>(0.6f * 65536.0f), s.move->getDirection().x.raw());

    // A direction set by hand is brought to unit length too: (0, 0, 5) becomes (0, 0, 1).
    s.move->setDirection(Vector3<tFixed>(0, 0, 5));
    EXPECT_FLOAT_EQ(1.0f, s.move->direction.z);
}

TEST(MoveControllerTest, GlidesAtItsSpeedAndArrivesOnceOnOvershoot)
{
    Stage s(100, 0);
    // No slow-down distance is set here, so this end speed has no effect and the object keeps its
    // 80 units a second up to the target.
    s.move->endSpeed = 50.0f;
    s.start(80.0f);
    EXPECT_EQ(0.0f, s.x()); // the first update only records the time
    unsigned now = 1000;
    int steps = 0;
    // The limit of 100 steps ends the loop if the arrival event is not raised.
    while (s.arrivals.empty() && steps < 100)
    {
        now += 40;
        s.at(now);
        ++steps;
        if (s.arrivals.empty())
        {
            // 80 units a second over 40 ms is 3.2 units a step. The tolerance grows with the steps
            // because fixed-point rounding adds up.
            EXPECT_NEAR(3.2f * steps, s.x(), 0.01f * steps);
        }
    }
    // 32 steps reach 102.4; the next update finds the destination behind.
    EXPECT_EQ(33, steps);
    ASSERT_EQ(1u, s.arrivals.size());
    EXPECT_EQ(s.object, s.arrivals[0]);
    EXPECT_FALSE(s.move->isPlaying());
    // The object stays where its last step took it, 32 x 3.2 = 102.4, and is not pulled back to
    // 100.
    EXPECT_NEAR(102.4f, s.x(), 0.05f);
    // Playing has stopped, so a further update raises no second event.
    s.at(now + 40);
    EXPECT_EQ(1u, s.arrivals.size());
}

TEST(MoveControllerTest, SlowsDownNearTheDestinationAndArrivesWithinItsDistance)
{
    // 10 units away inside a zone of 20: 50 + 30 x 100 / 400 = 57.5 units a second.
    Stage s(10, 0);
    s.move->endSpeed = 50.0f;
    s.move->slowDownDistanceSq = 400.0f;
    s.start(80.0f);
    // The speed is worked out from the distance at the start of the step, so 100 ms at 57.5 units
    // a second gives 5.75.
    s.at(1100);
    EXPECT_NEAR(5.75f, s.x(), 0.001f);

    // Within 2 units counts as arrived.
    Stage near(10, 0);
    // Distances are given squared, so 4 means 2 units. The check for arrival comes before the
    // move: the step to 1100 ends exactly 2 units away, and the next update reports it without
    // moving further, which leaves x at 8.
    near.move->arrivalDistanceSq = 4.0f;
    near.start(80.0f);
    near.at(1100); // 8 units: 2 left
    EXPECT_TRUE(near.arrivals.empty());
    near.at(1110);
    EXPECT_EQ(1u, near.arrivals.size());
    EXPECT_NEAR(8.0f, near.x(), 0.001f);
}

TEST(MoveControllerTest, EdgeCasesOfArrival)
{
    // A destination on the object itself is reached at the second update.
    Stage here(0, 0);
    // The update inside start() just records the time, so even a distance of zero is not noticed
    // before 1040.
    here.start(80.0f);
    EXPECT_TRUE(here.arrivals.empty());
    here.at(1040);
    EXPECT_EQ(1u, here.arrivals.size());

    // With wrap the object jumps back to its origin and keeps moving.
    Stage loop(10, 0);
    // At 100 units a second a 20 ms step is 2 units, so the object is at 10 by 1100 and wraps at
    // 1120. It then covers 4 units by 1140 and is near 8 at 1180, short of a second arrival.
    loop.move->repeatType = RepeatType::Repeat;
    loop.start(100.0f);
    // Arrives at 1120 (back to 0); the next step spans the arrival frame too.
    for (unsigned t = 1020; t <= 1180; t += 20)
        loop.at(t);
    EXPECT_EQ(1u, loop.arrivals.size());
    EXPECT_TRUE(loop.move->isPlaying());
    EXPECT_LT(loop.x(), 10.0f);
    EXPECT_GT(loop.x(), 0.0f);

    // A destination that goes away ends the movement without an event.
    Stage gone(50, 0);
    gone.start(80.0f);
    gone.at(1040);
    // Both the root's reference and the Stage's own must go before the target is destroyed; the
    // controller's link doesn't keep it alive.
    gone.root->removeChild(gone.target);
    gone.target.reset();
    gone.at(1080);
    EXPECT_FALSE(gone.move->isPlaying());
    // The recorded time goes back to 0 as well, so no old time is left behind.
    EXPECT_EQ(0u, gone.move->lastUpdateTime);
    EXPECT_TRUE(gone.arrivals.empty());
}

TEST(MoveControllerDeathTest, MisuseIsFatal)
{
    Stage s(1, 1);
    // A death test runs its statement in a child process, so the Stage here is untouched by it.
    EXPECT_DEATH(s.move->setDestination(NodePtr()), "MoveController needs a destination");
    MoveControllerPtr loose(new MoveController);
    EXPECT_DEATH(loose->setDestination(s.target), "MoveController must be attached to a spatial");
}

TEST(BadgePopUpControllerTest, SlidesInHoldsSlidesOutThenReportsDone)
{
    struct Done
    {
        void onDone(const BadgePopUpController::BadgePopUpEventArgs& args) { values.push_back(args.value); }
        std::vector<int> values;
    } done;
    NodePtr popup(new Node);
    BadgePopUpControllerPtr slide(new BadgePopUpController);
    // The two positions differ just in y, by 68 units, so x and z must keep their values
    // throughout the slide.
    slide->hiddenPos = Vector3<tFixed>(7, -63, 2);
    slide->shownPos = Vector3<tFixed>(7, 5, 2);
    slide->doneEvent += decltype(slide->doneEvent)::fromMethod(&done, &Done::onDone);
    popup->addController(slide);
    slide->play();
    // The first update sets the start of the clock; the times in the table count from 5000.
    popup->update(5000);

    // The slide in takes 500, the hold lasts until 1500 and the slide out ends at 2000. Halfway
    // in, at 250, y is -63 + 34 = -29, and 1750 mirrors it. At 499 the fraction 0.998 is turned
    // into 16.16 and multiplied in 64 bits, since the product of two raw values would overflow 32;
    // the result is about 4.86.
    const struct
    {
        unsigned t;
        std::int32_t rawY;
    } steps[] = {
        {250, tFixed(-29).raw()},
        {499, tFixed(-63).raw() +
                  static_cast<std::int32_t>(
                      (std::int64_t(tFixed(68).raw()) * static_cast<std::int32_t>(499.0f / 500.0f * 65536.0f)) >> 16)},
        {500, tFixed(5).raw()},
        {1000, tFixed(5).raw()},
        {1500, tFixed(5).raw()},
        {1750, tFixed(-29).raw()},
        {2000, tFixed(-63).raw()},
    };
    for (const auto& step : steps)
    {
        popup->update(5000 + step.t);
        const Vector3<tFixed> at = popup->localTransform.getTranslation();
        EXPECT_EQ(step.rawY, at.y.raw()) << "at " << step.t;
        EXPECT_EQ(7, static_cast<int>(at.x));
        EXPECT_EQ(2, static_cast<int>(at.z));
        EXPECT_TRUE(done.values.empty()) << "at " << step.t;
    }
    // Makes sure the value expected at 499 is not already the final one, so that the step to 500
    // is really tested.
    EXPECT_NE(tFixed(5).raw(), steps[1].rawY);

    // Moved away by hand to show that the update past the end puts the popup back at its hidden
    // place before it reports done. At exactly 2000 the event had not been raised yet.
    popup->setPosition(Vector3<tFixed>(0, 0, 0));
    popup->update(7001);
    EXPECT_EQ(tFixed(-63).raw(), popup->localTransform.getTranslation().y.raw());
    EXPECT_EQ(std::vector<int>{0}, done.values);
    EXPECT_FALSE(slide->isPlaying());
    popup->update(7100);
    EXPECT_EQ(1u, done.values.size());
}

TEST(EventControllerTest, FiresOnItsIntervalUpToItsCount)
{
    struct Ticks
    {
        void onTick(VOID) { ++count; }
        int count = 0;
    };
    // Firings are due at 100, 200 and 300, whatever the delay of the one before: 120 is late for
    // the first, yet 210 serves the second. An update fires at most once, so after a jump to 350
    // the three overdue firings go out at 350, 351 and 352, and the one due at 400 waits for 500.
    // A count of -1 sets no limit, and a clock that stands still fires nothing.
    const struct
    {
        int repeatCount;
        std::vector<unsigned> steps; // playing time of each update
        std::vector<unsigned> firedAt;
    } cases[] = {
        {3, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 400, 500}, {120, 210, 300}},
        {-1, {350, 351, 352, 353, 500}, {350, 351, 352, 500}},
        {2, {0, 0, 0}, {}},
    };
    for (const auto& c : cases)
    {
        NodePtr node(new Node);
        EventControllerPtr timer(new EventController(100, c.repeatCount));
        Ticks ticks;
        timer->tickEvent += decltype(timer->tickEvent)::fromMethod(&ticks, &Ticks::onTick);
        node->addController(timer);
        timer->play();
        // Sets the zero point, from which the playing times in the table are counted.
        node->update(1000);
        std::vector<unsigned> fired;
        for (unsigned t : c.steps)
        {
            // Notes just whether the update fired. An update that fired twice would show up below,
            // where fireCount has to equal the number of firing updates.
            const int before = ticks.count;
            node->update(1000 + t);
            if (ticks.count != before)
                fired.push_back(t);
        }
        EXPECT_EQ(c.firedAt, fired) << "repeat count " << c.repeatCount;
        EXPECT_EQ(static_cast<int>(c.firedAt.size()), timer->fireCount);
    }
}

TEST(EventControllerTest, ResetRestartsTheTimingButKeepsTheCount)
{
    NodePtr node(new Node);
    EventControllerPtr timer(new EventController(100, 1));
    node->addController(timer);
    timer->play();
    node->update(1000);
    EXPECT_TRUE(timer->update(1100));
    // The single firing was used at 1100, exactly when it was due. After the reset, 2000 is the
    // new zero point, so by 2200 a firing would be due again, but the kept count forbids it and
    // update() returns false.
    timer->reset();
    EXPECT_EQ(100u, timer->nextFireTime);
    EXPECT_EQ(100u, timer->maxTime);
    timer->update(2000);
    EXPECT_FALSE(timer->update(2200));
    EXPECT_EQ(1, timer->fireCount);

    // An interval of 0 is due at once and -1 sets no limit, so the controller stays active on
    // update after update.
    EventControllerPtr endless(new EventController(0, -1));
    node->addController(endless);
    endless->play();
    endless->update(3000);
    EXPECT_TRUE(endless->update(3001));
    EXPECT_TRUE(endless->update(3002));
}
