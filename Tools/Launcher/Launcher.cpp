/*
 * Runs one game module from start to finish and turns the outcome into an exit code. After the
 * checks and the set-up, each frame takes window events, then script commands, then the module's
 * update and its requests, and last the clock. The script keeps its place, its running wait and
 * its open loops in members, so a command that needs more frames hands control back and is tried
 * again at the next one. Records found in the usage log release waits and fill the variables that
 * later names, fields and counts use. Failures print their message where they are found and travel
 * up as a result.
 */
#include "Launcher.h"

#include "HostSetUp.h"
#include "WholeNumber.h"
#include "WindowInput.h"
#include "WindowZoom.h"

#include "CAppManager.h"
#include "CAudioMPI.h"
#include "CCameraMPI.h"
#include "CHostMicrophone.h"
#include "CHostStateReport.h"
#include "CKernelMPI.h"
#include "CLogFile.h"
#include "HostDisplay.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Tovarin::Quenta;

namespace
{
// The frame being run, for the abort message (written from the signal handler).
volatile sig_atomic_t abortFrame = 0;

// Runs inside a signal handler, where the program may have stopped in the middle of an allocation
// or a print. It therefore builds its text on the stack and uses only write and _exit, with no
// stdio and no std::string.
void onAbort(int)
{
    // The text takes 77 characters, and at most 20 digits and a line end follow, so 128 leaves
    // room.
    char text[128] = "launcher: the module ended the program through an assertion (abort) in frame ";
    size_t length = 0;
    while (text[length])
        ++length;
    char digits[24];
    int count = 0;
    long value = abortFrame;
    // Digits come out last first: frame 305 is stored as 5, 0, 3 and the loop below copies them
    // back in reverse. The do-while gives frame 0 its one digit.
    do
        digits[count++] = char('0' + value % 10);
    while ((value /= 10) > 0 && count < 20);
    while (count > 0)
        text[length++] = digits[--count];
    text[length++] = '\n';
    ssize_t written = write(STDERR_FILENO, text, length);
    (void)written;
    // Leaves without running exit handlers or destructors, which could touch state the module left
    // half changed. Returning instead would let abort end the process by signal, without this exit
    // code.
    _exit(Launcher::kExitModuleAborted);
}

// The signal that asks the run to stop (SIGINT or SIGTERM), 0 until one comes.
volatile sig_atomic_t stopSignal = 0;

// The first signal only sets the flag, which the frame loop and the tutorial's loop read, so the
// module still gets its Exit. The exit code is the base plus the signal number, as for a stop
// noticed by the frame loop.
void onStop(int signal)
{
    // A second signal does not wait for the module's Exit.
    if (stopSignal != 0)
        _exit(Launcher::kExitSignalled + signal);
    stopSignal = signal;
}

// Installed before the display opens, in every mode: SDL would otherwise turn the signals
// into a window close, and only in a window.
void catchStopSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts are restarted where the system allows it, so file
    // reads and writes in progress do not fail because of a stop request.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed, so `rgba` must hold width *
    // height * 4 bytes, top row first.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
    if (!ok)
        std::fprintf(stderr, "launcher: cannot write screenshot %s: %s\n", path.c_str(), image.message);
    return ok;
}

bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Time is virtual when nobody is playing live: headless or driven by a script, even in a window.
// Only a windowed run without a script follows the real clock.
Launcher::Launcher(const LauncherOptions& options)
    : options(options), windowed(!options.headless), virtualClock(options.headless || !options.script.empty())
{
}

Launcher::~Launcher()
{
    // std::cout may still point at the buffer inside `traces`, which goes away with this object.
    // Without putting the old buffer back, the flush at program end would use a destroyed one. The
    // pointer is null when the traces were never redirected.
    if (terminalTraces)
        std::cout.rdbuf(terminalTraces);
}

int Launcher::fail(int code, const std::string& message)
{
    std::fprintf(stderr, "launcher: %s\n", message.c_str());
    return code;
}

uint64_t Launcher::now() const { return CKernelMPI::NowMs(); }

// The display calls this through the writer set in openDisplay, once the captured frame is drawn.
// Clearing `pendingShot` is what tells runScript that a frame came; it is cleared on a failed
// write too, which `screenshotFailed` reports to the frame loop instead.
bool Launcher::writeScreenshot(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    pendingShot.clear();
    if (writePng(path, rgba, width, height))
        return true;
    screenshotFailed = true;
    return false;
}

