#include "LauncherRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

const char* LauncherRun::launcher() { return VANDREL_LAUNCHER; }

int LauncherRun::run(const std::string& module, const std::string& script, const std::vector<std::string>& arguments)
{
    TempFolder::write(path("script.txt"), script);
    std::vector<std::string> args = {launcher(),      "--module",   module,     "--headless",
                                     "--data",        dataRoot(),   "--script", path("script.txt"),
                                     "--screenshots", path("shots")};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const std::string outPath = path("out.txt");
    const std::string errPath = path("err.txt");

    const pid_t child = fork();
    if (child == 0)
    {
        const int outFile = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
    {
        err = "cannot run " + args[0];
        return code = -1;
    }
    killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + killedBy;
    out = TempFolder::read(outPath);
    err = TempFolder::read(errPath);
    return code;
}

std::vector<Json::Value> LauncherRun::log() const
{
    return parseLogLines(TempFolder::read(dataRoot() + "usage.jsonl"));
}

PngImage LauncherRun::screenshot(const std::string& name) const { return PngImage::read(path("shots/" + name)); }

std::string LauncherRun::screenshotBytes(const std::string& name) const
{
    return TempFolder::read(path("shots/" + name));
}
