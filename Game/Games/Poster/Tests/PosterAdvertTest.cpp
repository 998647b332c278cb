// The poster game's spoken advert on the product bench, on a device with a microphone
// that hears a tone written here: the lead-in with the music dipped, five seconds of
// counted frames captured into "posterAudio.wav", play-back on a WAV channel, the
// presses refused on the way, and the advert already kept surviving every capture that
// fails or is left.

#include "GameBench.h"
#include "MessageLog.h"
#include "SoundFiles.h"
#include "WavSound.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Poster/PosterGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "CCameraMPI.h"
#include "CKernelMPI.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Vandrel;
namespace fs = std::filesystem;

namespace
{

class AdvertMenuScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(AdvertMenuScreen)
};

const Rtti AdvertMenuScreen::RuntimeType("Vandrel.AdvertMenuScreen", &VozidevUdevGameState::RuntimeType);

const std::string Limit = BaseAudio::getFileName(BaseAudio::LimitReached);

ProductBench::Options withMicrophone(bool tablet = true, bool microphone = true)
{
    ProductBench::Options options = tablet ? ProductBench::Options() : ProductBench::handheld();
    options.microphone = microphone;
    return options;
}

// The poster game of one poster, a later round (the how-to-play heard), the microphone
// hearing eight seconds of a tone.
class AdvertBench : public GameBench
{
public:
    explicit AdvertBench(const Options& options = withMicrophone()) : GameBench(options)
    {
        fs::create_directories(playerFolder());
        EXPECT_TRUE(SoundFiles::write(feed.folder() + "feed.wav", SoundFiles::Format::Wav, 22050, 1, {{8000, 0.5}}));
        Tovarin::Quenta::CCameraMPI::SetMicrophoneFeed(feed.folder() + "feed.wav");
    }
    ~AdvertBench() { Tovarin::Quenta::CCameraMPI::SetMicrophoneFeed(""); }

    PosterGameState* startPlacing(int map = -1)
    {
        player()->playStage = 12;
        player()->playingSubchapter = 0;
        player()->singleStage = true;
        player()->setTutorialPlayed(PosterGameState::kHowToPlayPlayed, true);
        if (!push(new AdvertMenuScreen()))
            return nullptr;
        game = new PosterGameState();
        game->chooseMap(map);
        if (!push(game) || !waitUntil([this] { return game->phase() == PosterGameState::Placing; }, "placing", 600))
            return nullptr;
        runFor(1500); // the panels filled
        return game;
    }

    std::string advert() const { return playerFolder() + PosterAdvert::kFileName; }
    // The files beside the advert other than the save files.
    std::vector<std::string> advertFiles() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(playerFolder()))
            if (entry.path().filename().string().rfind("posterAudio", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }

    // An advert kept from an earlier round: a second of a quieter tone.
    void keepAnOldAdvert()
    {
        ASSERT_TRUE(SoundFiles::write(advert(), SoundFiles::Format::Wav, 22050, 1, {{1000, 0.25}}));
    }

    void pressRecord() { ASSERT_TRUE(press(PosterAdvert::kRecordName)); }
    // Where the play button is: on the locked cover while that shows.
    void pressPlay() { ASSERT_TRUE(press(PosterAdvert::kPlayName)); }
    // Frames until the speech has ended and its completion has run.
    testing::AssertionResult waitForQuiet(const std::string& what)
    {
        const testing::AssertionResult quiet = waitUntil([this] { return !game->audio().isSpeechPlaying(); }, what);
        frame();
        return quiet;
    }

    testing::AssertionResult waitForCapture()
    {
        return waitUntil([this] { return game->advert().isCapturing(); }, "the capture started", 900);
    }
    testing::AssertionResult waitForCaptureEnd()
    {
        return waitUntil([this] { return !game->recordRequested(); }, "the capture ended", 900);
    }

    // A poster from the pile onto the first spot.
    void placeThePoster()
    {
        const DragUIPtr poster = game->stack().back();
        const PosterInfo* info = PosterPiece::infoOf(poster.get());
        const Vector3<tFixed> at = poster->localTransform.getTranslation();
        const Point a = screenOf(float(at.x + info->halfWidth), float(at.y + info->halfHeight));
        const Point b = screenOf(float(game->spotPositions()[0].x), float(game->spotPositions()[0].y));
        touchDown(a.x, a.y);
        frame();
        touchMove(b.x, b.y);
        frame();
        touchUp(b.x, b.y);
        frame();
    }

    Point screenOf(float x, float y) const
    {
        return {int(std::lround(x + float(game->handheldX()))),
                options().screenHeight - int(std::lround(y + float(game->handheldY())))};
    }

    PosterGameState* game = nullptr; // raw: the state stack owns it
    TempFolder feed;
};

