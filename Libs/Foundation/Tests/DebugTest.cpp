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
    MarkedErrorListener() : TraceListener(2) {}

protected:
    void writeMessage(const std::string& message) override { std::cerr << "[listener] " << message << std::endl; }
};

// Writes from its destructor, as an object torn down at exit may.
struct ExitWriter
{
    ~ExitWriter() { Debug::write("written at exit", 2); }
};

} // namespace

TEST(DebugTest, ListenerMasks)
{
    RecordingListener* errors = install(2);
    RecordingListener* everything = install(15);
    const std::pair<unsigned, bool> levels[] = {{1, false}, {2, true}, {4, false}, {6, true}, {8, false}};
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
    RecordingListener* trace = install(8);
    RecordingListener* others = install(7);
    Debug::write("  keep {0:N} %d\n as is", 8);
    Debug::writeIf(false, "dropped", 8);
    Debug::writeIf(true, "kept", 8);
    Debug::writeValue("Customers", 3, 8);
    const std::vector<std::string> expected = {"  keep {0:N} %d\n as is", "kept", "Customers @ 3\n"};
    EXPECT_EQ(expected, trace->messages);
    EXPECT_TRUE(others->messages.empty());

    Debug::assertion(true, "not written");
    EXPECT_EQ(expected, trace->messages);
}

TEST(DebugTest, StreamListenerEndsLinesAndFilters)
{
    static std::ostringstream out; // outlives the listener, which Debug keeps to the end
    Debug::addListener(new StreamTraceListener(out, 4));
    Debug::write("No free audio channel", 4);
    Debug::write("Display 480x272", 1);
    EXPECT_EQ("No free audio channel\n", out.str());
}

TEST(DebugTest, ListenersCanBeWrittenFromTwoThreads)
{
    RecordingListener* listener = install(1);
    auto writer = []
    {
        for (int i = 0; i < 500; ++i)
            Debug::write("from a thread", 1);
    };
    std::thread loader(writer);
    writer();
    loader.join();
    EXPECT_EQ(1000u, listener->messages.size());
}

TEST(DebugDeathTest, FailedAssertionReachesListenersThenAborts)
{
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
    EXPECT_EXIT(
        {
            static ExitWriter writer; // torn down after anything Debug builds later
            Debug::addListener(new MarkedErrorListener());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "\\[listener\\] written at exit");
}
