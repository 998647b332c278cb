#include "LauncherOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace
{
bool toUnsigned(const std::string& text, unsigned long low, unsigned long high, unsigned long& value)
{
    if (text.empty() || text[0] == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoul(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

const char* defaultDataRoot()
{
    static std::string root;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        root = std::string(xdg) + "/VozidevUdev";
    else if (const char* home = std::getenv("HOME"); home && *home)
        root = std::string(home) + "/.local/share/VozidevUdev";
    else
        root = "VozidevUdevData";
    return root.c_str();
}
} // namespace

const char* LauncherOptions::usage()
{
    return "usage: launcher --module <file.so> [options]\n"
           "  --title <folder>        the title's asset folder\n"
           "  --data <folder>         data root: players' records and usage.jsonl (default "
           "~/.local/share/VozidevUdev)\n"
           "  --screen <WxH>          480x272 (tablet, default) or 320x240 (handheld)\n"
           "  --capabilities <list>   comma-separated: camera, accelerometer, microphone (default none)\n"
           "  --seed <n>              fixed random seed for repeatable runs\n"
           "  --headless              no window; the clock is virtual\n"
           "  --script <file>         scripted run (see Tools/Launcher/README.md); the clock is virtual\n"
           "  --screenshots <folder>  where script screenshots go (default .)\n"
           "  --frame-ms <n>          virtual milliseconds per frame (default 16)\n"
           "  --zoom <n>              window pixels per screen pixel (default 2)\n"
           "  --tutorial-ms <n>       how long a launched tutorial is shown (default 2000)\n"
           "  --locale <tag>          the device's locale (default en-us)\n"
           "  --player <id>           the current player (default 0; outside 0-2 nothing is saved)\n"
           "  --cheats                enables the developer cheats\n"
           "  --grade <0-8>           sets the player's profile grade before the run\n"
           "  --name <text>           sets the player's profile name before the run\n"
           "  --install-microdownload <folder>  installs a micro-download for the player (repeatable)\n";
}

bool LauncherOptions::parse(int argc, const char* const* argv, LauncherOptions& options, std::string& error, bool& help)
{
    help = false;
    options.dataRoot = defaultDataRoot();
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h")
        {
            help = true;
            return true;
        }
        if (option == "--headless" || option == "--cheats")
        {
            (option == "--headless" ? options.headless : options.cheats) = true;
            continue;
        }
        if (i + 1 >= argc)
        {
            error = option.compare(0, 2, "--") == 0 ? option + " needs a value" : "unknown argument '" + option + "'";
            return false;
        }
        const std::string value = argv[++i];
        unsigned long number = 0;
        if (option == "--module")
            options.module = value;
        else if (option == "--title")
            options.titleFolder = value;
        else if (option == "--data")
            options.dataRoot = value;
        else if (option == "--script")
            options.script = value;
        else if (option == "--screenshots")
            options.screenshotFolder = value;
        else if (option == "--locale")
            options.locale = value;
        else if (option == "--name")
        {
            options.nameGiven = true;
            options.name = value;
        }
        else if (option == "--install-microdownload")
            options.microdownloads.push_back(value);
        else if (option == "--player")
        {
            char* end = nullptr;
            errno = 0;
            const long id = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno != 0 || id < INT_MIN || id > INT_MAX)
            {
                error = "--player needs a whole number, not '" + value + "'";
                return false;
            }
            options.player = int(id);
        }
        else if (option == "--grade")
        {
            if (!toUnsigned(value, 0, 8, number))
            {
                error = "--grade needs a whole number from 0 to 8";
                return false;
            }
            options.grade = int(number);
        }
        else if (option == "--screen")
        {
            if (value == "480x272" || value == "320x240")
            {
                options.screenWidth = value == "480x272" ? 480 : 320;
                options.screenHeight = value == "480x272" ? 272 : 240;
            }
            else
            {
                error = "--screen must be 480x272 or 320x240, not '" + value + "'";
                return false;
            }
        }
        else if (option == "--capabilities")
        {
            options.camera = options.accelerometer = options.microphone = false;
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');)
            {
                if (item == "camera")
                    options.camera = true;
                else if (item == "accelerometer")
                    options.accelerometer = true;
                else if (item == "microphone")
                    options.microphone = true;
                else if (!item.empty() && item != "none")
                {
                    error = "unknown capability '" + item + "' (camera, accelerometer, microphone)";
                    return false;
                }
            }
        }
        else if (option == "--seed" || option == "--frame-ms" || option == "--zoom" || option == "--tutorial-ms")
        {
            const unsigned long low = option == "--seed" || option == "--tutorial-ms" ? 0 : 1;
            const unsigned long high = option == "--zoom" ? 8 : option == "--frame-ms" ? 1000 : 0xFFFFFFFFul;
            if (!toUnsigned(value, low, high, number))
            {
                error = option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
                return false;
            }
            if (option == "--seed")
            {
                options.seeded = true;
                options.seed = unsigned(number);
            }
            else if (option == "--frame-ms")
                options.frameMs = uint32_t(number);
            else if (option == "--zoom")
                options.zoom = int(number);
            else
                options.tutorialMs = uint32_t(number);
        }
        else
        {
            error = "unknown option '" + option + "'";
            return false;
        }
    }
    if (options.module.empty())
    {
        error = "--module is required";
        return false;
    }
    return true;
}
