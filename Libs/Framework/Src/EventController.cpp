/*
 * Raises tickEvent each time the control time reaches the next firing time, until the repeat count
 * is used up.
 */
#include "Vandrel/Framework/EventController.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(EventController, Controller)

EventController::EventController(unsigned intervalMs, int repeatCount)
    : repeatCount(repeatCount), intervalMs(intervalMs), nextFireTime(intervalMs)
{
    // The mapped control time then never runs past the next firing.
    maxTime = nextFireTime;
}

bool EventController::update(unsigned ms)
{
    if (!Controller::update(ms))
        return false;
    if (computeControlTime() < nextFireTime)
        return false;
    // A negative repeat count sets no limit, and 0 allows no firing at all.
    if (repeatCount >= 0 && fireCount >= repeatCount)
        return false;
    tickEvent(VOID());
    ++fireCount;
    nextFireTime += intervalMs;
    // The limit moves along with the firing time: with an interval of 500 it goes from 500 to 1000
    // after the first tick.
    maxTime = nextFireTime;
    return true;
}

void EventController::reset()
{
    restart();
    nextFireTime = intervalMs;
    maxTime = nextFireTime;
}

} // namespace Vandrel
