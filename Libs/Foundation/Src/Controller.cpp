/*
 * Keeps a clock of its own for each controller and maps it onto a time range. While playing,
 * update adds the application time passed since the last call to controlTime; computeControlTime
 * then turns that running total into a position according to repeatType. Stopping zeroes both
 * times, so the next run starts afresh.
 */
#include "Vandrel/Foundation/Controller.h"

#include <cstdint>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Controller, Object)

void Controller::stop()
{
    playing = false;
    lastAppTime = 0;
    controlTime = 0;
}

void Controller::restart()
{
    stop();
    play();
}

bool Controller::isPlaying() const
{
    if (!playing)
        return false;
    switch (repeatType)
    {
    case RepeatType::Forward: return controlTime <= maxTime;
    // There and back takes twice maxTime; 64 bits keep the doubling from wrapping.
    case RepeatType::ForwardAndBack: return controlTime <= 2 * static_cast<std::uint64_t>(maxTime);
    default: return true;
    }
}

bool Controller::update(unsigned appTime)
{
    if (playing && appTime != lastAppTime)
    {
        // Zero means no earlier sample: a first update at 5000 only records the time instead of
        // jumping ahead by 5000.
        if (lastAppTime != 0)
            controlTime += appTime - lastAppTime;
        lastAppTime = appTime;
        return true;
    }
    lastAppTime = appTime;
    return false;
}

unsigned Controller::computeControlTimeForward(unsigned t) const
{
    if (t < minTime)
        return minTime;
    if (t <= maxTime)
        return t;
    return maxTime;
}

unsigned Controller::computeControlTimeReverse(unsigned t) const
{
    if (t < minTime)
        return maxTime;
    if (t <= maxTime)
        return maxTime - t;
    return minTime;
}

unsigned Controller::computeControlTime()
{
    const unsigned t = controlTime;
    switch (repeatType)
    {
    case RepeatType::Forward: return computeControlTimeForward(t);
    case RepeatType::Backward: return computeControlTimeReverse(t);
    case RepeatType::Repeat:
        if (t < minTime)
            return minTime;
        // With maxTime 100, 200 stays at the end as 100 and 250 becomes 50, stored so later
        // updates continue from there.
        if (t > maxTime)
        {
            // Same result as subtracting maxTime until t <= maxTime, in one step; a
            // zero-length range holds at 0 instead of never finishing.
            controlTime = maxTime == 0 ? 0 : (t - 1) % maxTime + 1;
        }
        return controlTime;
    default:
        if (t < maxTime)
            return computeControlTimeForward(t);
        // The way back: with minTime 0 and maxTime 100, 130 gives 70.
        return computeControlTimeReverse(t - maxTime);
    }
}

ObjectPtr Controller::getObject() const
{
    if (!owner)
        return ObjectPtr();
    return owner->shared_from_this();
}

} // namespace Vandrel
