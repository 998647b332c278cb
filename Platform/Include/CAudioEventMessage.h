#pragma once
// The audio service's message: a non-looping sound has ended by itself.

#include "IEventMessage.h"

namespace Tovarin
{
namespace Quenta
{

typedef std::uint32_t tAudioID;
const tAudioID kNoAudioID = 0xFFFFFFFFu;

const tEventType kAllAudioEvents = 0x100007FF;
const tEventType kAudioCompletedEvent = 0x10000401;

struct tAudioMsgAudioCompleted
{
    tAudioID audioID;
    std::uint32_t payload; // the value given to StartAudio for this sound
};

class CAudioEventMessage : public IEventMessage
{
public:
    explicit CAudioEventMessage(const tAudioMsgAudioCompleted& data)
        : IEventMessage(kAudioCompletedEvent), audioMsgData(data)
    {
    }

    tAudioMsgAudioCompleted audioMsgData;
};

} // namespace Quenta
} // namespace Tovarin
