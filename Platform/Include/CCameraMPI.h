#pragma once
// The device's camera and microphone service. A microphone capture reports heard sound:
// each time the level of the incoming sound rises to the capture's threshold an
// audio-triggered message with the flag set goes to the capture's listener (on the event
// thread), and one with the flag clear when it falls below again. A capture started
// with a path also records what it hears there as a 16-bit mono WAV file.
//
// On the host the microphone is the default OpenAL capture device, or a WAV file fed in
// its place (scripted runs), which is heard in step with the kernel clock. Without
// either, captures run and hear silence. There is no video capture on the host.

#include "CCameraEventMessage.h"
#include "IEventListener.h"

#include <glibmm/ustring.h>
#include <string>

namespace Tovarin
{
namespace Quenta
{

typedef std::uint32_t tVidCapHndl;
typedef std::uint32_t tAudCapHndl;
const tVidCapHndl kInvalidVidCapHndl = 0;
const tAudCapHndl kInvalidAudCapHndl = 0;

// SetMicrophoneParam parameters.
const std::uint32_t kMicrophoneThreshold = 0; // peak level (0 to 32767) at which sound is heard
const std::int32_t kDefaultMicrophoneThreshold = 3000;

class CCameraMPI
{
public:
    CCameraMPI() = default;
    ~CCameraMPI(); // stops the captures this service started

    CCameraMPI(const CCameraMPI&) = delete;
    CCameraMPI& operator=(const CCameraMPI&) = delete;

    // Always kInvalidVidCapHndl on the host, with a message.
    tVidCapHndl StartVideoCapture(void* surface, IEventListener* listener, const Glib::ustring& path,
                                  std::uint32_t maxSeconds, bool audio);
    bool StopVideoCapture(tVidCapHndl handle);

    // A handle for StopAudioCapture, or kInvalidAudCapHndl when the file cannot be
    // written. `reserved` and `flags` are passed as 0.
    tAudCapHndl StartAudioCapture(const Glib::ustring& path, IEventListener* listener, std::uint32_t reserved,
                                  std::uint32_t flags);
    // After it returns the capture's listener receives no further message.
    bool StopAudioCapture(tAudCapHndl handle);

    // Applies to the captures of this service, running and later ones.
    bool SetMicrophoneParam(std::uint32_t param, std::int32_t value);

    // Host only: the WAV file heard as the microphone by captures started from now on;
    // "" returns to the capture device.
    static void SetMicrophoneFeed(const std::string& wavPath);

private:
    std::int32_t threshold = kDefaultMicrophoneThreshold;
};

} // namespace Quenta
} // namespace Tovarin
