#pragma once
// The device's debug output service: formatted text for developers, shown when
// its level is at most the service's debug level. On the host it goes to
// standard error.

#include <cstdio>

namespace Tovarin
{
namespace Quenta
{

typedef unsigned int tDebugLevel;

class CDebugMPI
{
public:
    static constexpr tDebugLevel kDefaultDebugLevel = 4;

    // `module` names the sender on the device; the host does not use it.
    explicit CDebugMPI(unsigned short module);

    void SetDebugLevel(tDebugLevel level);
    tDebugLevel GetDebugLevel() const;

    // Prints the text made from `format` and what follows, as printf would.
    void DebugOut(tDebugLevel level, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    // Host only: where the output goes, and with it every message of the host platform
    // (standard error unless set; null restores it).
    static void SetOutput(FILE* output);

private:
    tDebugLevel debugLevel = kDefaultDebugLevel;
};

} // namespace Quenta
} // namespace Tovarin
