/*
 * Recognises shaking from accelerometer samples. isAccelerationDetected remembers the last sample
 * and passes it with the new one to isShakingDetected, which wants at least two axes to have
 * changed clearly. isStrong looks at one sample alone and needs no history.
 */
#include "Vandrel/Shell/ShakeDetector.h"

#include <cstdint>

namespace Vandrel
{

namespace
{

const std::int64_t AxisThreshold = 4;
// Compared with a squared length, which saves the root: (12, 16, 0) gives exactly 400 and is not
// strong, (12, 16, 1) is.
const std::uint64_t StrongMagnitude = 400;

bool axisMoved(std::int32_t before, std::int32_t now)
{
    // Widened first, as the difference of two 32-bit values can overflow 32 bits.
    const std::int64_t difference = std::int64_t(now) - std::int64_t(before);
    return difference > AxisThreshold || difference < -AxisThreshold;
}

// |v|² fits 64 unsigned bits for every 32-bit v, and so does the sum of three.
std::uint64_t squared(std::int32_t v)
{
    // Negated in 64 bits because the lowest 32-bit value has no positive counterpart in 32.
    const std::uint64_t magnitude = v < 0 ? std::uint64_t(-std::int64_t(v)) : std::uint64_t(v);
    return magnitude * magnitude;
}

} // namespace

ShakeDetector::ShakeDetector() : accelPrimed(false), lastAccel() {}

bool ShakeDetector::isAccelerationDetected(Tovarin::Quenta::tAccelerometerData const& sample)
{
    // The first sample has nothing to be compared with and reports no shake. This must run before
    // lastAccel is overwritten.
    const bool shaken = accelPrimed && isShakingDetected(lastAccel, sample);
    accelPrimed = true;
    lastAccel = sample;
    return shaken;
}

bool ShakeDetector::isShakingDetected(Tovarin::Quenta::tAccelerometerData const& previous,
                                      Tovarin::Quenta::tAccelerometerData const& sample)
{
    const int moved = int(axisMoved(previous.accelX, sample.accelX)) + int(axisMoved(previous.accelY, sample.accelY)) +
                      int(axisMoved(previous.accelZ, sample.accelZ));
    return moved >= 2;
}

bool ShakeDetector::isStrong(Tovarin::Quenta::tAccelerometerData const& sample)
{
    return squared(sample.accelX) + squared(sample.accelY) + squared(sample.accelZ) > StrongMagnitude;
}

} // namespace Vandrel
