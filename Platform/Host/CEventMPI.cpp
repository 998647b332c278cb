/*
 * Passes touch records to the queues registered for them; the number given along with a
 * registration is ignored.
 */
#include "CEventMPI.h"

namespace Tovarin
{
namespace Quenta
{

void CEventMPI::RegisterEventListener(CTouchEventQueue* queue, uint32_t) { CTouchEventQueue::Register(queue); }

void CEventMPI::UnregisterEventListener(CTouchEventQueue* queue) { CTouchEventQueue::Unregister(queue); }

void CEventMPI::PostTouch(const tTouchData& touch) { CTouchEventQueue::Post(touch); }

} // namespace Quenta
} // namespace Tovarin
