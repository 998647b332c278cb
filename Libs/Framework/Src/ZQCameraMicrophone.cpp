/*
 * Starts and stops video and microphone capture through the camera service, holding one handle for
 * each. Handle 0 stands for no capture, so a stop without a start does nothing, and the destructor
 * can stop both without asking.
 */
#include "Vandrel/Framework/ZQCameraMicrophone.h"

namespace Tovarin
{
namespace Quenta
{

// The listener is a member and gets a pointer back to this object, to report sounds to.
ZQCameraMicrophone::ZQCameraMicrophone() : microphoneListener(this) {}

ZQCameraMicrophone::~ZQCameraMicrophone()
{
    StopVideoCapture();
    StopMicrophoneCapture();
}

void ZQCameraMicrophone::StartVideoCapture(char const*)
{
    videoHandle = cameraService.StartVideoCapture(nullptr, nullptr, "", 0, true);
}

void ZQCameraMicrophone::StopVideoCapture()
{
    if (videoHandle != 0)
    {
        cameraService.StopVideoCapture(videoHandle);
        videoHandle = 0;
    }
}

void ZQCameraMicrophone::StartMicrophoneCapture(char const* path)
{
    // A second start would otherwise leave the first capture running with no handle.
    StopMicrophoneCapture();
    audioHandle = cameraService.StartAudioCapture(path ? path : "", &microphoneListener, 0, 0);
}

void ZQCameraMicrophone::StopMicrophoneCapture()
{
    if (audioHandle != 0)
    {
        cameraService.StopAudioCapture(audioHandle);
        audioHandle = 0;
    }
}

void ZQCameraMicrophone::SetMicrophoneThreshold(int threshold)
{
    cameraService.SetMicrophoneParam(kMicrophoneThreshold, threshold);
}

} // namespace Quenta
} // namespace Tovarin
