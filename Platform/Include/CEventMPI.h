#pragma once
// The device's event service, as far as the game uses it: the touch queue is
// registered with it. On the host the launcher posts touches through it.

#include "CTouchEventQueue.h"

namespace Tovarin
{
namespace Quenta
{

class CEventMPI
{
public:
    // `flags` are the device's registration options; the game passes 0.
    void RegisterEventListener(CTouchEventQueue* queue, uint32_t flags = 0);
    void UnregisterEventListener(CTouchEventQueue* queue);

    // Host only: hands the touch to every registered touch queue (any thread).
    static void PostTouch(const tTouchData& touch);
};

} // namespace Quenta
} // namespace Tovarin
