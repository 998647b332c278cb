/*
 * Plays a recorded feed into the camera's microphone on a virtual clock and counts the events that
 * come out. A sound that is heard is only recorded at first; dispatchMicrophoneEvents() later
 * hands it to the handler on the calling thread. Tests therefore advance the clock and dispatch in
 * turn, as frames() does, or post a message by hand and dispatch once.
 */
#include "Vandrel/Framework/ZQCameraMicrophone.h"

#include "SoundFiles.h"
#include "TempFolder.h"

#include <CAudioEventMessage.h>
#include <CHostMicrophone.h>
#include <CKernelMPI.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Tovarin::Quenta;
using Vandrel::MicrophoneEventArgs;

namespace
{

// Counts the microphone events the frame thread hands out, and on which thread.
struct Handler
{
    int heard = 0;
    std::thread::id thread;
    void onHeard(MicrophoneEventArgs const&)
    {
        ++heard;
        thread = std::this_thread::get_id();
    }
};

class CameraMicrophoneTest : public testing::Test
{
protected:
    CameraMicrophoneTest()
    {
        CKernelMPI::EnableVirtualClock();
        // Two loud half-seconds, each after a second of quiet.
        const std::string feed = folder.folder() + "feed.wav";
        EXPECT_TRUE(SoundFiles::write(feed, SoundFiles::Format::Wav, 22050, 1,
                                      {{1000, 0.0}, {500, 0.6}, {1000, 0.0}, {500, 0.6}, {1000, 0.0}}));
        CCameraMPI::SetMicrophoneFeed(feed);
        camera.reset(new ZQCameraMicrophone);
        camera->microphoneEvent += Vandrel::CameraMicrophone::MicrophoneEvent::fromMethod(&handler, &Handler::onHeard);
    }
    // This body runs before the members are destroyed, so the feed is taken away while its file
    // still exists in folder.
    ~CameraMicrophoneTest() override { CCameraMPI::SetMicrophoneFeed(""); }

    // Frames of 20 ms, each draining the microphone as a game state does.
    void frames(unsigned ms)
    {
        // Steps are whole, so a length that is no multiple of 20 is rounded up.
        for (unsigned t = 0; t < ms; t += 20)
        {
            CKernelMPI::AdvanceVirtualClock(20);
            camera->dispatchMicrophoneEvents();
        }
    }

    // Members are destroyed in reverse order: the camera goes before the handler its event points
    // to, and the folder with the feed goes last.
    TempFolder folder;
    Handler handler;
    std::unique_ptr<ZQCameraMicrophone> camera;
};

} // namespace

TEST_F(CameraMicrophoneTest, HeardSoundReachesTheHandlerOnTheFrameThread)
{
    camera->StartMicrophoneCapture("");
    // The loud parts lie at 1000 to 1500 and 2500 to 3000 ms. The three runs stop at 1000, 2500
    // and 4000, which gives 0, 1 and 2 events.
    frames(1000);
    EXPECT_EQ(handler.heard, 0);
    frames(1500);
    EXPECT_EQ(handler.heard, 1);
    EXPECT_EQ(handler.thread, std::this_thread::get_id());
    frames(1500);
    EXPECT_EQ(handler.heard, 2);

    // A scripted run's "sound heard" reaches the running capture too.
    EXPECT_TRUE(CHostMicrophone::PostHeard());
    EXPECT_EQ(handler.heard, 2); // recorded only, until the frame thread drains it
    camera->dispatchMicrophoneEvents();
    EXPECT_EQ(handler.heard, 3);
}

TEST_F(CameraMicrophoneTest, StartingAgainReplacesTheRunningCapture)
{
    camera->StartMicrophoneCapture("");
    camera->StartMicrophoneCapture("");
    frames(1600);
    EXPECT_EQ(handler.heard, 1); // two captures would have reported the sound twice

    camera->StopMicrophoneCapture();
    EXPECT_EQ(camera->audioHandle, 0u);
    EXPECT_FALSE(CHostMicrophone::PostHeard());
    // Runs on to 3600 ms, past the second loud part, which goes unheard once the capture is
    // stopped.
    frames(2000);
    EXPECT_EQ(handler.heard, 1);
}

TEST_F(CameraMicrophoneTest, OnlyMessagesReportingSoundAreRecorded)
{
    // The messages go straight to the listener, with no capture running. In the "other type" case
    // the flag is not sent at all: an audio completion message takes the place of the camera
    // message.
    struct Case
    {
        const char* name;
        std::uint8_t flag;
        bool otherType;
        int heard;
    } cases[] = {{"sound", 1, false, 1}, {"quiet", 0, false, 0}, {"other type", 1, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        handler.heard = 0;
        tAudioTriggeredData data = {};
        data.triggered = c.flag;
        if (c.otherType)
            camera->microphoneListener.Notify(CAudioEventMessage(tAudioMsgAudioCompleted{1, 0}));
        else
            camera->microphoneListener.Notify(CCameraEventMessage(data));
        camera->dispatchMicrophoneEvents();
        EXPECT_EQ(handler.heard, c.heard);
    }
}

TEST_F(CameraMicrophoneTest, DestroyedObjectStopsItsCaptureAndDropsItsHandlers)
{
    camera->StartMicrophoneCapture("");
    camera->SetMicrophoneThreshold(32767); // nothing in the feed reaches it
    frames(1600);
    EXPECT_EQ(handler.heard, 0);
    camera.reset();
    // False because no capture is left to take the message, so destroying the camera has ended the
    // one it started.
    EXPECT_FALSE(CHostMicrophone::PostHeard());
}
