#include "Vandrel/Foundation/Debug.h"

#include <boost/shared_ptr.hpp>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace Vandrel
{

namespace
{

// Built in place on first use, so other static initialisers may write, and never torn
// down, because objects destroyed at exit may still write after a destroyed list would be
// gone. Static storage rather than the heap: when the module that holds them is unloaded,
// nothing is left behind once its listeners are removed.
template <typename T>
T& builtOnce()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const built = new (storage) T();
    return *built;
}

std::recursive_mutex& listenerMutex() { return builtOnce<std::recursive_mutex>(); }

std::vector<boost::shared_ptr<TraceListener>>& listeners()
{
    return builtOnce<std::vector<boost::shared_ptr<TraceListener>>>();
}

} // namespace

void Debug::addListener(TraceListener* listener)
{
    // The shared pointer deletes the listener if the list cannot grow.
    boost::shared_ptr<TraceListener> owned(listener);
    std::lock_guard<std::recursive_mutex> lock(listenerMutex());
    listeners().push_back(owned);
}

void Debug::removeListener(TraceListener* listener)
{
    std::lock_guard<std::recursive_mutex> lock(listenerMutex());
    auto& list = listeners();
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == listener)
        {
            list.erase(it);
            break;
        }
    }
    if (list.empty())
        std::vector<boost::shared_ptr<TraceListener>>().swap(list); // gives its storage back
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
    writeMessage(message, DebugLevel::Error);
    // Also on standard error, so that a failure is seen even with no listener installed.
    std::fprintf(stderr, "Assertion failed: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

void Debug::writeMessage(const std::string& message, unsigned level)
{
    // Held while writing, so a listener never runs on two threads at once. Recursive, and
    // walked by index, so a listener may itself write, add or remove a listener; the one
    // writing is held until it returns.
    std::lock_guard<std::recursive_mutex> lock(listenerMutex());
    auto& list = listeners();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const boost::shared_ptr<TraceListener> listener = list[i];
        listener->write(message, level);
    }
}

} // namespace Vandrel
