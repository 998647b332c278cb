/*
 * Runs the game module inside the test process, headless, on a virtual clock and with its data in
 * a temporary folder. The constructor applies the host settings, starts the sound record, opens
 * the display and then enters the app. After that the game advances through frame(), which updates
 * it, collects its requests and moves the clock; taps, drags, waits and screenshots are all built
 * on that step. The player record, sound record and frame writer are shared by the whole process,
 * so the destructor resets them, and two benches must not be alive together.
 */
#include "ProductBench.h"

#include "CHostMicrophone.h"
#include "HostSetUp.h"
#include "LauncherOptions.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Framework/ScreenObjectFinder.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/SceneGraph/BoundingVolume.h"
#include "Vandrel/SceneGraph/Spatial.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CAppManager.h"
#include "CAudioMPI.h"
#include "CHostStateReport.h"
#include "CKernelMPI.h"
#include "CLogFile.h"
#include "HostDisplay.h"

#include <cmath>
#include <filesystem>

using Tovarin::Quenta::CKernelMPI;
using Vandrel::VozidevUdevPlayer;

namespace
{
// The module file whose code the bench runs in-process: it names the package, and so
// the player's save folder.
const char* const kModule = "libVozidevUdev.so";
// Where the record of sounds started goes, as in a scripted launcher run.
const char* const kSoundRecord = "sounds.jsonl";
} // namespace

ProductBench::Options ProductBench::handheld()
{
    Options options;
    options.screenWidth = 320;
    options.screenHeight = 240;
    return options;
}

std::string ProductBench::builtTitle() { return VANDREL_BENCH_TITLE; }

namespace
{
// Mirrors `from` in `to` with symbolic links, leaving out the one path `omit`; real folders are
// made only along the way to it. With omit "a/b.txt", everything beside "a" is linked whole, "a"
// is created and entered with omit "b.txt", and there b.txt matches the last part and is skipped.
// `omit` must be a non-empty relative path, since its first part is read at once. An entry already
// present in `to` makes create_symlink throw, so the target should be fresh.
void linkAllBut(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& omit)
{
    std::filesystem::create_directories(to);
    const std::filesystem::path first = *omit.begin();
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from))
    {
        const std::filesystem::path name = entry.path().filename();
        if (name != first)
            std::filesystem::create_symlink(entry.path(), to / name);
        else if (omit != first)
            linkAllBut(entry.path(), to / name, omit.lexically_relative(first));
    }
}
} // namespace

void ProductBench::linkBuiltTitle(const std::string& folder, const std::string& omitted)
{
    linkAllBut(builtTitle(), folder, omitted);
}

ProductBench::ProductBench() : ProductBench(Options()) {}

ProductBench::ProductBench(const Options& options) : settings(options)
{
    if (settings.titleFolder.empty())
        settings.titleFolder = builtTitle();
    // Each bench starts from the record in its own data root, never the last bench's.
    VozidevUdevPlayer::currentPlayer.reset();

    LauncherOptions host;
    host.module = kModule;
    host.titleFolder = settings.titleFolder;
    host.dataRoot = root.folder();
    host.screenWidth = settings.screenWidth;
    host.screenHeight = settings.screenHeight;
    host.seeded = true;
    host.seed = settings.seed;
    host.frameMs = settings.frameMs;
    host.locale = settings.locale;
    host.player = settings.player;
    host.cheats = settings.cheats;
    host.accelerometer = settings.accelerometer;
    host.microphone = settings.microphone;
    host.grade = settings.grade;
    host.commandLine = "bench";
    std::string error;
    // Failures in this constructor are recorded without stopping it, so later ones may only follow
    // from the first.
    if (!HostSetUp::apply(host, true, error))
        ADD_FAILURE() << "bench: " << error;
    if (!Tovarin::Quenta::CAudioMPI::StartSoundRecord(root / kSoundRecord))
        ADD_FAILURE() << "bench: cannot write the record of sounds started in " << root.folder();
    Vandrel::ScreenSize::reset();

    HostDisplay* display = HostDisplay::Instance();
    // Frames are kept in memory for screenshot() instead of going to a file. The lambda holds
    // `this`, so it must be replaced before the bench is gone.
    display->setFrameWriter(
        [this](const std::string&, const std::vector<uint8_t>& rgba, int, int)
        {
            captured = rgba;
            captureWritten = true;
            return true;
        });
    if (!display->open(HostDisplay::Settings::headless(settings.screenWidth, settings.screenHeight)))
        ADD_FAILURE() << "bench: no headless display: " << display->getError();

    // The app is entered last, once the settings, sound record and display it may use are in
    // place. Its requests are collected straight away, so the bench can already be closed before
    // the first frame.
    module.adopt(CreateApp(nullptr));
    module.enter();
    answerRequests();
}

