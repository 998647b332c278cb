/*
 * Drives the audio player on a virtual clock, so that starts, stops and ends can be checked to the
 * millisecond. Tests hand the player delegates made by probe(), which add a Call with name,
 * status, index, count and time to the shared calls list. frames() moves the clock and updates the
 * player. Advancing the clock alone lets a sound end before the player has reported it, and many
 * tests use that gap to bring about the awkward orders. sounds() shows what the service holds at
 * that moment.
 */
#include "AudioFixture.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"

#include <memory>

using namespace Vandrel;
using AudioFixture::Call;
using Status = AudioEventArgs::Status;

namespace
{

// Gives these tests their suite name; the player, calls, probe(), frames() and sounds() are
// inherited from the base fixture.
class AudioPlayerTest : public AudioFixture::Test
{
};

// Warnings written through Debug, kept for the test to read.
class Warnings : public TraceListener
{
public:
    // The static local runs its initializer a single time, so later calls return the same
    // registered listener. It is held by a plain pointer because Debug owns it, and an owning
    // pointer here would delete it twice. messages therefore survives from test to test, and a
    // reader has to clear it first.
    static Warnings& instance()
    {
        static Warnings* warnings = []
        {
            auto* w = new Warnings;
            Debug::addListener(w); // Debug owns it for the rest of the run
            return w;
        }();
        return *warnings;
    }
    std::vector<std::string> messages;

private:
    // Private, so that a listener can only come from instance(), which also registers it.
    Warnings() : TraceListener(DebugLevel::Warning) {}
    void writeMessage(const std::string& message) override { messages.push_back(message); }
};

} // namespace

TEST_F(AudioPlayerTest, SpeechListCallsItsDelegateAfterEachItemAtTheRightTimes)
{
    std::vector<std::string> seenNext;
    std::vector<bool> playingInDelegate;
    player->playSpeechList({"one.ogg", "two.ogg", "three.ogg"},
                           probe("list",
                                 [&](const AudioEventArgs& a)
                                 {
                                     // a.index is the item that has just ended, so + 1 names the
                                     // one about to start. After the last item, index 2 asks for
                                     // item 3 and gets an empty name rather than a failure.
                                     seenNext.push_back(player->getSpeechAtIndex(a.index + 1));
                                     playingInDelegate.push_back(player->isSpeechPlaying());
                                 }));
    EXPECT_TRUE(player->isSpeechPlaying());
    frames(3000);

    // 300 + 500 + 200 ms: each item starts in the frame its predecessor was reported.
    EXPECT_EQ(calls, (std::vector<Call>{{"list", Status::ItemFinished, 0, 3, 300},
                                        {"list", Status::ItemFinished, 1, 3, 800},
                                        {"list", Status::Finished, 2, 3, 1000}}));
    EXPECT_EQ(seenNext, (std::vector<std::string>{"two.ogg", "three.ogg", ""}));
    // The delegate runs after one item has ended and before the next is started, so even an
    // ItemFinished call sees no speech playing.
    EXPECT_EQ(playingInDelegate, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(player->isSpeechPlaying());
}

// A line that has ended speaks on until its end is reported: a caller that speaks only
// into quiet does not cut a list between its items or take the place of its end.
TEST_F(AudioPlayerTest, SpeechPlaysOnUntilItsEndIsReported)
{
    player->playSpeechList({"short.ogg", "short.ogg"}, probe("list"));
    for (int item = 0; item < 2; ++item)
    {
        SCOPED_TRACE(item);
        // Only the clock moves here. The 100 ms line is over at the service, so sounds() is empty,
        // but without an update the player has not reported the end and still counts the speech as
        // playing.
        Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(100);
        EXPECT_TRUE(sounds().empty());
        EXPECT_TRUE(player->isSpeechPlaying());
        player->update();
    }
    EXPECT_FALSE(player->isSpeechPlaying());
    // Two items give two calls: the last item's end is reported as Finished in place of
    // ItemFinished, not in addition to it.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AudioPlayerTest, StoppingSpeechReportsStoppedOnceAndEndsTheList)
{
    player->playSpeechList({"one.ogg", "two.ogg"}, probe("list"));
    frames(100);
    player->stopSpeech();
    // The status carries the item that was cut off, index 0 of 2, and the time of the stop.
    // two.ogg is neither started nor reported, which the 2000 ms below would reveal.
    EXPECT_EQ(calls, (std::vector<Call>{{"list", Status::Stopped, 0, 2, 100}}));
    frames(2000);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(player->isSpeechPlaying());

    // While all audio is paused the stop is reported by the next update.
    calls.clear();
    player->playSpeech("one.ogg", probe("paused"));
    player->pauseAllAudio();
    player->stopSpeech();
    EXPECT_TRUE(calls.empty());
    player->update();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].status, Status::Stopped);
    player->resumeAllAudio();
}

