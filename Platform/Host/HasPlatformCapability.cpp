/*
 * Keeps the capabilities as bits of one atomic word, so threads can set and query them without a
 * lock.
 */
#include "HasPlatformCapability.h"

#include <atomic>

namespace Tovarin
{
namespace Quenta
{

namespace
{
// Bit n set: capability n is present.
std::atomic<unsigned> capabilities{0};

// Tested before every shift: a number outside the range reads as absent and is ignored when set.
bool known(int capability) { return capability >= kCapabilityCamera && capability <= kCapabilityMicrophone; }
} // namespace

bool HasPlatformCapability(int capability)
{
    return known(capability) && (capabilities.load() & (1u << capability)) != 0;
}

void SetPlatformCapability(int capability, bool present)
{
    if (!known(capability))
        return;
    if (present)
        capabilities.fetch_or(1u << capability);
    else
        capabilities.fetch_and(~(1u << capability));
}

} // namespace Quenta
} // namespace Tovarin
