#pragma once
// The launcher's command line: which module to run, with which title folder
// and data root, as which device, and whether in a window or headless from a script.
// Every option is one entry of a table that both the parser and the usage text read.

#include <cstdint>
#include <string>
#include <vector>

struct LauncherOptions
{
    std::string module;
    std::string titleFolder;
    std::string dataRoot;
    int screenWidth = 480;
    int screenHeight = 272;
    bool camera = false;
    bool accelerometer = false;
    bool microphone = false;
    bool seeded = false;
    unsigned seed = 0;
    bool headless = false;
    std::string script;
    std::string screenshotFolder = ".";
    uint32_t frameMs = 16;       // the virtual clock's step per frame
    int zoom = 2;                // window pixels per screen pixel
    uint32_t tutorialMs = 2000;  // how long the tutorial stand-in shows
    std::string recordMix;       // where the mix is written as WAV; "" for nowhere
    std::string microphoneFeed;  // a WAV heard as the microphone; "" for the capture device
    std::string commandLine;     // the arguments as given, for the run's first log record
    bool drawEveryFrame = false; // headless on the virtual clock: draw frames no screenshot reads too
    bool showTraces = false;     // the game's trace lines on standard output, not in "traces.txt"
    bool checkOnly = false;      // check the options, the script and its files, and run nothing
    // The title manager: who plays, where, with which profile and micro-downloads.
    std::string locale = "en-us";
    int player = 0; // outside 0 to 2: no profile, nothing is saved
    bool cheats = false;
    int grade = -1; // -1: the profile's grade is left as it is
    bool nameGiven = false;
    std::string name;
    std::vector<std::string> microdownloads; // folders installed for the player before the run

    // Parses argv; false with a message in `error` for bad or missing options.
    // `help` is set for --help.
    static bool parse(int argc, const char* const* argv, LauncherOptions& options, std::string& error, bool& help);
    static std::string usage();
    // Without --title: the title folder of the build the launcher belongs to, when that
    // build has made one; else false, with a one-line message in `error`.
    static bool resolveTitle(LauncherOptions& options, const std::string& buildTitle, std::string& error);
};