TEST_F(AudioPlayerTest, NewSpeechStopsTheOldAndKeepsItsOwnDelegate)
{
    player->playSpeech("two.ogg", probe("first"));
    frames(100);
    // The stop is reported inside this call, with no update in between, and to "first" alone. The
    // new line starts at 100, so its 300 ms end at 400.
    player->playSpeech("one.ogg", probe("second"));
    EXPECT_EQ(calls, (std::vector<Call>{{"first", Status::Stopped, 0, 1, 100}}));
    frames(1000);
    EXPECT_EQ(calls,
              (std::vector<Call>{{"first", Status::Stopped, 0, 1, 100}, {"second", Status::Finished, 0, 1, 400}}));

    // An empty list plays nothing; its delegate waits for the channel's next status.
    calls.clear();
    player->playSpeechList({}, probe("empty"));
    frames(100);
    EXPECT_TRUE(calls.empty());
    player->playSpeech("short.ogg");
    frames(200);
    // The clock stands at 100 + 1000 + 100 = 1200 when short.ogg starts, so its 100 ms end at
    // 1300. That line brought no delegate, so the one left by the empty list hears its end, with
    // the index and count of the line that really played.
    EXPECT_EQ(calls, (std::vector<Call>{{"empty", Status::Finished, 0, 1, 1300}}));
}

