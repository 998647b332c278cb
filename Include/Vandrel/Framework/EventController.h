#pragma once
// EventController is a timer: it fires tickEvent every `intervalMs` of playing time,
// `repeatCount` times (a negative count: without end). At most one firing happens per
// update, so firings missed in a long frame follow one per update.

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/VOID.h"

#include <cstdint>

namespace Vandrel
{

class EventController;
typedef boost::shared_ptr<EventController> EventControllerPtr;

class EventController : public Controller
{
    VANDREL_RUNTIME_TYPE(EventController)

public:
    EventController(unsigned intervalMs, int repeatCount);

    // True when it fired.
    bool update(unsigned ms) override;
    // Starts the interval timing again from 0; the firings already made still count.
    void reset();

    Event<void, VOID> tickEvent;
    std::int32_t repeatCount;
    std::int32_t fireCount = 0;
    std::uint32_t intervalMs;
    std::uint32_t nextFireTime;
};

} // namespace Vandrel
