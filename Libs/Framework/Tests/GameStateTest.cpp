// The state stack, game time, loading and the frame loop, seen through states that note
// every call the framework makes on them.

#include "GameStateFixture.h"

#include "Vandrel/Foundation/Controller.h"

#include "CAccelerometerMPI.h"
#include "CAppManager.h"
#include "CButtonMPI.h"
#include "CEventMPI.h"
#include "CKernelMPI.h"
#include "HasPlatformCapability.h"
#include "HostDisplay.h"

#include <thread>

using namespace Vandrel;
using namespace FrameworkTest;
using Calls = std::vector<std::string>;

namespace
{
void push(RecordingState& state, RecordingState* next)
{
    state.onUpdate.push_back([next](RecordingState&) { Application::PushGameState(next); });
}

void popSelf(RecordingState& state)
{
    state.onUpdate.push_back([](RecordingState& self) { self.popGameState(); });
}
} // namespace

typedef AppFixture GameStateStack;

TEST_F(GameStateStack, PushCoversAtTheEndOfTheFrameAndPopReentersTheStateBelowWithAFreshLoad)
{
    RecordingState* a = startRunning("A");
    EXPECT_EQ(CallLog::take(), (Calls{"A.enter", "A.loaded", "A.begin", "A.update"}));

    RecordingState* b = new RecordingState("B");
    push(*a, b);
    frame();
    EXPECT_EQ(handler().top(), b);
    b->waitLoaded();
    EXPECT_EQ(CallLog::take(), (Calls{"A.update", "A.exit", "B.enter", "B.loaded"}));
    EXPECT_TRUE(a->isExited());

    runToUpdate(*b);
    popSelf(*b);
    popSelf(*b); // a second pop in the same entry does nothing
    frame();
    a->waitLoaded();
    EXPECT_EQ(CallLog::take(), (Calls{"B.begin", "B.update", "B.update", "B.exit", "A.enter", "A.loaded"}));
    EXPECT_EQ(a->loads, 2);
    EXPECT_EQ(handler().size(), 1);
    EXPECT_FALSE(CAppManager::Instance()->IsCloseRequested());
}

TEST_F(GameStateStack, UncoveredStatesThatCannotResumeAreDiscardedAndAnEmptyStackAsksToClose)
{
    bool bottomDestroyed = false;
    RecordingState* bottom = new RecordingState("N", false);
    bottom->destroyed = &bottomDestroyed;
    start(bottom);
    runToUpdate(*bottom);
    RecordingState* b = new RecordingState("B");
    pushAndRun(*bottom, b);
    popSelf(*b);
    frame();
    EXPECT_EQ(handler().size(), 0);
    EXPECT_TRUE(CAppManager::Instance()->IsCloseRequested());

    // A frame after the close request runs nothing: the current state is exited.
    CallLog::take();
    frame();
    EXPECT_EQ(CallLog::take(), Calls{});
    app->Exit();
    app.reset();
    EXPECT_TRUE(bottomDestroyed);
}

TEST_F(GameStateStack, OnlyTheTopOfSeveralPushesIsEnteredAndItsPopUncoversTheOneBelow)
{
    RecordingState* a = startRunning("A");
    RecordingState* b = new RecordingState("B");
    RecordingState* c = new RecordingState("C");
    push(*a, b);
    push(*a, c);
    frame();
    runToUpdate(*c);
    EXPECT_EQ(b->loads, 0);
    popSelf(*c);
    frame();
    b->waitLoaded();
    EXPECT_EQ(handler().getCurrent(), b);
    EXPECT_EQ(b->loads, 1);
    EXPECT_EQ(a->loads, 1);
}

TEST_F(GameStateStack, ReplacementTakesThePoppedStatesPlaceAndALaterOneDeletesTheEarlier)
{
    RecordingState* a = startRunning("A");
    RecordingState* b = new RecordingState("B");
    pushAndRun(*a, b);

    bool firstDestroyed = false;
    RecordingState* first = new RecordingState("first");
    first->destroyed = &firstDestroyed;
    RecordingState* c = new RecordingState("C");
    b->onUpdate.push_back(
        [first, c](RecordingState& self)
        {
            Application::ReplaceGameState(first);
            Application::ReplaceGameState(c);
            self.popGameState();
        });
    frame();
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(handler().getCurrent(), c);
    EXPECT_EQ(handler().size(), 2);
    EXPECT_TRUE(a->isExited());

    runToUpdate(*c);
    popSelf(*c);
    frame();
    a->waitLoaded();
    EXPECT_EQ(handler().getCurrent(), a);
    EXPECT_EQ(a->loads, 2);
}

