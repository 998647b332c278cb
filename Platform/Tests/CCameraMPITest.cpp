/*
 * Tests microphone capture on simulated time: a generated sound file stands in for the microphone,
 * and the virtual clock decides how much of it has been heard. The fixture turns that clock on and
 * sets the feed before a test starts its capture. Triggers collects what the capture reports, and
 * the tests compare those times and flags, or the recorded file, with the known layout of the
 * feed.
 */
#include "CCameraMPI.h"
#include "CKernelMPI.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using namespace Tovarin::Quenta;

namespace
{

const tEventType kCameraEvents[] = {kAllCameraEvents};

// Notes each microphone trigger as (clock time, flag).
class Triggers : public IEventListener
{
public:
    // The 1 is the number of entries in kCameraEvents and has to follow its length.
    Triggers() : IEventListener(kCameraEvents, 1) {}
    ~Triggers() override { DisconnectEvents(); }

    tEventStatus Notify(const IEventMessage& message) override
    {
        // The cast is unchecked, so kCameraEvents may list camera events only.
        const auto& m = static_cast<const CCameraEventMessage&>(message);
        std::lock_guard<std::mutex> lock(mutex);
        seen.emplace_back(CKernelMPI::NowMs(), m.data.triggered != 0);
        return kEventStatusOKConsumed;
    }

    std::vector<std::pair<std::uint64_t, bool>> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Moving the vector out leaves seen empty, so a later call returns only newer triggers.
        return std::move(seen);
    }

private:
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, bool>> seen;
};

class CCameraMPITest : public testing::Test
{
protected:
    void SetUp() override
    {
        CKernelMPI::EnableVirtualClock();
        // 1 s of quiet, 0.5 s of a loud tone, then quiet again.
        feed = folder.folder() + "feed.wav";
        ASSERT_TRUE(SoundFiles::write(feed, SoundFiles::Format::Wav, 22050, 1, {{1000, 0.0}, {500, 0.6}, {1000, 0.0}}));
        CCameraMPI::SetMicrophoneFeed(feed);
    }
    void TearDown() override { CCameraMPI::SetMicrophoneFeed(""); }

    TempFolder folder;
    std::string feed;
    Triggers listener;
};

} // namespace

TEST_F(CCameraMPITest, FedSoundIsHeardWhenItCrossesTheThreshold)
{
    CCameraMPI camera;
    const tAudCapHndl handle = camera.StartAudioCapture("", &listener, 0, 0);
    ASSERT_NE(handle, kInvalidAudCapHndl);
    const std::uint64_t start = CKernelMPI::NowMs();
    // Steps of one 20 ms block give each trigger the clock time of its own block; 150 of them make
    // 3000 ms, past the end of the 2500 ms feed.
    for (int i = 0; i < 150; ++i)
        CKernelMPI::AdvanceVirtualClock(20);

    const auto seen = listener.take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].second);
    EXPECT_EQ(seen[0].first - start, 1020u); // the first 20 ms block holding the tone
    EXPECT_FALSE(seen[1].second);
    // The tone ends at 1500 ms, so the block from 1500 to 1520 ms is the first quiet one.
    EXPECT_EQ(seen[1].first - start, 1520u);

    EXPECT_TRUE(camera.StopAudioCapture(handle));
    // The handle was used up by the first stop, so a second one reports failure.
    EXPECT_FALSE(camera.StopAudioCapture(handle));
}

TEST_F(CCameraMPITest, ThresholdAboveTheSoundHearsNothing)
{
    CCameraMPI camera;
    ASSERT_TRUE(camera.SetMicrophoneParam(kMicrophoneThreshold, 30000));
    EXPECT_FALSE(camera.SetMicrophoneParam(7, 1));
    camera.StartAudioCapture("", &listener, 0, 0);
    // This plays the whole feed, tone included, so an empty list means the raised threshold held
    // the tone back.
    CKernelMPI::AdvanceVirtualClock(3000);
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(CCameraMPITest, CaptureWithAPathRecordsWhatItHears)
{
    const std::string recording = folder.folder() + "advert.wav";
    {
        CCameraMPI camera;
        camera.StartAudioCapture(recording, &listener, 0, 0);
        CKernelMPI::AdvanceVirtualClock(1400);
    } // the destroyed service stops its capture and closes the file

    // 1400 ms at 22050 frames per second is 30870 frames; the tone fills the last 400 ms of them.
    const SoundFiles::Peak whole = SoundFiles::peakOf(recording, 0, 1400 * 22050 / 1000);
    EXPECT_EQ(whole.totalFrames, 1400 * 22050 / 1000);
    EXPECT_GT(whole.peak, 15000);
    // Stops at frame 19845, 900 ms in and 100 ms short of the tone.
    EXPECT_EQ(SoundFiles::peakOf(recording, 0, 22050 * 9 / 10).peak, 0);

    CCameraMPI camera;
    EXPECT_EQ(camera.StartAudioCapture(folder.folder() + "no/such/folder.wav", &listener, 0, 0), kInvalidAudCapHndl);
    EXPECT_EQ(camera.StartVideoCapture(nullptr, nullptr, "", 0, true), kInvalidVidCapHndl);
}
