#pragma once
// Debug sends tagged messages to the installed trace listeners and is the engine's one
// way of reporting a broken precondition: `assertion` writes its message at the error
// level and then aborts, in every build type.
//
// Levels are the bits of DebugLevel. The listener list may be
// written to from the loader and frame threads at once; it is locked, and a listener is
// never called by two threads at the same time.

#include "Vandrel/Foundation/DebugLevel.h"
#include "Vandrel/Foundation/TraceListener.h"

#include <string>

namespace Vandrel
{

class Debug
{
public:
    // Takes ownership; a listener lives until it is removed or the program ends.
    static void addListener(TraceListener* listener);
    // Takes the listener out of the list and deletes it; nothing when it is not listed.
    static void removeListener(TraceListener* listener);

    static void write(const std::string& message, unsigned level);
    static void writeIf(bool condition, const std::string& message, unsigned level);
    // Writes "<message> @ <value>\n".
    static void writeValue(const std::string& message, unsigned value, unsigned level);

    // When the condition is false: the message goes out as an error, then the program
    // aborts; the call does not return.
    static void assertion(bool condition, const std::string& message);
    // The same for a literal message: a passing check builds no string.
    static void assertion(bool condition, const char* message);

private:
    static void writeMessage(const std::string& message, unsigned level);
    [[noreturn]] static void fail(const std::string& message);
};

} // namespace Vandrel
