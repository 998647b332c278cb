/*
 * Plays short generated tones through the audio service under a virtual clock and checks when they
 * end, who is told and what is recorded. The fixture writes the tones to a temporary folder,
 * starts them with one shared listener and moves time only by advancing the clock. Completions
 * arrive on another thread, so the listener gathers them under a lock and a test takes them
 * afterwards. The tests take them straight after an advance without waiting, so they depend on
 * delivery being finished when the advance returns.
 */
#include "CAudioMPI.h"
#include "CKernelMPI.h"
#include "LogLines.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace Tovarin::Quenta;
using SoundFiles::Format;

namespace
{

// A group value covering the whole audio family, so Notify has to pick out the completions itself.
const tEventType kAudioEvents[] = {kAllAudioEvents};

// Notes each completion with the clock time and thread it arrived on.
class Completions : public IEventListener
{
public:
    struct Entry
    {
        tAudioID id;
        std::uint64_t atMs;
        std::thread::id thread;
    };

    Completions() : IEventListener(kAudioEvents, 1) {}
    // Has to happen here: by the time the base destructor disconnects, the mutex and entries that
    // a running Notify uses are already destroyed.
    ~Completions() override { DisconnectEvents(); }

    tEventStatus Notify(const IEventMessage& message) override
    {
        if (message.GetEventType() != kAudioCompletedEvent)
            return kEventStatusOK;
        std::lock_guard<std::mutex> lock(mutex);
        // The event type checked above is what permits this cast to the audio message.
        const auto& done = static_cast<const CAudioEventMessage&>(message);
        entries.push_back(Entry{done.audioMsgData.audioID, CKernelMPI::NowMs(), std::this_thread::get_id()});
        return kEventStatusOKConsumed;
    }

    std::vector<Entry> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Moving the vector out leaves the member empty, so each take gives only what arrived
        // since the last one. The lock is held until the returned vector has been built.
        return std::move(entries);
    }

private:
    std::mutex mutex;
    std::vector<Entry> entries;
};

// The mixer follows the virtual clock only when the clock is virtual before it is made.
struct VirtualClock
{
    VirtualClock() { CKernelMPI::EnableVirtualClock(); }
};

// VirtualClock is a base and not a member because bases are constructed before members: the clock
// is already virtual when `audio` is made.
class CAudioMPITest : public testing::Test, VirtualClock
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CAudioMPI::IsLoopback());
        // Set again for each test, since one test switches to the refusing policy and the mix test
        // measures levels.
        audio.SetPriorityPolicy(kAudioPolicyPreemptLower);
        audio.SetMasterVolume(100);
    }
    void TearDown() override { audio.StopAllAudio(); }

    std::string tone(const std::string& name, unsigned ms, Format format = Format::Wav, unsigned rate = 22050,
                     unsigned channels = 1)
    {
        const std::string path = folder.folder() + name;
        // EXPECT and not ASSERT, which compiles only in functions returning void; after a failed
        // write the path is still returned.
        EXPECT_TRUE(SoundFiles::writeTone(path, ms, format, rate, channels));
        return path;
    }

    tAudioID start(const std::string& path, tAudioPriority priority = 100, bool loop = false, tAudioVolume volume = 100)
    {
        return audio.StartAudio(path, priority, volume, 0, &listener, loop ? kAudioOptionsLooped : 0, 0);
    }

    static void advance(unsigned ms) { CKernelMPI::AdvanceVirtualClock(ms); }

    // Members are destroyed in reverse order: the service goes first, then the listener it reports
    // to, and last the folder with the sound files.
    TempFolder folder;
    Completions listener;
    CAudioMPI audio;
};

} // namespace

TEST_F(CAudioMPITest, SoundEndsAfterExactlyItsLengthOfClockTime)
{
    // The last case has no exact length in the file: 333 ms at 11025 Hz comes to 3671.325 frames,
    // yet its completion must still land on millisecond 333.
    struct Case
    {
        const char* name;
        unsigned ms;
        Format format;
        unsigned rate;
        unsigned channels;
    } cases[] = {
        {"speech.ogg", 1500, Format::Ogg, 22050, 1},
        {"chime.wav", 1500, Format::Wav, 22050, 1},
        {"music.wav", 250, Format::Wav, 44100, 2},
        {"odd.wav", 333, Format::Wav, 11025, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const tAudioID id = start(tone(c.name, c.ms, c.format, c.rate, c.channels));
        ASSERT_NE(id, kNoAudioID);
        const std::uint64_t begun = CKernelMPI::NowMs();
        // Steps of 7 ms with the last one shortened, to stop 1 ms before the end. For 250 ms: 35
        // steps reach 245, then min(7, 4) gives 249.
        for (unsigned t = 0; t + 1 < c.ms; t += 7)
            advance(std::min(7u, c.ms - 1 - t));
        EXPECT_TRUE(audio.IsAudioPlaying(id));
        EXPECT_TRUE(listener.take().empty());

        advance(1);
        const auto done = listener.take();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].id, id);
        EXPECT_EQ(done[0].atMs, begun + c.ms);
        // Listeners are notified on the event thread, never on the one that advances the clock.
        EXPECT_NE(done[0].thread, std::this_thread::get_id());
        EXPECT_FALSE(audio.IsAudioPlaying(id));
        EXPECT_FALSE(audio.IsAudioPlaying());
    }
}