std::size_t count(const std::vector<std::string>& files, const std::string& file)
{
    return std::size_t(std::count(files.begin(), files.end(), file));
}

// The whole way: the lead-in with the music dipped and the check held back, five seconds
// of counted frames (a stall adds nothing), the advert saved, the music up, the line and
// the blinking play button; presses on the way change nothing, and play plays it once
// at a time.
TEST(PosterAdvert, FiveSecondsOfCountedFramesRecordTheAdvertThatPlayThenPlays)
{
    AdvertBench bench;
    PosterGameState* game = bench.startPlacing();
    ASSERT_TRUE(game);
    EXPECT_EQ(Spatial::CullNever, game->playLockedButton()->cullMode) << "nothing recorded yet";
    std::size_t mark = bench.soundMark();
    bench.pressPlay();
    EXPECT_TRUE(bench.heardSince(mark, Limit)) << "the locked cover";
    bench.placeThePoster();
    ASSERT_TRUE(bench.waitForQuiet("the drop's line"));
    EXPECT_EQ(48, int(AudioPlayer::musicVolume));

    MessageLog::take();
    mark = bench.soundMark();
    bench.pressRecord();
    EXPECT_EQ(30, int(AudioPlayer::musicVolume));
    bench.frames(10);
    EXPECT_EQ(Spatial::CullHidden, game->checkButton()->cullMode) << "the pile is empty, yet no check while recording";
    bench.pressRecord();
    bench.pressPlay();
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(-1, game->hintCycle()) << "no hint while recording";
    ASSERT_TRUE(bench.waitForCapture());
    const std::vector<std::string> leadIn = bench.soundFilesFrom(mark);
    for (const std::string& line : PosterAdvert::kLeadIn)
        EXPECT_EQ(1u, count(leadIn, line)) << line << " once, whatever was pressed";
    EXPECT_GE(count(leadIn, Limit), 2u) << "play and the hint refused";

    bench.runFor(1000);
    const std::uint32_t before = game->advert().recordedMs();
    Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(1000); // a stall between two frames
    bench.frame();
    EXPECT_EQ(before, game->advert().recordedMs()) << "a gap of a second counts as none";
    mark = bench.soundMark();
    bench.pressRecord();
    bench.pressPlay();
    EXPECT_EQ(std::vector<std::string>{Limit}, bench.soundFilesFrom(mark)) << "play refused; record only noted";
    EXPECT_TRUE(game->advert().isCapturing());

    ASSERT_TRUE(bench.waitForCaptureEnd());
    EXPECT_GE(game->advert().recordedMs(), PosterAdvert::kCaptureMs);
    EXPECT_LT(game->advert().recordedMs(), PosterAdvert::kCaptureMs + 16) << "the first frame at five seconds";
    EXPECT_EQ(60, int(AudioPlayer::musicVolume));
    EXPECT_TRUE(game->hasRecording());
    EXPECT_EQ(Spatial::CullHidden, game->playLockedButton()->cullMode);
    EXPECT_TRUE(game->playBlinker()->isPlaying());
    EXPECT_TRUE(bench.waitForLine(PosterAdvert::kReadyLine, mark));
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(3u, MessageLog::count(messages, "Record button pressed", DebugLevel::Information));
    EXPECT_EQ(1u, MessageLog::count(messages, "BEGINNING RECORDING", DebugLevel::Information));
    EXPECT_EQ(0u, MessageLog::count(messages, "Play button pressed")) << "refused before its line";

    // Saved whole, beside nothing else: the tone heard for the whole capture, stall and all.
    EXPECT_EQ(std::vector<std::string>{PosterAdvert::kFileName}, bench.advertFiles());
    const WavSound saved = WavSound::read(bench.advert());
    const WavSound fed = WavSound::read(bench.feed.folder() + "feed.wav");
    ASSERT_EQ(1, saved.channels);
    EXPECT_EQ(22050, saved.rate);
    // From the frame that started it to the one that stopped it: the stall, and the counted
    // time but the starting frame's own.
    EXPECT_NEAR(double(saved.frames()), double(game->advert().recordedMs() + 1016 - 16) * 22.05, 22.05);
    ASSERT_LE(saved.samples.size(), fed.samples.size());
    EXPECT_TRUE(std::equal(saved.samples.begin(), saved.samples.end(), fed.samples.begin())) << "the fed samples";

    ASSERT_TRUE(bench.waitForQuiet("the line said"));
    EXPECT_FALSE(game->playBlinker()->isPlaying());
    EXPECT_EQ(Spatial::CullNever, game->checkButton()->cullMode);

    // Play: once at a time, and again once it has ended.
    mark = bench.soundMark();
    bench.pressPlay();
    const int channel = game->advert().playbackChannel();
    EXPECT_TRUE(game->audio().isWavChannelActive(channel));
    bench.pressPlay();
    std::vector<std::string> heard = bench.soundFilesFrom(mark);
    EXPECT_EQ((std::vector<std::string>{PosterAdvert::kFileName, Limit}), heard);
    ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isWavChannelActive(channel); }, "played", 600));
    bench.pressPlay();
    EXPECT_EQ(PosterAdvert::kFileName, bench.soundFilesFrom(mark).back());
    EXPECT_TRUE(game->audio().isWavChannelActive(game->advert().playbackChannel()));
    const MessageLog::Messages played = MessageLog::take();
    EXPECT_EQ(2u, MessageLog::count(played, "Playing recording", DebugLevel::Information));
    EXPECT_EQ(2u, MessageLog::count(played, "Play button pressed", DebugLevel::Information));
}

