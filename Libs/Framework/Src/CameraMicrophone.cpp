/*
 * Counts sounds as they are heard and later raises one microphone event for each, on the thread
 * that dispatches.
 */
#include "Vandrel/Framework/CameraMicrophone.h"

namespace Vandrel
{

CameraMicrophone::~CameraMicrophone()
{
    videoEvent.clear();
    microphoneEvent.clear();
}

void CameraMicrophone::recordSoundHeard() { soundsHeard.fetch_add(1, std::memory_order_relaxed); }

void CameraMicrophone::dispatchMicrophoneEvents()
{
    // The exchange reads and zeroes the count in one step, so a sound recorded meanwhile waits for
    // the next dispatch.
    for (unsigned n = soundsHeard.exchange(0, std::memory_order_relaxed); n > 0; --n)
        microphoneEvent(MicrophoneEventArgs());
}

} // namespace Vandrel