// Every order in which a speech list's own events can meet its stop or its replacement:
// the old list's delegate hears its end once ("stopped" while it still had something to
// play, "finished" when its last item had played out) and nothing else, nothing of the
// old list plays again, and the new list hears only its own statuses.
TEST_F(AudioPlayerTest, AStoppedOrReplacedSpeechListEndsForGood)
{
    using Tovarin::Quenta::CKernelMPI;
    // One scripted order of events. act has to finish right at the stop or replacement, because
    // the frame that follows it is the one playingNextFrame describes.
    struct Case
    {
        const char* name;
        std::function<void()> act;  // from the start of the case, ends with the stop or the replacement
        std::vector<Call> expected; // times from the start of the case
        std::vector<std::string> playingNextFrame;
    } cases[] = {
        {"stop after an item ended, before the update that reports it",
         [&]
         {
             // short.ogg is over at 100 but unreported, so one.ogg has not been started. The stop
             // wins over the pending ItemFinished: the list is reported as Stopped at item 0 and
             // does not go on.
             player->playSpeechList({"short.ogg", "one.ogg"}, probe("old"));
             CKernelMPI::AdvanceVirtualClock(100);
             player->stopSpeech();
         },
         {{"old", Status::Stopped, 0, 2, 100}},
         {}},
        {"stop after the last item ended, before the update that reports it",
         [&]
         {
             // With no item left to play, the end that has already happened wins over the stop.
             // stopSpeech() reports nothing at 100, and the next update, at 110, reports Finished.
             player->playSpeechList({"short.ogg"}, probe("old"));
             CKernelMPI::AdvanceVirtualClock(100);
             player->stopSpeech();
         },
         {{"old", Status::Finished, 0, 1, 110}},
         {}},
        {"replaced after the last item ended, before the update that reports it",
         [&]
         {
             player->playSpeechList({"short.ogg", "short.ogg"}, probe("old"));
             frames(100);
             CKernelMPI::AdvanceVirtualClock(100);
             // The new line sounds at once, from 200 to 400, although the old list's Finished is
             // handed out only by the update at 210. Each status still reaches the delegate it
             // belongs to.
             player->playSpeech("three.ogg", probe("new"));
         },
         {{"old", Status::ItemFinished, 0, 2, 100},
          {"old", Status::Finished, 1, 2, 210},
          {"new", Status::Finished, 0, 1, 400}},
         {"three.ogg"}},
        {"a line without a delegate in the frame the list ended: the list goes on from its end",
         [&]
         {
             // The pending Finished is delivered at 110. The line this delegate then starts takes
             // the place of one.ogg, which had begun at 100 without a delegate, so three.ogg runs
             // from 110 to 310.
             player->playSpeech("short.ogg", probe("old",
                                                   [&](const AudioEventArgs& a)
                                                   {
                                                       if (a.status == Status::Finished)
                                                           player->playSpeech("three.ogg", probe("next"));
                                                   }));
             CKernelMPI::AdvanceVirtualClock(100);
             player->playSpeech("one.ogg");
         },
         {{"old", Status::Finished, 0, 1, 110}, {"next", Status::Finished, 0, 1, 310}},
         {"three.ogg"}},
        {"a list started by a delegate that heard its list stopped inside a play call",
         [&]
         {
             // The later playSpeechList() reports the stop to "old", whose delegate starts one.ogg
             // in the middle of that call. The outer call still has the last word: "nested" is
             // stopped at the same 100 ms, and three.ogg plays on to 300.
             player->playSpeech("two.ogg", probe("old",
                                                 [&](const AudioEventArgs& a)
                                                 {
                                                     if (a.status == Status::Stopped)
                                                         player->playSpeech("one.ogg", probe("nested"));
                                                 }));
             frames(100);
             player->playSpeechList({"three.ogg"}, probe("new"));
         },
         {{"old", Status::Stopped, 0, 1, 100},
          {"nested", Status::Stopped, 0, 1, 100},
          {"new", Status::Finished, 0, 1, 300}},
         {"three.ogg"}},
        {"replaced after an item ended, before the update that reports it",
         [&]
         {
             // one.ogg was still to come, so the old list is reported as Stopped at the moment of
             // the replacement, and its pending ItemFinished is dropped.
             player->playSpeechList({"short.ogg", "one.ogg"}, probe("old"));
             CKernelMPI::AdvanceVirtualClock(100);
             player->playSpeechList({"three.ogg"}, probe("new"));
         },
         {{"old", Status::Stopped, 0, 2, 100}, {"new", Status::Finished, 0, 1, 300}},
         {"three.ogg"}},
        {"replaced by one line after an item ended",
         [&]
         {
             player->playSpeechList({"short.ogg", "one.ogg"}, probe("old"));
             CKernelMPI::AdvanceVirtualClock(100);
             player->playSpeech("three.ogg", probe("new"));
         },
         {{"old", Status::Stopped, 0, 2, 100}, {"new", Status::Finished, 0, 1, 300}},
         {"three.ogg"}},
        {"the stopped item's completion arrives after the stop",
         [&]
         {
             player->playSpeechList({"one.ogg", "two.ogg"}, probe("old"));
             frames(100);
             // The id has to be read while the sound still plays, since a stopped sound leaves
             // sounds(). Handing it in after the stop imitates a completion that was already on
             // its way, and it must cause no second report.
             const std::uint32_t id = sounds().at(0).id;
             player->stopSpeech();
             player->onAudioCompleted(id);
         },
         {{"old", Status::Stopped, 0, 2, 100}},
         {}},
        {"the replaced item's completion arrives while the new list plays",
         [&]
         {
             player->playSpeechList({"one.ogg", "two.ogg"}, probe("old"));
             frames(100);
             // This id belongs to one.ogg of the old list. If a completion were matched to the
             // speech channel instead of to the sound, two.ogg would be reported at once and not
             // at 100 + 500 = 600.
             const std::uint32_t id = sounds().at(0).id;
             player->playSpeechList({"two.ogg"}, probe("new"));
             player->onAudioCompleted(id);
         },
         {{"old", Status::Stopped, 0, 2, 100}, {"new", Status::Finished, 0, 1, 600}},
         {"two.ogg"}},
        {"replaced while all audio is paused",
         [&]
         {
             player->playSpeechList({"two.ogg"}, probe("old"));
             frames(100);
             // Under a pause the old line's Stopped waits for the next update, at 110. No time
             // passes between pause and resume, so three.ogg still ends at 100 + 200 = 300.
             player->pauseAllAudio();
             player->playSpeech("three.ogg", probe("new"));
             player->resumeAllAudio();
         },
         {{"old", Status::Stopped, 0, 1, 110}, {"new", Status::Finished, 0, 1, 300}},
         {"three.ogg"}},
        {"replaced by its own delegate on an item's end",
         [&]
         {
             // The list is replaced at 100 from inside its own delegate, so its Stopped is not
             // nested in that call but follows with the update at 110. The new line already plays
             // from 100 to 300.
             player->playSpeechList({"short.ogg", "one.ogg"}, probe("old",
                                                                    [&](const AudioEventArgs& a)
                                                                    {
                                                                        // Without this check the Stopped report at 110 would
                                                                        // start three.ogg a second time.
                                                                        if (a.status == Status::ItemFinished)
                                                                            player->playSpeech("three.ogg",
                                                                                               probe("new"));
                                                                    }));
             frames(100);
         },
         {{"old", Status::ItemFinished, 0, 2, 100},
          {"old", Status::Stopped, 0, 2, 110},
          {"new", Status::Finished, 0, 1, 300}},
         {"three.ogg"}},
        {"all audio stopped after an item ended, before the update that reports it",
         [&]
         {
             player->playSpeechList({"short.ogg", "one.ogg"}, probe("old"));
             CKernelMPI::AdvanceVirtualClock(100);
             // Unlike stopSpeech() in the first case, this drops the delegate, which hears neither
             // the pending ItemFinished nor a Stopped.
             player->stopAllAudio();
         },
         {},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The cases share one player and one running clock, so the recorded times are made
        // relative to this start before they are compared.
        const std::uint64_t start = elapsed();
        c.act();
        // Long enough for the update that hands out pending reports, too short for even the 200 ms
        // of three.ogg to end.
        frames(10);
        std::vector<std::string> playing;
        // Only the bare file name is compared. For a path without a slash, npos + 1 wraps to 0 and
        // the whole path is kept.
        for (const auto& sound : sounds())
            playing.push_back(sound.path.substr(sound.path.rfind('/') + 1));
        EXPECT_EQ(playing, c.playingNextFrame);
        // Outlasts the longest list in the table, 300 + 500 ms, so anything of an old list that
        // played again would show up in calls.
        frames(2000);
        for (Call& call : calls)
            call.atMs -= start;
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(player->isSpeechPlaying());
    }
}

// A delegate that starts a new sound on its own channel, whose end is then reported while
// the delegates are still running (the clock is advanced from inside the delegate, as the
// device's event thread could do at any time). The new delegate must not run in the same
// update, and the new completion must not be lost.
TEST_F(AudioPlayerTest, CompletionArrivingDuringADispatchIsDeliveredByTheNextUpdate)
{
    // play hides the different argument orders, so that one script can run on each channel.
    // Looping is off for the effect and the music, as the test needs their sounds to end.
    struct Channel
    {
        const char* name;
        std::function<void(AudioPlayer&, AudioPlayer::BaseDelegate*)> play;
    } cases[] = {
        {"speech", [](AudioPlayer& p, AudioPlayer::BaseDelegate* d) { p.playSpeech("short.ogg", d); }},
        {"sfx", [](AudioPlayer& p, AudioPlayer::BaseDelegate* d) { p.playSfx("short.ogg", d, 80, false); }},
        {"music", [](AudioPlayer& p, AudioPlayer::BaseDelegate* d) { p.playMusic("short.ogg", false, d); }},
    };
    for (const Channel& c : cases)
    {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The lambda starts the second sound on the same channel and lets its 100 ms pass before
        // it returns. The count inside is 1 because probe() records "first" before it runs the
        // lambda, and "second" has not been called.
        c.play(*player, probe("first",
                              [&](const AudioEventArgs&)
                              {
                                  c.play(*player, probe("second"));
                                  Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(100);
                                  EXPECT_EQ(calls.size(), 1u);
                              }));
        const std::uint64_t start = elapsed();
        frames(100);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].probe, "first");

        player->update();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].probe, "second");
        EXPECT_EQ(calls[1].status, Status::Finished);
        // The first sound ends at start + 100, and its delegate moves the clock by another 100.
        // The bare update() that delivers the second end adds no time.
        EXPECT_EQ(calls[1].atMs, start + 200);
    }
}