ProductBench::~ProductBench()
{
    // The module goes first, while the player record, sound record and frame writer are still
    // there for its shutdown code.
    module.unload();
    VozidevUdevPlayer::currentPlayer.reset();
    Tovarin::Quenta::CAudioMPI::StopSoundRecord();
    HostDisplay::Instance()->setFrameWriter(&HostDisplay::writeRawFrame);
}

// Moves the app's requests into the bench, where a test can look at them. `closed` is set here and
// not cleared again, and launches add up over the run, each as the path, a space and the
// arguments.
void ProductBench::answerRequests()
{
    CAppManager* manager = CAppManager::Instance();
    if (manager->IsCloseRequested())
        closed = true;
    for (const CAppManager::tLaunch& launch : manager->TakeLaunches())
        launched.push_back(launch.path + " " + launch.arguments);
}

void ProductBench::frame()
{
    // Once the game has asked to close, neither the game nor the clock moves, so loops that wait
    // for time to pass must also check `closed`.
    if (closed)
        return;
    module.update();
    answerRequests();
    // The hook runs after the update but before this frame's time is added to the clock.
    if (clockStepHook)
        clockStepHook();
    CKernelMPI::AdvanceVirtualClock(settings.frameMs);
}

void ProductBench::frames(int count)
{
    for (int i = 0; i < count && !closed; ++i)
        frame();
}

// Rounds up to whole frames: 100 ms at 33 ms a frame gives (100 + 32) / 33 = 4 frames, or 132 ms.
// Zero runs none, and frameMs must not be 0.
void ProductBench::runFor(unsigned ms) { frames(int((ms + settings.frameMs - 1) / settings.frameMs)); }

std::string ProductBench::describeTop() const
{
    const CHostStateReport::tTopState reported = CHostStateReport::Top();
    return "top state: '" + (reported.name.empty() ? std::string("none") : reported.name) + "', " +
           (reported.loaded ? "loaded" : "not loaded") + (closed ? ", the game asked to close" : "");
}

testing::AssertionResult ProductBench::waitUntil(const std::function<bool()>& done, const std::string& what,
                                                 int frameLimit)
{
    for (int run = 0;; ++run)
    {
        // The condition is tested before each frame and once more after the last one, so a limit
        // of 0 still tests once and a limit of 2 tests up to three times. A close request ends the
        // wait early, but only after the condition has had its chance.
        if (done())
            return testing::AssertionSuccess();
        if (run == frameLimit || closed)
            return testing::AssertionFailure()
                   << "bench: " << what << " did not happen in " << run << " frames (" << describeTop() << ")";
        frame();
    }
}

testing::AssertionResult ProductBench::waitForState(const std::string& typeName, int frameLimit)
{
    // Begun too: a touch or key posted before then would find no queue listening.
    return waitUntil([this, &typeName] { return CHostStateReport::IsLoaded(typeName) && top() && top()->hasBegun(); },
                     "game state '" + typeName + "' shown loaded and begun", frameLimit);
}

testing::AssertionResult ProductBench::push(Vandrel::GameState* state, int frameLimit)
{
    // The name is copied now, because the state may be gone by the time a failure message needs
    // it.
    const std::string name = state->getType().getName();
    Vandrel::Application::PushGameState(state);
    // Compared by address only, until it is on top: the stack may drop it meanwhile.
    return waitUntil([this, state] { return top() == state && state->hasBegun(); },
                     "game state '" + name + "' pushed, loaded and begun", frameLimit);
}

// No frame runs here, so the button stays down until release() is called, and the caller must step
// frames in between.
void ProductBench::press(std::uint32_t mask) { input.button(mask, true, nowMs()); }

void ProductBench::release(std::uint32_t mask) { input.button(mask, false, nowMs()); }

void ProductBench::pressAndRelease(std::uint32_t mask)
{
    press(mask);
    // This frame gives the game an update with the button held, and sets the release one frame
    // later on the clock than the press.
    frame();
    release(mask);
    frame();
}

void ProductBench::accelerometer(std::int32_t x, std::int32_t y, std::int32_t z)
{
    input.accelerometer(x, y, z, nowMs());
}

bool ProductBench::microphoneHeard() { return CHostMicrophone::PostHeard(); }

void ProductBench::touchDown(int x, int y) { input.touch(1, x, y, nowMs()); }

// A move is posted as another touch with the finger down, at the new place; only the lift carries
// 0.
void ProductBench::touchMove(int x, int y) { input.touch(1, x, y, nowMs()); }

