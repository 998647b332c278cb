#pragma once
// The device's audio service: starts sound files (OGG Vorbis, WAV) with a priority, a
// volume and looping, and reports through an event listener each non-looping sound that
// ends by itself (never one stopped on request). All services of the process share one
// mixer. Volumes run from 0 (silent) to 100 (full); larger values play at full volume.
// A paused sound still counts as playing.
//
// On the host the mixer plays on the default output device, or, under the virtual clock,
// with no output device, or when VANDREL_AUDIO=loopback, renders the mix itself in step
// with the clock, so that a 1.5 s sound ends after exactly 1.5 s of game time.

#include "CAudioEventMessage.h"
#include "IEventListener.h"

#include <glibmm/ustring.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

class HostAudioEngine;

typedef std::uint8_t tAudioPriority;
typedef std::uint8_t tAudioVolume;
typedef std::int8_t tAudioPan;
typedef std::uint32_t tAudioOptionsFlags;

// StartAudio flags.
const tAudioOptionsFlags kAudioOptionsLooped = 0x40000000;

// SetPriorityPolicy: what a start does when every voice is busy.
const std::uint32_t kAudioPolicyRefuse = 0;       // the new sound is refused
const std::uint32_t kAudioPolicyPreemptLower = 1; // it replaces the lowest-priority sound not above its own

class CAudioMPI
{
public:
    // `listener` hears the sounds started without a listener of their own; may be null.
    explicit CAudioMPI(const IEventListener* listener = nullptr);
    ~CAudioMPI();

    CAudioMPI(const CAudioMPI&) = delete;
    CAudioMPI& operator=(const CAudioMPI&) = delete;

    void SetMasterVolume(tAudioVolume volume);
    tAudioVolume GetMasterVolume() const;
    void SetPriorityPolicy(std::uint32_t policy);
    std::uint32_t GetPriorityPolicy() const;

    // The new sound's id, or kNoAudioID when the file cannot be read or decoded or no
    // voice is free. `pan` runs from -100 (left) to 100 (right). A looping sound
    // (kAudioOptionsLooped) never completes. `payload` comes back in the completion message.
    tAudioID StartAudio(const Glib::ustring& path, tAudioPriority priority, tAudioVolume volume, tAudioPan pan,
                        const IEventListener* listener, tAudioOptionsFlags flags, std::uint32_t payload);
    // A sound stopped here sends no completion unless `sendDoneMessage` is set.
    void StopAudio(tAudioID id, bool sendDoneMessage);
    void PauseAudio(tAudioID id);
    void ResumeAudio(tAudioID id);
    bool IsAudioPlaying(tAudioID id) const;
    bool IsAudioPlaying() const;
    void SetAudioVolume(tAudioID id, tAudioVolume volume);
    void StopAllAudio();

    // Host only: what the service holds for a sound; false when the id is not playing.
    struct SoundInfo
    {
        tAudioID id;
        std::string path;
        tAudioPriority priority;
        tAudioVolume volume;
        bool looping;
        bool paused;
    };
    bool GetSoundInfo(tAudioID id, SoundInfo& info) const;
    // Host only: every sound playing or paused, oldest first.
    std::vector<SoundInfo> GetSounds() const;

    // Host only: writes the rendered mix (16-bit stereo PCM) to a WAV file from now on,
    // until StopMixRecording or the end of the process. False, with a message, when the
    // mix is played on a device or the file cannot be opened.
    static bool StartMixRecording(const std::string& wavPath);
    static void StopMixRecording();

    // Host only: from now on, until StopSoundRecord, each sound started adds one JSON
    // line to the file at `path` (replaced): its "sound" path as started, "priority",
    // "volume", "looping" and the kernel clock's "time". False, with a message, when the
    // file cannot be made.
    static bool StartSoundRecord(const std::string& path);
    static void StopSoundRecord();

    // Host only: true when the mix is rendered in step with the clock, not by a device.
    static bool IsLoopback();

private:
    std::shared_ptr<HostAudioEngine> engine;
    const IEventListener* defaultListener; // not owned: the caller keeps it alive while sounds play
};

} // namespace Quenta
} // namespace Tovarin
