/*
 * Follows messages from Debug to its listeners: a write carries a level, and a listener whose mask
 * shares a bit with it receives the text. Ordinary tests install listeners that record, write
 * through Debug and compare what arrived. Failed assertions and writes during exit end the
 * process, so those run in a child process and are judged by its error output. Apart from the
 * stream listener, no listener is removed here, so later writes in the same process may reach
 * earlier ones as well.
 */
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/StreamTraceListener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Vandrel;

namespace
{

// Keeps what it accepts. Debug owns it; the test keeps a plain pointer to read it.
class RecordingListener : public TraceListener
{
public:
    explicit RecordingListener(unsigned mask) : TraceListener(mask) {}
    std::vector<std::string> messages;

protected:
    void writeMessage(const std::string& message) override { messages.push_back(message); }
};

RecordingListener* install(unsigned mask)
{
    auto* listener = new RecordingListener(mask);
    Debug::addListener(listener);
    return listener;
}

// Marks its lines so that a death test can tell them from the abort's own report.
class MarkedErrorListener : public TraceListener
{
public:
    MarkedErrorListener() : TraceListener(DebugLevel::Error) {}

protected:
    // Uses the error stream because that is the output a death test matches its pattern against.
    void writeMessage(const std::string& message) override { std::cerr << "[listener] " << message << std::endl; }
};

// Writes from its destructor, as an object torn down at exit may.
struct ExitWriter
{
    ~ExitWriter() { Debug::write("written at exit", DebugLevel::Error); }
};

} // namespace

TEST(DebugTest, ListenerMasks)
{
    RecordingListener* errors = install(DebugLevel::Error);
    RecordingListener* everything = install(DebugLevel::All);
    // The second value tells whether the listener for errors alone should accept the level. Error
    // combined with Warning passes, since one shared bit is enough.
    const std::pair<unsigned, bool> levels[] = {{DebugLevel::Information, false},
                                                {DebugLevel::Error, true},
                                                {DebugLevel::Warning, false},
                                                {DebugLevel::Error | DebugLevel::Warning, true},
                                                {DebugLevel::Trace, false}};
    for (const auto& level : levels)
        Debug::write("level " + std::to_string(level.first), level.first);

    std::vector<std::string> expectedErrors;
    for (const auto& level : levels)
        if (level.second)
            expectedErrors.push_back("level " + std::to_string(level.first));
    EXPECT_EQ(expectedErrors, errors->messages);
    EXPECT_EQ(5u, everything->messages.size());
}

TEST(DebugTest, MessagesArriveUnchanged)
{
    RecordingListener* trace = install(DebugLevel::Trace);
    // Takes all levels except Trace, so its empty list at the end shows that no message went out
    // under another level.
    RecordingListener* others = install(DebugLevel::All & ~DebugLevel::Trace);
    // Outer spaces, a field, a percent placeholder and a line feed: write must neither format nor
    // trim its text.
    Debug::write("  keep {0:N} %d\n as is", DebugLevel::Trace);
    Debug::writeIf(false, "dropped", DebugLevel::Trace);
    Debug::writeIf(true, "kept", DebugLevel::Trace);
    // Unlike write, writeValue ends its text with a line feed of its own.
    Debug::writeValue("Customers", 3, DebugLevel::Trace);
    const std::vector<std::string> expected = {"  keep {0:N} %d\n as is", "kept", "Customers @ 3\n"};
    EXPECT_EQ(expected, trace->messages);
    EXPECT_TRUE(others->messages.empty());

    Debug::assertion(true, "not written");
    EXPECT_EQ(expected, trace->messages);
}

TEST(DebugTest, StreamListenerEndsLinesAndFilters)
{
    std::ostringstream out;
    auto* listener = new StreamTraceListener(out, DebugLevel::Warning);
    Debug::addListener(listener);
    Debug::write("No free audio channel", DebugLevel::Warning);
    Debug::write("Display 480x272", DebugLevel::Information);
    Debug::removeListener(listener); // before the stream goes
    // Just one line is left: Information shares no bit with the Warning mask, and the line feed
    // comes from the listener, not from the message.
    EXPECT_EQ("No free audio channel\n", out.str());
}

TEST(DebugTest, ListenersCanBeWrittenFromTwoThreads)
{
    RecordingListener* listener = install(DebugLevel::Information);
    auto writer = []
    {
        for (int i = 0; i < 500; ++i)
            Debug::write("from a thread", DebugLevel::Information);
    };
    std::thread loader(writer);
    // Runs the same loop here beside the other thread, so 500 + 500 messages meet in one vector.
    // The listener has no lock of its own, so the calls must already be serialised when they reach
    // writeMessage. The list is read only after the join.
    writer();
    loader.join();
    EXPECT_EQ(1000u, listener->messages.size());
}

TEST(DebugDeathTest, FailedAssertionReachesListenersThenAborts)
{
    // The block runs in a child process, so the listener added there is absent from the checks
    // that follow. The marker proves that the text came through the listener and not just from the
    // abort.
    EXPECT_DEATH(
        {
            Debug::addListener(new MarkedErrorListener());
            Debug::assertion(false, "Out of texture memory");
        },
        "\\[listener\\] Out of texture memory");
    // Still fatal with nothing listening, for a literal and for a built message alike.
    EXPECT_DEATH(Debug::assertion(false, "Out of texture memory"), "Out of texture memory");
    const std::string built = std::string("Out of texture ") + "memory";
    EXPECT_DEATH(Debug::assertion(false, built), "Out of texture memory");
}

TEST(DebugDeathTest, WritesDuringExitStillReachListeners)
{
    // std::exit destroys static objects in reverse order of construction. The writer is built
    // before the listener is added, so its destructor writes after statics built later are gone.
    // Debug's listeners must therefore outlast ordinary static teardown.
    EXPECT_EXIT(
        {
            static ExitWriter writer; // torn down after anything Debug builds later
            Debug::addListener(new MarkedErrorListener());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "\\[listener\\] written at exit");
}