TEST_F(CAudioMPITest, PausedSoundKeepsPlayingStatusAndItsRemainingLength)
{
    const tAudioID id = start(tone("line.ogg", 1000, Format::Ogg));
    advance(400);
    audio.PauseAudio(id);
    // Five times the sound's length: if paused time counted, the sound would have ended here.
    advance(5000);
    EXPECT_TRUE(audio.IsAudioPlaying(id));
    EXPECT_TRUE(listener.take().empty());

    audio.ResumeAudio(id);
    // 400 ms before the pause and 599 after it make 999 of 1000, so one more millisecond must
    // finish the sound.
    advance(599);
    EXPECT_TRUE(listener.take().empty());
    advance(1);
    EXPECT_EQ(listener.take().size(), 1u);
}

TEST_F(CAudioMPITest, StoppedAndLoopingSoundsSendNoCompletion)
{
    const std::string path = tone("fx.wav", 100);
    const tAudioID stopped = start(path);
    const tAudioID looping = start(path, 100, true);
    const tAudioID told = start(path);
    advance(50);
    // The second argument decides whether a stopped sound still reports a completion: not for
    // `stopped`, but for `told`.
    audio.StopAudio(stopped, false);
    audio.StopAudio(told, true);
    EXPECT_FALSE(audio.IsAudioPlaying(stopped));
    // Ten times the tone's length, so a completion wrongly sent for the stopped or the looping
    // sound would have arrived by now.
    advance(1000);

    const auto done = listener.take();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].id, told);
    EXPECT_TRUE(audio.IsAudioPlaying(looping));
    audio.StopAllAudio();
    EXPECT_FALSE(audio.IsAudioPlaying());
}

TEST_F(CAudioMPITest, UnreadableFilesAreRefused)
{
    const std::string corrupt = folder.folder() + "corrupt.ogg";
    FILE* f = std::fopen(corrupt.c_str(), "wb");
    std::fputs("not a sound at all", f);
    std::fclose(f);
    const std::string empty = folder.folder() + "empty.wav";
    std::fclose(std::fopen(empty.c_str(), "wb"));

    // Four ways to fail: no file, contents that are not a sound, a file of zero bytes, and a
    // folder in place of a file.
    for (const std::string& path : {folder.folder() + "missing.ogg", corrupt, empty, folder.folder()})
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(start(path), kNoAudioID);
    }
    EXPECT_FALSE(audio.IsAudioPlaying());
}

TEST_F(CAudioMPITest, FullMixerGivesWayByPriorityUnderThePreemptPolicy)
{
    // Long enough that none of the sounds ends by itself during the test, which advances the clock
    // by only 1 ms.
    const std::string path = tone("long.wav", 10000);
    std::vector<tAudioID> ids;
    // These 32 sounds of equal priority fill the mixer, so the next start has to displace one or
    // be refused.
    for (unsigned i = 0; i < 32; ++i)
        ids.push_back(start(path, 100));
    ASSERT_EQ(std::count(ids.begin(), ids.end(), kNoAudioID), 0);

    // Priority 99 is below all that play and is refused; an equal 100 is enough to displace a
    // sound.
    EXPECT_EQ(start(path, 99), kNoAudioID);
    const tAudioID newer = start(path, 100);
    ASSERT_NE(newer, kNoAudioID);
    EXPECT_FALSE(audio.IsAudioPlaying(ids[0])); // the oldest equal sound gave way
    advance(1);
    // A sound that is displaced still sends its completion, so its owner learns that it ended
    // early.
    const auto done = listener.take();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].id, ids[0]);

    // Under this policy priority does not matter: even 255 against sounds of 100 is turned away.
    audio.SetPriorityPolicy(kAudioPolicyRefuse);
    EXPECT_EQ(start(path, 255), kNoAudioID);
}

TEST_F(CAudioMPITest, ServiceKeepsWhatEachSoundWasStartedWith)
{
    const std::string path = tone("music.wav", 500);
    // Priority, looping and volume all differ from the defaults of start(), so a value that was
    // not passed on would show.
    const tAudioID id = start(path, 201, true, 60);
    CAudioMPI::SoundInfo info;
    ASSERT_TRUE(audio.GetSoundInfo(id, info));
    EXPECT_EQ(info.path, path);
    EXPECT_EQ(info.priority, 201);
    EXPECT_EQ(info.volume, 60);
    EXPECT_TRUE(info.looping);
    audio.SetAudioVolume(id, 30);
    audio.PauseAudio(id);
    ASSERT_TRUE(audio.GetSoundInfo(id, info));
    EXPECT_EQ(info.volume, 30);
    EXPECT_TRUE(info.paused);
    audio.StopAudio(id, false);
    EXPECT_FALSE(audio.GetSoundInfo(id, info));
}

