#pragma once
// A message that a device service sends to an event listener on the event thread.
// Each service derives its own message with the payload its event type carries.

#include <cstdint>

namespace Tovarin
{
namespace Quenta
{

typedef std::uint32_t tEventType;
typedef std::uint32_t tEventStatus;

// What a listener answers: the message was not for it, or it handled the message.
const tEventStatus kEventStatusOK = 0;
const tEventStatus kEventStatusOKConsumed = 1;

class IEventMessage
{
public:
    explicit IEventMessage(tEventType type) : type(type) {}
    virtual ~IEventMessage() = default;

    tEventType GetEventType() const { return type; }

private:
    tEventType type;
};

} // namespace Quenta
} // namespace Tovarin
