#pragma once
// Debug sends tagged messages to the installed trace listeners and is the engine's one
// way of reporting a broken precondition: `assertion` writes its message at the error
// level (2) and then aborts, in every build type.
//
// Levels: 1 information, 2 error, 4 warning, 8 detailed trace. The listener list may be
// written to from the loader and frame threads at once; it is locked, and a listener is
// never called by two threads at the same time.

#include "Vandrel/Foundation/TraceListener.h"

#include <string>

namespace Vandrel
{

class Debug
{
public:
    // Takes ownership; listeners live until the program ends.
    static void addListener(TraceListener* listener);

    static void write(const std::string& message, unsigned level);
    static void writeIf(bool condition, const std::string& message, unsigned level);
    // Writes "<message> @ <value>\n".
    static void writeValue(const std::string& message, unsigned value, unsigned level);

    // When the condition is false: the message goes out at level 2, then the program
    // aborts; the call does not return.
    static void assertion(bool condition, const std::string& message);
    // The same for a literal message: a passing check builds no string.
    static void assertion(bool condition, const char* message);

private:
    static void writeMessage(const std::string& message, unsigned level);
    [[noreturn]] static void fail(const std::string& message);
};

} // namespace Vandrel