// Asked after the set-up, after each update and once more after the module's exit, because records
// are written at all of these times and a failed write does not stop the writer's caller.
bool Launcher::logFailed() const
{
    if (!CLogFile::Instance()->HasFailed())
        return false;
    std::fprintf(stderr, "launcher: the usage log %s could not be written\n", CLogFile::Instance()->GetPath().c_str());
    return true;
}

// Files the run will read, checked before the module starts.
bool Launcher::checkFiles()
{
    std::error_code failure;
    if (!options.titleFolder.empty() && !std::filesystem::is_directory(options.titleFolder, failure))
    {
        std::fprintf(stderr, "launcher: the title folder %s does not exist (--title)\n", options.titleFolder.c_str());
        return false;
    }
    if (!options.microphoneFeed.empty() && !readable(options.microphoneFeed))
    {
        std::fprintf(stderr, "launcher: the microphone feed %s cannot be read (--microphone-feed)\n",
                     options.microphoneFeed.c_str());
        return false;
    }
    bool screenshots = false;
    for (const ScriptCommand& command : script.commands)
    {
        // Only touches with fixed positions can be judged before the run; touches by name are
        // checked in touchNamed, when the object's place is known. On a screen 480 wide, x may be
        // 0 to 479.
        if (command.kind == ScriptCommand::Kind::Touch &&
            (command.x < 0 || command.y < 0 || command.x >= options.screenWidth || command.y >= options.screenHeight))
        {
            std::fprintf(stderr, "launcher: %s:%d: the touch at %d %d lies outside the %dx%d screen\n",
                         options.script.c_str(), command.line, int(command.x), int(command.y), options.screenWidth,
                         options.screenHeight);
            return false;
        }
        screenshots = screenshots || command.kind == ScriptCommand::Kind::Screenshot;
        // Feeds switched to later in the script are opened now, so a wrong path shows up before
        // the module starts and not halfway through the run.
        if (command.kind == ScriptCommand::Kind::MicrophoneFeed && !readable(command.text))
        {
            std::fprintf(stderr, "launcher: %s:%d: the microphone feed %s cannot be read\n", options.script.c_str(),
                         command.line, command.text.c_str());
            return false;
        }
    }
    // The folder is made only for a script that takes screenshots. This happens in a check-only
    // run as well, since run() checks files before it looks at that option.
    if (screenshots)
    {
        std::filesystem::create_directories(options.screenshotFolder, failure);
        if (failure)
        {
            std::fprintf(stderr, "launcher: cannot make the screenshot folder %s: %s\n",
                         options.screenshotFolder.c_str(), failure.message().c_str());
            return false;
        }
    }
    return true;
}

bool Launcher::setUp()
{
    std::string error;
    // `wait record` finds this run's records, from its start record on.
    records = LogRecordFinder((std::filesystem::path(options.dataRoot) / CLogFile::kFileName).string());
    // This appends the run's start record, so the finder above has to be made first.
    if (!HostSetUp::apply(options, virtualClock, error))
    {
        std::fprintf(stderr, "launcher: %s\n", error.c_str());
        return false;
    }
    // apply succeeds even when the log cannot be written, so the log is asked separately before
    // the module starts.
    if (logFailed())
        return false;
    if (!options.recordMix.empty() && !CAudioMPI::StartMixRecording(options.recordMix))
    {
        std::fprintf(stderr, "launcher: cannot record the mix to %s%s\n", options.recordMix.c_str(),
                     virtualClock ? "" : " (only a headless or scripted run renders the mix itself)");
        return false;
    }
    // A scripted run keeps the record of every sound started beside the usage log.
    const std::string soundRecord = (std::filesystem::path(options.dataRoot) / "sounds.jsonl").string();
    if (!options.script.empty() && !CAudioMPI::StartSoundRecord(soundRecord))
    {
        std::fprintf(stderr, "launcher: cannot write the record of sounds started %s\n", soundRecord.c_str());
        return false;
    }
    if (!options.microphoneFeed.empty())
        CCameraMPI::SetMicrophoneFeed(options.microphoneFeed);
    // Opened last, after apply has set the screen size and decided whether frames are drawn on
    // demand.
    return openDisplay();
}

