// The device half of the audio player: building it, finding files under the search
// roots, and the calls on the device's audio service.

#include "Vandrel/Framework/AudioPlayer.h"

#include "AudioEventListener.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"

#include <CAudioMPI.h>

#include <algorithm>
#include <cstdio>

namespace Vandrel
{

using namespace Tovarin::Quenta;

boost::shared_ptr<CAudioMPI> AudioPlayer::audioInstance;

namespace
{

const tEventType kListenedEvents[] = {kAllAudioEvents};
const unsigned char kMasterVolume = 127;
const std::uint32_t kPriorityPolicy = 1;

} // namespace

AudioPlayer::AudioEventListener::AudioEventListener(AudioPlayer* player)
    : IEventListener(kListenedEvents, 1), player(player)
{
}

AudioPlayer::AudioEventListener::~AudioEventListener()
{
    DisconnectEvents(); // waits for a Notify in progress: the player is still whole here
}

tEventStatus AudioPlayer::AudioEventListener::Notify(const IEventMessage& message)
{
    if (message.GetEventType() != kAudioCompletedEvent)
        return kEventStatusOK;
    player->onAudioCompleted(static_cast<const CAudioEventMessage&>(message).audioMsgData.audioID);
    return kEventStatusOKConsumed;
}

AudioPlayer::AudioPlayer() : audioPaths(1, System::getPath() + "audio/"), listener(new AudioEventListener(this)) {}

AudioPlayer::~AudioPlayer()
{
    stopAllAudio();
    delete listener;
}

CAudioMPI* AudioPlayer::getInstance()
{
    if (!audioInstance)
    {
        audioInstance.reset(new CAudioMPI(nullptr));
        audioInstance->SetMasterVolume(kMasterVolume);
        audioInstance->SetPriorityPolicy(kPriorityPolicy);
    }
    return audioInstance.get();
}

std::uint32_t AudioPlayer::playAudio(std::string const& file, unsigned char priority, unsigned char volume, bool loop)
{
    if (file.empty())
        return kNoSound;
    const tAudioOptionsFlags flags = loop ? kAudioOptionsLooped : 0;
    const std::uint32_t payload = loop ? 3 : 1;
    for (auto root = audioPaths.rbegin(); root != audioPaths.rend(); ++root)
    {
        const std::string path = *root + file;
        FILE* probe = std::fopen(path.c_str(), "rb");
        if (!probe)
            continue;
        std::fclose(probe);
        const tAudioID id = getInstance()->StartAudio(path, priority, volume, 0, listener, flags, payload);
        if (id != kNoAudioID)
            return id;
    }
    Debug::assertion(false, "Could not find audio " + file);
    return kNoSound;
}

bool AudioPlayer::stopAudio(unsigned long id)
{
    if (!getInstance()->IsAudioPlaying(static_cast<tAudioID>(id)))
        return false;
    getInstance()->StopAudio(static_cast<tAudioID>(id), false);
    return true;
}

bool AudioPlayer::isAudioPlaying(unsigned long id) const
{
    return getInstance()->IsAudioPlaying(static_cast<tAudioID>(id));
}

bool AudioPlayer::isAudioPlaying() const { return getInstance()->IsAudioPlaying(); }

void AudioPlayer::setMusicVolume(unsigned char volume)
{
    musicVolume = volume;
    if (isAudioPlaying(channels[kMusic].soundId))
        getInstance()->SetAudioVolume(channels[kMusic].soundId, volume);
}

// The channels in the order the device is told about them: wav, music, speech, effect.
void AudioPlayer::pauseAllAudio()
{
    std::vector<std::uint32_t> held;
    for (Channel& channel : channels)
    {
        // A sound that is not playing keeps its id: one that has just ended may still have
        // its completion on the way, and must find its channel.
        if (isAudioPlaying(channel.soundId) && !isHeld(channel.soundId))
        {
            getInstance()->PauseAudio(channel.soundId);
            held.push_back(channel.soundId);
        }
    }
    heldByPause.push_back(held);
    allPaused = true;
}

void AudioPlayer::resumeAllAudio()
{
    // Only what the last pause held: a pause over a pause (the game suspended under a
    // dialog) leaves the first one's sounds held until their own resume.
    if (!heldByPause.empty())
    {
        for (std::uint32_t id : heldByPause.back())
            getInstance()->ResumeAudio(id); // an ended sound stays ended
        heldByPause.pop_back();
    }
    allPaused = !heldByPause.empty();
}

bool AudioPlayer::isHeld(std::uint32_t id) const
{
    for (const std::vector<std::uint32_t>& held : heldByPause)
        if (std::find(held.begin(), held.end(), id) != held.end())
            return true;
    return false;
}

void AudioPlayer::stopAllAudio()
{
    for (int c = 0; c < kWavChannels; ++c)
    {
        channels[c].completion.clear();
        channels[c].soundId = kNoSound;
        wavActive[c] = false;
    }
    for (int c : {static_cast<int>(kMusic), static_cast<int>(kSpeech), static_cast<int>(kSfx)})
        channels[c].completion.clear();
    for (int c : {static_cast<int>(kMusic), static_cast<int>(kSpeech), static_cast<int>(kSfx)})
        getInstance()->StopAudio(channels[c].soundId, false);
    getInstance()->StopAllAudio();
    // Nothing of the speech list may start it again.
    endedLists.clear();
    resetSpeechList();
}

} // namespace Vandrel
