/*
 * Each call builds one stamped record and posts it at once; only the button path keeps state
 * between calls.
 */
#include "DeviceInput.h"

#include "CAccelerometerMPI.h"
#include "CButtonMPI.h"
#include "CEventMPI.h"

#include <algorithm>

using namespace Tovarin::Quenta;

tEventTime DeviceInput::stamp(uint64_t nowMs)
{
    // 12345 ms becomes 12 seconds and 345000 microseconds.
    return tEventTime{uint32_t(nowMs / 1000), uint32_t(nowMs % 1000) * 1000};
}

void DeviceInput::touch(uint16_t state, int x, int y, uint64_t nowMs)
{
    const auto clamp16 = [](int v) { return int16_t(std::min(32767, std::max(-32768, v))); };
    CEventMPI::PostTouch(tTouchData{state, clamp16(x), clamp16(y), 0, stamp(nowMs)});
}

void DeviceInput::button(uint32_t mask, bool down, uint64_t nowMs)
{
    // With 0b01 held, pressing 0b11 changes only 0b10; releasing 0b11 then changes both bits.
    const uint32_t changed = down ? mask & ~held : mask & held;
    if (!changed)
        return;
    held = down ? held | changed : held & ~changed;
    CButtonMPI::PostButtons(tButtonData2{held, changed, stamp(nowMs)});
}

void DeviceInput::accelerometer(int32_t x, int32_t y, int32_t z, uint64_t nowMs)
{
    CAccelerometerMPI::PostSample(tAccelerometerData{x, y, z, stamp(nowMs)});
}
