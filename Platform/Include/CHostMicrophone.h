#pragma once
// Host only: where the launcher's "sound heard" events enter the platform. The
// camera service installs a listener while a microphone capture runs and turns
// each event into its audio-triggered message; without a listener (no capture
// running) an event is dropped, as a device would drop sound nobody listens to.

#include <functional>

class CHostMicrophone
{
public:
    typedef std::function<void()> tListener;

    // Installs the listener; an empty one removes it. Any thread.
    static void SetListener(tListener listener);

    // Sound was heard: calls the listener on this thread. False when there was none.
    static bool PostHeard();
};
