// The state stack, game time, loading and the frame loop, seen through states that note
// every call the framework makes on them.

#include "GameStateFixture.h"
// The UI tests' builders: pictures with rectangle bounds.
#include "../../UI/Tests/UITestSupport.h"

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/UI/Button.h"

#include "CAccelerometerMPI.h"
#include "CAppManager.h"
#include "CAudioMPI.h"
#include "CButtonMPI.h"
#include "CEventMPI.h"
#include "CKernelMPI.h"
#include "CLogFile.h"
#include "CSystemData.h"
#include "HasPlatformCapability.h"
#include "HostDisplay.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

using namespace Vandrel;
using namespace FrameworkTest;
using Calls = std::vector<std::string>;

namespace
{
// Queues the push on the state's onUpdate list, so it is made from inside that state's update, in
// the middle of a frame. The frame then applies it at its end. Callbacks queued before one frame
// all run in that frame's update, in queue order, which the tests with several changes rely on.
void push(RecordingState& state, RecordingState* next)
{
    state.onUpdate.push_back([next](RecordingState&) { Application::PushGameState(next); });
}

// The state to pop comes in as the callback's argument, so nothing is captured that could outlive
// it. A pop is ignored while the state loads, so callers bring the state to its first update
// before they count on this.
void popSelf(RecordingState& state)
{
    state.onUpdate.push_back([](RecordingState& self) { self.popGameState(); });
}
} // namespace

// GameStateStack, GameTime, Loading and FrameLoop are all AppFixture under other names. Google
// Test groups tests by the name given to TEST_F, so the typedefs give separate suites without
// separate fixture classes.
typedef AppFixture GameStateStack;

// Follows one push and one pop through the call log. Taking the log also empties it, so an
// expected list holds just the calls since the previous take.
TEST_F(GameStateStack, PushCoversAtTheEndOfTheFrameAndPopReentersTheStateBelowWithAFreshLoad)
{
    RecordingState* a = startRunning("A");
    EXPECT_EQ(CallLog::take(), (Calls{"A.enter", "A.loaded", "A.begin", "A.update"}));

    RecordingState* b = new RecordingState("B");
    push(*a, b);
    frame();
    EXPECT_EQ(handler().top(), b);
    // The load ends on a loader thread. Without this wait "B.loaded" might or might not be in the
    // log when it is taken.
    b->waitLoaded();
    EXPECT_EQ(CallLog::take(), (Calls{"A.update", "A.exit", "B.enter", "B.loaded"}));
    EXPECT_TRUE(a->isExited());

    runToUpdate(*b);
    popSelf(*b);
    popSelf(*b); // a second pop in the same entry does nothing
    frame();
    a->waitLoaded();
    // The first B.update belongs to runToUpdate, the second to the frame that carries out the pop.
    // A goes through enter and load again, hence two loads for A in the next check.
    EXPECT_EQ(CallLog::take(), (Calls{"B.begin", "B.update", "B.update", "B.exit", "A.enter", "A.loaded"}));
    EXPECT_EQ(a->loads, 2);
    EXPECT_EQ(handler().size(), 1);
    EXPECT_FALSE(CAppManager::Instance()->IsCloseRequested());
}

// N is built as a state that cannot resume. Popping B uncovers it, and instead of being entered
// again it leaves the stack too, which takes the size from 2 to 0 in one frame and raises the
// close request.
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

// Both pushes happen in one update, so B is already covered when the frame ends and is neither
// entered nor loaded. Its first load comes when C is popped; A, further down, keeps its single
// load.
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

    // The flag lives in the test because the state itself is gone by the time it is read.
    bool firstDestroyed = false;
    RecordingState* first = new RecordingState("first");
    first->destroyed = &firstDestroyed;
    RecordingState* c = new RecordingState("C");
    // Two replacements are named before the pop. The second displaces the first, which was never
    // entered and has to be deleted at once or it would leak. The pop then puts C where B was: the
    // stack goes from A, B to A, C, so its size stays 2 and A is not entered.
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

