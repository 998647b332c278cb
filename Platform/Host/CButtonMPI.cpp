/*
 * Delivers button records to the registered queues and keeps the touch mode. The mode is one
 * atomic flag for the whole process, so setting it through one object shows in the others.
 */
#include "CButtonMPI.h"

#include <atomic>

namespace Tovarin
{
namespace Quenta
{

namespace
{
std::atomic<bool> drawingMode{false};
}

void CButtonMPI::RegisterEventListener(CButtonEventQueue* queue) { CButtonEventQueue::Register(queue); }

void CButtonMPI::UnregisterEventListener(CButtonEventQueue* queue) { CButtonEventQueue::Unregister(queue); }

void CButtonMPI::SetTouchMode(bool drawing) { drawingMode = drawing; }

bool CButtonMPI::GetTouchMode() const { return drawingMode; }

void CButtonMPI::PostButtons(const tButtonData2& buttons) { CButtonEventQueue::Post(buttons); }

} // namespace Quenta
} // namespace Tovarin
