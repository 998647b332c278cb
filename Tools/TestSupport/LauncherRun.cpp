/*
 * Runs the launcher as a separate process in a temporary folder and reads back what it left there.
 * run() has to come first, since the readers look under the same data and screenshot paths that
 * run() hands to the launcher.
 */
#include "LauncherRun.h"

#include "ProgramRun.h"

#include <algorithm>

const char* LauncherRun::launcher() { return VANDREL_LAUNCHER; }

int LauncherRun::run(const std::string& module, const std::string& script, const std::vector<std::string>& arguments)
{
    TempFolder::write(path("script.txt"), script);
    std::vector<std::string> args = {launcher(),      "--module",   module,     "--headless",
                                     "--data",        dataRoot(),   "--script", path("script.txt"),
                                     "--screenshots", path("shots")};
    // A module that reads no title still needs one named: the run's own folder stands in.
    if (std::find(arguments.begin(), arguments.end(), "--title") == arguments.end())
        args.insert(args.end(), {"--title", folder.folder()});
    // The caller's arguments follow the standard ones, in the order given.
    args.insert(args.end(), arguments.begin(), arguments.end());
    const ProgramRun result = ProgramRun::start(args, folder.folder());
    // A second run() on the same object overwrites these four results but keeps the folder, with
    // the files the earlier run left.
    code = result.code;
    killedBy = result.killedBy;
    out = result.out;
    err = result.err;
    return code;
}

std::vector<Json::Value> LauncherRun::log() const
{
    return parseLogLines(TempFolder::read(dataRoot() + "usage.jsonl"));
}

std::vector<Json::Value> LauncherRun::sounds() const
{
    return parseLogLines(TempFolder::read(dataRoot() + "sounds.jsonl"));
}

PngImage LauncherRun::screenshot(const std::string& name) const { return PngImage::read(path("shots/" + name)); }

std::string LauncherRun::screenshotBytes(const std::string& name) const
{
    return TempFolder::read(path("shots/" + name));
}