// The top of the stack and the current state can differ: top() is the state pushed last,
// getCurrent() the one still being run. While A is paused the switch is held back, so D is on top
// but not loaded, however many frames pass.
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
    // The frame after unpausing still gives A one update before it is exited; the switch comes at
    // the end of that frame, as with an ordinary push.
    EXPECT_EQ(CallLog::take(), (Calls{"A.update", "A.exit", "D.enter", "D.loaded"}));
}

// With one state on the stack, the pop alone would leave it empty and ask the program to close.
// The push in the same update has to fill the place first, so the size ends at 1, A is deleted and
// no close request is made.
TEST_F(GameStateStack, APopAndAPushOnAStackOfOneAreAPushAfterThePop)
{
    bool aDestroyed = false;
    RecordingState* a = startRunning("A");
    a->destroyed = &aDestroyed;
    RecordingState* b = new RecordingState("B");
    a->onUpdate.push_back(
        [b](RecordingState& self)
        {
            self.popGameState();
            Application::PushGameState(b);
        });
    CallLog::take();
    frame();
    b->waitLoaded();
    EXPECT_EQ(CallLog::take(), (Calls{"A.update", "A.exit", "B.enter", "B.loaded"}));
    EXPECT_TRUE(aDestroyed);
    EXPECT_EQ(handler().size(), 1);
    EXPECT_EQ(handler().getCurrent(), b);
    runToUpdate(*b);
    EXPECT_EQ(CallLog::take(), (Calls{"B.begin", "B.update"}));
    EXPECT_FALSE(CAppManager::Instance()->IsCloseRequested());
}

// A was already exited when B covered it, and that call was cleared from the log above. It shows
// up again here, so an exit override must stand being called a second time on a state that is not
// running.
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

// Game time is frozen by updates, not by the Suspend and Resume calls themselves. The first
// suspended frame still adds its 10 ms, the 390 ms frame adds nothing, the first frame after
// Resume adds nothing either, and the one after that counts again.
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
    // The clock moves on without a frame, so no update sees the suspension and the whole span
    // counts: 10 ms already gained above, 500 here and 10 in the next frame make the 520 expected
    // below.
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
    // The writer keeps a pointer to this object, so the object has to stay where it is until the
    // destructor puts the default writer back. Otherwise a later capture would write into a dead
    // object.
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
    // Rows are packed with four bytes to a pixel, and alpha is left out of the result. On a frame
    // 480 wide, pixel (5, 5) starts at byte (5 * 480 + 5) * 4 = 9620. If no frame was captured the
    // buffer is empty and at() throws rather than reading past it.
    std::vector<int> pixel(int x, int y) const
    {
        const size_t at = (size_t(y) * width + x) * 4;
        return {pixels.at(at), pixels.at(at + 1), pixels.at(at + 2)};
    }
    std::vector<uint8_t> pixels;
    int width = 0;
};

// Runs one frame with the grab in place and returns one pixel of it. A default argument is lost
// when a method is called through a pointer, so the 16 ms are passed explicitly.
std::vector<int> drawnPixel(AppFixture& fixture, void (AppFixture::*frame)(unsigned), int x, int y)
{
    // Has to exist before the frame runs, since it is the coming swap that gets captured, and has
    // to live until the pixel has been read.
    FrameGrab grab;
    (fixture.*frame)(16);
    return grab.pixel(x, y);
}
} // namespace

TEST_F(Loading, ShowsTheLoadingPictureUntilTheLoaderEndsAndBeginsOneFrameAfterTheFirstLoadedFrame)
{
    // Each channel keeps its upper four bits, and the digit is then doubled: 0x1f gives 1 and
    // 0x11, 0x3b gives 3 and 0x33, 0x63 gives 6 and 0x66.
    const std::vector<int> loadingBlue = {0x11, 0x33, 0x66}; // "#1f3b63" as RGBA4444
    const std::vector<int> clearGrey = {128, 128, 128};
    RecordingState* a = new RecordingState("A");
    // Keeps the loader from ending until releaseLoad, so the number of loading frames is set by
    // the test and not by thread timing.
    a->holdLoad();
    start(a);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(drawnPixel(*this, &AppFixture::frame, 5, 5), loadingBlue) << "frame " << i;
    EXPECT_EQ(CallLog::take(), Calls{"A.enter"});

    a->releaseLoad();
    a->waitLoaded();
    // The first frame after the load already draws the scene, which is empty and so shows the
    // clear colour, but begin has not been called. Begin and the first update then take a frame
    // each, which is why the log is taken after every single frame.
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
    // The exit at the end of the test waits for the loader, so a load still held here would keep
    // it waiting.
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
    // A.loaded standing before A.exit is the proof: the exit began with the loader held and could
    // go on only once the other thread had released it.
    EXPECT_EQ(CallLog::take(), (Calls{"A.enter", "A.loaded", "A.exit"}));
}

