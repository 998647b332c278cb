#pragma once
// The launcher's side of the device's input: turns touches, button presses and
// releases, and accelerometer samples (from the window or a script) into the
// records the platform services post to the registered queues. It keeps which
// buttons are held, so each record carries the whole state and the change.

#include "CEventQueue.h"

#include <cstdint>

class DeviceInput
{
public:
    // `nowMs` is the kernel clock time stamped on the records.
    void touch(uint16_t state, int x, int y, uint64_t nowMs);
    // Presses or releases the buttons of `mask`; buttons already in that state are left out
    // of the change, and nothing is posted when nothing changes.
    void button(uint32_t mask, bool down, uint64_t nowMs);
    void accelerometer(int32_t x, int32_t y, int32_t z, uint64_t nowMs);

    uint32_t heldButtons() const { return held; }

private:
    static Tovarin::Quenta::tEventTime stamp(uint64_t nowMs);

    uint32_t held = 0;
};
