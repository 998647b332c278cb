#include "Vandrel/Framework/ZQMicrophoneListener.h"

#include "Vandrel/Framework/CameraMicrophone.h"

#include <CCameraEventMessage.h>

#include <cstring>

namespace Tovarin
{
namespace Quenta
{

namespace
{
const tEventType kListenedEvents[] = {kAudioTriggeredEvent};
}

ZQMicrophoneListener::ZQMicrophoneListener(Vandrel::CameraMicrophone* capture)
    : IEventListener(kListenedEvents, 1), capture(capture)
{
}

ZQMicrophoneListener::~ZQMicrophoneListener()
{
    DisconnectEvents(); // waits for a Notify in progress while `capture` is still whole
}

tEventStatus ZQMicrophoneListener::Notify(const IEventMessage& message)
{
    if (message.GetEventType() != kAudioTriggeredEvent)
        return kEventStatusOK;
    tAudioTriggeredData data;
    std::memcpy(&data, &static_cast<const CCameraEventMessage&>(message).data, sizeof data);
    // Event thread: only record; the frame thread runs the game's handlers.
    if (capture && data.triggered != 0)
        capture->recordSoundHeard();
    return kEventStatusOKConsumed;
}

} // namespace Quenta
} // namespace Tovarin
