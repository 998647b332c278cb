#pragma once
// BadgePopUpController runs the two-second appearance of a pop-up: attached to the
// pop-up's node it slides the node from hiddenPos to shownPos in the first 500 ms of
// playing time, holds it until 1500 ms, slides it back by maxTime (2000 ms), and at
// the first update after that puts it back at hiddenPos, stops and fires doneEvent.

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"

#include <cstdint>

namespace Vandrel
{

class BadgePopUpController;
typedef boost::shared_ptr<BadgePopUpController> BadgePopUpControllerPtr;

class BadgePopUpController : public Controller
{
    VANDREL_RUNTIME_TYPE(BadgePopUpController)

public:
    struct BadgePopUpEventArgs
    {
        std::int32_t value; // always 0
    };

    BadgePopUpController();

    // True while the node is being placed; fatal unless attached to a spatial.
    bool update(unsigned ms) override;

    Event<void, const BadgePopUpEventArgs&> doneEvent;
    Vector3<tFixed> hiddenPos;
    Vector3<tFixed> shownPos;
};

} // namespace Vandrel
