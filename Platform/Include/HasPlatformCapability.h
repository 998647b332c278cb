#pragma once
// Which optional hardware the device has. On the host the launcher sets the
// answers from its options; every capability is absent until it does.

namespace Tovarin
{
namespace Quenta
{

enum tPlatformCapability
{
    kCapabilityCamera = 1,
    kCapabilityAccelerometer = 2,
    kCapabilityMicrophone = 3,
};

bool HasPlatformCapability(int capability);

// Host only (any thread); an unknown capability is ignored.
void SetPlatformCapability(int capability, bool present);

} // namespace Quenta
} // namespace Tovarin