TEST_F(AudioPlayerTest, SixteenWavChannelsThenNoFreeChannel)
{
    // The listener outlives single tests, so older warnings have to go before the exact list is
    // compared.
    Warnings::instance().messages.clear();
    // Channels are handed out from 0 upwards, and the return value is the channel number. Only
    // channel 3 gets the 100 ms blip.wav, so that a single channel becomes free later while the
    // others stay taken.
    for (int c = 0; c < AudioPlayer::kWavChannels; ++c)
        EXPECT_EQ(player->playWav(c == 3 ? "blip.wav" : "hum.wav", false, probe("wav" + std::to_string(c))), c);
    EXPECT_EQ(player->playWav("chime.wav", false, probe("refused")), -1);
    EXPECT_EQ(Warnings::instance().messages, (std::vector<std::string>{"No free wav channel for: chime.wav\n"}));

    frames(100);
    EXPECT_EQ(calls, (std::vector<Call>{{"wav3", Status::Finished, 0, 0, 100}}));
    EXPECT_FALSE(player->isWavChannelActive(3));
    // The freed channel is found again although its neighbours on both sides are still busy.
    EXPECT_EQ(player->playWav("chime.wav", false), 3);

    // Only lower-case "wav" names play; channels outside 0 to 15 are ignored.
    for (const char* name : {"chime.WAV", "short.ogg", "chime.wav.ogg"})
        EXPECT_EQ(player->playWav(name, false, probe("bad name")), -1) << name;
    player->stopWavChannel(16);
    player->stopWavChannel(-1);
    EXPECT_FALSE(player->isWavChannelActive(16));
    EXPECT_FALSE(player->isWavChannelActive(-1));
    frames(1000);
    EXPECT_EQ(calls.size(), 1u); // refused delegates are never called
}

