/*
 * Runs an application frame by frame for tests and records the calls made on its states. Starting
 * it opens a headless screen and hands the first state to the application through a static, which
 * the push hook empties; after that, a frame is a step of the virtual clock and one Update. The
 * recording states append to one list shared by the whole process, locked because loads run on
 * other threads. Tests wait for a load to end before running the next frames, so results do not
 * depend on thread timing.
 */
#include "GameStateFixture.h"

#include "TestTitle.h"

#include "Vandrel/Framework/DorratLogoState.h"
#include "Vandrel/Graphics/ScreenSize.h"

#include "CAppManager.h"
#include "CDisplayMPI.h"
#include "CKernelMPI.h"
#include "CLogFile.h"
#include "CSystemData.h"
#include "HostDisplay.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <filesystem>
#include <thread>

using namespace Vandrel;

// The product's hooks, as a test program defines them.
void Application::pushFirstState()
{
    // Cleared once pushed, so that a later application cannot be given the same state again.
    stateHandler->push(FrameworkTest::AppFixture::firstState);
    FrameworkTest::AppFixture::firstState = nullptr;
}

void DorratLogoState::pushGameState() {}

namespace FrameworkTest
{

namespace
{
std::mutex callMutex;
std::vector<std::string> calls;

const std::string& titleFolder()
{
    static TempFolder folder;
    // Built once per process, on first use, and after the folder it fills. The check below runs on
    // every call, so a failed build is reported in each test that needs the title.
    static const bool made = makeTitle(VANDREL_TEST_TITLE_DIR, folder.folder());
    EXPECT_TRUE(made);
    return folder.folder();
}

// The players' data and the usage log, apart from the title: the title's own "data"
// folder is a link into the built title, which every test process shares.
const std::string& dataRoot()
{
    static TempFolder folder;
    return folder.folder();
}
} // namespace

void CallLog::note(const std::string& call)
{
    std::lock_guard<std::mutex> lock(callMutex);
    calls.push_back(call);
}

std::vector<std::string> CallLog::take()
{
    std::lock_guard<std::mutex> lock(callMutex);
    std::vector<std::string> taken;
    // Swapping under the lock empties the list in one step, so a note made meanwhile by a loader
    // is neither lost nor returned twice.
    taken.swap(calls);
    return taken;
}

const Rtti RecordingState::RuntimeType("Vandrel.RecordingState", &GameState::RuntimeType);

RecordingState::RecordingState(const std::string& name, bool resumable) : GameState(true, resumable), name(name) {}

RecordingState::~RecordingState()
{
    if (destroyed)
        *destroyed = true;
}

void RecordingState::enter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Cleared before the base enter, or waitLoaded could return at once on the end of an
        // earlier load.
        loadEnded = false;
    }
    CallLog::note(name + ".enter");
    GameState::enter();
}

void RecordingState::load()
{
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Passes straight through unless holdLoad came first; a hold set after this point does not
        // stop the current load.
        changed.wait(lock, [this] { return !held; });
    }
    // Builds into the scene as a screen does, so a teardown during loading would race.
    orthographicRoot->addChild(NodePtr(new Node()));
    ++loads;
    CallLog::note(name + ".loaded");
    GameState::load();
    // Locked only after the base load, so a thread released by waitLoaded finds that finished too.
    std::lock_guard<std::mutex> lock(mutex);
    loadEnded = true;
    changed.notify_all();
}

void RecordingState::holdLoad()
{
    std::lock_guard<std::mutex> lock(mutex);
    held = true;
}

void RecordingState::releaseLoad()
{
    std::lock_guard<std::mutex> lock(mutex);
    held = false;
    changed.notify_all();
}

void RecordingState::waitLoaded()
{
    std::unique_lock<std::mutex> lock(mutex);
    // There is no time limit: a held load has to be released before this can return.
    changed.wait(lock, [this] { return loadEnded; });
}