TEST_F(CAudioMPITest, RecordedMixCarriesTheSoundAtItsVolumeAndTimes)
{
    const std::string wav = folder.folder() + "mix.wav";
    ASSERT_TRUE(CAudioMPI::StartMixRecording(wav));
    start(tone("a.wav", 200), 100, false, 100);
    advance(300);
    start(tone("b.wav", 200), 100, false, 25);
    advance(300);
    CAudioMPI::StopMixRecording();

    // The mix is recorded at 48 frames a millisecond (48 kHz), so the 600 ms advanced here must
    // give 28800 frames.
    const long long perMs = 48;
    EXPECT_EQ(SoundFiles::peakOf(wav, 0, 0).totalFrames, 600 * perMs);
    // Measures 10 to 190 ms, inside the first tone's 0 to 200, to keep clear of its edges; the
    // second tone, begun at 300, is measured from 310 to 490.
    const int loud = SoundFiles::peakOf(wav, 10 * perMs, 180 * perMs).peak;
    const int quiet = SoundFiles::peakOf(wav, 310 * perMs, 180 * perMs).peak;
    EXPECT_GT(loud, 2000);
    // Volume 25 against 100 should give a quarter of the peak. With a loud peak of 4000 the quiet
    // one may lie from 800 to 1200.
    EXPECT_NEAR(quiet, loud / 4, loud / 20);
    // The gaps after the tones, 205 to 295 ms and 505 to 595 ms, must be nearly silent.
    EXPECT_LT(SoundFiles::peakOf(wav, 205 * perMs, 90 * perMs).peak, 100);
    EXPECT_LT(SoundFiles::peakOf(wav, 505 * perMs, 90 * perMs).peak, 100);
}

TEST_F(CAudioMPITest, SoundRecordNotesEachSoundStartedWhileItIsOpen)
{
    const std::string record = folder.folder() + "sounds.jsonl";
    const std::string a = tone("a.wav", 100);
    const std::string b = tone("b.wav", 100);
    start(a); // before the record: left out
    ASSERT_TRUE(CAudioMPI::StartSoundRecord(record));
    const std::uint64_t begun = CKernelMPI::NowMs();
    start(a, 90, false, 80);
    advance(30);
    EXPECT_EQ(start(folder.folder() + "missing.wav"), kNoAudioID); // refused: left out
    start(b, 100, true, 25);
    CAudioMPI::StopSoundRecord();
    start(b); // after the record: left out

    const std::vector<Json::Value> lines = parseLogLines(TempFolder::read(record));
    // Of the five starts above only two count: those accepted while the record was open.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["record"], "SoundStart");
    EXPECT_EQ(lines[0]["sound"], a);
    EXPECT_EQ(lines[0]["priority"], 90);
    EXPECT_EQ(lines[0]["volume"], 80);
    EXPECT_EQ(lines[0]["looping"], false);
    EXPECT_EQ(lines[0]["time"].asUInt64(), begun);
    EXPECT_EQ(lines[1]["sound"], b);
    EXPECT_EQ(lines[1]["looping"], true);
    EXPECT_EQ(lines[1]["time"].asUInt64(), begun + 30);

    // A record whose folder does not exist is reported as a failure at once.
    EXPECT_FALSE(CAudioMPI::StartSoundRecord(folder.folder() + "no/such/folder/sounds.jsonl"));
}

// On a full disk every line fails; the record says so once, not once a sound.
TEST_F(CAudioMPITest, ASoundRecordOnAFullDiskSaysSoOnce)
{
    const std::string a = tone("a.wav", 100);
    // This Linux device opens normally but fails writes with "no space left", so the start
    // succeeds and the trouble appears only when lines are written.
    ASSERT_TRUE(CAudioMPI::StartSoundRecord("/dev/full"));
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        start(a);
    // Stopped before the capture ends, so a repeated message on closing the record would be caught
    // too.
    CAudioMPI::StopSoundRecord();
    const std::string error = testing::internal::GetCapturedStderr();
    const std::string message = "cannot write the record of sounds started";
    const size_t first = error.find(message);
    ASSERT_NE(first, std::string::npos) << error;
    EXPECT_EQ(error.find(message, first + 1), std::string::npos) << error;
}

TEST_F(CAudioMPITest, CompletionForADestroyedListenerIsDropped)
{
    auto gone = std::make_unique<Completions>();
    audio.StartAudio(tone("x.wav", 50), 100, 100, 0, gone.get(), 0, 0);
    // Destroyed at 0 of the sound's 50 ms, so its completion falls due when the listener is gone;
    // the sound itself must still end.
    gone.reset();
    advance(100); // under ASan a delivery to the destroyed listener would fail here
    EXPECT_FALSE(audio.IsAudioPlaying());
}
