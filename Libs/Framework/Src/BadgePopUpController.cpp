#include "Vandrel/Framework/BadgePopUpController.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/Spatial.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(BadgePopUpController, Controller)

namespace
{

// Length of the slide in and of the slide out; the hold lies between them.
const std::uint32_t SlideMs = 500;
const std::uint32_t HoldEndMs = 1500;

} // namespace

BadgePopUpController::BadgePopUpController() { maxTime = 2000; }

bool BadgePopUpController::update(unsigned ms)
{
    if (!Controller::update(ms))
        return false;
    const boost::shared_ptr<Spatial> node = boost::dynamic_pointer_cast<Spatial>(getObject());
    Debug::assertion(node != nullptr, "BadgePopUpController must be attached to a spatial");

    // The playing time itself: the repeat type plays no part in the run.
    const std::uint32_t t = controlTime;
    if (t > maxTime)
    {
        node->setPosition(hiddenPos);
        stop();
        doneEvent(BadgePopUpEventArgs{0});
        return false;
    }
    if (t >= SlideMs && t <= HoldEndMs)
    {
        node->setPosition(shownPos);
        return true;
    }

    const std::uint32_t d = t < SlideMs ? t : maxTime - t;
    const tFixed f = tFixed::fromRaw(static_cast<std::int32_t>(static_cast<float>(d) / 500.0f * 65536.0f));
    node->setPosition(hiddenPos + (shownPos - hiddenPos) * f);
    return true;
}

} // namespace Vandrel