void RecordingState::begin()
{
    CallLog::note(name + ".begin");
    GameState::begin();
}

void RecordingState::update(unsigned ms)
{
    CallLog::note(name + ".update");
    lastUpdateMs = ms;
    GameState::update(ms);
    std::vector<std::function<void(RecordingState&)>> actions;
    // Taken out before running, so an action may add to onUpdate without disturbing the loop; what
    // it adds runs in the next update.
    actions.swap(onUpdate);
    for (auto& action : actions)
        action(*this);
}

void RecordingState::exit()
{
    // Base first, unlike the other calls: the note means that the exit is complete.
    GameState::exit();
    CallLog::note(name + ".exit");
}

void RecordingState::suspend()
{
    CallLog::note(name + ".suspend");
    GameState::suspend();
}

void RecordingState::resume()
{
    CallLog::note(name + ".resume");
    GameState::resume();
}

void RecordingState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    CallLog::note(name + ".touch " + std::to_string(touch.touchState));
    if (onTouch)
        onTouch();
    GameState::processTouchEvent(touch);
}

void RecordingState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    CallLog::note(name + ".button " + std::to_string(button.buttonState) + "/" +
                  std::to_string(button.buttonTransition));
    GameState::processButtonEvent(button);
}

void RecordingState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    CallLog::note(name + ".accelerometer " + std::to_string(sample.accelX));
}

GameState* AppFixture::firstState = nullptr;

void AppFixture::SetUp()
{
    Tovarin::Quenta::CKernelMPI::EnableVirtualClock();
    CSystemData::Instance()->SetCurrentTitlePath(titleFolder());
    CSystemData::Instance()->SetDataRoot(dataRoot());
    CAppManager::Instance()->Reset();
    // Drops notes left in the shared list, which would otherwise appear in this test's calls.
    CallLog::take();
}

void AppFixture::TearDown()
{
    // Null when the test never called start, or when start gave up because the screen did not
    // open.
    if (app)
        app->Exit();
    app.reset();
    CallLog::take();
}

void AppFixture::start(GameState* first, int screenWidth, int screenHeight)
{
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(uint16_t(screenWidth), uint16_t(screenHeight));
    ScreenSize::reset();
    ASSERT_TRUE(HostDisplay::Instance()->open(HostDisplay::Settings::headless(screenWidth, screenHeight)))
        << HostDisplay::Instance()->getError();
    // Has to be set before the application is created and entered, since pushFirstState reads it.
    firstState = first;
    app = CreateApp(nullptr);
    app->Enter();
}

void AppFixture::frame(unsigned stepMs)
{
    // The clock moves first, so Update sees the new time.
    Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(stepMs);
    app->Update();
}

void AppFixture::frameLoaded(RecordingState& state)
{
    state.waitLoaded();
    frame();
}

void AppFixture::runToUpdate(RecordingState& state)
{
    // Three frames in all, which at the default step is 48 ms of virtual time however long the
    // load took.
    frameLoaded(state);
    frame();
    frame();
}

RecordingState* AppFixture::startRunning(const std::string& name, int screenWidth, int screenHeight)
{
    RecordingState* state = new RecordingState(name);
    start(state, screenWidth, screenHeight);
    runToUpdate(*state);
    return state;
}

void AppFixture::pushAndRun(RecordingState& below, GameState* next)
{
    below.onUpdate.push_back([next](RecordingState&) { Application::PushGameState(next); });
    frame();
    // Overloads are chosen by static type, so without the cast a recording state would be polled
    // instead of waited for by its signal.
    if (RecordingState* recording = dynamic_cast<RecordingState*>(next))
        runToUpdate(*recording);
    else
        runToUpdate(*next);
}

void AppFixture::runToUpdate(GameState& state)
{
    // The virtual clock stands still while this polls, so the wait adds no game time.
    while (!state.isLoaded())
        std::this_thread::yield();
    frame();
    frame();
    frame();
}

} // namespace FrameworkTest
