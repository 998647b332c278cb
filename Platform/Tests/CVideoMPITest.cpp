/*
 * Plays short films that the cases write themselves and checks picture, sound, handles and
 * messages at exact milliseconds of a virtual clock. film() writes a file, start() plays it into
 * the fixture's pixel buffer and advance() moves the clock. After that shownFrame() recognises the
 * frame by its colour and soundPaths() asks the mixer what is playing. Nothing waits for real
 * time, but the clock has to be virtual before the mixer is made, which the fixture's base class
 * sees to.
 */
#include "CVideoMPI.h"
#include "CAudioMPI.h"
#include "CDisplayMPI.h"
#include "CKernelMPI.h"
#include "FilmWriter.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Tovarin::Quenta;

namespace
{

const int kSide = 32;
// The five frames of kColours therefore last 500 ms, which the times in the cases count on.
const int kFps = 10; // 100 ms a frame

// Frame i is one flat colour, different for each of five frames.
const std::vector<std::vector<int>> kColours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}};

// A 440 Hz sine at half amplitude. 300 ms at a rate of 22050 gives 300 * 22050 / 1000 = 6615
// samples.
std::vector<float> tone(int ms, int rate)
{
    std::vector<float> samples(std::size_t(ms) * rate / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(2 * 3.14159265 * 440 * double(i) / rate));
    return samples;
}

// The mixer follows the virtual clock only when the clock is virtual before it is made.
struct VirtualClock
{
    VirtualClock() { CKernelMPI::EnableVirtualClock(); }
};

// VirtualClock is a base class because bases are constructed before members: the clock is virtual
// by the time `video` is made. A call in SetUp() would come after that.
class CVideoMPITest : public testing::Test, VirtualClock
{
protected:
    // A failed assertion here keeps the case's body from running at all.
    void SetUp() override { ASSERT_TRUE(CAudioMPI::IsLoopback()); }
    // A case may end with its sound still playing, which would turn up in the next case's
    // soundPaths().
    void TearDown() override { CAudioMPI(nullptr).StopAllAudio(); }

    // Five frames of flat colour, with `soundMs` of tone (none for 0).
    std::string film(const std::string& name, int soundMs)
    {
        AssetBuild::FilmWriter writer(kSide, kSide, kFps);
        for (const std::vector<int>& colour : kColours)
        {
            // Filling with 255 sets the alpha as well; the loop below writes only red, green and
            // blue.
            std::vector<std::uint8_t> rgba(kSide * kSide * 4, 255);
            for (int i = 0; i < kSide * kSide; ++i)
                for (int c = 0; c < 3; ++c)
                    rgba[i * 4 + c] = std::uint8_t(colour[c]);
            writer.addFrame(rgba);
        }
        if (soundMs > 0)
            writer.setSound(tone(soundMs, 22050), 22050);
        const std::string path = folder.folder() + name;
        writer.write(path);
        return path;
    }

    tVideoHndl start(const std::string& path, bool repeat = false)
    {
        // The file is named twice, for the picture and for the sound. The surface is passed by
        // address, so it and its pixels must outlive the playing film.
        return video.StartVideo(path, path, &surface, repeat, nullptr);
    }

    // Which of the five colours the surface shows, -1 for none.
    int shownFrame() const
    {
        // Looks at the centre pixel, here byte (16 * 32 + 16) * 4 = 2112. Theora is lossy, so each
        // channel may be off by up to 23; the colours differ by 255 in at least one channel, so no
        // two can be confused. The alpha test tells an untouched buffer, which is all zero, from
        // the black last frame.
        const std::uint8_t* p = &pixels[(kSide / 2 * kSide + kSide / 2) * 4];
        for (std::size_t i = 0; i < kColours.size(); ++i)
            if (std::abs(p[0] - kColours[i][0]) < 24 && std::abs(p[1] - kColours[i][1]) < 24 &&
                std::abs(p[2] - kColours[i][2]) < 24 && p[3] == 255)
                return int(i);
        return -1;
    }

    static std::vector<std::string> soundPaths()
    {
        std::vector<std::string> paths;
        // A CAudioMPI made just for this call lists the sounds the film started, so the list
        // belongs to the mixer and not to one object.
        for (const CAudioMPI::SoundInfo& sound : CAudioMPI(nullptr).GetSounds())
            paths.push_back(sound.path);
        return paths;
    }

    static void advance(unsigned ms) { CKernelMPI::AdvanceVirtualClock(ms); }

