#pragma once
// The host's application manager: loads a game module, drives it once per
// frame with input from the window or a script, answers its requests (a
// tutorial launch runs a stand-in player between two frames with the module
// suspended; a close request is answered with Exit and no further Update),
// and ends the run with an exit code a test can check. SIGINT and SIGTERM end a
// run as the home key would: the module's Exit runs, then the process ends with
// 128 + the signal.

#include "DeviceInput.h"
#include "LauncherOptions.h"
#include "LogRecordFinder.h"
#include "ModuleHost.h"
#include "Script.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

class WindowInput;

class Launcher
{
public:
    enum ExitCode
    {
        kExitOk = 0,
        kExitFailed = 1,        // bad options or script, or the module could not be loaded
        kExitWaitTimedOut = 2,  // a script wait ran out of frames, or a tap found nothing by its name
        kExitModuleAborted = 3, // the module ended the program (an assertion)
        kExitSignalled = 128,   // plus the signal: SIGINT or SIGTERM stopped the run
    };

    explicit Launcher(const LauncherOptions& options);
    // Gives standard output its own buffer back.
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Runs the module to its end. Messages for a person go to standard error.
    int run();

private:
    enum class Step
    {
        Continue,
        Quit,
        Failed
    };

    bool checkFiles();
    bool setUp();
    // The game's trace lines (its standard output stream) go to "traces.txt" beside the
    // usage log, unless --show-traces keeps them on the terminal.
    void sendTracesToFile();
    bool openDisplay();
    Step pumpWindow(WindowInput& window);
    Step runScript();
    void answerRequests();
    void showTutorial(const std::string& path, const std::string& arguments);
    void advanceClock(uint32_t ms);
    // The file names of the sounds playing now, leaving out looping and paused ones.
    std::vector<std::string> soundsPlaying() const;
    uint64_t now() const;
    int fail(int code, const std::string& message);
    bool writeScreenshot(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
    bool logFailed() const;
    // A finger on the object the command names, where it shows now; false, with the
    // message, when nothing by that name shows on the screen.
    bool touchNamed(const ScriptCommand& command, const std::string& where);
    // One of a drag's moves: the finger a share of the way from where it went down to its target.
    bool dragStep(const ScriptCommand& command);
    // A name with each "$variable" in it replaced by what `wait record` kept; false, with
    // the message, for a variable never kept.
    bool expandName(const std::string& text, const std::string& where, std::string& name) const;
    // `wait record`: true once the record is found (its kept fields stored); false while
    // it is not, or with a message when a variable it names was never kept.
    bool recordFound(const ScriptCommand& command, const std::string& where, bool& failed);
    // The same for the script's run: found, not written yet, or failed (its message
    // written and the run's result set).
    enum class Look
    {
        Found,
        NotYet,
        Failed
    };
    Look lookFor(const ScriptCommand& command, const std::string& where);
    // `repeat`: the count, from the command or its variable; false with a message when
    // the variable holds no count.
    bool repeatCount(const ScriptCommand& command, const std::string& where, uint32_t& count);

    LauncherOptions options;
    bool windowed;
    bool virtualClock;
    Script script;
    size_t next = 0;                                // the script command to run next
    int64_t waitLeft = -1;                          // frames left in the current wait; -1 when not waiting
    int quietChecks = 0;                            // `wait quiet`: frame starts in a row that found no sound playing
    int tapX = 0, tapY = 0;                         // where the last `tap` put its finger down, where it lifts too
    int dragFromX = 0, dragFromY = 0;               // a `drag`: where its finger went down
    int dragToX = 0, dragToY = 0;                   // and where it lifts
    LogRecordFinder records{""};                    // the usage log, for `wait record`
    std::map<std::string, std::string> variables;   // the fields `wait record` kept, by name
    std::vector<std::pair<size_t, uint32_t>> loops; // open `repeat`s: the command, the rounds left
    uint64_t frame = 0;
    DeviceInput input;
    ModuleHost module;
    bool closed = false;        // the module asked to close
    bool quitRequested = false; // the window was closed while a tutorial showed
    int scriptResult = kExitOk;
    std::ofstream traces;
    std::streambuf* terminalTraces = nullptr; // standard output's own buffer while traces go to the file
    std::string pendingShot;                  // a screenshot asked for and not yet written
    bool screenshotFailed = false;            // a screenshot could not be written
};
