#pragma once
// The host's application manager: loads a game module, drives it once per
// frame with input from the window or a script, answers its requests (a
// tutorial launch runs a stand-in player between two frames with the module
// suspended; a close request is answered with Exit and no further Update),
// and ends the run with an exit code a test can check.

#include "DeviceInput.h"
#include "LauncherOptions.h"
#include "ModuleHost.h"
#include "Script.h"

#include <string>

class WindowInput;

class Launcher
{
public:
    enum ExitCode
    {
        kExitOk = 0,
        kExitFailed = 1,        // bad options or script, or the module could not be loaded
        kExitWaitTimedOut = 2,  // a script wait ran out of frames
        kExitModuleAborted = 3, // the module ended the program (an assertion)
    };

    explicit Launcher(const LauncherOptions& options);

    // Runs the module to its end. Messages for a person go to standard error.
    int run();

private:
    enum class Step
    {
        Continue,
        Quit,
        Failed
    };

    bool setUp();
    Step pumpWindow(WindowInput& window);
    Step runScript();
    void answerRequests();
    void showTutorial(const std::string& path, const std::string& arguments);
    void advanceClock(uint32_t ms);
    uint64_t now() const;
    int fail(int code, const std::string& message);

    LauncherOptions options;
    bool windowed;
    bool virtualClock;
    Script script;
    size_t next = 0;       // the script command to run next
    int64_t waitLeft = -1; // frames left in the current wait; -1 when not waiting
    uint64_t frame = 0;
    DeviceInput input;
    ModuleHost module;
    bool closed = false;        // the module asked to close
    bool quitRequested = false; // the window was closed while a tutorial showed
    int scriptResult = kExitOk;
};