TEST_F(AudioPlayerTest, StopCallsReportStoppedAtOnceEvenWhilePaused)
{
    // Pairs a play call with the stop call for its channel. hum.wav can be stopped as channel 0
    // because that is the lowest free channel each time.
    struct Case
    {
        const char* name;
        std::function<void()> play;
        std::function<void()> stop;
    } cases[] = {
        {"sfx", [&] { player->playSfx("long.ogg", probe("sfx"), 80, false); }, [&] { player->stopSfx(); }},
        {"music", [&] { player->playMusic("long.ogg", true, probe("music")); }, [&] { player->stopMusic(); }},
        {"wav", [&] { player->playWav("hum.wav", false, probe("wav")); }, [&] { player->stopWavChannel(0); }},
    };
    for (bool paused : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (paused ? " paused" : ""));
            calls.clear();
            c.play();
            if (paused)
                player->pauseAllAudio();
            c.stop();
            // No update has run since the stop, so the report must have come from inside the stop
            // call. stopSpeech() differs here: under a pause it leaves the report to the next
            // update.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].status, Status::Stopped);
            c.stop(); // not playing: nothing happens
            // Ends the pause before the next case starts; in the unpaused rounds there is none to
            // undo.
            player->resumeAllAudio();
            frames(50);
            EXPECT_EQ(calls.size(), 1u);
        }
    }
    EXPECT_FALSE(player->isWavChannelActive(0));
}

