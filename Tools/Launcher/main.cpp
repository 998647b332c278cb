// The host's application manager: runs a game module in a window for a person,
// or headless from a script for tests and bug reports.

#include "Launcher.h"

#include <cstdio>

int main(int argc, char** argv)
{
    LauncherOptions options;
    std::string error;
    bool help = false;
    if (!LauncherOptions::parse(argc, argv, options, error, help))
    {
        std::fprintf(stderr, "launcher: %s\n%s", error.c_str(), LauncherOptions::usage().c_str());
        return Launcher::kExitFailed;
    }
    if (help)
    {
        std::fputs(LauncherOptions::usage().c_str(), stdout);
        return Launcher::kExitOk;
    }
    if (!LauncherOptions::resolveTitle(options, VANDREL_BUILD_TITLE_DIR, error))
    {
        std::fprintf(stderr, "launcher: %s\n", error.c_str());
        return Launcher::kExitFailed;
    }
    return Launcher(options).run();
}