// Moves what goes through std::cout to a file; output through printf stays on the terminal. A file
// that cannot be opened costs only the redirection, and the run goes on.
void Launcher::sendTracesToFile()
{
    if (options.showTraces)
        return;
    const std::string path = (std::filesystem::path(options.dataRoot) / "traces.txt").string();
    // Emptied at the start, so the file holds the traces of one run only.
    traces.open(path, std::ios::out | std::ios::trunc);
    if (!traces)
    {
        std::fprintf(stderr, "launcher: cannot write the game's traces to %s; they stay on standard output\n",
                     path.c_str());
        return;
    }
    terminalTraces = std::cout.rdbuf(traces.rdbuf());
}

bool Launcher::openDisplay()
{
    HostDisplay::Settings settings;
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
    settings.zoom = options.zoom; // the display scales the frame; a resized window alone would not
    settings.mode = windowed ? HostDisplay::Mode::Windowed : HostDisplay::Mode::Headless;
    SDL_Rect usable;
    // SDL can tell the usable area only after its video part is started. When either call fails
    // the zoom asked for is kept. A headless run skips this, so it needs no screen.
    if (windowed && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    {
        settings.zoom = zoomThatFits(options.zoom, options.screenWidth, options.screenHeight, usable.w, usable.h);
        if (settings.zoom != options.zoom)
            std::fprintf(stderr, "launcher: zoom %d does not fit the display (%dx%d usable); using zoom %d\n",
                         options.zoom, usable.w, usable.h, settings.zoom);
    }
    HostDisplay* display = HostDisplay::Instance();
    // The writer holds `this`, so the display must draw no captured frame after this launcher is
    // gone.
    display->setFrameWriter([this](const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
                            { return writeScreenshot(path, rgba, width, height); });
    if (!display->open(settings))
    {
        std::fprintf(stderr, "launcher: no display: %s%s\n", display->getError().c_str(),
                     windowed ? " (--headless runs without a window)" : "");
        return false;
    }
    return true;
}

// Looping sounds are left out because they do not end by themselves and would hold a `wait quiet`
// until it timed out. Paused sounds make no noise, so they do not count either.
std::vector<std::string> Launcher::soundsPlaying() const
{
    std::vector<std::string> playing;
    for (const CAudioMPI::SoundInfo& sound : CAudioMPI().GetSounds())
        if (!sound.looping && !sound.paused)
            playing.push_back(baseName(sound.path));
    return playing;
}

void Launcher::advanceClock(uint32_t ms)
{
    if (virtualClock)
        CKernelMPI::AdvanceVirtualClock(ms);
}

// Handles the events waiting at the start of a frame. A quit returns at once and leaves later
// events in the queue, since the run ends anyway. Without a window there is nothing to read.
Launcher::Step Launcher::pumpWindow(WindowInput& window)
{
    SDL_Window* sdlWindow = HostDisplay::Instance()->getWindow();
    if (!sdlWindow)
        return Step::Continue;
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (window.handle(event, width, height, now()))
        {
        case WindowInput::Action::Quit: return Step::Quit;
        case WindowInput::Action::FocusLost: module.suspend(); break;
        case WindowInput::Action::FocusGained: module.resume(); break;
        case WindowInput::Action::None: break;
        }
    }
    return Step::Continue;
}

namespace
{
// "<name> with a=1, b=2", as a script asked for it.
std::string describeRecord(const ScriptCommand& command)
{
    std::string text = "'" + command.text + "'";
    for (size_t i = 0; i < command.fields.size(); ++i)
        text += (i ? ", " : " with ") + command.fields[i].first + "=" + command.fields[i].second;
    return text;
}
} // namespace

// Called once a frame, before the module's update. It runs commands one after another until one
// needs a new frame; returning Continue without moving `next` makes the same command run again at
// the next call. `waitLeft` below 0 means that no wait is under way.
Launcher::Step Launcher::runScript()
{
    typedef ScriptCommand::Kind Kind;
    // A screenshot asked for in the last frame is still open, so that frame was never drawn. The
    // command has already been stepped over, hence `next - 1` for its line.
    if (!pendingShot.empty())
    {
        std::fprintf(stderr, "launcher: %s:%d: the module drew no frame for screenshot %s\n", options.script.c_str(),
                     script.commands[next - 1].line, pendingShot.c_str());
        scriptResult = kExitFailed;
        return Step::Failed;
    }
    while (next < script.commands.size())
    {
        const ScriptCommand& command = script.commands[next];
        const std::string where = options.script + ":" + std::to_string(command.line) + ": ";
        switch (command.kind)
        {
        case Kind::Touch: input.touch(command.touchState, command.x, command.y, now()); break;
        case Kind::TouchNamed:
        case Kind::DragNamed:
            if (!touchNamed(command, where))
            {
                scriptResult = kExitWaitTimedOut;
                return Step::Failed;
            }
            break;
        case Kind::Button: input.button(command.mask, command.down, now()); break;
        case Kind::Accelerometer: input.accelerometer(command.x, command.y, command.z, now()); break;
        case Kind::MicrophoneHeard:
            // A sound with no capture listening is only warned about, and the script goes on.
            if (!CHostMicrophone::PostHeard())
                std::fprintf(stderr, "launcher: %sno microphone capture is listening; the sound is dropped\n",
                             where.c_str());
            break;
        case Kind::Focus:
            if (command.down)
                module.resume();
            else
                module.suspend();
            break;
        case Kind::WaitFrames:
        case Kind::WaitMs:
            // Taken up only at the first check of this command. Milliseconds are rounded up to
            // whole frames: 100 ms at 33 ms a frame is (100 + 32) / 33 = 4 frames.
            if (waitLeft < 0)
                waitLeft = command.kind == Kind::WaitFrames ? command.count
                                                            : (command.count + options.frameMs - 1) / options.frameMs;
            // With a count of 2 this returns at 2 and at 1, and goes on at 0: two frames pass. A
            // count of 0 takes none.
            if (waitLeft-- > 0)
                return Step::Continue;
            waitLeft = -1;
            break;
        case Kind::WaitState:
            // The state is looked at before the count, so a state loaded exactly at the last check
            // still passes, and a count of 0 means one look without waiting.
            if (!CHostStateReport::IsLoaded(command.text))
            {
                if (waitLeft < 0)
                    waitLeft = command.count;
                if (waitLeft-- > 0)
                    return Step::Continue;
                const CHostStateReport::tTopState top = CHostStateReport::Top();
                std::fprintf(stderr,
                             "launcher: %stimed out after %u frames waiting for game state '%s' to be loaded (top "
                             "state: '%s', %s)\n",
                             where.c_str(), command.count, command.text.c_str(), top.name.c_str(),
                             top.loaded ? "loaded" : "not loaded");
                scriptResult = kExitWaitTimedOut;
                return Step::Failed;
            }
            // The state may come while frames are left over. Without this reset the next wait
            // would take the rest as its own count.
            waitLeft = -1;
            break;
        case Kind::WaitQuiet:
        {
            // `quietChecks` starts from 0 with each wait, so quiet counted by an earlier one does
            // not shorten this one.
            if (waitLeft < 0)
            {
                waitLeft = command.count;
                quietChecks = 0;
            }
            const std::vector<std::string> playing = soundsPlaying();
            // One sound sets the count back, so the two quiet checks must follow each other. A
            // count of 1 is the least that can succeed: one check, one frame, one more check.
            quietChecks = playing.empty() ? quietChecks + 1 : 0;
            // Quiet at two frame starts in a row: a speech list starts its next line in
            // the frame after the last one ended, so one quiet start may be a gap.
            if (quietChecks < 2)
            {
                if (waitLeft-- > 0)
                    return Step::Continue;
                // The list is empty when this last check was the first quiet one, which is why the
                // message has a wording of its own for that case.
                std::string names;
                for (const std::string& name : playing)
                    names += (names.empty() ? "" : ", ") + name;
                std::fprintf(stderr, "launcher: %stimed out after %u frames waiting for quiet (playing: %s)\n",
                             where.c_str(), command.count,
                             names.empty() ? "a sound that has just ended" : names.c_str());
                scriptResult = kExitWaitTimedOut;
                return Step::Failed;
            }
            waitLeft = -1;
            break;
        }
        case Kind::WaitRecord:
        case Kind::IfRecord:
        {
            // Waiting and the condition share the search and the countdown; they differ only when
            // time runs out, where one fails the script and the other jumps.
            const Look look = lookFor(command, where);
            if (look == Look::Failed)
                return Step::Failed;
            if (look == Look::NotYet)
            {
                if (waitLeft < 0)
                    waitLeft = command.count;
                if (waitLeft-- > 0)
                    return Step::Continue;
                waitLeft = -1;
                if (command.kind == Kind::IfRecord)
                {
                    // Not written in time: the lines up to its `end` are passed over.
                    next = command.jump;
                    // Skips the step at the bottom of the loop, because `jump` is already the
                    // index of the next command to run.
                    continue;
                }
                std::fprintf(stderr, "launcher: %stimed out after %u frames waiting for a usage-log record %s\n",
                             where.c_str(), command.count, describeRecord(command).c_str());
                scriptResult = kExitWaitTimedOut;
                return Step::Failed;
            }
            waitLeft = -1;
            break;
        }
        case Kind::Repeat:
        {
            uint32_t count = 0;
            if (!repeatCount(command, where, count))
            {
                scriptResult = kExitFailed;
                return Step::Failed;
            }
            // No entry is pushed for a loop that is skipped, so `jump` has to lead past its end
            // command; that command would otherwise work on an outer loop's entry.
            if (count == 0)
            {
                next = command.jump;
                continue;
            }
            // An entry holds the index of the loop's first command and the rounds still to run,
            // counting the one that starts now.
            loops.emplace_back(next, count);
            break;
        }
        case Kind::RepeatUntil:
        {
            // Looked for once before the first round, so a record that is already there skips the
            // body altogether.
            const Look look = lookFor(command, where);
            if (look == Look::Failed)
                return Step::Failed;
            if (look == Look::Found)
            {
                next = command.jump;
                continue;
            }
            loops.emplace_back(next, command.count);
            break;
        }
        case Kind::RepeatEnd:
        {
            // The last entry belongs to the innermost open loop, which is the one this end closes.
            const ScriptCommand& head = script.commands[loops.back().first];
            if (head.kind == Kind::RepeatUntil)
            {
                // Looked for again after each round, without waiting a frame. The body needs a
                // wait of its own if the module is to write the record in between.
                const Look look = lookFor(head, where);
                if (look == Look::Failed)
                    return Step::Failed;
                if (look == Look::Found)
                {
                    loops.pop_back();
                    break;
                }
                // This was the last round. With a count of 3 the entry reads 3, then 2, then 1 at
                // the ends of the rounds, and the third one without the record fails the script.
                if (loops.back().second <= 1)
                {
                    std::fprintf(stderr, "launcher: %sno usage-log record %s came in %u rounds\n", where.c_str(),
                                 describeRecord(head).c_str(), head.count);
                    scriptResult = kExitWaitTimedOut;
                    return Step::Failed;
                }
            }
            // A count of 3 goes to 2 and 1, each starting another round, and ends the loop at 0
            // after the third.
            if (--loops.back().second > 0)
            {
                // Goes back to the command after the loop's head, because running the head again
                // would push a second entry. A body without a wait runs all its rounds within one
                // frame.
                next = loops.back().first + 1;
                continue;
            }
            loops.pop_back();
            break;
        }
        case Kind::IfEnd: break;
        case Kind::MicrophoneFeed: CCameraMPI::SetMicrophoneFeed(command.text); break;
        case Kind::Screenshot:
        {
            // The next frame is drawn and written before the commands after this one apply.
            const std::filesystem::path path = std::filesystem::path(options.screenshotFolder) / command.text;
            std::error_code ignored; // a folder that cannot be made fails the write, with its message
            std::filesystem::create_directories(path.parent_path(), ignored);
            pendingShot = path.string();
            HostDisplay::Instance()->captureNextFrame(pendingShot);
            // Stepped here because the return skips the step at the bottom, and the same
            // screenshot would otherwise be asked for in every frame.
            ++next;
            return Step::Continue;
        }
        case Kind::Quit: return Step::Quit;
        }
        ++next;
    }
    return Step::Quit; // the end of a script ends the run
}

// Turns an object's name into a position at the moment the command runs, so scripts do not depend
// on a layout. `tapX` and `tapY` remember where the finger is; lifts and drags start from them.
// False ends the script, with the reason already printed.
bool Launcher::touchNamed(const ScriptCommand& command, const std::string& where)
{
    // The finger lifts where it went down, even if the object has moved since.
    if (command.touchState == 0)
    {
        input.touch(0, tapX, tapY, now());
        return true;
    }
    // A drag aims once, at its first move: the finger then goes on in straight steps.
    if (command.kind == ScriptCommand::Kind::DragNamed && command.count > 1)
        return dragStep(command);
    std::string name;
    if (!expandName(command.text, where, name))
        return false;
    const CHostStateReport::tNamedPoint point = CHostStateReport::FindObject(name);
    const std::string top = CHostStateReport::Top().name;
    if (!point.found)
    {
        std::fprintf(stderr, "launcher: %snothing named '%s' shows on game state '%s' (its buttons: %s)\n",
                     where.c_str(), name.c_str(), top.c_str(), point.known.empty() ? "none" : point.known.c_str());
        return false;
    }
    // An object can be known to the game and still be outside the picture. A touch there could not
    // come from a real finger, so it is refused.
    if (point.x < 0 || point.y < 0 || point.x >= options.screenWidth || point.y >= options.screenHeight)
    {
        std::fprintf(stderr, "launcher: %s'%s' on game state '%s' lies off the %dx%d screen, at %d %d\n", where.c_str(),
                     name.c_str(), top.c_str(), options.screenWidth, options.screenHeight, point.x, point.y);
        return false;
    }
    if (command.kind == ScriptCommand::Kind::DragNamed)
    {
        // A drag starts where the finger was last put down or moved, so a touch has to come before
        // it in the script. Both ends are stored for the later steps, which do not look for the
        // object again.
        dragFromX = tapX;
        dragFromY = tapY;
        dragToX = point.x;
        dragToY = point.y;
        return dragStep(command);
    }
    // Remembered before it is posted, for the lift or the drag that follows.
    tapX = point.x;
    tapY = point.y;
    input.touch(1, tapX, tapY, now());
    return true;
}

bool Launcher::dragStep(const ScriptCommand& command)
{
    // `z` holds the number of steps and `count` which of them this is, from 1 on. The lower bound
    // of 1 keeps the division below from dividing by zero.
    const int steps = std::max(command.z, 1);
    // From 100 to 200 in 4 steps gives 125, 150, 175 and 200. Multiplying before dividing makes
    // the last step exact, where dividing first would lose the remainder.
    const int step = int(command.count);
    // The last step ends on the target, where the drag's lift follows.
    tapX = dragFromX + (dragToX - dragFromX) * step / steps;
    tapY = dragFromY + (dragToY - dragFromY) * step / steps;
    input.touch(1, tapX, tapY, now());
    return true;
}

// Replaces each `$name` or `${name}` by the value kept for it. With `slot` holding "left",
// "${slot}_bubble" becomes "left_bubble", while "$slot_bubble" would ask for a variable called
// `slot_bubble`. An unknown variable is an error and does not turn into empty text.
bool Launcher::expandName(const std::string& text, const std::string& where, std::string& name) const
{
    name.clear();
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] != '$')
        {
            name += text[i++];
            continue;
        }
        // "${slot}_bubble": braces end a variable's name where a name goes on.
        const bool braced = i + 1 < text.size() && text[i + 1] == '{';
        const size_t start = i + (braced ? 2 : 1);
        size_t end = start;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        const std::string variable = text.substr(start, end - start);
        // The closing brace must follow the name directly, so another character inside the braces
        // is reported in the same way as a missing brace.
        if (braced && (end == text.size() || text[end] != '}'))
        {
            std::fprintf(stderr, "launcher: %s'%s' opens a variable's name with '{' and does not close it\n",
                         where.c_str(), text.c_str());
            return false;
        }
        const auto kept = variables.find(variable);
        if (kept == variables.end())
        {
            std::fprintf(stderr, "launcher: %s'%s' names the variable '%s', which no 'wait record' has kept\n",
                         where.c_str(), text.c_str(), variable.c_str());
            return false;
        }
        // The value goes in as it stands; a `$` inside it is not expanded again.
        name += kept->second;
        i = braced ? end + 1 : end;
    }
    return true;
}