    TempFolder folder;
    // The order of these members matters: `surface` takes the address of `pixels` when it is
    // initialised, and `video`, declared last, is destroyed first, while the buffer still exists.
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kSide * kSide * 4, 0);
    tVideoSurf surface{kSide, kSide, kSide * 4, pixels.data(), kPixelFormatRGBA8888};
    CVideoMPI video;
};

} // namespace

TEST_F(CVideoMPITest, FramesChangeAtTheirTimesUntilTheLastOneEnds)
{
    const std::string path = film("five.ogg", 300);
    const tVideoHndl handle = start(path);
    ASSERT_NE(handle, kInvalidVideoHndl);
    EXPECT_EQ(shownFrame(), 0) << "the first frame is drawn at once";
    EXPECT_EQ(soundPaths(), std::vector<std::string>{path});

    for (int frame = 0; frame < 5; ++frame)
    {
        SCOPED_TRACE(frame);
        // Each round stops 1 ms before a frame's end and then on it. In the first, frame 0 still
        // shows at 99 ms and frame 1 at 100 ms; in the last, the film plays at 499 ms and is over
        // at 500 ms, with frame 4 left on the surface.
        advance(99);
        EXPECT_TRUE(video.IsVideoPlaying(handle));
        EXPECT_EQ(shownFrame(), frame);
        advance(1);
        EXPECT_EQ(video.IsVideoPlaying(handle), frame < 4);
        EXPECT_EQ(shownFrame(), std::min(frame + 1, 4));
        // This round ends at 300 ms, with two frames still to come, so the sound's end does not
        // end the film.
        if (frame == 2)
        {
            EXPECT_TRUE(soundPaths().empty()) << "the 300 ms soundtrack has ended by itself";
        }
    }
    EXPECT_FALSE(video.IsVideoPlaying(handle));
    // A film that has ended keeps its handle until StopVideo() gives it up; the second call no
    // longer finds it.
    EXPECT_TRUE(video.StopVideo(handle));
    EXPECT_FALSE(video.StopVideo(handle));
}

TEST_F(CVideoMPITest, StopVideoStopsPictureAndSound)
{
    // The sound is far longer than the 500 ms picture, so silence after StopVideo() can only come
    // from the stop.
    const tVideoHndl handle = start(film("stopped.ogg", 3000));
    advance(150);
    EXPECT_TRUE(video.IsVideoPlaying(handle));
    EXPECT_EQ(shownFrame(), 1);
    EXPECT_EQ(soundPaths().size(), 1u);
    EXPECT_TRUE(video.StopVideo(handle));
    EXPECT_TRUE(soundPaths().empty());
    EXPECT_FALSE(video.IsVideoPlaying(handle));
    // At 250 ms a film still running would show frame 2.
    advance(100);
    EXPECT_FALSE(video.IsVideoPlaying(handle));
    EXPECT_EQ(shownFrame(), 1) << "a stopped film draws no more";
}

TEST_F(CVideoMPITest, RepeatedFilmStartsAgainAtItsEnd)
{
    const tVideoHndl handle = start(film("loop.ogg", 0), true);
    advance(499);
    EXPECT_TRUE(video.IsVideoPlaying(handle));
    EXPECT_EQ(shownFrame(), 4);
    advance(1);
    EXPECT_TRUE(video.IsVideoPlaying(handle));
    EXPECT_EQ(shownFrame(), 0);
    // One step across several ends: 500 + 1250 = 1750 ms, which is three whole rounds and 250 ms,
    // so frame 2 shows.
    advance(1250);
    EXPECT_TRUE(video.IsVideoPlaying(handle));
    EXPECT_EQ(shownFrame(), 2);
    EXPECT_TRUE(video.StopVideo(handle));
}

TEST_F(CVideoMPITest, SilentFilmPlaysWithoutSound)
{
    const std::string path = film("silent.ogg", 0);
    testing::internal::CaptureStderr();
    const tVideoHndl handle = start(path);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(path + " has no Vorbis sound; " + path + " plays silent"), std::string::npos) << messages;
    EXPECT_TRUE(video.IsVideoPlaying(handle));
    EXPECT_TRUE(soundPaths().empty());
}

