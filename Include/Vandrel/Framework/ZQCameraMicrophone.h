#pragma once
// The camera and microphone of a game state on the device's camera service. Its
// microphone listener receives the service's audio-triggered messages on the event
// thread and records heard sound; the state drains it on the frame thread.

#include "Vandrel/Framework/CameraMicrophone.h"
#include "Vandrel/Framework/ZQMicrophoneListener.h"

#include <CCameraMPI.h>

namespace Tovarin
{
namespace Quenta
{

class ZQCameraMicrophone : public Vandrel::CameraMicrophone
{
public:
    ZQCameraMicrophone();
    ~ZQCameraMicrophone() override; // stops both captures

    void StartVideoCapture(char const* path) override;
    void StopVideoCapture() override;
    void StartMicrophoneCapture(char const* path) override;
    void StopMicrophoneCapture() override;
    void SetMicrophoneThreshold(int threshold) override;

    CCameraMPI cameraService;
    ZQMicrophoneListener microphoneListener;
    std::uint32_t videoHandle = 0; // 0: no video capture
    std::uint32_t audioHandle = 0; // 0: no microphone capture
};

} // namespace Quenta
} // namespace Tovarin
