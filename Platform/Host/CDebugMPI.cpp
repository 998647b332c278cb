/*
 * Formats printf-style debug messages and writes them to the host log, subject to a level.
 */
#include "CDebugMPI.h"

#include "HostLog.h"

#include <cstdarg>
#include <string>

namespace Tovarin
{
namespace Quenta
{

CDebugMPI::CDebugMPI(unsigned short) {}

void CDebugMPI::SetDebugLevel(tDebugLevel level) { debugLevel = level; }

tDebugLevel CDebugMPI::GetDebugLevel() const { return debugLevel; }

void CDebugMPI::DebugOut(tDebugLevel level, const char* format, ...) const
{
    // With level 2 set, a message of level 2 is written and one of level 3 is dropped before any
    // formatting.
    if (level > debugLevel || !format)
        return;
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The measuring pass uses up the first list, so the writing pass needs its own copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length > 0)
    {
        // The extra byte is for the terminator: "abc" has length 3, needs 4 bytes, and is cut back
        // to 3 below.
        std::string text(size_t(length) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, again);
        text.resize(size_t(length));
        HostLog::write(text);
    }
    va_end(again);
}

void CDebugMPI::SetOutput(FILE* newOutput) { HostLog::setOutput(newOutput); }

} // namespace Quenta
} // namespace Tovarin
