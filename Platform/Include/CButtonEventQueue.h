#pragma once
// The hardware buttons' queue of button records (see CEventQueue). It is
// filled while it is registered with the button service (CButtonMPI).

#include "CEventQueue.h"

namespace Tovarin
{
namespace Quenta
{

struct tButtonData2
{
    uint32_t buttonState;      // the buttons now down
    uint32_t buttonTransition; // the buttons that changed with this event
    tEventTime time;
};
static_assert(sizeof(tButtonData2) == 16, "button records are 16 bytes");

// The button bits. The direction pad is named as the handheld holds it; the
// tablet is held turned, so there its left is kButtonDown and its right kButtonUp.
const uint32_t kButtonUp = 0x1;
const uint32_t kButtonDown = 0x2;
const uint32_t kButtonRight = 0x4;
const uint32_t kButtonLeft = 0x8;
const uint32_t kButtonA = 0x10;
const uint32_t kButtonB = 0x20;
const uint32_t kButtonHome = 0x100;
const uint32_t kButtonHint = 0x200;
const uint32_t kButtonPause = 0x400;

extern template class CEventQueue<tButtonData2>;

class CButtonEventQueue : public CEventQueue<tButtonData2>
{
};

} // namespace Quenta
} // namespace Tovarin
