#pragma once
// AudioPlayer is the one way a game state makes sound: a speech channel that plays lists
// of lines, a sound-effect channel, a music channel and sixteen wav channels, each play
// taking an optional completion delegate. The device reports ended sounds on its own
// event thread, which only queues the sound's id; the state's update() (once per frame,
// on the frame thread) matches the ids to channels and calls the delegates, so game code
// never runs on the device's thread.
//
// A delegate is called with status 2 when its sound ends or 3 when a stop call stops it,
// then dropped; a speech-list delegate is also called with status 1 after each item but
// the last, before the next item starts. stopAllAudio drops every delegate uncalled.
//
// Each speech list is a list of its own, and each of its delegates hears its end once.
// Stopping or replacing a list that is still playing (an item sounding, or more items to
// come) ends it for good: its delegates hear "stopped" and nothing more, and whatever
// still arrives for it is dropped. A list whose last item has already played out has
// nothing to stop: its delegates hear "finished", at the next update, even when a new
// list replaced it meanwhile; the new list's delegates never hear another list's end. A
// list started by a delegate that heard its own list stopped from inside a play call is
// replaced by that call, the later one.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/BaseAudio.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Tovarin
{
namespace Quenta
{
class CAudioMPI;
}
} // namespace Tovarin

namespace Vandrel
{

class AudioPlayer
{
public:
    typedef Event<void, AudioEventArgs const&> AudioEvent;
    typedef AudioEvent::BaseDelegate BaseDelegate;

    static const int kWavChannels = 16;
    static const std::uint32_t kNoSound = 0xFFFFFFFFu;

    AudioPlayer();
    virtual ~AudioPlayer();

    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Each play call takes ownership of `delegate` (may be null). A file that no search
    // root holds ends the program ("Could not find audio <file>"); "" plays nothing.
    void playSpeech(std::string const& file, BaseDelegate* delegate = nullptr);
    void playSpeechList(std::vector<std::string> const& files, BaseDelegate* delegate = nullptr);
    void playSfx(BaseAudio::Type type, BaseDelegate* delegate, unsigned char volume);
    void playSfx(std::string const& file, BaseDelegate* delegate, unsigned char volume, bool loop);
    void playMusic(std::string const& file, bool const& loop, BaseDelegate* delegate = nullptr);
    // The wav channel used, or -1: the name does not end in "wav", or all sixteen are busy.
    int playWav(std::string const& file, bool const& loop, BaseDelegate* delegate = nullptr);

    void stopSpeech();
    void stopSfx();
    void stopMusic();
    void stopWavChannel(int const& channel);

    // Also true from the end of a line until update() has reported it.
    bool isSpeechPlaying() const;
    bool isSfxPlaying() const;
    // A delegate waits for the effect channel's sound to end: another effect started now
    // would end that wait with "stopped".
    bool isSfxAwaited() const;
    bool isMusicPlaying() const;
    bool isWavChannelActive(int channel) const;
    std::string getSpeechAtIndex(unsigned int index) const;

    // Roots added later are searched first; a root is joined to the file name as it is.
    void addAudioPath(std::string const& root);

    // Frame thread, once per frame: runs the delegates of the sounds that have ended.
    void update();

    void setMusicVolume(unsigned char volume);
    // Pauses every sound playing and not paused already; resumeAllAudio resumes what the
    // last pause paused and nothing else, so pauses nest.
    void pauseAllAudio();
    void resumeAllAudio();
    void stopAllAudio();

    static Tovarin::Quenta::CAudioMPI* getInstance();

    // Any thread (the device's event thread): queues the ended sound for update().
    void onAudioCompleted(unsigned long id);

    static unsigned char wavVolume;   // volume of every wav started from now on (80)
    static unsigned char musicVolume; // music volume (60); change it with setMusicVolume
    static boost::shared_ptr<Tovarin::Quenta::CAudioMPI> audioInstance;

    class AudioEventListener;

private:
    struct Channel
    {
        std::uint32_t soundId = kNoSound;
        AudioEvent completion;
        bool dispatching = false;
        AudioEventArgs pending;
    };

    enum
    {
        kMusic = kWavChannels,
        kSpeech,
        kSfx,
        kChannelCount
    };

    // A speech list let go, whose delegates wait for its last report.
    struct EndedList
    {
        std::vector<boost::shared_ptr<BaseDelegate>> delegates;
        AudioEventArgs args;
    };

    int findFreeWavChannel() const;
    int onEvent(Channel& channel, bool* active);
    void dispatchSpeech();
    void playNextSpeech();
    void endSpeechList(int status, bool now);
    void resetSpeechList();
    void reportEndedLists();
    void stopChannel(int channel);
    void collectCompletions();
    void applyCompletion(std::uint32_t id);
    void addDelegate(Channel& channel, BaseDelegate* delegate);

    std::uint32_t playAudio(std::string const& file, unsigned char priority, unsigned char volume, bool loop);
    bool stopAudio(unsigned long id);
    bool isAudioPlaying(unsigned long id) const;
    bool isAudioPlaying() const;
    bool isHeld(std::uint32_t id) const;

    Channel channels[kChannelCount];
    bool wavActive[kWavChannels] = {};

    std::vector<std::string> speechList;
    int speechIndex = -1;
    unsigned speechGeneration = 0; // the list's identity: changes whenever it is stopped or replaced
    bool speechRunning = false;    // the list has played and its delegates await its end
    std::vector<EndedList> endedLists;
    static const int kMaxNestedLists = 8;

    std::vector<std::string> audioPaths;
    bool allPaused = false;                              // some pause is not resumed yet
    std::vector<std::vector<std::uint32_t>> heldByPause; // the sounds each pause paused, the latest last
    AudioEventListener* listener;                        // owned

    mutable std::mutex completedMutex; // the event thread's only meeting point with the player
    std::vector<std::uint32_t> completed;
};

} // namespace Vandrel
