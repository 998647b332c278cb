/*
 * Answers display calls on the host. Work on layers goes to the shared DisplayLayers, and the
 * handle it gives out in CreateHandle is what the later calls take. The screen size is kept here
 * instead, once for the whole process, so a new size shows in every object.
 */
#include "CDisplayMPI.h"

#include "DisplayLayers.h"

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
    // One load takes both halves from the same SetScreenSize call. A size of 480 by 272 is stored
    // as 0x01E00110; the shift gives back 480 and the mask 272.
    const uint32_t size = screenSize.load();
    return tDisplayScreenStats{uint16_t(size >> 16), uint16_t(size & 0xFFFF)};
}

void CDisplayMPI::SetScreenSize(uint16_t width, uint16_t height) { screenSize.store((uint32_t(width) << 16) | height); }

// Height comes before width here, the reverse of SetScreenSize and SetWindowPosition. Both have
// the same type, so the compiler does not notice a swap.
tDisplayHandle CDisplayMPI::CreateHandle(std::uint16_t height, std::uint16_t width, tPixelFormat format,
                                         std::uint8_t* buffer)
{
    return DisplayLayers::Instance().Create(height, width, format, buffer);
}

std::uint8_t* CDisplayMPI::GetBuffer(tDisplayHandle handle) const { return DisplayLayers::Instance().Buffer(handle); }

std::uint32_t CDisplayMPI::GetPitch(tDisplayHandle handle) const { return DisplayLayers::Instance().Pitch(handle); }

tErrType CDisplayMPI::Register(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint32_t z, std::uint32_t)
{
    return DisplayLayers::Instance().Register(handle, x, y, z);
}

tErrType CDisplayMPI::SetWindowPosition(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint16_t width,
                                        std::uint16_t height, bool visible)
{
    return DisplayLayers::Instance().Place(handle, x, y, width, height, visible);
}

// Does nothing and reports success; the rectangle is not read, so it may be null.
tErrType CDisplayMPI::Invalidate(std::uint32_t, const tRect*) { return kNoErr; }

tErrType CDisplayMPI::UnRegister(tDisplayHandle handle, std::uint32_t)
{
    return DisplayLayers::Instance().UnRegister(handle);
}

tErrType CDisplayMPI::DestroyHandle(tDisplayHandle handle, std::uint32_t)
{
    return DisplayLayers::Instance().Destroy(handle);
}

} // namespace Quenta
} // namespace Tovarin
