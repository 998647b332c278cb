#include "Vandrel/Foundation/Object.h"

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Mathematics/Check.h"

#include <algorithm>

namespace Vandrel
{

const Rtti Object::RuntimeType("Vandrel.Object", nullptr);
std::atomic<std::uint32_t> Object::nextID(0);

Object::Object() : id(nextID.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() { removeAllControllers(); }

void Object::addController(ControllerPtr controller)
{
    // Controllers cannot carry controllers.
    if (isDerived(Controller::RuntimeType))
        VANDREL_CHECK(false);
    if (!controller)
        VANDREL_CHECK(false);
    // A controller belongs to at most one living object at a time.
    if (controller->owner)
    {
        ObjectPtr owner = controller->owner->shared_from_this();
        if (owner)
            VANDREL_CHECK(false);
    }
    controller->owner = this;
    controllers.push_back(controller);
}

void Object::removeController(ControllerPtr controller)
{
    auto found = std::find(controllers.begin(), controllers.end(), controller);
    if (found == controllers.end())
        return;
    (*found)->owner = nullptr;
    controllers.erase(found);
}

void Object::removeAllControllers()
{
    for (const ControllerPtr& controller : controllers)
        controller->owner = nullptr;
    controllers.clear();
}

ControllerPtr Object::getController(int i) const
{
    VANDREL_CHECK((0 <= i) && (i < (int)controllers.size()));
    return controllers[i];
}

void Object::updateControllers(unsigned ms)
{
    // The count is read at every step; the local copy keeps a controller alive if
    // its own update detaches it.
    for (std::size_t i = 0; i < controllers.size(); ++i)
    {
        ControllerPtr controller = controllers[i];
        controller->update(ms);
    }
}

void Object::stopAllControllers()
{
    for (std::size_t i = 0; i < controllers.size(); ++i)
    {
        ControllerPtr controller = controllers[i];
        controller->stop();
    }
}

} // namespace Vandrel
