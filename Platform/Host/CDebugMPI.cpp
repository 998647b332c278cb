#include "CDebugMPI.h"

#include <atomic>
#include <cstdarg>

namespace Tovarin
{
namespace Quenta
{

namespace
{
std::atomic<FILE*> output{nullptr};
}

CDebugMPI::CDebugMPI(unsigned short) {}

void CDebugMPI::SetDebugLevel(tDebugLevel level) { debugLevel = level; }

tDebugLevel CDebugMPI::GetDebugLevel() const { return debugLevel; }

void CDebugMPI::DebugOut(tDebugLevel level, const char* format, ...) const
{
    if (level > debugLevel || !format)
        return;
    FILE* out = output.load();
    if (!out)
        out = stderr;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(out, format, arguments);
    va_end(arguments);
    std::fflush(out);
}

void CDebugMPI::SetOutput(FILE* newOutput) { output = newOutput; }

} // namespace Quenta
} // namespace Tovarin
