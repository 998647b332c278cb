#include "Vandrel/Framework/AudioPlayer.h"

#include "Vandrel/Foundation/Debug.h"

#include <algorithm>

namespace Vandrel
{

unsigned char AudioPlayer::wavVolume = 80;
unsigned char AudioPlayer::musicVolume = 60;

namespace
{

const unsigned char kWavPriority = 201;
const unsigned char kMusicPriority = 201;
const unsigned char kSpeechPriority = 101;
const unsigned char kSpeechVolume = 100;
const unsigned char kSfxPriority = 80;

} // namespace

void AudioPlayer::addDelegate(Channel& channel, BaseDelegate* delegate)
{
    if (delegate)
        channel.completion += delegate;
}

void AudioPlayer::onAudioCompleted(unsigned long id)
{
    std::lock_guard<std::mutex> lock(completedMutex);
    completed.push_back(static_cast<std::uint32_t>(id));
}

// Matches the ids the event thread queued to the channels, as pending statuses.
void AudioPlayer::collectCompletions()
{
    std::vector<std::uint32_t> ids;
    {
        std::lock_guard<std::mutex> lock(completedMutex);
        ids.swap(completed);
    }
    for (std::uint32_t id : ids)
        applyCompletion(id);
}

void AudioPlayer::applyCompletion(std::uint32_t id)
{
    if (id == kNoSound)
        return;
    Channel& speech = channels[kSpeech];
    if (speech.soundId == id)
    {
        speech.pending.index = speechIndex;
        speech.pending.status = speechIndex < static_cast<int>(speechList.size()) - 1 ? AudioEventArgs::ItemFinished
                                                                                      : AudioEventArgs::Finished;
        return;
    }
    for (int c : {static_cast<int>(kSfx), static_cast<int>(kMusic)})
    {
        if (channels[c].soundId == id)
        {
            channels[c].pending.status = AudioEventArgs::Finished;
            return;
        }
    }
    for (int c = 0; c < kWavChannels; ++c)
    {
        if (channels[c].soundId == id)
        {
            channels[c].pending.status = AudioEventArgs::Finished;
            return;
        }
    }
}

// Calls the channel's delegates with its pending status, then lets them go, and returns
// that status (0 when nothing was dispatched). The status is taken before any delegate
// runs, so a status that arrives meanwhile (a stop from inside a delegate) waits for the
// next dispatch.
int AudioPlayer::onEvent(Channel& channel, bool* active)
{
    if (channel.pending.status == AudioEventArgs::None || channel.dispatching)
        return AudioEventArgs::None;
    const AudioEventArgs args = channel.pending;
    channel.pending.status = AudioEventArgs::None;
    if (!channel.completion._mDelegates.empty())
    {
        channel.dispatching = true;
        // The channel lets go first: a delegate that starts a new sound here registers
        // its delegate for that sound, not for this dispatch.
        const std::vector<boost::shared_ptr<BaseDelegate>> delegates = channel.completion._mDelegates;
        channel.completion.clear();
        for (std::size_t i = 0; i < delegates.size(); ++i)
            (*delegates[i])(args);
        channel.dispatching = false;
    }
    if (active)
        *active = false;
    return args.status;
}

// The end of an item but the last goes to the list's delegates, which stay registered;
// the next item starts once they have all seen it. A delegate that stops or replaces the
// list ends the dispatch: the rest of the list's delegates hear only its "stopped".
void AudioPlayer::dispatchSpeech()
{
    Channel& speech = channels[kSpeech];
    if (speech.dispatching)
        return;
    if (speech.pending.status == AudioEventArgs::Finished)
    {
        speechRunning = false;
        onEvent(speech, nullptr);
        return;
    }
    if (speech.pending.status != AudioEventArgs::ItemFinished)
        return;
    const AudioEventArgs args = speech.pending;
    speech.pending.status = AudioEventArgs::None;
    const unsigned list = speechGeneration;
    const std::vector<boost::shared_ptr<BaseDelegate>> delegates = speech.completion._mDelegates;
    speech.dispatching = true;
    for (std::size_t i = 0; i < delegates.size() && list == speechGeneration; ++i)
        (*delegates[i])(args);
    speech.dispatching = false;
    if (list == speechGeneration)
        playNextSpeech();
}

void AudioPlayer::reportEndedLists()
{
    std::vector<EndedList> lists;
    lists.swap(endedLists);
    for (const EndedList& list : lists)
        for (const boost::shared_ptr<BaseDelegate>& delegate : list.delegates)
            (*delegate)(list.args);
}

// Lets the current list go with its last report: its delegates hear `status` at once, or
// at the next update when `now` is false or while the speech channel's own delegates run.
void AudioPlayer::endSpeechList(int status, bool now)
{
    Channel& speech = channels[kSpeech];
    EndedList ended;
    ended.args = speech.pending;
    ended.args.status = status;
    ended.delegates.swap(speech.completion._mDelegates);
    endedLists.push_back(ended);
    resetSpeechList();
    if (now && !speech.dispatching)
        reportEndedLists();
}

void AudioPlayer::update()
{
    collectCompletions();
    for (int c = 0; c < kWavChannels; ++c)
        onEvent(channels[c], &wavActive[c]);
    onEvent(channels[kMusic], nullptr);
    onEvent(channels[kSfx], nullptr);
    reportEndedLists();
    dispatchSpeech();
}

void AudioPlayer::playNextSpeech()
{
    ++speechIndex;
    if (speechIndex < static_cast<int>(speechList.size()))
        channels[kSpeech].soundId = playAudio(speechList[speechIndex], kSpeechPriority, kSpeechVolume, false);
}

void AudioPlayer::playSpeech(std::string const& file, BaseDelegate* delegate)
{
    playSpeechList(std::vector<std::string>(1, file), delegate);
}

void AudioPlayer::playSpeechList(std::vector<std::string> const& files, BaseDelegate* delegate)
{
    // A list that played out before this call hears its end from the next update, not
    // from inside this call, where a delegate that starts speech would start a list inside
    // this one; the new list's delegate does not hear it. A delegate that hears its list
    // stopped may start a list of its own: this call, the later one, replaces that too.
    for (int ends = 0;; ++ends)
    {
        stopSpeech();
        if (channels[kSpeech].pending.status == AudioEventArgs::Finished)
            endSpeechList(AudioEventArgs::Finished, false);
        if (!speechRunning)
            break;
        Debug::assertion(ends < kMaxNestedLists, "Speech restarted from inside its own stop");
    }
    Channel& speech = channels[kSpeech];
    addDelegate(speech, delegate);
    speechList = files;
    speech.pending = AudioEventArgs();
    speech.pending.count = static_cast<int>(files.size());
    speech.soundId = kNoSound; // the new list has no sound until an item starts
    playNextSpeech();
    // A list that plays nothing never ends: its delegates wait for the channel's next list.
    speechRunning = speech.soundId != kNoSound;
}

void AudioPlayer::playSfx(BaseAudio::Type type, BaseDelegate* delegate, unsigned char volume)
{
    playSfx(BaseAudio::getFileName(type), delegate, volume, false);
}

void AudioPlayer::playSfx(std::string const& file, BaseDelegate* delegate, unsigned char volume, bool loop)
{
    stopSfx();
    addDelegate(channels[kSfx], delegate);
    channels[kSfx].soundId = playAudio(file, kSfxPriority, volume, loop);
}

void AudioPlayer::playMusic(std::string const& file, bool const& loop, BaseDelegate* delegate)
{
    stopMusic();
    addDelegate(channels[kMusic], delegate);
    channels[kMusic].soundId = playAudio(file, kMusicPriority, musicVolume, loop);
}

int AudioPlayer::playWav(std::string const& file, bool const& loop, BaseDelegate* delegate)
{
    boost::shared_ptr<BaseDelegate> owned(delegate); // released uncalled unless a channel takes it
    const std::size_t dot = file.rfind('.');
    if (file.substr(dot == std::string::npos ? 0 : dot + 1) != "wav")
        return -1;
    const int channel = findFreeWavChannel();
    if (channel < 0)
    {
        Debug::write("No free wav channel for: " + file + "\n", DebugLevel::Warning);
        return -1;
    }
    stopWavChannel(channel);
    if (owned)
        channels[channel].completion._mDelegates.push_back(owned);
    channels[channel].soundId = playAudio(file, kWavPriority, wavVolume, loop);
    wavActive[channel] = channels[channel].soundId != kNoSound;
    return channel;
}

int AudioPlayer::findFreeWavChannel() const
{
    for (int c = 0; c < kWavChannels; ++c)
        if (!wavActive[c])
            return c;
    return -1;
}

void AudioPlayer::stopSpeech()
{
    collectCompletions();
    Channel& speech = channels[kSpeech];
    if (!speechRunning)
    {
        speechIndex = -1;
        return;
    }
    // The last item's end, not yet reported, may still be on its way from the device.
    const bool lastItem = speechIndex >= static_cast<int>(speechList.size()) - 1;
    if (speech.pending.status == AudioEventArgs::None && lastItem && !isAudioPlaying(speech.soundId))
    {
        speech.pending.index = speechIndex;
        speech.pending.status = AudioEventArgs::Finished;
        speech.soundId = kNoSound; // its late completion then matches no channel
    }
    // A list that has played out has nothing left to stop: its "finished" stands and
    // reaches its delegates at the next update.
    if (speech.pending.status == AudioEventArgs::Finished)
        return;
    stopAudio(speech.soundId);
    // While all audio is paused the stop is reported by the next update.
    endSpeechList(AudioEventArgs::Stopped, !allPaused);
}

// Forgets the current list: its sound, its index and anything pending for it.
void AudioPlayer::resetSpeechList()
{
    Channel& speech = channels[kSpeech];
    ++speechGeneration;
    speechIndex = -1;
    speechRunning = false;
    // A completion of its sound still on the way then matches no channel.
    speech.soundId = kNoSound;
    speech.pending.status = AudioEventArgs::None;
}

void AudioPlayer::stopChannel(int channel)
{
    collectCompletions();
    Channel& c = channels[channel];
    if (stopAudio(c.soundId))
    {
        c.pending.status = AudioEventArgs::Stopped;
        onEvent(c, channel < kWavChannels ? &wavActive[channel] : nullptr);
    }
}

void AudioPlayer::stopSfx() { stopChannel(kSfx); }

void AudioPlayer::stopMusic() { stopChannel(kMusic); }

void AudioPlayer::stopWavChannel(int const& channel)
{
    if (channel >= 0 && channel < kWavChannels)
        stopChannel(channel);
}

// A line that has ended still speaks until its end has been reported to the list's
// delegates: a caller that speaks only into quiet must not cut a list between its items,
// nor take the place of its end in the frame before the end is reported.
bool AudioPlayer::isSpeechPlaying() const
{
    const Channel& speech = channels[kSpeech];
    if (isAudioPlaying(speech.soundId) || speech.pending.status != AudioEventArgs::None)
        return true;
    std::lock_guard<std::mutex> lock(completedMutex);
    return std::find(completed.begin(), completed.end(), speech.soundId) != completed.end();
}

bool AudioPlayer::isSfxPlaying() const { return isAudioPlaying(channels[kSfx].soundId); }

bool AudioPlayer::isMusicPlaying() const { return isAudioPlaying(channels[kMusic].soundId); }

bool AudioPlayer::isSfxAwaited() const { return !channels[kSfx].completion._mDelegates.empty(); }

bool AudioPlayer::isWavChannelActive(int channel) const
{
    return channel >= 0 && channel < kWavChannels && wavActive[channel];
}

std::string AudioPlayer::getSpeechAtIndex(unsigned int index) const
{
    return index < speechList.size() ? speechList[index] : std::string();
}

void AudioPlayer::addAudioPath(std::string const& root) { audioPaths.push_back(root); }

} // namespace Vandrel
