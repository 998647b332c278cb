#pragma once
// BlinkController makes a scene object flash: while playing it toggles the object
// between hidden and shown every `periodMs` of game time, and once its control time
// reaches `maxTime` (1000 ms unless the user changes it; 2^32 - 1 blinks until
// stopped) it stops itself. Stopping leaves the object as `endMode` says. Used to draw
// attention to buttons, highlights and pieces.

#include "Vandrel/Foundation/Controller.h"

#include <cstdint>

namespace Vandrel
{

class BlinkController;
typedef boost::shared_ptr<BlinkController> BlinkControllerPtr;

class BlinkController : public Controller
{
    VANDREL_RUNTIME_TYPE(BlinkController)

public:
    // Visibility left behind by stop().
    enum EndMode
    {
        EndShown = 1,
        EndHidden = 2
    };

    explicit BlinkController(unsigned periodMs);

    // Toggles at most once per call, and stops once the control time is used up.
    // The owner must be a spatial.
    bool update(unsigned ms) override;
    // Stops, then applies endMode to the owner if there is one.
    void stop() override;

    std::uint32_t periodMs;
    // Game time of the last toggle; 0 so the first update after play toggles at once.
    std::uint32_t lastToggleTime = 0;
    // EndShown, EndHidden, or any other value to leave the cull mode as it is.
    std::int32_t endMode = EndShown;
};

} // namespace Vandrel