namespace
{
// A screen whose exit tears its own parts down before the base exit, as the studio logo
// does: it notes whether its loader had been joined by then.
class TearsDownFirst : public RecordingState
{
public:
    TearsDownFirst(const std::string& name, std::vector<std::string>* notes) : RecordingState(name), notes(notes) {}
    void exit() override
    {
        // A thread that has finished its work stays joinable until it is joined, so "loader
        // joined" means the join itself took place before this override ran. The note must come
        // before the base exit, which would otherwise hide who did the joining.
        notes->push_back(name + (loaderThread.joinable() ? " loader running" : " loader joined"));
        RecordingState::exit();
    }
    std::vector<std::string>* notes; // raw: the test's, which outlives the state
};
} // namespace

TEST_F(Loading, EveryExitOverrideFindsItsLoaderJoined)
{
    std::vector<std::string> notes;
    // A covered while it loads; then B, still loading, and A again, as the application ends.
    TearsDownFirst* a = new TearsDownFirst("A", &notes);
    start(a);
    Application::PushGameState(new TearsDownFirst("B", &notes));
    frame();
    app->Exit();
    app.reset();
    // Three notes from two states: A when the frame covers it, then B and A again when the
    // application exits its states from the top down.
    EXPECT_EQ(notes, (std::vector<std::string>{"A loader joined", "B loader joined", "A loader joined"}));
}

typedef AppFixture FrameLoop;

namespace
{
// Logs the time its scene graph hands it, which lets a test tell whether a root moved in a frame
// and whether paused time was taken off. The label tells the scene's probe from the dialog's in
// one shared log.
class SceneProbe : public Controller
{
public:
    explicit SceneProbe(const std::string& label = "scene") : label(label) {}
    bool update(unsigned ms) override
    {
        CallLog::note(label + " " + std::to_string(ms));
        return Controller::update(ms);
    }
    const std::string label;
};

// A probe on the state's 2-D layer, which moves with the scene.
boost::shared_ptr<SceneProbe> probeScene(GameState& state)
{
    boost::shared_ptr<SceneProbe> scene(new SceneProbe("scene"));
    scene->play();
    state.orthographicLayer->addController(scene);
    return scene;
}

// Opens a dialog as the product opens one: the state paused and modal, a root of the
// dialog's own moved by a probe "dialog" (returned).
boost::shared_ptr<SceneProbe> openDialog(GameState& state)
{
    state.paused = state.modal = true;
    // Zero stands for a pause whose start is not yet noted. The pause is then timed from the first
    // frame run under the dialog, not from this call.
    state.pauseStart = 0;
    state.modalRoot.reset(new Node());
    boost::shared_ptr<SceneProbe> dialog(new SceneProbe("dialog"));
    dialog->play();
    state.modalRoot->addController(dialog);
    return dialog;
}

// Only flags and root change here. The paused span is added to pausedTotal by the next frame, so a
// test has to run one before it looks at scene time.
void closeDialog(GameState& state)
{
    state.paused = state.modal = false;
    state.modalRoot.reset();
}

// Notes each status an audio delegate is called with.
struct AudioProbe
{
    void on(const AudioEventArgs& args) { CallLog::note("audio " + std::to_string(args.status)); }
};

// The pause and unpause records written so far, in order. Other records (a message from
// the loader or the audio thread) may reach the log at any time, so they are left out.
std::vector<std::string> pauseRecords()
{
    // Reads the log from its beginning on each call, so callers note the count beforehand and look
    // at what was added since. A file that cannot be opened gives an empty list.
    std::ifstream in(CSystemData::Instance()->GetDataRoot().raw() + CLogFile::kFileName);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Group 1 is the record's type: "record": "ActivityPause" yields ActivityPause, with or
    // without spaces around the colon. The expression and the text are named locals because the
    // iterator below refers to both and must not outlive them.
    const std::regex type("\"record\"\\s*:\\s*\"([^\"]+)\"");
    std::vector<std::string> types;
    for (std::sregex_iterator it(text.begin(), text.end(), type), end; it != end; ++it)
        if ((*it)[1] == "ActivityPause" || (*it)[1] == "ActivityUnpause")
            types.push_back((*it)[1]);
    return types;
}

// Each sound the service plays, by file name, with "(paused)" when paused.
std::vector<std::string> soundsPlaying()
{
    // The part after the last slash is kept. For a path without one, rfind gives npos, and npos +
    // 1 wraps to 0, so the whole path is the name.
    std::vector<std::string> names;
    for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
        names.push_back(sound.path.substr(sound.path.rfind('/') + 1) + (sound.paused ? " (paused)" : ""));
    return names;
}

// In these tests state 1 is a press and 0 a release, with y counted from the top of the screen.
// Fields not set here stay zero through the value initialisation.
Tovarin::Quenta::tTouchData touch(uint16_t state, int16_t x, int16_t y)
{
    Tovarin::Quenta::tTouchData record = Tovarin::Quenta::tTouchData();
    record.touchState = state;
    record.x = x;
    record.y = y;
    return record;
}

// The first argument holds the buttons down after the event, the second those that changed. So
// (0x1, 0x10) is the release of 0x10 while 0x1 stays down.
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
    // A made-up earlier pause. Without it frame time and scene time would be equal, and the probe
    // could not show which of the two the scene is moved on.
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
    // Turned off again because the capability is not part of the application object that the
    // fixture owns.
    Tovarin::Quenta::SetPlatformCapability(Tovarin::Quenta::kCapabilityAccelerometer, false);
}

