#pragma once
// One run of the launcher as a test drives it: a fresh folder holding the script,
// the data root ("data/", with the usage log) and the screenshots ("shots/"); the
// launcher runs headless on a module to its end, and the test reads back its exit,
// its messages, its log, its screenshots and any sound it wrote.
//
//   LauncherRun run;
//   run.run(TEST_MODULE, "wait frames 2\nscreenshot a.png\n", {"--seed", "7"});
//   EXPECT_EQ(run.code, 0) << run.err;
//   PngImage shot = run.screenshot("a.png");

#include "LogLines.h"
#include "PngImage.h"
#include "TempFolder.h"
#include "WavSound.h"

#include <string>
#include <vector>

class LauncherRun
{
public:
    // Makes the folder; nothing runs yet, so a test may prepare files in it first.
    LauncherRun() = default;

    // Writes the script and runs the launcher with `--module <module> --headless --data
    // <data> --script <script> --screenshots <shots>` (and `--title <folder>` when the
    // arguments name no title) and then `arguments`, waiting for it to end. Returns `code`.
    int run(const std::string& module, const std::string& script, const std::vector<std::string>& arguments = {});

    int code = -1;    // the exit status
    int killedBy = 0; // the signal that ended the process without an exit, else 0
    std::string out;  // standard output
    std::string err;  // standard error

    // A path in the run's folder.
    std::string path(const std::string& name) const { return folder / name; }
    // The data root, ending with a separator.
    std::string dataRoot() const { return folder / "data/"; }
    std::vector<Json::Value> log() const;
    // The record of every sound the run started (the data root's "sounds.jsonl").
    std::vector<Json::Value> sounds() const;
    // A screenshot the script took, by the name it gave.
    PngImage screenshot(const std::string& name) const;
    std::string screenshotBytes(const std::string& name) const;
    WavSound sound(const std::string& name) const { return WavSound::read(path(name)); }

    // The launcher program this build made.
    static const char* launcher();

private:
    TempFolder folder;
};
