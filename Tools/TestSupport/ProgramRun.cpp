/*
 * Runs a program in a forked child whose standard output and error go to two files. The parent
 * waits for the child to end before it reads them back, so the caller gets the whole texts and the
 * decoded exit status together.
 */
#include "ProgramRun.h"

#include "TempFolder.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun ProgramRun::start(const std::vector<std::string>& arguments, const std::string& folder,
                             const std::string& workingFolder)
{
    ProgramRun run;
    if (arguments.empty())
    {
        run.err = "no program to run";
        return run;
    }
    std::vector<std::string> args = arguments;
    const std::string outPath = folder + "out.txt";
    const std::string errPath = folder + "err.txt";

    const pid_t child = fork();
    if (child == 0)
    {
        const int outFile = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
        {
            std::perror(("cannot enter " + workingFolder).c_str());
            _exit(127);
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        // execv takes the path as given, without a search of PATH, and returns only when it fails;
        // _exit then ends the child without running the exit handlers copied from the test
        // process.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
    {
        run.err = "cannot run " + args[0];
        return run;
    }
    // Signal 9 gives killedBy 9 and code 137; a plain exit with 3 gives 0 and 3.
    run.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + run.killedBy;
    run.out = TempFolder::read(outPath);
    run.err = TempFolder::read(errPath);
    return run;
}