TEST_F(GameStateStack, APausedStateStaysCurrentUntilTheFrameAfterItIsUnpaused)
{
    RecordingState* a = startRunning("A");
    RecordingState* d = new RecordingState("D");
    a->onUpdate.push_back(
        [d](RecordingState& self)
        {
            self.paused = self.modal = true; // a modal dialog opens
            Application::PushGameState(d);
        });
    frame();
    frame();
    EXPECT_EQ(handler().top(), d);
    EXPECT_EQ(handler().getCurrent(), a);
    EXPECT_EQ(d->loads, 0);

    a->paused = a->modal = false;
    CallLog::take();
    frame();
    d->waitLoaded();
    EXPECT_EQ(CallLog::take(), (Calls{"A.update", "A.exit", "D.enter", "D.loaded"}));
}

TEST_F(GameStateStack, ExitExitsEveryStateTopFirst)
{
    RecordingState* a = startRunning("A");
    RecordingState* b = new RecordingState("B");
    push(*a, b);
    frame();
    b->waitLoaded();
    CallLog::take();
    app->Exit();
    app.reset();
    EXPECT_EQ(CallLog::take(), (Calls{"B.exit", "A.exit"}));
}

typedef AppFixture GameTime;

TEST_F(GameTime, StandsStillFromTheFirstUpdateWhileSuspendedToTheFirstUpdateAfterResume)
{
    RecordingState* a = startRunning("A", 320, 240);
    const unsigned before = a->lastFrameTime;

    app->Suspend();
    frame(10);
    const unsigned frozen = a->lastFrameTime;
    EXPECT_EQ(frozen, before + 10);
    frame(390);
    EXPECT_EQ(a->lastFrameTime, frozen);
    app->Resume();
    frame(10);
    EXPECT_EQ(a->lastFrameTime, frozen);
    frame(10);
    EXPECT_EQ(a->lastFrameTime, frozen + 10);
    EXPECT_EQ(a->lastUpdateMs, frozen + 10);

    // Suspend and resume with no frame between: nothing is removed.
    app->Suspend();
    Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(500);
    app->Resume();
    frame(10);
    EXPECT_EQ(a->lastFrameTime, frozen + 520);
}

typedef AppFixture Loading;

namespace
{
// The frame the next swap shows, read back before the swap.
struct FrameGrab
{
    FrameGrab()
    {
        HostDisplay::Instance()->setFrameWriter(
            [this](const std::string&, const std::vector<uint8_t>& rgba, int w, int)
            {
                pixels = rgba;
                width = w;
                return true;
            });
        HostDisplay::Instance()->captureNextFrame("frame");
    }
    ~FrameGrab() { HostDisplay::Instance()->setFrameWriter(&HostDisplay::writeRawFrame); }
    std::vector<int> pixel(int x, int y) const
    {
        const size_t at = (size_t(y) * width + x) * 4;
        return {pixels.at(at), pixels.at(at + 1), pixels.at(at + 2)};
    }
    std::vector<uint8_t> pixels;
    int width = 0;
};

std::vector<int> drawnPixel(AppFixture& fixture, void (AppFixture::*frame)(unsigned), int x, int y)
{
    FrameGrab grab;
    (fixture.*frame)(16);
    return grab.pixel(x, y);
}
} // namespace

TEST_F(Loading, ShowsTheLoadingPictureUntilTheLoaderEndsAndBeginsOneFrameAfterTheFirstLoadedFrame)
{
    const std::vector<int> loadingBlue = {0x11, 0x33, 0x66}; // "#1f3b63" as RGBA4444
    const std::vector<int> clearGrey = {128, 128, 128};
    RecordingState* a = new RecordingState("A");
    a->holdLoad();
    start(a);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(drawnPixel(*this, &AppFixture::frame, 5, 5), loadingBlue) << "frame " << i;
    EXPECT_EQ(CallLog::take(), Calls{"A.enter"});

    a->releaseLoad();
    a->waitLoaded();
    EXPECT_EQ(drawnPixel(*this, &AppFixture::frame, 5, 5), clearGrey);
    EXPECT_EQ(CallLog::take(), Calls{"A.loaded"});
    frame();
    EXPECT_EQ(CallLog::take(), Calls{"A.begin"});
    frame();
    EXPECT_EQ(CallLog::take(), Calls{"A.update"});
}

TEST_F(Loading, PoppingWhileLoadingDoesNothing)
{
    RecordingState* a = new RecordingState("A");
    a->holdLoad();
    start(a);
    frame();
    a->popGameState();
    EXPECT_EQ(handler().size(), 1);
    a->releaseLoad();
}

