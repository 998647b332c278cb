/*
 * Turns the arguments into a LauncherOptions by looking each one up in a table whose entries carry
 * both their usage text and the function that stores their value. The parser owns the walk over
 * the arguments and the range checks, so the storing functions of numeric options cast without
 * checking. Defaults go in before the walk, so a given option replaces them, and what depends on
 * the whole line is settled after it. The title folder is resolved separately, and that call
 * belongs after parsing because it reads what --title stored.
 */
#include "LauncherOptions.h"

#include "WholeNumber.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace
{
// Only builds a path and creates nothing. With XDG_DATA_HOME unset and HOME=/home/u the result is
// /home/u/.local/share/VozidevUdev.
std::string defaultDataRoot()
{
    // A variable that is set but empty counts as unset; otherwise the root would become
    // "/VozidevUdev" at the top of the file system.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/VozidevUdev";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/VozidevUdev";
    // Relative to the current folder, until parse makes it absolute.
    return "VozidevUdevData";
}

// Applies an option's value; returns "" or what is wrong with it.
typedef std::string (*ApplyText)(LauncherOptions& options, const std::string& value);
// Applies a numeric option's value, already checked against its range.
typedef void (*ApplyNumber)(LauncherOptions& options, long long value);

// Entries are filled by position, so a numeric option passes nullptr for `text` before its
// function and range. An entry with neither function is how parse recognises the help option, so
// any other entry needs one of the two.
struct Option
{
    const char* name;
    // Also decides parsing: when it is not null, the next argument is consumed as the value.
    const char* value; // how the usage text shows the value; null for an option without one
    const char* help;
    ApplyText text = nullptr;
    ApplyNumber number = nullptr; // instead of `text` for a whole number
    long long low = 0, high = 0;  // the range of `number`
};

std::string numberError(const Option& option)
{
    return std::string(option.name) + " needs a whole number from " + std::to_string(option.low) + " to " +
           std::to_string(option.high);
}

std::string setScreen(LauncherOptions& o, const std::string& value)
{
    if (value != "480x272" && value != "320x240")
        return "--screen must be 480x272 or 320x240, not '" + value + "'";
    // The check above leaves two possible sizes, so whatever is not 480x272 is 320x240. A third
    // size would need changes here as well as in the check.
    o.screenWidth = value == "480x272" ? 480 : 320;
    o.screenHeight = value == "480x272" ? 272 : 240;
    return "";
}

// Names must match exactly, with no spaces trimmed. Empty items and "none" are skipped, so "none"
// does not switch off others: "camera,none" leaves the camera on.
std::string setCapabilities(LauncherOptions& o, const std::string& value)
{
    // Cleared first so that a repeated option replaces the earlier list: "camera" followed later
    // by "microphone" leaves only the microphone.
    o.camera = o.accelerometer = o.microphone = false;
    std::istringstream list(value);
    for (std::string item; std::getline(list, item, ',');)
    {
        if (item == "camera")
            o.camera = true;
        else if (item == "accelerometer")
            o.accelerometer = true;
        else if (item == "microphone")
            o.microphone = true;
        else if (!item.empty() && item != "none")
            return "unknown capability '" + item + "' (camera, accelerometer, microphone)";
    }
    return "";
}

// Every option, in the order the usage text lists them.
const Option kOptions[] = {
    {"--module", "<file.so>", "the game module (required)",
     [](LauncherOptions& o, const std::string& v) { return o.module = v, std::string(); }},
    {"--title", "<folder>", "the title's asset folder (default: the one this launcher's build made)",
     [](LauncherOptions& o, const std::string& v) { return o.titleFolder = v, std::string(); }},
    {"--data", "<folder>", "data root: players' records and usage.jsonl (default ~/.local/share/VozidevUdev)",
     [](LauncherOptions& o, const std::string& v) { return o.dataRoot = v, std::string(); }},
    {"--screen", "<WxH>", "480x272 (tablet, default) or 320x240 (handheld)", setScreen},
    {"--capabilities", "<list>", "comma-separated: camera, accelerometer, microphone (default none)", setCapabilities},
    {"--seed", "<n>", "fixed random seed for repeatable runs", nullptr,
     [](LauncherOptions& o, long long v)
     {
         // A separate flag, because 0 is itself a valid seed and could not mean "none given".
         o.seeded = true;
         o.seed = unsigned(v);
     },
     0, 0xFFFFFFFFll},
    {"--headless", nullptr, "no window; the clock is virtual",
     [](LauncherOptions& o, const std::string&) { return o.headless = true, std::string(); }},
    {"--script", "<file>", "scripted run (see Tools/Launcher/README.md); the clock is virtual",
     [](LauncherOptions& o, const std::string& v) { return o.script = v, std::string(); }},
    {"--screenshots", "<folder>", "where script screenshots go, made if missing (default .)",
     [](LauncherOptions& o, const std::string& v) { return o.screenshotFolder = v, std::string(); }},
    {"--frame-ms", "<n>", "virtual milliseconds per frame (default 16)", nullptr,
     [](LauncherOptions& o, long long v) { o.frameMs = uint32_t(v); }, 1, 1000},
    {"--zoom", "<n>", "window pixels per screen pixel (default 2; lowered to fit the display)", nullptr,
     [](LauncherOptions& o, long long v) { o.zoom = int(v); }, 1, 8},
    {"--tutorial-ms", "<n>", "how long a launched tutorial is shown (default 2000)", nullptr,
     [](LauncherOptions& o, long long v) { o.tutorialMs = uint32_t(v); }, 0, 0xFFFFFFFFll},
    {"--record-mix", "<file.wav>", "writes what the player hears (headless or scripted runs)",
     [](LauncherOptions& o, const std::string& v) { return o.recordMix = v, std::string(); }},
    {"--microphone-feed", "<file.wav>", "a sound file heard as the microphone (headless or scripted runs)",
     [](LauncherOptions& o, const std::string& v) { return o.microphoneFeed = v, std::string(); }},
    {"--locale", "<tag>", "the device's locale (default en-us)",
     [](LauncherOptions& o, const std::string& v) { return o.locale = v, std::string(); }},
    {"--player", "<id>", "the current player (default 0; outside 0-2 nothing is saved)", nullptr,
     [](LauncherOptions& o, long long v) { o.player = int(v); }, -2147483648ll, 2147483647ll},
    {"--cheats", nullptr, "enables the developer cheats",
     [](LauncherOptions& o, const std::string&) { return o.cheats = true, std::string(); }},
    {"--grade", "<0-8>",
     "sets the player's profile grade before the run: 0 kindergarten, whose games start at their K levels; 1 to 8 "
     "the first to eighth grade, whose games start at their 1st-grade levels",
     nullptr, [](LauncherOptions& o, long long v) { o.grade = int(v); }, 0, 8},
    {"--name", "<text>", "sets the player's profile name before the run",
     [](LauncherOptions& o, const std::string& v)
     {
         // Tells an empty name given on purpose from no --name at all.
         o.nameGiven = true;
         o.name = v;
         return std::string();
     }},
    {"--install-microdownload", "<folder>", "installs a micro-download for the player (repeatable)",
     [](LauncherOptions& o, const std::string& v) { return o.microdownloads.push_back(v), std::string(); }},
    {"--draw-every-frame", nullptr,
     "headless on the virtual clock, draw every frame, not only those a screenshot writes",
     [](LauncherOptions& o, const std::string&) { return o.drawEveryFrame = true, std::string(); }},
    {"--show-traces", nullptr, "the game's trace lines on standard output (default: traces.txt in the data root)",
     [](LauncherOptions& o, const std::string&) { return o.showTraces = true, std::string(); }},
    {"--check", nullptr, "check the options, the script and the files they name, then end without running",
     [](LauncherOptions& o, const std::string&) { return o.checkOnly = true, std::string(); }},
    {"--help", nullptr, "this text", nullptr, nullptr},
};

// Matches the whole argument, so "--zoom=3" is not found; the value has to be an argument of its
// own. The pointer leads into the constant table and is null when nothing matches.
const Option* find(const std::string& name)
{
    for (const Option& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}
} // namespace

std::string LauncherOptions::usage()
{
    std::string text = "usage: launcher --module <file.so> [options]\n";
    for (const Option& option : kOptions)
    {
        std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        // Pads the left column to 28 characters, or to two past its text when that is longer.
        // "--zoom <n>" with its indent is 12 long and grows to 28; "--install-microdownload
        // <folder>" is 34 and grows to 36, so its help starts further right.
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        text += left + option.help + "\n";
    }
    return text;
}

// On false, `options` may already hold the values read before the error. A true result with `help`
// set comes before the check for --module, so a caller must look at `help` before using the
// options.
bool LauncherOptions::parse(int argc, const char* const* argv, LauncherOptions& options, std::string& error, bool& help)
{
    help = false;
    options.dataRoot = defaultDataRoot();
    // Joined before parsing, so the text is complete even when an argument is refused. It is
    // appended to, so `options` should start out fresh.
    for (int i = 1; i < argc; ++i)
        options.commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        const Option* option = find(name == "-h" ? "--help" : name);
        if (!option)
        {
            error = name.compare(0, 2, "--") == 0 ? "unknown option '" + name + "'" : "unknown argument '" + name + "'";
            return false;
        }
        // Ends the walk at once: arguments after the help option are not examined.
        if (!option->text && !option->number)
        {
            help = true;
            return true;
        }
        std::string value;
        if (option->value)
        {
            // Whatever follows is taken as the value, even if it looks like an option; only the
            // end of the line counts as missing.
            if (i + 1 >= argc)
            {
                error = name + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        long long number = 0;
        if (option->number)
        {
            // Must pass before the storing function runs, since that narrows the number to the
            // field's type.
            if (!parseWholeNumber(value, option->low, option->high, number))
            {
                error = numberError(*option);
                return false;
            }
            option->number(options, number);
        }
        else if (!(error = option->text(options, value)).empty())
            return false;
    }
    // Checked after the loop so that --module may stand anywhere; an empty value counts as missing
    // too.
    if (options.module.empty())
    {
        error = "--module is required";
        return false;
    }
    // Made absolute once: the game's recursive deletes refuse relative paths, and a later
    // change of folder must not move the players' records.
    std::error_code failure;
    const std::filesystem::path root = std::filesystem::absolute(options.dataRoot, failure);
    // If the path cannot be made absolute, the root stays as given. Normalising works on the text
    // alone, so the folder need not exist: "../data" from /home/u/game becomes /home/u/data.
    if (!failure)
        options.dataRoot = root.lexically_normal().string();
    return true;
}

// A folder given with --title wins and is accepted here without looking at the disk.
bool LauncherOptions::resolveTitle(LauncherOptions& options, const std::string& buildTitle, std::string& error)
{
    if (!options.titleFolder.empty())
        return true;
    std::error_code failure;
    // The error-code overload returns false instead of throwing when the folder is missing or
    // unreadable, which leads to the message below.
    if (!buildTitle.empty() && std::filesystem::is_directory(buildTitle, failure))
    {
        options.titleFolder = buildTitle;
        return true;
    }
    error = "no title folder: --title <folder> is needed (this launcher's build has made none" +
            (buildTitle.empty() ? std::string(")") : " at " + buildTitle + ")");
    return false;
}
