/*
 * Passes accelerometer samples from the host to every queue registered for them; registration,
 * locking and delivery all happen in the shared event queue code.
 */
#include "CAccelerometerMPI.h"

namespace Tovarin
{
namespace Quenta
{

void CAccelerometerMPI::RegisterEventListener(CAccelerometerEventQueue* queue)
{
    CAccelerometerEventQueue::Register(queue);
}

void CAccelerometerMPI::UnregisterEventListener(CAccelerometerEventQueue* queue)
{
    CAccelerometerEventQueue::Unregister(queue);
}

void CAccelerometerMPI::PostSample(const tAccelerometerData& sample) { CAccelerometerEventQueue::Post(sample); }

} // namespace Quenta
} // namespace Tovarin
