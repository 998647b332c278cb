#pragma once
// The touch screen's queue of touch records (see CEventQueue). It is filled
// while it is registered with the event service (CEventMPI).

#include "CEventQueue.h"

namespace Tovarin
{
namespace Quenta
{

struct tTouchData
{
    uint16_t touchState; // 0 released, anything else down
    int16_t x;           // pixels
    int16_t y;
    uint16_t reserved;
    tEventTime time;
};
static_assert(sizeof(tTouchData) == 16, "touch records are 16 bytes");

extern template class CEventQueue<tTouchData>;

class CTouchEventQueue : public CEventQueue<tTouchData>
{
};

} // namespace Quenta
} // namespace Tovarin
