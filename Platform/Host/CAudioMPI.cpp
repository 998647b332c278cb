/*
 * Forwards audio calls to the shared host audio engine; an object of this class adds only a
 * default listener. Sounds are known by the id that the engine gives out at the start, and later
 * calls pass that id back to it. Recording the mix and logging sound starts are separate services,
 * each with its own start and stop.
 */
#include "CAudioMPI.h"

#include "HostAudioEngine.h"
#include "SoundStartLog.h"

namespace Tovarin
{
namespace Quenta
{

// The listener is kept for StartAudio calls that name none.
CAudioMPI::CAudioMPI(const IEventListener* listener) : engine(HostAudioEngine::Instance()), defaultListener(listener) {}

CAudioMPI::~CAudioMPI() = default;

void CAudioMPI::SetMasterVolume(tAudioVolume volume) { engine->SetMasterVolume(volume); }
tAudioVolume CAudioMPI::GetMasterVolume() const { return engine->GetMasterVolume(); }
void CAudioMPI::SetPriorityPolicy(std::uint32_t policy) { engine->SetPriorityPolicy(policy); }
std::uint32_t CAudioMPI::GetPriorityPolicy() const { return engine->GetPriorityPolicy(); }

tAudioID CAudioMPI::StartAudio(const Glib::ustring& path, tAudioPriority priority, tAudioVolume volume, tAudioPan pan,
                               const IEventListener* listener, tAudioOptionsFlags flags, std::uint32_t payload)
{
    // A null listener means the one given at construction, which may itself be null. Of the flags
    // only the loop bit is passed on, as a bool, so other option bits have no effect here.
    return engine->Start(path.raw(), priority, volume, pan, listener ? listener : defaultListener, payload,
                         (flags & kAudioOptionsLooped) != 0);
}

void CAudioMPI::StopAudio(tAudioID id, bool sendDoneMessage) { engine->Stop(id, sendDoneMessage); }
void CAudioMPI::PauseAudio(tAudioID id) { engine->Pause(id); }
void CAudioMPI::ResumeAudio(tAudioID id) { engine->Resume(id); }
bool CAudioMPI::IsAudioPlaying(tAudioID id) const { return engine->IsPlaying(id); }
bool CAudioMPI::IsAudioPlaying() const { return engine->IsAnyPlaying(); }
void CAudioMPI::SetAudioVolume(tAudioID id, tAudioVolume volume) { engine->SetVolume(id, volume); }
// The engine is not told which object asks, so this is not limited to the sounds started through
// this one.
void CAudioMPI::StopAllAudio() { engine->StopAll(); }

bool CAudioMPI::GetSoundInfo(tAudioID id, SoundInfo& info) const { return engine->GetSoundInfo(id, info); }
std::vector<CAudioMPI::SoundInfo> CAudioMPI::GetSounds() const { return engine->GetSounds(); }

bool CAudioMPI::StartMixRecording(const std::string& wavPath)
{
    return HostAudioEngine::Instance()->StartRecording(wavPath);
}

void CAudioMPI::StopMixRecording() { HostAudioEngine::Instance()->StopRecording(); }
bool CAudioMPI::StartSoundRecord(const std::string& path) { return SoundStartLog::Start(path); }
void CAudioMPI::StopSoundRecord() { SoundStartLog::Stop(); }
bool CAudioMPI::IsLoopback() { return HostAudioEngine::Instance()->IsLoopback(); }

} // namespace Quenta
} // namespace Tovarin