TEST_F(FrameLoop, HeldButtonsInTheRepeatMaskAreSentAgainOnFramesWithoutButtonEvents)
{
    RecordingState* a = startRunning("A");
    // Of the two buttons pressed below, 0x11, only 0x10 is in the mask. The press arrives whole as
    // 17/17, and the two frames without events repeat 16/16. After the release event 1/16, 0x1 is
    // still held but outside the mask, so the last frame sends nothing.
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
    // While suspended the press is swallowed: the log below has no touch for it. The release that
    // follows is what resumes.
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    Tovarin::Quenta::CEventMPI::PostTouch(touch(0, 10, 10));
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 20, 20));
    frame();
    // The release resumes before the frame's update; the touch after it is dropped.
    EXPECT_EQ(CallLog::take(), (Calls{"A.resume", "A.update"}));
    EXPECT_FALSE(a->paused);
}

TEST_F(FrameLoop, OnTheTabletSuspendPausesAllSoundWithAChimeAndResumeUndoesIt)
{
    RecordingState& a = *startRunning("A", 480, 272);
    a.audioPlayer->playMusic("h_SX_DeveloperLogoSfx_6.ogg", true);
    const std::size_t recordsBefore = pauseRecords().size();

    app->Suspend();
    app->Suspend(); // the manager suspending a game that paused itself changes nothing
    EXPECT_EQ(soundsPlaying(),
              (std::vector<std::string>{"h_SX_DeveloperLogoSfx_6.ogg (paused)", "h_WIXL_PauseSfx_6.wav"}));
    // Lets the pause chime run out, so that the list after the resume holds the music and the
    // unpause chime alone. The doubled calls must not add a second chime or a second record.
    frame(400); // the chime ends
    app->Resume();
    app->Resume();
    EXPECT_EQ(soundsPlaying(), (std::vector<std::string>{"h_SX_DeveloperLogoSfx_6.ogg", "h_WIXL_UnPauseSfx_6.wav"}));
    const std::vector<std::string> records = pauseRecords();
    EXPECT_EQ(std::vector<std::string>(records.begin() + long(recordsBefore), records.end()),
              (std::vector<std::string>{"ActivityPause", "ActivityUnpause"}));
    EXPECT_FALSE(a.paused);
}

