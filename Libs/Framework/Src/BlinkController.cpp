/*
 * Blinks a spatial by switching its cull mode between hidden and never culled, until the playing
 * time reaches maxTime. Stopping, from update or by a caller, then leaves the spatial as endMode
 * asks.
 */
#include "Vandrel/Framework/BlinkController.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/Spatial.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(BlinkController, Controller)

BlinkController::BlinkController(unsigned periodMs) : periodMs(periodMs) {}

bool BlinkController::update(unsigned ms)
{
    if (!Controller::update(ms))
        return false;

    const boost::shared_ptr<Spatial> target = boost::dynamic_pointer_cast<Spatial>(getObject());
    Debug::assertion(target != nullptr, "BlinkController must be attached to a spatial");

    // The period is counted from the update that last toggled: with a period of 100 ms and updates
    // every 40 ms, it toggles every 120 ms.
    if (ms - lastToggleTime >= periodMs)
    {
        const bool shown = target->cullMode == Spatial::CullNormal || target->cullMode == Spatial::CullNever;
        target->cullMode = shown ? Spatial::CullHidden : Spatial::CullNever;
        lastToggleTime = ms;
    }
    // The unmapped playing time: the repeat type does not shorten the blinking.
    if (controlTime >= maxTime)
        stop();
    return true;
}

void BlinkController::stop()
{
    Controller::stop();
    const boost::shared_ptr<Spatial> target = boost::dynamic_pointer_cast<Spatial>(getObject());
    if (!target)
        return;
    // Any other end mode leaves the spatial as the last toggle left it.
    if (endMode == EndShown)
        target->cullMode = Spatial::CullNever;
    else if (endMode == EndHidden)
        target->cullMode = Spatial::CullHidden;
}

} // namespace Vandrel