TEST_F(Loading, ExitDuringLoadingWaitsForTheLoaderBeforeTearingTheSceneDown)
{
    RecordingState* a = new RecordingState("A");
    a->holdLoad();
    start(a);
    frame();
    // Released from another thread while the exit is under way: the teardown must wait.
    std::thread release([a] { a->releaseLoad(); });
    app->Exit();
    app.reset();
    release.join();
    EXPECT_EQ(CallLog::take(), (Calls{"A.enter", "A.loaded", "A.exit"}));
}

typedef AppFixture FrameLoop;

namespace
{
class SceneProbe : public Controller
{
public:
    bool update(unsigned ms) override
    {
        CallLog::note("scene " + std::to_string(ms));
        return Controller::update(ms);
    }
};

Tovarin::Quenta::tTouchData touch(uint16_t state, int16_t x, int16_t y)
{
    Tovarin::Quenta::tTouchData record = Tovarin::Quenta::tTouchData();
    record.touchState = state;
    record.x = x;
    record.y = y;
    return record;
}

Tovarin::Quenta::tButtonData2 buttons(uint32_t state, uint32_t transition)
{
    Tovarin::Quenta::tButtonData2 record = Tovarin::Quenta::tButtonData2();
    record.buttonState = state;
    record.buttonTransition = transition;
    return record;
}
} // namespace

TEST_F(FrameLoop, OneIdleTakesInputThenUpdatesThenMovesTheSceneOnPauseFreeTime)
{
    Tovarin::Quenta::SetPlatformCapability(Tovarin::Quenta::kCapabilityAccelerometer, true);
    RecordingState* a = startRunning("A");
    boost::shared_ptr<SceneProbe> probe(new SceneProbe());
    probe->play();
    a->orthographicLayer->addController(probe);
    a->pausedTotal = 100;
    CallLog::take();

    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    Tovarin::Quenta::CButtonMPI::PostButtons(buttons(0x10, 0x10));
    Tovarin::Quenta::tAccelerometerData sample = Tovarin::Quenta::tAccelerometerData();
    sample.accelX = 7;
    Tovarin::Quenta::CAccelerometerMPI::PostSample(sample);
    frame();
    const unsigned ms = a->lastFrameTime;
    EXPECT_EQ(CallLog::take(), (Calls{"A.touch 1", "A.button 16/16", "A.accelerometer 7", "A.update",
                                      "scene " + std::to_string(ms - 100)}));
    Tovarin::Quenta::SetPlatformCapability(Tovarin::Quenta::kCapabilityAccelerometer, false);
}

TEST_F(FrameLoop, HeldButtonsInTheRepeatMaskAreSentAgainOnFramesWithoutButtonEvents)
{
    RecordingState* a = startRunning("A");
    a->buttonRepeatMask = 0x10;
    CallLog::take();
    Tovarin::Quenta::CButtonMPI::PostButtons(buttons(0x11, 0x11));
    frame();
    frame();
    frame();
    Tovarin::Quenta::CButtonMPI::PostButtons(buttons(0x1, 0x10));
    frame();
    frame();
    EXPECT_EQ(CallLog::take(), (Calls{"A.button 17/17", "A.update", "A.button 16/16", "A.update", "A.button 16/16",
                                      "A.update", "A.button 1/16", "A.update", "A.update"}));
}

TEST_F(FrameLoop, OnTheTabletASuspendedStateSkipsPressesAndAReleaseResumes)
{
    RecordingState* a = startRunning("A", 480, 272);
    app->Suspend();
    frame();
    CallLog::take();
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    Tovarin::Quenta::CEventMPI::PostTouch(touch(0, 10, 10));
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 20, 20));
    frame();
    // The release resumes before the frame's update; the touch after it is dropped.
    EXPECT_EQ(CallLog::take(), (Calls{"A.resume", "A.update"}));
    EXPECT_FALSE(a->paused);
}

TEST_F(FrameLoop, OnTheHandheldASuspendedStateSkipsEveryTouch)
{
    RecordingState* a = startRunning("A", 320, 240);
    app->Suspend();
    CallLog::take();
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    Tovarin::Quenta::CEventMPI::PostTouch(touch(0, 10, 10));
    frame();
    EXPECT_EQ(CallLog::take(), Calls{});
    EXPECT_TRUE(a->paused);
}

TEST_F(FrameLoop, ATouchHandlerThatSuspendsDropsTheRestOfTheFramesTouches)
{
    RecordingState* a = startRunning("A", 320, 240);
    a->onTouch = [] { Application::theApplication->Suspend(); };
    CallLog::take();
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    Tovarin::Quenta::CEventMPI::PostTouch(touch(0, 10, 10));
    frame();
    EXPECT_EQ(CallLog::take(), (Calls{"A.touch 1", "A.suspend"}));
}

TEST(GameStateDeath, DestroyingAStateThatWasNotExitedIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            RecordingState state("A");
            state.exited = false;
        },
        "The GameState's exit routine was not called before destruction");
}
