#pragma once
// The device's button service: the button queue is registered with it, and it
// holds the touch screen's mode. On the host the launcher posts buttons through it.

#include "CButtonEventQueue.h"

namespace Tovarin
{
namespace Quenta
{

class CButtonMPI
{
public:
    void RegisterEventListener(CButtonEventQueue* queue);
    void UnregisterEventListener(CButtonEventQueue* queue);

    // The touch screen's mode (false: the default, true: drawing).
    void SetTouchMode(bool drawing);
    bool GetTouchMode() const;

    // Host only: hands the record to every registered button queue (any thread).
    static void PostButtons(const tButtonData2& buttons);
};

} // namespace Quenta
} // namespace Tovarin