// A poster snapped on during the lead-in cuts it short: the round goes on as before the
// press, with the check, the hints and the music back.
TEST(PosterAdvert, APosterSnappedDuringTheLeadInGivesTheRoundBack)
{
    AdvertBench bench;
    PosterGameState* game = bench.startPlacing();
    ASSERT_TRUE(game);
    bench.pressRecord();
    bench.frames(5);
    game->recordBlinker()->play(); // as an offer to record would have left it
    bench.placeThePoster();
    bench.frame();
    EXPECT_FALSE(game->recordRequested());
    EXPECT_FALSE(game->advert().isCapturing());
    EXPECT_EQ(48, int(AudioPlayer::musicVolume));
    EXPECT_FALSE(game->recordBlinker()->isPlaying());
    EXPECT_EQ(Spatial::CullNever, game->checkButton()->cullMode);
    bench.runFor(6000);
    EXPECT_FALSE(game->advert().isCapturing()) << "no capture after all";
    const std::size_t mark = bench.soundMark();
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_TRUE(bench.waitForLine(PosterGameState::kAllPlacedLine, mark)) << "a hint again";
}

// Leaving during the capture keeps the advert of an earlier round to the byte and leaves
// no temporary file; the next visit finds that advert.
TEST(PosterAdvert, LeavingDuringTheCaptureKeepsTheOldAdvert)
{
    AdvertBench bench;
    bench.keepAnOldAdvert();
    const std::string old = TempFolder::read(bench.advert());
    PosterGameState* game = bench.startPlacing();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->hasRecording());
    EXPECT_EQ(Spatial::CullHidden, game->playLockedButton()->cullMode);
    bench.pressRecord();
    ASSERT_TRUE(bench.waitForCapture());
    bench.runFor(2000);
    EXPECT_EQ(2u, bench.advertFiles().size()) << "the capture writes beside the advert";
    bench.pressAndRelease(Tovarin::Quenta::kButtonHome);
    bench.frames(2);
    bench.touchObject(*game->quitDialog().dialogBox()->yesButton);
    ASSERT_TRUE(bench.waitForState("AdvertMenuScreen"));
    EXPECT_EQ(old, TempFolder::read(bench.advert()));
    EXPECT_EQ(std::vector<std::string>{PosterAdvert::kFileName}, bench.advertFiles());
}

