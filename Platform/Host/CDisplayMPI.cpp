#include "CDisplayMPI.h"

#include <atomic>

namespace Tovarin
{
namespace Quenta
{

namespace
{
// Width in the high half, height in the low half, so a reader never sees half a change.
std::atomic<uint32_t> screenSize{(uint32_t(CDisplayMPI::kDefaultWidth) << 16) | CDisplayMPI::kDefaultHeight};
} // namespace

tDisplayScreenStats CDisplayMPI::GetScreenStats() const
{
    const uint32_t size = screenSize.load();
    return tDisplayScreenStats{uint16_t(size >> 16), uint16_t(size & 0xFFFF)};
}

void CDisplayMPI::SetScreenSize(uint16_t width, uint16_t height) { screenSize.store((uint32_t(width) << 16) | height); }

} // namespace Quenta
} // namespace Tovarin
