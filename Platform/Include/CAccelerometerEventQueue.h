#pragma once
// The accelerometer's queue of samples (see CEventQueue). It is filled while
// it is registered with the accelerometer service (CAccelerometerMPI).

#include "CEventQueue.h"

namespace Tovarin
{
namespace Quenta
{

struct tAccelerometerData
{
    int32_t accelX; // raw device units
    int32_t accelY;
    int32_t accelZ;
    tEventTime time;
};
static_assert(sizeof(tAccelerometerData) == 20, "accelerometer records are 20 bytes");

extern template class CEventQueue<tAccelerometerData>;

class CAccelerometerEventQueue : public CEventQueue<tAccelerometerData>
{
};

} // namespace Quenta
} // namespace Tovarin
