/*
 * Writes host messages to a replaceable stream, standard error by default, and flushes after each
 * so that written text survives a crash.
 */
#include "HostLog.h"

#include <atomic>

namespace
{
std::atomic<FILE*> output{nullptr};
}

void HostLog::report(const char* subsystem, const std::string& message)
{
    write(std::string(subsystem) + ": " + message + "\n");
}

void HostLog::write(const std::string& text)
{
    FILE* out = output.load();
    if (!out)
        out = stderr;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

void HostLog::setOutput(FILE* newOutput) { output = newOutput; }
