#pragma once
// ShakeDetector tells a shake of the device from its accelerometer samples, in the
// device's raw units. The first sample only primes it. After that a sample is a shake
// when at least two of its three axes differ from the previous sample's by more than 4;
// a screen reacts to a shake only when it is strong, x² + y² + z² above 400. Both sums
// are taken in 64 bits, so no raw value overflows them.

#include "CAccelerometerEventQueue.h"

namespace Vandrel
{

class ShakeDetector
{
public:
    ShakeDetector();

    // True when `sample` is a shake against the one before; remembers `sample` either way.
    bool isAccelerationDetected(Tovarin::Quenta::tAccelerometerData const& sample);
    // At least two axes of `sample` differ from `previous` by more than 4.
    static bool isShakingDetected(Tovarin::Quenta::tAccelerometerData const& previous,
                                  Tovarin::Quenta::tAccelerometerData const& sample);
    // x² + y² + z² of `sample` is above 400.
    static bool isStrong(Tovarin::Quenta::tAccelerometerData const& sample);

private:
    bool accelPrimed;
    Tovarin::Quenta::tAccelerometerData lastAccel;
};

} // namespace Vandrel
