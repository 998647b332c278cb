#pragma once
// The one mixer behind every CAudioMPI of the process. It owns the OpenAL device, a
// fixed set of voices (OpenAL sources) and a cache of decoded sounds. It plays either on
// the default output device, polled for ended sounds, or on an OpenAL Soft loopback
// device that it renders itself: in step with the virtual clock (tests, scripted runs),
// or with the real clock when no device can be opened. Under the loopback device a
// sound's end is counted in output frames, so lengths are exact in game time.
// Completion messages go to the platform's event thread.

#include "CAudioMPI.h"
#include "CKernelMPI.h"
#include "PumpThread.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

class HostAudioEngine : public ClockObserver
{
public:
    static const unsigned kVoices = 32;
    static const unsigned kLoopbackRate = 48000; // 48 frames per millisecond, exactly

    static std::shared_ptr<HostAudioEngine> Instance();
    ~HostAudioEngine();

    tAudioID Start(const std::string& path, tAudioPriority priority, tAudioVolume volume, tAudioPan pan,
                   const IEventListener* listener, std::uint32_t payload, bool loop);
    // A sound whose encoded file (OGG Vorbis, WAV) is in memory rather than on disk, as a
    // film's soundtrack is; `name` stands for it in messages and sound lists. Not cached.
    tAudioID StartEncoded(const std::string& name, const std::vector<unsigned char>& encoded, tAudioVolume volume,
                          bool loop);
    void Stop(tAudioID id, bool sendDoneMessage);
    void Pause(tAudioID id);
    void Resume(tAudioID id);
    bool IsPlaying(tAudioID id);
    bool IsAnyPlaying();
    void SetVolume(tAudioID id, tAudioVolume volume);
    void StopAll();
    void SetMasterVolume(tAudioVolume volume);
    tAudioVolume GetMasterVolume();
    void SetPriorityPolicy(std::uint32_t policy);
    std::uint32_t GetPriorityPolicy();
    bool GetSoundInfo(tAudioID id, CAudioMPI::SoundInfo& info);
    std::vector<CAudioMPI::SoundInfo> GetSounds();

    bool StartRecording(const std::string& wavPath);
    void StopRecording();
    bool IsLoopback() const { return loopback; }

    void OnClockAdvanced(std::uint64_t nowMs) override;

private:
    struct Buffer;
    struct Voice
    {
        ALuint source = 0;
        tAudioID id = kNoAudioID;
        std::shared_ptr<Buffer> buffer;
        std::string path;
        tAudioPriority priority = 0;
        tAudioVolume volume = 0;
        bool looping = false;
        bool paused = false;
        IEventListener* listener = nullptr; // not owned: looked up by the event thread before delivery
        std::uint32_t payload = 0;
        std::uint64_t playedFrames = 0; // loopback: output frames rendered while playing
    };
    struct Completion
    {
        IEventListener* listener; // not owned, as in Voice
        tAudioMsgAudioCompleted data;
    };

    HostAudioEngine();
    bool openDevice();
    bool openLoopback();
    bool abandonDevice(); // closes a half-opened device; false
    void pumpTick();

    Voice* find(tAudioID id);
    static CAudioMPI::SoundInfo describe(const Voice& voice);
    Voice* claimVoice(tAudioPriority priority, std::vector<Completion>& completions);
    void release(Voice& voice, bool complete, std::vector<Completion>& completions);
    void renderUntil(std::uint64_t nowMs, std::vector<Completion>& completions);
    void collectEnded(std::vector<Completion>& completions);
    std::shared_ptr<Buffer> load(const std::string& path);
    std::shared_ptr<Buffer> decode(SNDFILE* file, const SF_INFO& info, const std::string& name);
    tAudioID play(const std::shared_ptr<Buffer>& buffer, const std::string& path, tAudioPriority priority,
                  tAudioVolume volume, tAudioPan pan, const IEventListener* listener, std::uint32_t payload, bool loop,
                  std::vector<Completion>& completions);
    void post(std::vector<Completion>& completions);

    std::mutex mutex;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool followsVirtualClock = false;
    std::vector<Voice> voices;
    tAudioID nextId = 1;
    tAudioVolume masterVolume = 100;
    std::uint32_t priorityPolicy = kAudioPolicyPreemptLower;

    // Decoded sounds by path, size and modification time, least recently used first.
    std::list<std::pair<std::string, std::shared_ptr<Buffer>>> cache;
    std::size_t cacheBytes = 0;

    std::uint64_t startMs = 0;
    std::uint64_t renderedFrames = 0;
    std::vector<short> mix;
    SNDFILE* recording = nullptr;

    PumpThread pump; // under the real clock: renders or polls the device
};

} // namespace Quenta
} // namespace Tovarin
