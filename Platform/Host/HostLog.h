#pragma once
// HostLog is the one sink of the host platform's own messages: standard error, or the
// output CDebugMPI::SetOutput chose. Each message is written whole in one call, so lines
// from the frame, loader and audio threads never mix.

#include <cstdio>
#include <string>

class HostLog
{
public:
    // One line "<subsystem>: <message>", e.g. report("Audio", "cannot open a.ogg").
    static void report(const char* subsystem, const std::string& message);
    // The text as it is (the device's debug output; usage records that have no file).
    static void write(const std::string& text);
    // Null restores standard error.
    static void setOutput(FILE* output);
};
