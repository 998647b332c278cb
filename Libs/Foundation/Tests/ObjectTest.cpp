/*
 * Checks the tie between an object and its controllers: the object lists them in order of adding,
 * each controller knows its owner, and removal or the owner's destruction clears that knowledge.
 * The fixture attaches three probes, which count the updates and stops that reach them and can
 * change the list while it is being walked. Further tests check that ids are distinct and that
 * forbidden attachments and bad indexes abort.
 */
#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Foundation/Controller.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <thread>

using namespace Vandrel;

namespace
{

// Records its updates and can run a hook from inside one.
class ProbeController : public Controller
{
public:
    bool update(unsigned appTime) override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
        // The hook may have removed this probe and dropped the test's pointer to it, so this call
        // works only if the walk still holds a reference.
        return Controller::update(appTime);
    }
    void stop() override
    {
        ++stops;
        Controller::stop();
    }

    int updates = 0;
    int stops = 0;
    std::function<void()> onUpdate;
};

typedef boost::shared_ptr<ProbeController> ProbePtr;

struct ObjectWithThree : ::testing::Test
{
    ObjectWithThree()
    {
        for (ProbePtr& c : probes)
        {
            c = boost::make_shared<ProbeController>();
            object->addController(c);
        }
    }
    ObjectPtr object = boost::make_shared<Object>();
    ProbePtr probes[3];
};

} // namespace

TEST(ObjectTest, IdsFollowConstructionOrder)
{
    Object first;
    Object second;
    Controller third;
    // Controllers are objects and draw from the same counter. The ids are consecutive only because
    // nothing else is constructed in between.
    EXPECT_EQ(first.getId() + 1, second.getId());
    EXPECT_EQ(second.getId() + 1, third.getId());
}

TEST(ObjectTest, IdsStayDistinctAcrossThreads)
{
    const int perThread = 2000;
    std::vector<std::uint32_t> ids[4];
    std::vector<std::thread> threads;
    // Each thread fills a list of its own, so the source of the ids is the only thing they share.
    // A set drops duplicates, so it reaches 4 * 2000 = 8000 entries only if no id was given twice.
    for (auto& list : ids)
        threads.emplace_back(
            [&list]
            {
                for (int i = 0; i < perThread; ++i)
                    list.push_back(Object().getId());
            });
    for (auto& t : threads)
        t.join();
    std::set<std::uint32_t> all;
    for (auto& list : ids)
        all.insert(list.begin(), list.end());
    EXPECT_EQ(4u * perThread, all.size());
}

TEST_F(ObjectWithThree, AddKeepsOrderAndSetsOwner)
{
    ASSERT_EQ(3, object->getControllerQuantity());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(probes[i], object->getController(i));
        EXPECT_EQ(object, probes[i]->getObject());
    }
}

TEST_F(ObjectWithThree, RemoveMiddleKeepsOthersInOrder)
{
    // Removing a controller that is not attached is ignored and is no error, unlike the refused
    // attachments further down.
    object->removeController(boost::make_shared<ProbeController>()); // never added
    EXPECT_EQ(3, object->getControllerQuantity());

    object->removeController(probes[1]);
    ASSERT_EQ(2, object->getControllerQuantity());
    EXPECT_EQ(probes[0], object->getController(0));
    EXPECT_EQ(probes[2], object->getController(1));
    // The cleared owner is what allows the next attachment; a controller whose owner is still
    // alive is refused.
    EXPECT_FALSE(probes[1]->getObject());

    // A detached controller may join another object.
    ObjectPtr other = boost::make_shared<Object>();
    other->addController(probes[1]);
    EXPECT_EQ(other, probes[1]->getObject());
}

TEST_F(ObjectWithThree, RemoveAllAndDestructionClearOwners)
{
    object->removeAllControllers();
    EXPECT_EQ(0, object->getControllerQuantity());
    for (ProbePtr& c : probes)
        EXPECT_FALSE(c->getObject());

    object->addController(probes[0]);
    // Drops the last reference to the object while the test still holds the probe, whose owner
    // must then read as empty and not dangle.
    object.reset();
    EXPECT_FALSE(probes[0]->getObject());
}

TEST_F(ObjectWithThree, UpdateWalkSeesAddsAndSurvivesRemovals)
{
    ProbePtr late = boost::make_shared<ProbeController>();
    // The walk reaches probe 0, which appends late, then probe 1, which removes itself, then probe
    // 2, and at last late, all in one pass. That leaves 3 + 1 - 1 = 3 controllers.
    probes[0]->onUpdate = [&] { object->addController(late); };
    probes[1]->onUpdate = [&]
    {
        object->removeController(probes[1]);
        // The list entry is gone too, so only the walk can keep this probe alive until its update
        // returns.
        probes[1].reset();
    };
    object->updateControllers(100);

    EXPECT_EQ(1, probes[0]->updates);
    EXPECT_EQ(1, late->updates);
    EXPECT_EQ(3, object->getControllerQuantity());

    object->stopAllControllers();
    EXPECT_EQ(1, probes[0]->stops);
    EXPECT_EQ(1, late->stops);
}

TEST(ObjectDeathTest, ControllerAttachmentRules)
{
    ObjectPtr object = boost::make_shared<Object>();
    ControllerPtr controller = boost::make_shared<Controller>();
    object->addController(controller);
    // The pattern holds the asserted expression, a plain false, so it confirms an abort by
    // assertion but does not tell one refusal from another.
    const char* failure = "Assertion `false' failed";

    // Twice to the same object: its owner, this one, is alive.
    EXPECT_DEATH(object->addController(controller), failure);
    // Each statement runs in a child process, so the controller is still attached to the first
    // object here, and a second owner must be refused.
    EXPECT_DEATH(boost::make_shared<Object>()->addController(controller), failure);
    EXPECT_DEATH(object->addController(ControllerPtr()), failure);
    // A controller inherits addController from Object but may not own controllers itself.
    EXPECT_DEATH(boost::make_shared<Controller>()->addController(boost::make_shared<Controller>()), failure);
}

TEST(ObjectDeathTest, ControllerIndexOutOfRange)
{
    ObjectPtr object = boost::make_shared<Object>();
    object->addController(boost::make_shared<Controller>());
    // The pattern is a regular expression, hence the escaped parentheses, and it quotes the
    // asserted source text, so renaming i or controllers breaks this test. With one controller
    // attached, 1 is the first index past the end and -1 tests the lower bound.
    const char* failure = "Assertion `\\(0 <= i\\) && \\(i < \\(int\\)controllers.size\\(\\)\\)' failed";
    EXPECT_DEATH(object->getController(1), failure);
    EXPECT_DEATH(object->getController(-1), failure);
}
