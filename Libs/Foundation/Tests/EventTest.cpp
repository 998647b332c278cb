/*
 * Fixes what an event does when its delegates change during a firing, along with order, copying
 * and broken delegates. Listeners add their name and the argument to one shared log, and a hook
 * lets a listener alter the event from inside its own call. The expected log then shows which
 * delegates ran and in which firing. Delegates are made on the heap and handed to the event, and
 * they are destroyed when the last event sharing them lets go.
 */
#include "Vandrel/Foundation/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

typedef Event<void, int> IntEvent;

// Logs its calls as "<name><argument>" and can run a hook on the event from within.
class Listener
{
public:
    Listener(std::vector<std::string>& log, const std::string& name) : log(log), name(name) {}
    virtual ~Listener() = default;

    virtual void onEvent(int value)
    {
        log.push_back(name + std::to_string(value));
        // Comes after the log entry, so the call is on record before the hook changes the event.
        if (hook)
            hook();
    }

    std::vector<std::string>& log;
    std::string name;
    std::function<void()> hook;
};

class Override : public Listener
{
public:
    using Listener::Listener;
    void onEvent(int value) override { log.push_back("override" + std::to_string(value)); }
};

// Counts its own destruction, to see when an event lets go of it.
class CountedDelegate : public IntEvent::BaseDelegate
{
public:
    explicit CountedDelegate(int& destroyed) : destroyed(destroyed) {}
    ~CountedDelegate() override { ++destroyed; }
    void operator()(int) override {}
    int& destroyed;
};

// Clears the event that calls it, then still reads its own members.
class SelfClearingDelegate : public IntEvent::BaseDelegate
{
public:
    SelfClearingDelegate(IntEvent& event, std::vector<std::string>& log) : event(event), log(log) {}
    void operator()(int) override
    {
        event.clear();
        // The event has already let go of this delegate, so name is readable only if the firing
        // itself keeps the delegate alive until the call returns.
        log.push_back(name);
    }
    IntEvent& event;
    std::vector<std::string>& log;
    std::string name = "self-clearing";
};

struct EventTest : ::testing::Test
{
    IntEvent::BaseDelegate* bind(Listener& listener) { return IntEvent::fromMethod(&listener, &Listener::onEvent); }

    IntEvent event;
    // Declared before the listeners, which hold a reference to it, so it is destroyed after them.
    std::vector<std::string> log;
    Listener a{log, "a"}, b{log, "b"}, c{log, "c"}, d{log, "d"};
};

} // namespace

TEST_F(EventTest, FiresInOrderOfAppending)
{
    event(1); // empty: nothing called
    EXPECT_TRUE(log.empty());

    event += bind(a);
    event += bind(b);
    // A second delegate for the same listener is an entry of its own; duplicates are not merged.
    event += bind(a);
    event(1);
    EXPECT_EQ((std::vector<std::string>{"a1", "b1", "a1"}), log);
}

TEST_F(EventTest, AppendedByANonLastDelegateRunsInTheSameFiring)
{
    event += bind(a);
    event += bind(b);
    // While a runs, b is still to come, so the firing goes on through the list and finds c behind
    // b.
    a.hook = [&]
    {
        event += bind(c);
        // Disarms the hook so that c is appended once. It stands last because it destroys the
        // lambda being run, along with its captured references.
        a.hook = nullptr;
    };
    event(1);
    EXPECT_EQ((std::vector<std::string>{"a1", "b1", "c1"}), log);
}

TEST_F(EventTest, AppendedByTheLastDelegateRunsNextTime)
{
    event += bind(a);
    event += bind(b);
    // b is already the last delegate when its call begins, and the firing ends with it although d
    // now follows. So whether to go on is settled before a call, not after it.
    b.hook = [&]
    {
        event += bind(d);
        b.hook = nullptr;
    };
    event(1);
    EXPECT_EQ((std::vector<std::string>{"a1", "b1"}), log);
    event(2);
    EXPECT_EQ((std::vector<std::string>{"a1", "b1", "a2", "b2", "d2"}), log);
}

TEST_F(EventTest, SingleDelegateAppendingRunsItNextTime)
{
    event += bind(a);
    // The same rule with one delegate, which is first and last at once: b waits for the second
    // firing.
    a.hook = [&]
    {
        event += bind(b);
        a.hook = nullptr;
    };
    event(1);
    event(2);
    EXPECT_EQ((std::vector<std::string>{"a1", "a2", "b2"}), log);
}

TEST_F(EventTest, DelegateClearingItsOwnEventAndReArming)
{
    // As a movement callback does: clear the event that called it, append the next leg.
    event += bind(a);
    event += bind(b);
    a.hook = [&]
    {
        event.clear(); // destroys the delegate that is running right now
        event += bind(c);
        a.hook = nullptr;
    };
    // b was cleared before its turn, and c belongs to the refilled list, which this firing does
    // not enter.
    event(1);
    EXPECT_EQ((std::vector<std::string>{"a1"}), log);
    event(2);
    EXPECT_EQ((std::vector<std::string>{"a1", "c2"}), log);
}

TEST_F(EventTest, DelegateOutlivesClearingItsEventDuringItsCall)
{
    // Covers the delegate both as the last one and with another behind it, since a firing goes on
    // differently in the two cases. In the second round b is cleared before its turn and logs
    // nothing.
    for (bool last : {true, false})
    {
        event += new SelfClearingDelegate(event, log);
        if (!last)
            event += bind(b);
        event(1);
    }
    EXPECT_EQ((std::vector<std::string>{"self-clearing", "self-clearing"}), log);
    EXPECT_TRUE(event._mDelegates.empty());
}

TEST_F(EventTest, VirtualMemberCallsTheOverride)
{
    Override derived(log, "derived");
    // Naming Listener binds through the base class. A pointer to a virtual member still dispatches
    // on the object, so the log shows the override's text.
    event += IntEvent::fromMethod<Listener>(&derived, &Listener::onEvent);
    event(3);
    EXPECT_EQ((std::vector<std::string>{"override3"}), log);
}

TEST_F(EventTest, CopiesShareDelegatesUntilTheLastLetsGo)
{
    int destroyed = 0;
    event += bind(a);
    event += new CountedDelegate(destroyed);
    {
        // The copy holds the same delegate objects, not duplicates. Clearing the original
        // therefore destroys none of them, and the count reaches 1 only when the copy leaves this
        // scope.
        IntEvent copy = event;
        event.clear();
        event(1);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(0, destroyed);
        copy(2);
        EXPECT_EQ((std::vector<std::string>{"a2"}), log);
    }
    EXPECT_EQ(1, destroyed);
    event.clear(); // already empty
    EXPECT_TRUE(event._mDelegates.empty());
}

TEST_F(EventTest, BrokenDelegatesReportAndTheFiringGoesOn)
{
    // Built directly to leave out the function, the object or both. The missing function is
    // reported first, so the third delegate gives the same message as the first, and b is still
    // called.
    event += new IntEvent::MethodDelegate<Listener>(&a, nullptr);
    event += new IntEvent::MethodDelegate<Listener>(nullptr, &Listener::onEvent);
    event += new IntEvent::MethodDelegate<Listener>(nullptr, nullptr);
    event += bind(b);

    testing::internal::CaptureStdout();
    event(1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("ERROR: no function pointer set!\n"
              "ERROR: _mFunc set with no class!\n"
              "ERROR: no function pointer set!\n",
              out);
    EXPECT_EQ((std::vector<std::string>{"b1"}), log);

    IntEvent empty;
    testing::internal::CaptureStdout();
    empty(1);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}