TEST_F(AudioPlayerTest, PauseAndResumeOfAllAudioKeepLengthsExact)
{
    // The speech lasts 500 ms and the wav 400. Both have played for 200 when the pause begins, and
    // the time from 200 to 3200 does not count, so they end at 3200 + 200 = 3400 for the wav and
    // 3200 + 300 = 3500 for the speech.
    player->playSpeech("two.ogg", probe("speech"));
    player->playWav("chime.wav", false, probe("wav"));
    player->playMusic("music.ogg", true);
    frames(200);
    player->pauseAllAudio();
    frames(3000);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(player->isSpeechPlaying()); // a paused sound still counts as playing
    EXPECT_TRUE(player->isMusicPlaying());
    player->resumeAllAudio();
    frames(1000);
    EXPECT_EQ(calls,
              (std::vector<Call>{{"wav", Status::Finished, 0, 0, 3400}, {"speech", Status::Finished, 0, 1, 3500}}));
    EXPECT_TRUE(player->isMusicPlaying());
}

// A dialog pauses the screen's speech and says its own line; the game is then suspended
// and resumed: only the dialog's line goes on, and the speech only at the dialog's resume.
TEST_F(AudioPlayerTest, APauseOverAPauseResumesOnlyWhatItPaused)
{
    player->playSpeech("two.ogg", probe("speech"));
    frames(100);
    player->pauseAllAudio();
    // Started under the first pause and still audible: a pause holds the sounds that are playing,
    // not those started later. By the second pause, at 200, the wav has played 100 of its 400 ms.
    player->playWav("chime.wav", false, probe("wav"));
    frames(100);
    player->pauseAllAudio();
    frames(1000);
    // Undoes only the second pause, at 1200, so the wav's remaining 300 ms end at 1500. The speech
    // was already held when that pause began and stays silent.
    player->resumeAllAudio();
    frames(1000);
    EXPECT_EQ(calls, (std::vector<Call>{{"wav", Status::Finished, 0, 0, 1500}}));
    // Undoes the first pause at 2200. The speech had played 100 of its 500 ms, so it ends at 2600.
    player->resumeAllAudio();
    frames(1000);
    EXPECT_EQ(calls,
              (std::vector<Call>{{"wav", Status::Finished, 0, 0, 1500}, {"speech", Status::Finished, 0, 1, 2600}}));
}

// A wav that has ended, its completion not yet handed out, when all audio is paused:
// its delegate still runs and its channel is freed.
TEST_F(AudioPlayerTest, PauseKeepsASoundThatHasJustEnded)
{
    player->playWav("blip.wav", false, probe("wav"));
    // blip.wav is over at 100, but no update has reported it yet. If the pause took it for a sound
    // to hold, its completion would be lost and channel 0 would stay taken.
    Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(100);
    player->pauseAllAudio();
    player->update();
    EXPECT_EQ(calls, (std::vector<Call>{{"wav", Status::Finished, 0, 0, 100}}));
    EXPECT_FALSE(player->isWavChannelActive(0));
    player->resumeAllAudio();
    // The resume must not bring the ended sound back at the service.
    EXPECT_FALSE(AudioPlayer::getInstance()->IsAudioPlaying());
}