// The counterpart of the tablet test: the music plays on unpaused, there is no chime at either
// end, and the count of pause records does not change.
TEST_F(FrameLoop, OnTheHandheldSuspendWritesNoRecordAndLeavesTheSoundAlone)
{
    startRunning("A", 320, 240);
    handler().getCurrent()->audioPlayer->playMusic("h_SX_DeveloperLogoSfx_6.ogg", true);
    const std::size_t recordsBefore = pauseRecords().size();
    app->Suspend();
    frame();
    EXPECT_EQ(soundsPlaying(), std::vector<std::string>{"h_SX_DeveloperLogoSfx_6.ogg"});
    app->Resume();
    EXPECT_EQ(soundsPlaying(), std::vector<std::string>{"h_SX_DeveloperLogoSfx_6.ogg"});
    EXPECT_EQ(pauseRecords().size(), recordsBefore);
}

TEST_F(FrameLoop, AModalDialogTakesTouchesAndSoundEndsWhileOnlyItsRootMoves)
{
    RecordingState* a = startRunning("A");
    const boost::shared_ptr<SceneProbe> scene = probeScene(*a);
    const boost::shared_ptr<SceneProbe> dialog = openDialog(*a);
    AudioProbe sound;
    a->audioPlayer->playSfx(BaseAudio::Select, AudioPlayer::AudioEvent::fromMethod(&sound, &AudioProbe::on), 80);
    CallLog::take();

    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    Tovarin::Quenta::CButtonMPI::PostButtons(buttons(0x10, 0x10));
    frame(200); // the 120 ms effect ends within the frame
    const unsigned ms = a->lastFrameTime;
    // What is missing matters as much as what is there: no button, no A.update and no "scene"
    // entry, though a button event was posted and the scene has a playing probe.
    EXPECT_EQ(CallLog::take(), (Calls{"A.touch 1", "audio 2", "dialog " + std::to_string(ms)}));

    // Closed: the state's own frame comes back, the scene on time without the dialog's span.
    closeDialog(*a);
    frame();
    EXPECT_EQ(CallLog::take(), (Calls{"A.update", "scene " + std::to_string(a->lastFrameTime - a->pausedTotal)}));
    // 16 and not 216: the pause starts at the first frame under the dialog, which ended 200 ms
    // after the opening, and ends with the next frame, 16 ms later.
    EXPECT_EQ(a->pausedTotal, 16u);
}

// The game suspended and resumed while a dialog is open, on either model: the state goes
// back to its dialog's pause (only the dialog moves, the sound it paused stays paused),
// and once the dialog closes its scene goes on as if it had only had the dialog.
class DialogAcrossASuspend : public AppFixture, public testing::WithParamInterface<std::pair<int, int>>
{
};

TEST_P(DialogAcrossASuspend, TheStateStaysUnderItsDialog)
{
    RecordingState* a = startRunning("A", GetParam().first, GetParam().second);
    const boost::shared_ptr<SceneProbe> scene = probeScene(*a);
    a->audioPlayer->playMusic("h_SX_DeveloperLogoSfx_6.ogg", true);
    frame();
    // Scene time at the last frame before the dialog, the base for the check at the end.
    const unsigned sceneTime = a->lastFrameTime - a->pausedTotal;
    const boost::shared_ptr<SceneProbe> dialog = openDialog(*a);
    // The dialog's own pause of the sound. Resuming the application must leave it in force, since
    // it was not the suspension that paused the music.
    a->audioPlayer->pauseAllAudio();
    frame();
    frame();
    app->Suspend();
    frame();
    frame();
    app->Resume();
    CallLog::take();
    frame();
    EXPECT_EQ(CallLog::take(), (Calls{"dialog " + std::to_string(a->lastFrameTime)}));
    EXPECT_TRUE(a->paused && a->modal);
    const std::vector<std::string> sounds = soundsPlaying();
    // Searched for rather than compared with a full list, because on the tablet the chimes play
    // beside the music.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "h_SX_DeveloperLogoSfx_6.ogg (paused)"), sounds.end());

    closeDialog(*a);
    a->audioPlayer->resumeAllAudio();
    frame();
    // Six frames have run since sceneTime was taken, but the scene is 16 ms on: the first frame
    // under the dialog counts, the rest of the dialog and the suspension do not.
    EXPECT_EQ(CallLog::take(), (Calls{"A.update", "scene " + std::to_string(sceneTime + 16)}));
}

