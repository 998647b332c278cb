#include "Launcher.h"

#include "WindowInput.h"

#include "CAppManager.h"
#include "CDisplayMPI.h"
#include "CHostMicrophone.h"
#include "CHostStateReport.h"
#include "CKernelMPI.h"
#include "CLogFile.h"
#include "CRandomSeed.h"
#include "CSystemData.h"
#include "HasPlatformCapability.h"
#include "HostDisplay.h"
#include "NRX/CMicroDownloads.h"
#include "NRX/CPlayerProfile.h"
#include "NRX/CSystem.h"

#include <GLES/gl.h>
#include <png.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace Tovarin::Quenta;

namespace
{
// The frame being run, for the abort message (written from the signal handler).
volatile sig_atomic_t abortFrame = 0;

void onAbort(int)
{
    char text[128] = "launcher: the module ended the program through an assertion (abort) in frame ";
    size_t length = 0;
    while (text[length])
        ++length;
    char digits[24];
    int count = 0;
    long value = abortFrame;
    do
        digits[count++] = char('0' + value % 10);
    while ((value /= 10) > 0 && count < 20);
    while (count > 0)
        text[length++] = digits[--count];
    text[length++] = '\n';
    ssize_t written = write(STDERR_FILENO, text, length);
    (void)written;
    _exit(Launcher::kExitModuleAborted);
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
    if (!ok)
        std::fprintf(stderr, "launcher: cannot write screenshot %s: %s\n", path.c_str(), image.message);
    return ok;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "libVozidevUdev.so" -> "VozidevUdev"
std::string packageIdOf(const std::string& modulePath)
{
    std::string name = baseName(modulePath);
    if (name.compare(0, 3, "lib") == 0)
        name.erase(0, 3);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
} // namespace

Launcher::Launcher(const LauncherOptions& options)
    : options(options), windowed(!options.headless), virtualClock(options.headless || !options.script.empty())
{
}

int Launcher::fail(int code, const std::string& message)
{
    std::fprintf(stderr, "launcher: %s\n", message.c_str());
    return code;
}

uint64_t Launcher::now() const { return CKernelMPI::NowMs(); }

bool Launcher::setUp()
{
    std::error_code failure;
    std::filesystem::create_directories(options.dataRoot, failure);
    if (failure)
    {
        std::fprintf(stderr, "launcher: cannot make the data root %s: %s\n", options.dataRoot.c_str(),
                     failure.message().c_str());
        return false;
    }
    CSystemData* system = CSystemData::Instance();
    if (!options.titleFolder.empty())
        system->SetCurrentTitlePath(options.titleFolder);
    system->SetDataRoot(options.dataRoot);
    system->SetCurrentGamePackageID(packageIdOf(options.module));
    NRX::CSystem::SetLocale(options.locale);
    NRX::CSystem::SetCurrentPlayerID(options.player);
    NRX::CSystem::SetCheatsEnabled(options.cheats);
    if (options.grade >= 0 || options.nameGiven)
    {
        NRX::CPlayerProfile profile(options.player);
        if (options.grade >= 0)
            profile.SetGrade(options.grade);
        if (options.nameGiven)
            profile.SetName(options.name);
    }
    for (const std::string& folder : options.microdownloads)
    {
        std::string error;
        if (!NRX::CMicroDownloads::Install(options.player, folder, error))
        {
            std::fprintf(stderr, "launcher: --install-microdownload: %s\n", error.c_str());
            return false;
        }
    }
    CDisplayMPI::SetScreenSize(uint16_t(options.screenWidth), uint16_t(options.screenHeight));
    SetPlatformCapability(kCapabilityCamera, options.camera);
    SetPlatformCapability(kCapabilityAccelerometer, options.accelerometer);
    SetPlatformCapability(kCapabilityMicrophone, options.microphone);
    if (options.seeded)
        CRandomSeed::SetFixed(options.seed);
    if (virtualClock)
        CKernelMPI::EnableVirtualClock();
    CLogFile::Instance()->SetClock([] { return CKernelMPI::NowMs(); });
    CAppManager::Instance()->Reset();
    CHostStateReport::Clear();

    HostDisplay::Settings settings;
    settings.width = options.screenWidth;
    settings.height = options.screenHeight;
    settings.zoom = options.zoom; // the display scales the frame; a resized window alone would not
    settings.mode = windowed ? HostDisplay::Mode::Windowed : HostDisplay::Mode::Headless;
    HostDisplay* display = HostDisplay::Instance();
    display->setFrameWriter(writePng);
    if (!display->open(settings))
    {
        std::fprintf(stderr, "launcher: no display: %s%s\n", display->getError().c_str(),
                     windowed ? " (--headless runs without a window)" : "");
        return false;
    }
    return true;
}

void Launcher::advanceClock(uint32_t ms)
{
    if (virtualClock)
        CKernelMPI::AdvanceVirtualClock(ms);
}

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

Launcher::Step Launcher::runScript()
{
    typedef ScriptCommand::Kind Kind;
    while (next < script.commands.size())
    {
        const ScriptCommand& command = script.commands[next];
        const std::string where = options.script + ":" + std::to_string(command.line) + ": ";
        switch (command.kind)
        {
        case Kind::Touch: input.touch(command.touchState, command.x, command.y, now()); break;
        case Kind::Button: input.button(command.mask, command.down, now()); break;
        case Kind::Accelerometer: input.accelerometer(command.x, command.y, command.z, now()); break;
        case Kind::MicrophoneHeard:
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
            if (waitLeft < 0)
                waitLeft = command.kind == Kind::WaitFrames ? command.count
                                                            : (command.count + options.frameMs - 1) / options.frameMs;
            if (waitLeft-- > 0)
                return Step::Continue;
            waitLeft = -1;
            break;
        case Kind::WaitState:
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
            waitLeft = -1;
            break;
        case Kind::Screenshot:
            HostDisplay::Instance()->captureNextFrame(options.screenshotFolder + "/" + command.text);
            break;
        case Kind::Quit: return Step::Quit;
        }
        ++next;
    }
    return Step::Quit; // the end of a script ends the run
}

void Launcher::showTutorial(const std::string& path, const std::string& arguments)
{
    const bool suspendedHere = !module.isSuspended();
    module.suspend();
    const std::string name = baseName(path);
    std::printf("tutorial player: %s %s\n", name.c_str(), arguments.empty() ? "(no parameters)" : arguments.c_str());
    std::fflush(stdout);

    HostDisplay* display = HostDisplay::Instance();
    SDL_Window* window = display->getWindow();
    const std::string title = window ? SDL_GetWindowTitle(window) : "";
    if (window)
        SDL_SetWindowTitle(window, ("Tutorial: " + name + "  " + arguments).c_str());
    const uint64_t end = now() + options.tutorialMs;
    while (now() < end)
    {
        if (window)
        {
            SDL_Event event;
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
    if (!options.script.empty())
    {
        std::string error;
        if (!Script::load(options.script, script, error))
            return fail(kExitFailed, error);
    }
    if (!setUp())
        return kExitFailed;
    std::signal(SIGABRT, onAbort);
    std::string error;
    if (!module.load(options.module, error))
        return fail(kExitFailed, error);

    WindowInput window(input, options.screenWidth, options.screenHeight, options.screenHeight == 272);
    const bool scripted = !options.script.empty();
    module.enter();
    answerRequests();
    int result = kExitOk;
    while (!closed)
    {
        abortFrame = sig_atomic_t(frame);
        const uint64_t frameStart = now();
        Step step = windowed ? pumpWindow(window) : Step::Continue;
        if (step == Step::Continue && quitRequested)
            step = Step::Quit;
        if (step == Step::Continue && scripted)
            step = runScript();
        if (step != Step::Continue)
        {
            result = step == Step::Failed ? scriptResult : kExitOk;
            break;
        }
        module.update();
        answerRequests();
        if (closed)
            break;
        if (virtualClock)
            advanceClock(options.frameMs);
        else if (now() - frameStart < options.frameMs)
            SDL_Delay(uint32_t(options.frameMs - (now() - frameStart)));
        ++frame;
    }
    if (closed)
        std::fprintf(stderr, "launcher: the module asked to close in frame %llu\n", (unsigned long long)frame);
    module.exit();
    module.unload();
    return result;
}
