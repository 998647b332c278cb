/*
 * Holds a listener's event types, at most kMaxTypes of them, and keeps it registered with the
 * dispatcher until it disconnects or is destroyed.
 */
#include "IEventListener.h"

#include "EventDispatcher.h"

#include <algorithm>

namespace Tovarin
{
namespace Quenta
{

namespace
{
const tEventType kGroupMask = 0x7FF;
}

IEventListener::IEventListener(const tEventType* list, std::uint32_t count) : typeCount(std::min(count, kMaxTypes))
{
    std::copy(list, list + typeCount, types);
    EventDispatcher::Instance().Register(this);
}

IEventListener::~IEventListener() { DisconnectEvents(); }

void IEventListener::DisconnectEvents() { EventDispatcher::Instance().Unregister(this); }

bool IEventListener::ListensTo(tEventType type) const
{
    for (std::uint32_t i = 0; i < typeCount; ++i)
    {
        const tEventType t = types[i];
        // An entry with its low eleven bits all set matches its whole group: 0x0FFF accepts 0x0800
        // to 0x0FFF.
        if (t == type || ((t & kGroupMask) == kGroupMask && (t & ~kGroupMask) == (type & ~kGroupMask)))
            return true;
    }
    return false;
}

} // namespace Quenta
} // namespace Tovarin