// The player's folder refuses new files while this lives: read-only for a user, and
// immutable for root, whom modes do not stop.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const std::string& folder) : folder(folder)
    {
        chmod(folder.c_str(), 0555);
        if (writable())
            immutable = setImmutable(true);
    }
    ~UnwritableFolder()
    {
        if (immutable)
            setImmutable(false);
        chmod(folder.c_str(), 0755);
    }

    bool writable() const
    {
        const std::string probe = folder + "probe";
        const int fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        close(fd);
        unlink(probe.c_str());
        return true;
    }

private:
    bool setImmutable(bool on) const
    {
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            close(fd);
        return done;
    }

    std::string folder;
    bool immutable = false;
};

// A folder that takes no new file: the capture comes to nothing, named in a warning; the
// old advert stays and the child is offered to record again.
TEST(PosterAdvert, AnUnwritableFolderKeepsTheOldAdvertAndOffersToRecordAgain)
{
    AdvertBench bench;
    bench.keepAnOldAdvert();
    const std::string old = TempFolder::read(bench.advert());
    PosterGameState* game = bench.startPlacing();
    ASSERT_TRUE(game);
    UnwritableFolder locked(bench.playerFolder());
    // The test machine's file system takes the immutable flag; one that cannot is named.
    ASSERT_FALSE(locked.writable()) << "this file system cannot refuse root a new file in " << bench.playerFolder();
    MessageLog::take();
    const std::size_t mark = bench.soundMark();
    bench.pressRecord();
    ASSERT_TRUE(bench.waitForLine(PosterGameState::kRecordOfferLine, mark, 900));
    EXPECT_FALSE(bench.heardSince(mark, PosterAdvert::kReadyLine));
    EXPECT_TRUE(game->recordBlinker()->isPlaying());
    EXPECT_FALSE(game->recordRequested());
    EXPECT_TRUE(game->hasRecording());
    EXPECT_EQ(1u,
              MessageLog::count(MessageLog::take(), "cannot write in " + bench.playerFolder(), DebugLevel::Warning));
    EXPECT_EQ(old, TempFolder::read(bench.advert()));
    ASSERT_TRUE(bench.waitForQuiet("the offer said"));
    EXPECT_FALSE(game->recordBlinker()->isPlaying());
}

// Only a PCM WAV of half a second or more is an advert; anything else in its place is
// recorded over rather than played.
TEST(PosterAdvert, OnlyAPcmWavOfHalfASecondIsAnAdvert)
{
    TempFolder dir;
    ASSERT_TRUE(SoundFiles::write(dir / "half.wav", SoundFiles::Format::Wav, 22050, 1, {{500, 0.5}}));
    ASSERT_TRUE(SoundFiles::write(dir / "short.wav", SoundFiles::Format::Wav, 22050, 1, {{480, 0.5}}));
    ASSERT_TRUE(SoundFiles::write(dir / "long.ogg", SoundFiles::Format::Ogg, 22050, 1, {{1000, 0.5}}));
    ASSERT_TRUE(SoundFiles::write(dir / "stereo.wav", SoundFiles::Format::Wav, 22050, 2, {{1000, 0.5}}));
    ASSERT_TRUE(SoundFiles::write(dir / "four.wav", SoundFiles::Format::Wav, 22050, 4, {{1000, 0.5}}));
    ASSERT_TRUE(TempFolder::write(dir / "text.wav", "not a sound"));
    const struct
    {
        const char* file;
        bool advert;
        const char* reason;
    } cases[] = {
        {"half.wav", true, ""},
        {"stereo.wav", true, ""},
        {"four.wav", false, "of 4 channels (the device plays one or two)"},
        {"short.wav", false, "too short"},
        {"long.ogg", false, "not a PCM WAV"},
        {"text.wav", false, "not a sound"},
        {"missing.wav", false, "not a sound"},
    };
    for (const auto& c : cases)
    {
        std::string reason;
        EXPECT_EQ(c.advert, PosterAdvert::isAdvert(dir / c.file, reason)) << c.file;
        EXPECT_NE(std::string::npos, reason.find(c.reason)) << c.file << ": " << reason;
    }

    AdvertBench bench;
    ASSERT_TRUE(TempFolder::write(bench.advert(), "not a sound"));
    MessageLog::take();
    PosterGameState* game = bench.startPlacing();
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->hasRecording());
    EXPECT_EQ(1u, MessageLog::count(MessageLog::take(), bench.advert() + " is not a sound file", DebugLevel::Warning));
    EXPECT_EQ(Spatial::CullNever, game->playLockedButton()->cullMode);
}