TEST_F(AudioPlayerTest, StopAllAudioDropsEveryDelegateAndSilencesEverything)
{
    player->playSpeechList({"one.ogg", "two.ogg"}, probe("speech"));
    player->playWav("hum.wav", false, probe("wav"));
    player->playSfx(BaseAudio::Select, probe("sfx"), 80);
    player->playMusic("music.ogg", true, probe("music"));
    frames(50);
    player->stopAllAudio();
    EXPECT_FALSE(player->isWavChannelActive(0));
    EXPECT_TRUE(sounds().empty());
    // Runs well past 800 ms, where the speech list would have ended, so a delegate that was still
    // held would be called here.
    frames(2000);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioPlayerTest, PrioritiesAndVolumesReachTheService)
{
    using Info = Tovarin::Quenta::CAudioMPI::SoundInfo;
    // The sounds are started in the order of the table below, because sounds() is compared with it
    // index by index.
    player->playSpeech("one.ogg");
    player->playMusic("music.ogg", true);
    player->playSfx(BaseAudio::Select, nullptr, 100);
    player->playWav("chime.wav", true);
    // wavVolume is read when a wav starts, so the looping chime keeps 80 and only the next one
    // gets 64. It is a static member and is put back afterwards, or the value would carry over
    // into other tests.
    AudioPlayer::wavVolume = 64;
    player->playWav("chime.wav", false);
    AudioPlayer::wavVolume = 80;

    const std::vector<Info> all = sounds();
    ASSERT_EQ(all.size(), 5u);
    struct Expected
    {
        const char* file;
        int priority;
        int volume;
        bool looping;
    } expected[] = {
        {"audio/one.ogg", 101, 100, false},
        {"audio/music.ogg", 201, 60, true},
        {"audio/h_SX_SelectSfx_6.ogg", 80, 100, false},
        {"audio/chime.wav", 201, 80, true},
        {"audio/chime.wav", 201, 64, false},
    };
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE(expected[i].file);
        EXPECT_EQ(all[i].path, AudioFixture::titlePath() + expected[i].file);
        EXPECT_EQ(all[i].priority, expected[i].priority);
        EXPECT_EQ(all[i].volume, expected[i].volume);
        EXPECT_EQ(all[i].looping, expected[i].looping);
    }
    EXPECT_EQ(AudioPlayer::getInstance()->GetMasterVolume(), 127);
    EXPECT_EQ(AudioPlayer::getInstance()->GetPriorityPolicy(), 1u);

    // Takes effect at once on the music already playing, which is the second sound started.
    player->setMusicVolume(30);
    EXPECT_EQ(sounds()[1].volume, 30);
    player->stopMusic();
    // With no music playing, the value is kept and used by the next playMusic().
    player->setMusicVolume(45);
    player->playMusic("music.ogg", false);
    EXPECT_EQ(sounds().back().volume, 45);
    player->setMusicVolume(60);
}

TEST_F(AudioPlayerTest, LaterRootsAreSearchedFirst)
{
    const std::string title = AudioFixture::titlePath();
    player->addAudioPath(title + "player/");
    // both.ogg is taken from player/, the root added last, while one.ogg below is found in the
    // earlier root audio/.
    player->playSpeech("both.ogg");
    player->playSfx("one.ogg", nullptr, 80, false);
    // A root is joined to the name as it stands, with no separator added.
    AudioPlayer other;
    // The root ends in "pla" and the name begins with "yer/", so plain joining gives
    // "player/both.ogg"; an added separator would make it "pla/yer/both.ogg".
    other.addAudioPath(title + "pla");
    other.playMusic("yer/both.ogg", false);

    const auto all = sounds();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].path, title + "player/both.ogg");
    EXPECT_EQ(all[1].path, title + "audio/one.ogg");
    EXPECT_EQ(all[2].path, title + "player/both.ogg");
}