TEST_F(CVideoMPITest, FilmsThatCannotPlayAreNotPlayingAndNamed)
{
    const std::string good = film("good.ogg", 300);
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string truncated = folder.folder() + "truncated.ogg";
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 120);
    const std::string text = folder.folder() + "text.ogg";
    std::ofstream(text) << "no film here";
    const std::string soundOnly = folder.folder() + "sound.ogg";
    ASSERT_TRUE(SoundFiles::writeTone(soundOnly, 200, SoundFiles::Format::Ogg));

    struct Case
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.folder() + "missing.ogg", "cannot be read: No such file or directory"},
        {truncated, "ends before its picture's headers are complete"},
        {text, "is not an Ogg file"},
        {soundOnly, "has no Theora picture"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Captured anew for each file, so one file's message cannot satisfy the check of another.
        testing::internal::CaptureStderr();
        const tVideoHndl handle = start(c.path);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(handle, kInvalidVideoHndl);
        EXPECT_FALSE(video.IsVideoPlaying(handle));
        EXPECT_NE(messages.find("Video: " + c.path + " " + c.reason + "; the film is not played"), std::string::npos)
            << messages;
    }
    EXPECT_TRUE(soundPaths().empty());

    // Cut short past its headers: what is there plays, and the early end is named.
    AssetBuild::FilmWriter noisy(64, 64, kFps);
    // A fixed seed gives the same noise on every run. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    std::uint32_t seed = 1;
    for (int f = 0; f < 20; ++f)
    {
        std::vector<std::uint8_t> rgba(64 * 64 * 4);
        for (std::uint8_t& byte : rgba)
            byte = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
        noisy.addFrame(rgba);
    }
    const std::string whole = folder.folder() + "noisy.ogg";
    noisy.write(whole);
    const std::string noisyBytes = TempFolder::read(whole);
    const std::string cutShort = folder.folder() + "cut.ogg";
    // Ten bytes less leave the last Ogg page incomplete, while the headers at the front stay
    // whole.
    std::ofstream(cutShort, std::ios::binary) << noisyBytes.substr(0, noisyBytes.size() - 10);
    const tVideoHndl cut = start(cutShort);
    ASSERT_NE(cut, kInvalidVideoHndl);
    testing::internal::CaptureStderr();
    advance(100);
    EXPECT_TRUE(video.IsVideoPlaying(cut));
    // Twenty frames last 2000 ms, and 100 + 1900 reaches exactly that.
    advance(1900);
    EXPECT_FALSE(video.IsVideoPlaying(cut));
    const std::string early = testing::internal::GetCapturedStderr();
    EXPECT_NE(early.find("Video: " + cutShort + " is cut short: its picture ends after "), std::string::npos) << early;
    video.StopVideo(cut);

    tVideoSurf wrongFormat = surface;
    // Only the format differs from the surface that works elsewhere, so the refusal is due to it
    // alone.
    wrongFormat.format = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(video.StartVideo(good, good, &wrongFormat, false, nullptr), kInvalidVideoHndl);
    EXPECT_EQ(video.StartVideo(good, good, nullptr, false, nullptr), kInvalidVideoHndl);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(good + " is not played: its surface must be"), std::string::npos) << messages;
    EXPECT_NE(messages.find(good + " is not played: no surface"), std::string::npos) << messages;
}

// The intro's film draws into a display layer's buffer; a layer destroyed under a playing
// film must not be written into afterwards.
TEST_F(CVideoMPITest, FilmOnADestroyedLayerStopsDrawing)
{
    CDisplayMPI display;
    const tDisplayHandle layer = display.CreateHandle(kSide, kSide, kPixelFormatRGBA8888, nullptr);
    // The surface borrows the layer's own buffer and row length, so the film writes straight into
    // memory that the display frees with the layer.
    tVideoSurf onLayer{kSide, kSide, display.GetPitch(layer), display.GetBuffer(layer), kPixelFormatRGBA8888};
    const std::string path = film("layer.ogg", 0);
    const tVideoHndl handle = video.StartVideo(path, "", &onLayer, false, nullptr);
    ASSERT_NE(handle, kInvalidVideoHndl);
    // Byte 3 is the first pixel's alpha, opaque once the first frame is drawn.
    EXPECT_EQ(display.GetBuffer(layer)[3], 255);

    testing::internal::CaptureStderr();
    ASSERT_EQ(display.DestroyHandle(layer, 0), kNoErr);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(path + ": its display layer was destroyed while it played"), std::string::npos) << messages;
    advance(250); // would write into freed memory
    // Losing its layer does not end the film: at 250 of 500 ms it still counts as playing and must
    // still be stopped by its handle.
    EXPECT_TRUE(video.IsVideoPlaying(handle));
    EXPECT_TRUE(video.StopVideo(handle));
}