// A kept advert of more channels than the device plays is not played: the warning says
// why, a tap on play gives the limit sound, and the file stays as it was.
TEST(PosterAdvert, AKeptAdvertTheDeviceCannotPlayStaysUnplayed)
{
    AdvertBench bench;
    ASSERT_TRUE(SoundFiles::write(bench.advert(), SoundFiles::Format::Wav, 22050, 4, {{1000, 0.25}}));
    const std::string kept = TempFolder::read(bench.advert());
    MessageLog::take();
    PosterGameState* game = bench.startPlacing();
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->hasRecording());
    EXPECT_EQ(1u,
              MessageLog::count(MessageLog::take(), bench.advert() + " is of 4 channels (the device plays one or two)",
                                DebugLevel::Warning));
    const std::size_t mark = bench.soundMark();
    bench.pressPlay();
    bench.runFor(500);
    EXPECT_EQ(1u, count(bench.soundFilesFrom(mark), Limit));
    EXPECT_EQ(-1, game->advert().playbackChannel());
    EXPECT_EQ(kept, TempFolder::read(bench.advert()));
}

// A device without a microphone has no advert buttons, and the handlers refuse.
TEST(PosterAdvert, WithoutAMicrophoneThereAreNoButtonsAndTheHandlersRefuse)
{
    AdvertBench bench(withMicrophone(true, false));
    bench.keepAnOldAdvert();
    PosterGameState* game = bench.startPlacing();
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->recordButton() || game->playButton() || game->playLockedButton());
    EXPECT_FALSE(game->hasRecording()) << "never looked for";
    const std::size_t mark = bench.soundMark();
    game->advert().recordButtonCallback(UIEventArgs());
    game->advert().playButtonCallback(UIEventArgs());
    bench.runFor(6000);
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    EXPECT_EQ(2u, count(heard, Limit));
    EXPECT_EQ(0u, count(heard, PosterAdvert::kLeadIn[0]));
    EXPECT_FALSE(game->recordRequested());
}

// The buttons while recording (the cover over play) and after (the cover gone), on both
// models.
class PosterAdvertFrame : public testing::TestWithParam<bool>
{
};

TEST_P(PosterAdvertFrame, ShowsTheButtonsWhileRecordingAndAfter)
{
    const bool tablet = GetParam();
    AdvertBench bench(withMicrophone(tablet));
    PosterGameState* game = bench.startPlacing(0);
    ASSERT_TRUE(game);
    const std::string size = tablet ? "480x272" : "320x240";
    bench.pressRecord();
    ASSERT_TRUE(bench.waitForCapture());
    bench.runFor(1000);
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/poster-advert-recording-" + size + ".png", OUTPUT));
    ASSERT_TRUE(bench.waitForCaptureEnd());
    ASSERT_TRUE(bench.waitForQuiet("the line said"));
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/poster-advert-recorded-" + size + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Models, PosterAdvertFrame, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "Tablet" : "Handheld"); });

} // namespace