TEST_F(AudioPlayerTest, EmptyNamesPlayNothingAndStrangeIdsChangeNothing)
{
    // An id without a sound and an empty name start nothing, and their delegates are not called at
    // all, not even with Stopped.
    player->playSfx(static_cast<BaseAudio::Type>(7), probe("sfx"), 80);
    player->playSpeech("", probe("speech"));
    EXPECT_FALSE(player->isSfxPlaying());
    EXPECT_TRUE(sounds().empty());
    // Completions for ids the player did not start are ignored rather than matched to whatever a
    // channel holds.
    player->onAudioCompleted(0xFFFFFFFFu);
    player->onAudioCompleted(123456);
    frames(100);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(player->getSpeechAtIndex(1), "");
}

TEST_F(AudioPlayerTest, MissingFileEndsTheProgram)
{
    // The threadsafe style runs the test program anew for the child instead of carrying on
    // straight after a fork, which matters when the process has other threads. The expected text
    // is looked for in the child's standard error.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(player->playSpeech("nowhere.ogg"), "Could not find audio nowhere.ogg");
}

TEST_F(AudioPlayerTest, PlayersShareOneServiceAndHearOnlyTheirOwnSounds)
{
    auto other = std::make_unique<AudioPlayer>();
    std::vector<int> otherCalls;
    // The second player gets its own recorder, since probe() writes to calls, where its statuses
    // would mix with those of the fixture's player.
    struct Sink
    {
        std::vector<int>* out; // raw: the vector outlives the player that calls this
        void on(const AudioEventArgs& a) { out->push_back(a.status); }
    } sink{&otherCalls};
    other->playSfx("short.ogg", AudioPlayer::AudioEvent::fromMethod(&sink, &Sink::on), 80, false);
    player->playSfx("one.ogg", probe("mine"), 80, false);
    // At 100 ms short.ogg has ended and one.ogg has 200 ms left. Both players are updated, so a
    // completion handed to the wrong one would show in calls.
    Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(100);
    other->update();
    player->update();
    EXPECT_EQ(otherCalls, std::vector<int>{Status::Finished});
    EXPECT_TRUE(calls.empty());

    // A player destroyed while its sounds play hears nothing more and harms nothing;
    // stopping all audio on the way out silences the shared service for everybody.
    other->playSpeech("short.ogg", AudioPlayer::AudioEvent::fromMethod(&sink, &Sink::on));
    // Destroyed by hand at this point because sink and otherCalls are declared after other and
    // would go first at the end of the scope, while its delegate points at sink. The 400 ms that
    // follow outlast one.ogg, whose end must not come either.
    other.reset();
    frames(400);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(otherCalls.size(), 1u);
}

// An effect is awaited from its start with a delegate until that delegate has heard its
// end, whichever way it ends; an effect with no delegate is never awaited.
TEST_F(AudioPlayerTest, AnEffectIsAwaitedWhileADelegateWaitsForItsEnd)
{
    EXPECT_FALSE(player->isSfxAwaited());
    player->playSfx("short.ogg", nullptr, 80, false);
    EXPECT_FALSE(player->isSfxAwaited());
    player->playSfx("short.ogg", probe("played out"), 80, false);
    EXPECT_TRUE(player->isSfxAwaited());
    frames(2000);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(player->isSfxAwaited());
    player->playSfx("long.ogg", probe("stopped"), 80, false);
    player->stopSfx();
    EXPECT_FALSE(player->isSfxAwaited());
    player->playSfx("long.ogg", probe("dropped"), 80, false);
    // Drops the delegate without calling it. The wait must end here too, or a caller that polls
    // isSfxAwaited() would never go on.
    player->stopAllAudio();
    EXPECT_FALSE(player->isSfxAwaited());
}