// Test names may hold letters, digits and underscores, so each size is given a word, chosen by its
// width.
INSTANTIATE_TEST_SUITE_P(BothModels, DialogAcrossASuspend,
                         testing::Values(std::make_pair(480, 272), std::make_pair(320, 240)),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info)
                         { return info.param.first == 480 ? "Tablet" : "Handheld"; });

TEST_F(FrameLoop, TouchesOutsideTheScreenAreClampedToItsEdges)
{
    RecordingState* a = startRunning("A", 480, 272);
    // A button a little larger than the screen: only a clamped touch lands on it.
    ButtonPtr button(new Button(UITest::picture(-10, -10, 500, 292), UITest::picture(-10, -10, 500, 292), SpritePtr()));
    NodePtr screen(new Node());
    screen->addChild(button);
    a->orthographicLayer->addChild(screen);
    a->uiManager.setActiveUIScene(screen, false);
    struct Presses
    {
        std::vector<std::pair<int, int>> at;
        void on(const UIEventArgs& args) { at.push_back({args.x, args.y}); }
    } presses;
    button->pressEvent += UIBase::UIEvent::fromMethod(&presses, &Presses::on);
    frame();

    // Touch coordinates count down from the top; the element's, up from the bottom.
    const struct
    {
        int16_t x, y;
        std::pair<int, int> pressedAt;
    } cases[] = {
        {-5, 300, {0, 0}},
        {600, -20, {480, 272}},
        {-32768, 32767, {0, 0}},
        {240, 136, {240, 136}},
    };
    // Clamping comes first, then y is turned over as 272 - y. For (-5, 300) that is (0, 272) and
    // then (0, 0); for (600, -20) it is (480, 0) and then (480, 272). The far edges themselves are
    // allowed values. The third case takes the ends of the 16-bit range.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        presses.at.clear();
        Tovarin::Quenta::CEventMPI::PostTouch(touch(1, c.x, c.y));
        // Ends the press, so the next case starts with a fresh one and gets its own press event.
        Tovarin::Quenta::CEventMPI::PostTouch(touch(0, c.x, c.y));
        frame();
        EXPECT_EQ(presses.at, (std::vector<std::pair<int, int>>{c.pressedAt}));
    }
}

TEST_F(FrameLoop, AnExitedStateHearsNoTouchesEvenWhenExitedWhileSuspended)
{
    RecordingState* a = startRunning("A", 480, 272);
    RecordingState* b = new RecordingState("B");
    pushAndRun(*a, b);
    // Covered, A is exited: a touch now reaches only B, and nothing of it waits for A.
    CallLog::take();
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    frame();
    EXPECT_EQ(CallLog::take(), (Calls{"B.touch 1", "B.update"}));
    popSelf(*b);
    frame();
    runToUpdate(*a);
    EXPECT_EQ(CallLog::take(), (Calls{"B.update", "B.exit", "A.enter", "A.loaded", "A.begin", "A.update"}));

    // Suspended on the tablet the touch queue stays on for the resume; exiting then must
    // still take it off, since the state goes.
    app->Suspend();
    app->Exit();
    app.reset();
    CallLog::take();
    Tovarin::Quenta::CEventMPI::PostTouch(touch(1, 10, 10));
    Tovarin::Quenta::CEventMPI::PostTouch(touch(0, 10, 10));
    EXPECT_EQ(CallLog::take(), Calls{});
}

// Unlike on the tablet, a release does not resume here: neither touch is logged, no update runs
// and the state stays paused. The log is emptied after Suspend because that call leaves an entry
// of its own.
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

// Both touches are queued before the frame, so the suspension comes while they are being handed
// out. The release after it is skipped, and so is the frame's update.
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
    // Clearing the flag makes a state that was never entered look like one still running, so the
    // destructor's check can be reached without an application or a loader. The threadsafe style
    // runs the statement in a freshly started process, which matters because other tests in this
    // program start threads.
    EXPECT_DEATH(
        {
            RecordingState state("A");
            state.exited = false;
        },
        "The GameState's exit routine was not called before destruction");
}
