#pragma once
// One run of a program of this build, as a test starts it: the arguments as given
// (no shell), standard output and standard error each caught in a file, and the
// exit status once it has ended.
//
//   ProgramRun run = ProgramRun::start({"/path/savedump", folder}, tempFolder);
//   EXPECT_EQ(run.code, 0) << run.err;

#include <string>
#include <vector>

struct ProgramRun
{
    int code = -1;    // the exit status; 128 + the signal when one ended it; -1 when it could not run
    int killedBy = 0; // the signal that ended the process without an exit, else 0
    std::string out;  // standard output
    std::string err;  // standard error

    // Runs `arguments` (the program first) to its end, catching its output in
    // "out.txt" and "err.txt" under `folder` (ending with a separator); in
    // `workingFolder` when one is given, where relative paths among the arguments lead.
    static ProgramRun start(const std::vector<std::string>& arguments, const std::string& folder,
                            const std::string& workingFolder = "");
};
