#pragma once
// Receives the messages of device services (audio completions, microphone triggers) on
// the platform's event thread, never on the thread that started the service call.
// A listener is registered while it exists: messages for a destroyed listener are dropped.
// A listener whose Notify touches its own members or its owner calls DisconnectEvents()
// first thing in its destructor, which waits for a Notify in progress to return; the
// base destructor does it too, but by then the derived part is already gone.

#include "IEventMessage.h"

namespace Tovarin
{
namespace Quenta
{

class IEventListener
{
public:
    // Listens to the given event types; a type with the low 11 bits all set (a group
    // value such as every audio event) covers every type of its group.
    IEventListener(const tEventType* types, std::uint32_t count);
    virtual ~IEventListener();

    IEventListener(const IEventListener&) = delete;
    IEventListener& operator=(const IEventListener&) = delete;

    virtual tEventStatus Notify(const IEventMessage& message) = 0;

    bool ListensTo(tEventType type) const;

protected:
    void DisconnectEvents();

private:
    static constexpr std::uint32_t kMaxTypes = 8;
    tEventType types[kMaxTypes];
    std::uint32_t typeCount;
};

} // namespace Quenta
} // namespace Tovarin