// Separates a record that has not come yet, which the caller may wait for, from a request that
// cannot work. The exit code for the second case is set here, so callers only have to return
// Failed.
Launcher::Look Launcher::lookFor(const ScriptCommand& command, const std::string& where)
{
    bool failed = false;
    if (recordFound(command, where, failed))
        return Look::Found;
    if (failed)
        scriptResult = kExitFailed;
    return failed ? Look::Failed : Look::NotYet;
}

bool Launcher::recordFound(const ScriptCommand& command, const std::string& where, bool& failed)
{
    // Works on a copy, so the command keeps its `$name` and a later round of a loop looks for the
    // value the variable holds by then.
    LogRecordFinder::Fields wanted = command.fields;
    for (auto& field : wanted)
    {
        // Only a value that begins with `$` is a variable, and the whole rest of it is the name. A
        // `$` further in is matched literally, unlike in expandName.
        if (field.second.empty() || field.second[0] != '$')
            continue;
        const auto kept = variables.find(field.second.substr(1));
        if (kept == variables.end())
        {
            std::fprintf(stderr, "launcher: %s%s was never kept by a `wait record`\n", where.c_str(),
                         field.second.c_str());
            failed = true;
            return false;
        }
        field.second = kept->second;
    }
    std::map<std::string, std::string> found;
    // Not finding a record leaves `failed` untouched, which lookFor reads as not yet.
    if (!records.find(command.text, wanted, found))
        return false;
    // Each entry pairs a field of the record with the variable that takes its value. A variable
    // kept earlier under the same name is overwritten, so scripts in a loop see the latest record.
    for (const auto& keep : command.keeps)
    {
        const auto field = found.find(keep.first);
        if (field == found.end())
        {
            std::fprintf(stderr, "launcher: %sthe record %s found has no field '%s' to keep\n", where.c_str(),
                         describeRecord(command).c_str(), keep.first.c_str());
            failed = true;
            return false;
        }
        variables[keep.second] = field->second;
    }
    return true;
}

