#pragma once
// The device's accelerometer service: the accelerometer queue is registered
// with it. On the host the launcher posts samples through it.

#include "CAccelerometerEventQueue.h"

namespace Tovarin
{
namespace Quenta
{

class CAccelerometerMPI
{
public:
    void RegisterEventListener(CAccelerometerEventQueue* queue);
    void UnregisterEventListener(CAccelerometerEventQueue* queue);

    // Host only: hands the sample to every registered accelerometer queue (any thread).
    static void PostSample(const tAccelerometerData& sample);
};

} // namespace Quenta
} // namespace Tovarin
