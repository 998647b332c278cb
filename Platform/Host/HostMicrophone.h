#pragma once
// The microphone behind every CCameraMPI capture of the process: one sound source (a
// fed WAV file or the OpenAL capture device, opened while any capture runs) cut into
// 20 ms blocks; each capture compares the blocks' peaks with its threshold, reports the
// crossings to its listener and may write the sound to a file. A fed file is heard in
// step with the kernel clock: under the virtual clock as the clock advances. A launcher's
// scripted "sound heard" event (CHostMicrophone) reaches every running capture too.

#include "CCameraMPI.h"
#include "CKernelMPI.h"
#include "PumpThread.h"

#include <AL/alc.h>
#include <sndfile.h>

#include <memory>
#include <mutex>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

class HostMicrophone : public ClockObserver
{
public:
    static HostMicrophone& Instance();
    ~HostMicrophone();

    tAudCapHndl Start(const std::string& path, IEventListener* listener, std::int32_t threshold,
                      const CCameraMPI* owner);
    bool Stop(tAudCapHndl handle);
    void StopAllOf(const CCameraMPI* owner);
    void SetThreshold(const CCameraMPI* owner, std::int32_t threshold);
    void SetFeed(const std::string& wavPath);

    void OnClockAdvanced(std::uint64_t nowMs) override;

    // A scripted run's "sound heard": every running capture hears it at once.
    void heardFromScript();

private:
    struct Capture
    {
        tAudCapHndl handle;
        const CCameraMPI* owner;  // not owned: identifies the service that started it
        IEventListener* listener; // not owned: looked up by the event thread before delivery
        std::int32_t threshold;
        bool heard;
        SNDFILE* file;
    };
    struct Trigger
    {
        IEventListener* listener; // not owned, as in Capture
        tAudioTriggeredData data;
    };

    HostMicrophone();
    void openSource();
    void closeSource();
    void pull(std::uint64_t nowMs, std::vector<Trigger>& triggers);
    void hear(const short* samples, std::size_t count, std::vector<Trigger>& triggers);
    void pumpTick();
    static void post(std::vector<Trigger>& triggers);

    std::mutex mutex;
    std::vector<Capture> captures;
    tAudCapHndl nextHandle = 1;

    std::string feedPath;
    std::vector<short> feed; // mono samples of the fed file
    std::size_t feedPos = 0;
    ALCdevice* device = nullptr;
    unsigned rate = 22050;
    std::uint64_t sourceStartMs = 0;
    std::uint64_t sourceSamples = 0; // samples heard since the source opened
    std::vector<short> pending;      // samples not yet making a whole block
    bool sourceOpen = false;

    PumpThread pump; // under the real clock: hears the device or the fed file
};

} // namespace Quenta
} // namespace Tovarin