// A loop's count is either the number in the script or a variable plus a fixed amount from
// `command.x`.
bool Launcher::repeatCount(const ScriptCommand& command, const std::string& where, uint32_t& count)
{
    if (command.text.empty())
    {
        count = command.count;
        return true;
    }
    const auto kept = variables.find(command.text);
    long long value = 0;
    // The sum is formed in long long, where two 32-bit values cannot overflow, and must lie
    // between 0 and INT32_MAX. With -2 added, a kept "5" gives 3 rounds and a kept "1" is refused.
    if (kept == variables.end() || !parseWholeNumber(kept->second, INT32_MIN, INT32_MAX, value) ||
        value + command.x < 0 || value + command.x > INT32_MAX)
    {
        const std::string why = kept == variables.end()
                                    ? "it was never kept by a `wait record`"
                                    : "it holds '" + kept->second + "', and " + std::to_string(command.x) + " is added";
        std::fprintf(stderr, "launcher: %s$%s holds no count (%s)\n", where.c_str(), command.text.c_str(), why.c_str());
        return false;
    }
    count = uint32_t(value + command.x);
    return true;
}

// Stands in for the device's tutorial player: the module is suspended, a plain colour is shown for
// a set time, and then the module goes on. The frame loop does not run meanwhile, so no script
// command or update happens.
void Launcher::showTutorial(const std::string& path, const std::string& arguments)
{
    // A module already suspended, for example because the window lost its focus, must stay so
    // afterwards.
    const bool suspendedHere = !module.isSuspended();
    module.suspend();
    const std::string name = baseName(path);
    // Printed with printf, so the line reaches standard output even when std::cout goes to the
    // trace file.
    std::printf("tutorial player: %s %s\n", name.c_str(), arguments.empty() ? "(no parameters)" : arguments.c_str());
    std::fflush(stdout);

    HostDisplay* display = HostDisplay::Instance();
    SDL_Window* window = display->getWindow();
    const std::string title = window ? SDL_GetWindowTitle(window) : "";
    if (window)
        SDL_SetWindowTitle(window, ("Tutorial: " + name + "  " + arguments).c_str());
    // Measured on the same clock the module sees. In a virtual run the loop has to advance that
    // clock itself, or the end would never come.
    const uint64_t end = now() + options.tutorialMs;
    while (now() < end && !stopSignal)
    {
        if (window)
        {
            SDL_Event event;
            // Takes all waiting events, so presses made during the tutorial do not reach the
            // module later. Only a wish to quit is remembered.
            while (SDL_PollEvent(&event))
                if (event.type == SDL_QUIT)
                    quitRequested = true; // acted on once the module is back
            glClearColor(0.1f, 0.2f, 0.45f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            display->swapBuffers();
        }
        if (virtualClock)
            advanceClock(options.frameMs);
        else
            SDL_Delay(options.frameMs);
    }
    if (window)
        SDL_SetWindowTitle(window, title.c_str());
    if (suspendedHere)
        module.resume();
}

// Serves what the module asked for during its last call. A request to close comes first: the
// launches are then not looked at, and no tutorial is shown to a module that is leaving.
void Launcher::answerRequests()
{
    CAppManager* manager = CAppManager::Instance();
    if (manager->IsCloseRequested())
    {
        closed = true;
        return;
    }
    for (const CAppManager::tLaunch& launch : manager->TakeLaunches())
        showTutorial(launch.path, launch.arguments);
}

int Launcher::run()
{
    catchStopSignals();
    if (!options.script.empty())
    {
        std::string error;
        if (!Script::load(options.script, script, error))
            return fail(kExitFailed, error);
    }
    if (!checkFiles())
        return kExitFailed;
    // Ends before the set-up, so no module code runs and no display opens. The module file is only
    // tested for being readable.
    if (options.checkOnly)
    {
        if (!readable(options.module))
        {
            std::fprintf(stderr, "launcher: the module %s cannot be read (--module)\n", options.module.c_str());
            return kExitFailed;
        }
        return kExitOk;
    }
    if (!setUp())
        return kExitFailed;
    // Redirected before the module is loaded, so that traces written while it loads reach the file
    // too.
    sendTracesToFile();
    // Set before loading, because an assertion can already fail in the module's static
    // initialisers.
    std::signal(SIGABRT, onAbort);
    std::string error;
    if (!module.load(options.module, error))
        return fail(kExitFailed, error);

    WindowInput window(input, options.screenWidth, options.screenHeight, options.screenHeight == 272);
    const bool scripted = !options.script.empty();
    module.enter();
    // The module may ask to close or to show a tutorial within its Enter. Answered here, a close
    // means that not even one frame is run.
    answerRequests();
    int result = kExitOk;
    while (!closed)
    {
        // Copied into the flag type that the signal handler may read.
        abortFrame = sig_atomic_t(frame);
        const uint64_t frameStart = now();
        if (stopSignal)
        {
            std::fprintf(stderr, "launcher: stopped by signal %d (%s) in frame %llu\n", int(stopSignal),
                         strsignal(stopSignal), (unsigned long long)frame);
            result = kExitSignalled + stopSignal;
            break;
        }
        // Window events come before the script, and the script runs only when the window asked for
        // no end, so its commands and the user's input reach the same update.
        Step step = windowed ? pumpWindow(window) : Step::Continue;
        // A quit during a tutorial, remembered by showTutorial, takes effect here.
        if (step == Step::Continue && quitRequested)
            step = Step::Quit;
        if (step == Step::Continue && scripted)
            step = runScript();
        if (step != Step::Continue)
        {
            // Only a failed script carries an error code; closing the window and reaching the end
            // of the script both count as success.
            result = step == Step::Failed ? scriptResult : kExitOk;
            break;
        }
        module.update();
        answerRequests();
        // The update is where frames are drawn and records written, so both failures are looked
        // for right after it, in the frame that caused them.
        if (screenshotFailed || logFailed())
        {
            result = kExitFailed;
            break;
        }
        if (closed)
            break;
        // Each virtual frame lasts exactly `frameMs`, however long the update really took, which
        // lets a run repeat.
        if (virtualClock)
            advanceClock(options.frameMs);
        else if (now() - frameStart < options.frameMs)
            SDL_Delay(uint32_t(options.frameMs - (now() - frameStart)));
        // Not reached when the module asks to close, so the message below names the frame of the
        // request.
        ++frame;
    }
    if (closed)
        std::fprintf(stderr, "launcher: the module asked to close in frame %llu\n", (unsigned long long)frame);
    // Covers a script that ends right after its last screenshot, where runScript is not called
    // again to notice. A run that failed already keeps its own code.
    if (!pendingShot.empty() && result == kExitOk)
    {
        std::fprintf(stderr, "launcher: the module drew no frame for screenshot %s before the run ended\n",
                     pendingShot.c_str());
        result = kExitFailed;
    }
    // Reached from each way out of the loop, including a stop signal and a failed script, so a
    // module that was entered also gets its exit before it is unloaded.
    module.exit();
    module.unload();
    // Both sound recordings are ended after the module's exit, so what it plays while leaving is
    // still taken down.
    if (!options.recordMix.empty())
        CAudioMPI::StopMixRecording();
    CAudioMPI::StopSoundRecord();
    // The module's last records (its exit) must have reached the log too.
    if (result == kExitOk && logFailed())
        result = kExitFailed;
    return result;
}
