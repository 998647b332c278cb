#include "Vandrel/Foundation/Debug.h"

#include <boost/shared_ptr.hpp>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Vandrel
{

namespace
{

// Built on first use, so other static initialisers may write; never torn down, because
// objects destroyed at exit may still write after a static list would be gone.
// Listeners flush as they write, so nothing is lost by not destroying them.
std::recursive_mutex& listenerMutex()
{
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

std::vector<boost::shared_ptr<TraceListener>>& listeners()
{
    static auto* list = new std::vector<boost::shared_ptr<TraceListener>>();
    return *list;
}

} // namespace

void Debug::addListener(TraceListener* listener)
{
    // The shared pointer deletes the listener if the list cannot grow.
    boost::shared_ptr<TraceListener> owned(listener);
    std::lock_guard<std::recursive_mutex> lock(listenerMutex());
    listeners().push_back(owned);
}

void Debug::write(const std::string& message, unsigned level) { writeMessage(message, level); }

void Debug::writeIf(bool condition, const std::string& message, unsigned level)
{
    if (condition)
        writeMessage(message, level);
}

void Debug::writeValue(const std::string& message, unsigned value, unsigned level)
{
    writeMessage(message + " @ " + std::to_string(value) + "\n", level);
}

void Debug::assertion(bool condition, const std::string& message)
{
    if (!condition)
        fail(message);
}

void Debug::assertion(bool condition, const char* message)
{
    if (!condition)
        fail(message ? message : "");
}

void Debug::fail(const std::string& message)
{
    writeMessage(message, 2);
    // Also on standard error, so that a failure is seen even with no listener installed.
    std::fprintf(stderr, "Assertion failed: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

void Debug::writeMessage(const std::string& message, unsigned level)
{
    // Held while writing, so a listener never runs on two threads at once. Recursive, and
    // walked by index, so a listener may itself write or add a listener.
    std::lock_guard<std::recursive_mutex> lock(listenerMutex());
    auto& list = listeners();
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->write(message, level);
}

} // namespace Vandrel
