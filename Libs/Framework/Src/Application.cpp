#include "Vandrel/Framework/Application.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/DebugMPITraceListener.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Framework/ZQPorrineDebugTraceListener.h"
#include "Vandrel/Graphics/ScreenSize.h"

#include <atomic>

namespace Vandrel
{

Application* Application::theApplication = nullptr;

namespace
{
// The listeners Enter installs. Debug owns them; Exit removes them, so that unloading the
// module leaves nothing behind.
TraceListener* usageLogListener = nullptr;
TraceListener* debugOutputListener = nullptr;
} // namespace

namespace
{
std::atomic<unsigned> runNumber{0};
} // namespace

Application::Application(void*) : suspendTime(0), baseTime(getTime()), suspended(false) { ++runNumber; }

unsigned Application::getRunNumber() { return runNumber; }

Application::~Application()
{
    if (theApplication == this)
        theApplication = nullptr;
}

void Application::Enter()
{
    // Error messages only: failed assertions reach the usage log.
    usageLogListener = new ZQPorrineDebugTraceListener(DebugLevel::Error);
    Debug::addListener(usageLogListener);
    // Errors and warnings also reach the platform's debug output (standard error on the
    // host), so a warning is seen in a normal run.
    debugOutputListener = new DebugMPITraceListener(DebugLevel::Error | DebugLevel::Warning);
    Debug::addListener(debugOutputListener);
    stateHandler.reset(new GameStateHandler());
    pushFirstState();
}

void Application::Update()
{
    Debug::assertion(stateHandler != nullptr, "Application::Update called outside Enter and Exit");
    stateHandler->update(computeGameTime());
}

void Application::Exit()
{
    stateHandler.reset();
    Debug::removeListener(debugOutputListener);
    Debug::removeListener(usageLogListener);
    debugOutputListener = usageLogListener = nullptr;
}

void Application::Suspend()
{
    Debug::assertion(stateHandler != nullptr, "Application::Suspend called outside Enter and Exit");
    // The game suspends itself with its pause key, and the application manager may
    // suspend it again: one pause, one record and one chime.
    if (suspended)
        return;
    stateHandler->suspend();
    suspended = true;
}

void Application::Resume()
{
    Debug::assertion(stateHandler != nullptr, "Application::Resume called outside Enter and Exit");
    if (!suspended)
        return;
    stateHandler->resume();
    suspended = false;
}

// Unsigned arithmetic throughout, so the kernel clock's wrap is harmless.
std::uint32_t Application::computeGameTime()
{
    if (suspended)
    {
        if (suspendTime == 0)
            suspendTime = getTime();
        return suspendTime - baseTime;
    }
    const std::uint32_t now = getTime();
    if (suspendTime != 0)
    {
        baseTime += now - suspendTime;
        suspendTime = 0;
    }
    return now - baseTime;
}

void Application::PushGameState(GameState* state)
{
    Debug::assertion(theApplication && theApplication->stateHandler,
                     "PushGameState called without a running application");
    theApplication->stateHandler->push(state);
}

void Application::PopGameState()
{
    Debug::assertion(theApplication && theApplication->stateHandler,
                     "PopGameState called without a running application");
    theApplication->stateHandler->pop();
}

void Application::ReplaceGameState(GameState* state)
{
    Debug::assertion(theApplication && theApplication->stateHandler,
                     "ReplaceGameState called without a running application");
    theApplication->stateHandler->replace(state);
}

int Application::getScreenWidth() { return ScreenSize::getWidth(); }

int Application::getScreenHeight() { return ScreenSize::getHeight(); }

bool Application::isHalvix() { return getScreenHeight() == 272; }

} // namespace Vandrel
