#pragma once
// A game state's camera and microphone: starts and stops captures on the device and
// reports heard sound through `microphoneEvent`. The device reports sound on its own
// event thread, which only records it (recordSoundHeard); the frame thread hands each
// recorded sound to the delegates with dispatchMicrophoneEvents, once per frame, so
// that game code never runs on the device's thread.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/MicrophoneEventArgs.h"
#include "Vandrel/Framework/VideoEventArgs.h"

#include <atomic>

namespace Vandrel
{

class CameraMicrophone
{
public:
    typedef Event<void, VideoEventArgs const&> VideoEvent;
    typedef Event<void, MicrophoneEventArgs const&> MicrophoneEvent;

    CameraMicrophone() = default;
    virtual ~CameraMicrophone();

    CameraMicrophone(const CameraMicrophone&) = delete;
    CameraMicrophone& operator=(const CameraMicrophone&) = delete;

    virtual void StartVideoCapture(char const* path) = 0;
    virtual void StopVideoCapture() = 0;
    // Starting a capture while one runs stops the running one first.
    virtual void StartMicrophoneCapture(char const* path) = 0;
    virtual void StopMicrophoneCapture() = 0;
    virtual void SetMicrophoneThreshold(int threshold) = 0;

    // Frame thread: calls `microphoneEvent` once for each sound recorded since the last
    // call. Sounds recorded while nobody listens are dropped.
    void dispatchMicrophoneEvents();

    // Any thread: notes that sound was heard.
    void recordSoundHeard();

    VideoEvent videoEvent;           // nothing fires it yet
    MicrophoneEvent microphoneEvent; // the owning state's handler, while its input is on

private:
    std::atomic<unsigned> soundsHeard{0};
};

} // namespace Vandrel
