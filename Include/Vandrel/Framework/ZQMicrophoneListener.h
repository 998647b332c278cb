#pragma once
// Receives the camera service's audio-triggered messages for one camera-microphone object,
// on the device's event thread, and only records heard sound on it.

#include <IEventListener.h>

namespace Vandrel
{
class CameraMicrophone;
}

namespace Tovarin
{
namespace Quenta
{

class ZQMicrophoneListener : public IEventListener
{
public:
    explicit ZQMicrophoneListener(Vandrel::CameraMicrophone* capture);
    ~ZQMicrophoneListener() override;

    tEventStatus Notify(const IEventMessage& message) override;

    // Raw: the camera-microphone object contains this listener and outlives it.
    Vandrel::CameraMicrophone* capture;
};

} // namespace Quenta
} // namespace Tovarin