void ProductBench::touchUp(int x, int y) { input.touch(0, x, y, nowMs()); }

// Takes two frames, one with the finger down and one after the lift, so both have been through an
// update on return.
void ProductBench::tap(int x, int y)
{
    touchDown(x, y);
    frame();
    touchUp(x, y);
    frame();
}

ProductBench::Point ProductBench::screenPointOf(const Vandrel::Spatial& object) const
{
    Point point{0, 0};
    Vandrel::ScreenObjectFinder::screenPoint(object, settings.screenHeight, point.x, point.y);
    return point;
}

void ProductBench::touchObject(const Vandrel::Spatial& object)
{
    const Point point = screenPointOf(object);
    tap(point.x, point.y);
}

PngImage ProductBench::screenshot()
{
    // Cleared first, so that a picture left from an earlier capture cannot pass for this one.
    // Taking a screenshot steps the game by one frame, and on a closed bench no frame runs, so the
    // result is a failure and an empty picture.
    captureWritten = false;
    HostDisplay::Instance()->captureNextFrame("bench frame");
    frame();
    PngImage image;
    if (!captureWritten)
    {
        ADD_FAILURE() << "bench: the game drew no frame for the screenshot (" << describeTop() << ")";
        return image;
    }
    image.width = settings.screenWidth;
    image.height = settings.screenHeight;
    image.rgba = captured;
    return image;
}

testing::AssertionResult ProductBench::matches(const std::string& referencePath, const std::string& outputFolder,
                                               int tolerance)
{
    // Each comparison takes its own screenshot, so two calls in a row compare two successive
    // frames.
    const PngImage image = screenshot();
    if (image.empty())
        return testing::AssertionFailure() << "bench: no frame to compare with " << referencePath;
    return image.matches(referencePath, tolerance, outputFolder);
}

std::vector<Json::Value> ProductBench::log() const
{
    return parseLogLines(TempFolder::read(root / CLogFile::kFileName));
}

// Rereads the whole record at each call. The position of an entry in it is what marks and
// soundFilesFrom() count by.
std::vector<Json::Value> ProductBench::soundsStarted() const
{
    return parseLogLines(TempFolder::read(root / kSoundRecord));
}

std::vector<std::string> ProductBench::soundFilesFrom(std::size_t from) const
{
    std::vector<std::string> names;
    const std::vector<Json::Value> sounds = soundsStarted();
    // A `from` at or past the end gives an empty list, as when nothing has sounded since a mark.
    for (std::size_t i = from; i < sounds.size(); ++i)
    {
        const std::string path = sounds[i]["sound"].asString();
        // Keeps what follows the last slash, so "a/b.ogg" gives "b.ogg"; with no slash, npos + 1
        // wraps to 0 and the whole name stays.
        names.push_back(path.substr(path.find_last_of('/') + 1));
    }
    return names;
}

// Passes through the midpoint, so the game sees movement and not one jump: from (0, 0) to (100,
// 50) it goes by (50, 25). The finger then rests at the end for `restFrames` before lifting, which
// makes 4 + restFrames frames in all.
void ProductBench::drag(Point from, Point to, int restFrames)
{
    touchDown(from.x, from.y);
    frame();
    touchMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    frame();
    touchMove(to.x, to.y);
    frame();
    frames(restFrames);
    touchUp(to.x, to.y);
    frame();
}

// Tells speech from other sounds by its priority alone, among the sounds the audio player reports
// at this moment.
bool ProductBench::lineSounding() const
{
    const unsigned char speechPriority = 101;
    for (const Tovarin::Quenta::CAudioMPI::SoundInfo& sound : Vandrel::AudioPlayer::getInstance()->GetSounds())
        if (sound.priority == speechPriority)
            return true;
    return false;
}

Vandrel::GameState* ProductBench::top() const
{
    // Null when there is no application or no state handler, as well as when the handler reports
    // no top state; callers have to check before using the result.
    Vandrel::GameStateHandler* handler =
        Vandrel::Application::theApplication ? Vandrel::Application::theApplication->getStateHandler() : nullptr;
    return handler ? handler->top() : nullptr;
}

std::string ProductBench::topName() const
{
    Vandrel::GameState* state = top();
    return state ? state->getType().getName() : "";
}

Vandrel::VozidevUdevPlayer* ProductBench::player() const { return VozidevUdevPlayer::getCurrentPlayerData(); }

std::uint64_t ProductBench::nowMs() const { return CKernelMPI::NowMs(); }

std::string ProductBench::playerFolder() const { return player()->localDataPath; }
