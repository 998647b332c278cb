// Runs the launcher on the tests' own module, headless from a script, and reads
// what a person would: its exit code and messages, the usage log, screenshots and
// the mix it recorded.

#include "CSystemData.h"
#include "LauncherRun.h"
#include "NRX/CPlayerProfile.h"
#include "ProgramRun.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace
{
// The module's debug records, in order, and their log times.
struct Notes
{
    std::vector<std::string> text;
    std::vector<uint64_t> times;
};

Notes notesOf(const LauncherRun& run)
{
    Notes notes;
    for (const Json::Value& record : run.log())
        if (record["record"] == "DebugInfo")
        {
            notes.text.push_back(record["message"].asString());
            notes.times.push_back(record["time"].asUInt64());
        }
    return notes;
}

// The usual run: a tutorial shown for 100 ms.
int runTest(LauncherRun& run, const std::string& script, std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.end(), {"--tutorial-ms", "100"});
    return run.run(TEST_MODULE, script, arguments);
}
} // namespace

TEST(LauncherEndToEnd, DrivesTheModuleThroughInputTutorialAndClose)
{
    LauncherRun run;
    runTest(run,
            "wait state TestState 10\n"
            "screenshot shot.png\n"
            "focus lost\n"
            "wait frames 2\n"
            "focus gained\n"
            "touch down 10 20\n"
            "touch up 11 21\n"
            "accelerometer 1 -2 3\n"
            "button down a\n"
            "wait frames 1\n"
            "button up a\n"
            "wait frames 2\n"
            "button down home\n"
            "wait frames 5\n"
            "touch down 1 1  # never reaches the module: it has closed\n",
            {"--screen", "320x240", "--seed", "7", "--capabilities", "accelerometer,microphone"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("the module asked to close in frame 9"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("tutorial player: Tutorial.so tutorialId=T.1&n=5"), std::string::npos) << run.out;
    const Notes notes = notesOf(run);
    const std::vector<std::string> expected = {"Enter 320x240 seed 7 capabilities 011",
                                               "Update",
                                               "Suspend",
                                               "Resume",
                                               "touch 1 10 20",
                                               "touch 0 11 21",
                                               "accelerometer 1 -2 3",
                                               "button 16 16",
                                               "Suspend",
                                               "Resume",
                                               "back from the tutorial", // the stand-in runs between two frames
                                               "button 0 16",
                                               "button 256 256",
                                               "Exit"};
    ASSERT_EQ(notes.text, expected);
    // The virtual clock: 16 ms a frame, and the tutorial's 100 ms in whole frames (7),
    // so the home button of frame 9 is seen at 9 * 16 + 112.
    EXPECT_EQ(notes.times[0], 0u);
    EXPECT_EQ(notes.times[12], 256u);
    const PngImage shot = run.screenshot("shot.png");
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    for (const std::vector<int>& pixel : {shot.pixel(0, 0), shot.pixel(319, 239)})
        EXPECT_EQ(pixel, (std::vector<int>{64, 128, 191, 255}));
}

TEST(LauncherEndToEnd, EveryRunStartsWithARecordOfItsOptionsAndSeed)
{
    LauncherRun run;
    runTest(run, "wait frames 1\n", {"--seed", "7"});
    runTest(run, "wait frames 1\n"); // the same log again: the runs are told apart
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<Json::Value> starts;
    for (const Json::Value& record : run.log())
        if (record["record"] == "RunStart")
            starts.push_back(record);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(run.log().front()["record"], "RunStart");
    EXPECT_EQ(starts[0]["seed"], 7);
    EXPECT_EQ(starts[1]["seed"], "clock");
    EXPECT_NE(starts[0]["options"].asString().find("--headless"), std::string::npos);
    EXPECT_NE(starts[0]["options"].asString().find("--seed 7"), std::string::npos);
    EXPECT_EQ(starts[0]["wallClock"].asString().size(), 20u) << starts[0]["wallClock"]; // 2026-05-04T10:11:12Z
    EXPECT_EQ(starts[0]["time"], 0);
}

TEST(LauncherEndToEnd, ARunRepeatsExactly)
{
    const std::string script = "wait state TestState 10\n"
                               "touch down 5 6\n"
                               "screenshot a.png\n"
                               "button down a\n"
                               "wait frames 3\n"
                               "screenshot b.png\n"
                               "quit\n";
    LauncherRun first, second;
    runTest(first, script, {"--seed", "3"});
    runTest(second, script, {"--seed", "3"});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    std::vector<Json::Value> firstLog = first.log(), secondLog = second.log();
    ASSERT_FALSE(firstLog.empty());
    firstLog.erase(firstLog.begin()); // the run-start records tell the runs apart
    secondLog.erase(secondLog.begin());
    EXPECT_EQ(firstLog, secondLog);
    for (const char* shot : {"a.png", "b.png"})
    {
        EXPECT_FALSE(first.screenshotBytes(shot).empty()) << shot;
        EXPECT_EQ(first.screenshotBytes(shot), second.screenshotBytes(shot)) << shot;
    }
}

TEST(LauncherEndToEnd, AScreenshotIsTheFrameBeforeTheCommandsAfterIt)
{
    // The screenshot just before quit is written too, and the touch after the first one
    // reaches the module only after that frame.
    LauncherRun run;
    runTest(run, "wait frames 1\nscreenshot one.png\ntouch down 3 4\nwait frames 1\nscreenshot two.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(run.screenshot("one.png").empty());
    EXPECT_FALSE(run.screenshot("two.png").empty());
    const Notes notes = notesOf(run);
    ASSERT_EQ(notes.text.size(), 4u);
    EXPECT_EQ(notes.text[2], "touch 1 3 4");
    EXPECT_EQ(notes.times[2], 2u * 16u); // frame 0 waits, frame 1 is the screenshot's
}

TEST(LauncherEndToEnd, ASignalEndsTheRunAsTheHomeKeyWould)
{
    const struct
    {
        const char* button;
        int signal;
    } cases[] = {{"b", SIGTERM}, {"hint", SIGINT}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        LauncherRun run;
        runTest(run, std::string("wait frames 2\nbutton down ") + c.button + "\nwait frames 100000\n");
        EXPECT_EQ(run.killedBy, 0);
        EXPECT_EQ(run.code, 128 + c.signal) << run.err;
        EXPECT_NE(run.err.find("stopped by signal " + std::to_string(c.signal) + " "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("in frame 3"), std::string::npos) << run.err;
        const Notes notes = notesOf(run);
        ASSERT_FALSE(notes.text.empty());
        EXPECT_EQ(notes.text.back(), "Exit");
    }
}

TEST(LauncherEndToEnd, FailuresEndTheRunWithAClearMessage)
{
    const struct
    {
        const char* script;
        int code;
        const char* message;
        const char* lastNote;
    } cases[] = {
        {"wait frames 2\n", 0, "", "Exit"}, // the end of the script ends the run
        {"wait frames 1\nwait state Elsewhere 5\n", 2,
         "script.txt:2: timed out after 5 frames waiting for game state 'Elsewhere' to be loaded "
         "(top state: 'Vandrel.TestState', loaded)",
         "Exit"},
        {"wait frames 2\nbutton down pause\nwait frames 3\n", 3,
         "the module ended the program through an assertion (abort) in frame 2",
         "Assertion failed: pause pressed in the test module"},
        {"wait frames 1\ntuch down 1 2\n", 1, "script.txt:2: unknown command 'tuch'", nullptr},
        {"microphone feed /nonexistent/clap.wav\n", 1,
         "script.txt:1: the microphone feed /nonexistent/clap.wav cannot be read", nullptr},
        {"screenshot /proc/no/shot.png\nquit\n", 1, "cannot write screenshot /proc/no/shot.png", "Exit"},
        // Touches outside the screen are refused before the run; taps by name when they happen.
        {"wait frames 1\ntouch down 480 10\n", 1, "script.txt:2: the touch at 480 10 lies outside the 480x272 screen",
         nullptr},
        {"touch down 5 -1\n", 1, "script.txt:1: the touch at 5 -1 lies outside", nullptr},
        {"wait frames 3\ntap nothing\n", 2,
         "script.txt:2: nothing named 'nothing' shows on game state 'Vandrel.TestState' (its buttons: target, "
         "beyond, spot_0)",
         "Exit"},
        {"wait frames 3\ndrag target to nothing\n", 2, "script.txt:2: nothing named 'nothing' shows", "Exit"},
        {"wait frames 3\ndrag nothing to target\n", 2, "script.txt:2: nothing named 'nothing' shows", "Exit"},
        {"wait frames 3\ndrag target to beyond\n", 2, "script.txt:2: 'beyond' on game state", "Exit"},
        {"wait frames 3\ntap spot_$n\n", 2,
         "script.txt:2: 'spot_$n' names the variable 'n', which no 'wait record' has kept", "Exit"},
        {"wait frames 3\ntap beyond\n", 2,
         "script.txt:2: 'beyond' on game state 'Vandrel.TestState' lies off the 480x272 screen, at 600 10", "Exit"},
        {"wait record DebugInfo message=never 5\n", 2,
         "script.txt:1: timed out after 5 frames waiting for a usage-log record 'DebugInfo' with message=never",
         "Exit"},
        {"repeat $taps\nend\n", 1, "script.txt:1: $taps holds no count (it was never kept by a `wait record`)", "Exit"},
        {"wait record RunStart keep options as taps\nrepeat $taps\nend\n", 1,
         "script.txt:2: $taps holds no count (it holds '", "Exit"},
        {"wait record RunStart keep time as taps\nrepeat $taps-2\nend\n", 1,
         "script.txt:2: $taps holds no count (it holds '0', and -2 is added)", "Exit"},
        {"wait record RunStart keep colour as taps\n", 1,
         "script.txt:1: the record 'RunStart' found has no field 'colour' to keep", "Exit"},
        {"wait record DebugInfo code=$none\n", 1, "script.txt:1: $none was never kept by a `wait record`", "Exit"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        LauncherRun run;
        runTest(run, c.script);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        const Notes notes = notesOf(run);
        if (c.lastNote)
        {
            ASSERT_FALSE(notes.text.empty());
            EXPECT_EQ(notes.text.back(), c.lastNote);
        }
        else
            EXPECT_TRUE(notes.text.empty()); // a bad script never starts the module
    }
}

TEST(LauncherEndToEnd, AScriptWaitsOnRecordsAndRepeatsByAFieldItKept)
{
    // The seed read back from the run's first record, plus one, gives the number of
    // touches; each wait finds the next touch noted, so a fourth finds none.
    LauncherRun run;
    runTest(run,
            "wait record RunStart keep seed as taps\n"
            "repeat $taps+1\n"
            "  touch down 1 2\n"
            "  wait frames 1\n"
            "end\n"
            "wait record DebugInfo \"message=touch 1 1 2\"\n"
            "wait record DebugInfo \"message=touch 1 1 2\"\n"
            "wait record DebugInfo \"message=touch 1 1 2\" 30\n"
            "wait record DebugInfo \"message=touch 1 1 2\" 30\n"
            "quit\n",
            {"--seed", "2"});
    EXPECT_EQ(run.code, 2);
    const Notes notes = notesOf(run);
    EXPECT_EQ(std::count(notes.text.begin(), notes.text.end(), "touch 1 1 2"), 3);
    EXPECT_NE(run.err.find("script.txt:9: timed out after 30 frames waiting for a usage-log record 'DebugInfo' with "
                           "message=touch 1 1 2"),
              std::string::npos)
        << run.err;
}

TEST(LauncherEndToEnd, AScriptRepeatsUntilARecordComesAndActsOnlyOnRecordsThatCome)
{
    // The first round's touch is noted, so its `if` touches again, which ends the loop;
    // a record that never comes skips its `if` and runs its loop out of rounds.
    LauncherRun run;
    runTest(run, "repeat until record DebugInfo \"message=touch 1 3 4\"\n"
                 "  touch down 1 2\n"
                 "  wait frames 1\n"
                 "  if record DebugInfo \"message=touch 1 1 2\" 5\n"
                 "    touch down 3 4\n"
                 "    wait frames 1\n"
                 "  end\n"
                 "end\n"
                 "if record DebugInfo \"message=touch 1 5 6\" 5\n"
                 "  touch down 7 8\n"
                 "end\n"
                 "touch down 9 9\n"
                 "wait frames 1\n"
                 "repeat until record DebugInfo message=never 3\n"
                 "  touch down 1 1\n"
                 "  wait frames 1\n"
                 "end\n");
    EXPECT_EQ(run.code, 2);
    const Notes notes = notesOf(run);
    std::vector<std::string> touches;
    for (const std::string& text : notes.text)
        if (text.rfind("touch ", 0) == 0)
            touches.push_back(text);
    EXPECT_EQ(touches, (std::vector<std::string>{"touch 1 1 2", "touch 1 3 4", "touch 1 9 9", "touch 1 1 1",
                                                 "touch 1 1 1", "touch 1 1 1"}));
    EXPECT_NE(run.err.find("script.txt:17: no usage-log record 'DebugInfo' with message=never came in 3 rounds"),
              std::string::npos)
        << run.err;
}

TEST(LauncherEndToEnd, FilesThatCannotBeUsedAreNamed)
{
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {"module", {"--module", "/nonexistent/libNothing.so"}, "cannot load module /nonexistent/libNothing.so"},
        {"title", {"--title", "/nonexistent/title"}, "the title folder /nonexistent/title does not exist"},
        {"feed", {"--microphone-feed", "/nonexistent/feed.wav"}, "the microphone feed /nonexistent/feed.wav"},
        {"mix", {"--record-mix", "/nonexistent/mix.wav"}, "cannot record the mix to /nonexistent/mix.wav"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LauncherRun run;
        EXPECT_EQ(run.run(TEST_MODULE, "quit\n", c.arguments), 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(LauncherEndToEnd, AUsageLogThatCannotBeWrittenFailsTheRun)
{
    // Cannot be opened: a folder in its place. Cannot be written: a full device.
    LauncherRun unopened;
    std::filesystem::create_directories(unopened.dataRoot() + "usage.jsonl");
    EXPECT_EQ(unopened.run(TEST_MODULE, "wait frames 2\n"), 1);
    EXPECT_NE(unopened.err.find("the usage log " + unopened.dataRoot() + "usage.jsonl could not be written"),
              std::string::npos)
        << unopened.err;

    LauncherRun full;
    std::filesystem::create_directories(full.dataRoot());
    std::filesystem::create_symlink("/dev/full", full.dataRoot() + "usage.jsonl");
    EXPECT_EQ(full.run(TEST_MODULE, "wait frames 2\n"), 1);
    EXPECT_NE(full.err.find("could not be written"), std::string::npos) << full.err;
}

TEST(LauncherEndToEnd, TheMicrophoneHearsAFedFileAndTheMixIsRecorded)
{
    // Half a second of quiet, then a loud tone: heard at 500 ms of virtual time.
    LauncherRun run;
    ASSERT_TRUE(SoundFiles::write(run.path("clap.wav"), SoundFiles::Format::Wav, 22050, 1, {{500, 0.0}, {200, 0.6}}));
    runTest(run, "wait ms 800\n",
            {"--capabilities", "microphone", "--microphone-feed", run.path("clap.wav"), "--record-mix",
             run.path("mix.wav")});
    ASSERT_EQ(run.code, 0) << run.err;
    const Notes notes = notesOf(run);
    const auto heard = std::find_if(notes.text.begin(), notes.text.end(),
                                    [](const std::string& note) { return note.rfind("microphone heard ", 0) == 0; });
    ASSERT_NE(heard, notes.text.end()) << ::testing::PrintToString(notes.text);
    EXPECT_NEAR(double(notes.times[size_t(heard - notes.text.begin())]), 500.0, 40.0);
    // The mix follows the virtual clock: 50 frames of 16 ms at 48 kHz, stereo.
    const WavSound mix = run.sound("mix.wav");
    EXPECT_EQ(mix.channels, 2);
    EXPECT_EQ(mix.rate, 48000);
    EXPECT_NEAR(double(mix.frames()), 51 * 16 * 48.0, 2 * 16 * 48.0);
}

TEST(LauncherEndToEnd, PlayerOptionsUpdateTheProfileAndInstallMicroDownloadsBeforeTheRun)
{
    // Every run uses one data root, as a person's runs would.
    TempFolder data;
    LauncherRun first;
    first.run(TEST_MODULE, "quit\n",
              {"--data", data.folder(), "--player", "1", "--grade", "3", "--name", "Ada", "--install-microdownload",
               MICRODOWNLOADS "zad_pack", "--install-microdownload", MICRODOWNLOADS "robo_zad/"});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(TempFolder::read(data / "players/1/microdownloads/zad_pack/metadata/download.json"),
              TempFolder::read(MICRODOWNLOADS "zad_pack/metadata/download.json"));
    struct stat info;
    EXPECT_EQ(stat((data / "players/1/microdownloads/robo_zad/metadata/download.json").c_str(), &info), 0);

    // The next run keeps the profile; a later --grade changes only the grade.
    LauncherRun second;
    second.run(TEST_MODULE, "quit\n", {"--data", data.folder(), "--player", "1", "--grade", "0"});
    EXPECT_EQ(second.code, 0) << second.err;
    CSystemData::Instance()->SetDataRoot(data.folder());
    NRX::CPlayerProfile profile(1);
    EXPECT_EQ(profile.GetName(), "Ada");
    EXPECT_EQ(profile.GetGrade(), 0);
    CSystemData::Instance()->SetDataRoot("");

    LauncherRun refused;
    refused.run(TEST_MODULE, "quit\n", {"--data", data.folder(), "--install-microdownload", data / "players"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("launcher: --install-microdownload: " + data / "players" +
                               " is not a micro-download: it has no metadata/download.json"),
              std::string::npos)
        << refused.err;
}

TEST(LauncherEndToEnd, WaitQuietGoesOnWhenTheLastSoundThatIsNotLoopingEnds)
{
    // A 300 ms tone and the same tone looping, both started by the Up and Down keys of
    // one frame: the touch after the wait comes once the tone has ended, while the loop
    // plays on.
    LauncherRun run;
    std::filesystem::create_directories(run.dataRoot());
    ASSERT_TRUE(SoundFiles::writeTone(run.dataRoot() + "tone.wav", 300));
    runTest(run, "wait state TestState 10\n"
                 "button down 0x3\n"
                 "wait frames 1\n"
                 "button up 0x3\n"
                 "wait quiet 100\n"
                 "touch down 1 1\n"
                 "wait frames 1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const Notes notes = notesOf(run);
    const auto timeOf = [&notes](const std::string& text)
    {
        const auto at = std::find(notes.text.begin(), notes.text.end(), text);
        EXPECT_NE(at, notes.text.end()) << text << " in " << ::testing::PrintToString(notes.text);
        return at == notes.text.end() ? 0 : notes.times[size_t(at - notes.text.begin())];
    };
    const uint64_t started = timeOf("button 3 3");
    const uint64_t touched = timeOf("touch 1 1 1");
    EXPECT_GE(touched, started + 300);
    EXPECT_LE(touched, started + 300 + 3 * 16);
    const std::vector<Json::Value> sounds = run.sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["time"].asUInt64(), started);

    // Still playing when the wait runs out: named, and the run fails as a timed-out wait.
    LauncherRun late;
    std::filesystem::create_directories(late.dataRoot());
    ASSERT_TRUE(SoundFiles::writeTone(late.dataRoot() + "tone.wav", 300));
    runTest(late, "wait state TestState 10\nbutton down 0x1\nwait frames 1\nwait quiet 5\n");
    EXPECT_EQ(late.code, 2);
    EXPECT_NE(late.err.find("script.txt:4: timed out after 5 frames waiting for quiet (playing: tone.wav)"),
              std::string::npos)
        << late.err;
}

// A tap by name is a finger down where the object shows, one frame, and lifted there.
TEST(LauncherEndToEnd, ATapByNameTouchesWhereTheObjectShows)
{
    LauncherRun run;
    ASSERT_EQ(runTest(run, "wait frames 3\ntap target\nwait frames 1\n"), 0) << run.err;
    const Notes notes = notesOf(run);
    const std::vector<std::string> touches(std::find(notes.text.begin(), notes.text.end(), "touch 1 30 40"),
                                           notes.text.end() - 1);
    EXPECT_EQ(touches, (std::vector<std::string>{"touch 1 30 40", "touch 0 30 40"}));
}

// --check checks the options, the script and its files, and runs nothing: no log, no traces.
TEST(LauncherEndToEnd, ACheckRunsNothingAndFailsOnWhatTheRunWouldFailOn)
{
    LauncherRun good;
    ASSERT_EQ(runTest(good, "wait frames 2\n", {"--check"}), 0) << good.err;
    EXPECT_TRUE(good.log().empty());
    EXPECT_FALSE(std::filesystem::exists(good.dataRoot() + "traces.txt"));

    LauncherRun badScript;
    EXPECT_EQ(runTest(badScript, "tuch down 1 2\n", {"--check"}), 1);
    EXPECT_NE(badScript.err.find("script.txt:1: unknown command 'tuch'"), std::string::npos) << badScript.err;

    LauncherRun badModule;
    EXPECT_EQ(badModule.run("/nonexistent/module.so", "quit\n", {"--check"}), 1);
    EXPECT_NE(badModule.err.find("the module /nonexistent/module.so cannot be read"), std::string::npos)
        << badModule.err;
}

// The run command on a build (here one of the launcher and the test module): a
// mistyped option ends it before the last run's frames and player are deleted, and
// the module's standard output goes with the traces to the demo player's file.
TEST(LauncherEndToEnd, TheRunCommandChecksItsOptionsFirstAndFilesTheModulesOutput)
{
    TempFolder build;
    std::filesystem::create_directories(build / "Tools/Launcher");
    std::filesystem::create_directories(build / "Game");
    std::filesystem::create_directories(build / "title");
    std::filesystem::create_symlink(LauncherRun::launcher(), build / "Tools/Launcher/Launcher");
    std::filesystem::create_symlink(TEST_MODULE, build / "Game/libVozidevUdev.so");
    ASSERT_TRUE(TempFolder::write(build / "frames/01_last.png", "last run"));
    ASSERT_TRUE(TempFolder::write(build / "demo-data/traces.txt", "last run"));
    const auto runCommand = [&](std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "bash",
                                             std::filesystem::absolute("../run-built").string(), build.folder()});
        return ProgramRun::start(arguments, build.folder());
    };

    const ProgramRun mistyped = runCommand({"--zoom", "99"});
    EXPECT_EQ(mistyped.code, 1) << mistyped.err;
    EXPECT_NE(mistyped.err.find("--zoom"), std::string::npos) << mistyped.err;
    EXPECT_EQ(TempFolder::read(build / "frames/01_last.png"), "last run");
    EXPECT_EQ(TempFolder::read(build / "demo-data/traces.txt"), "last run");

    // The demo waits for the game's first screen, which the test module never shows.
    const ProgramRun demo = runCommand({"--frame-ms", "1000"});
    EXPECT_EQ(demo.code, 2) << demo.err;
    EXPECT_FALSE(std::filesystem::exists(build / "frames/01_last.png"));
    EXPECT_EQ(demo.out.find("test module entered"), std::string::npos) << demo.out;
    EXPECT_EQ(TempFolder::read(build / "demo-data/traces.txt"), "test module entered\n");
}

// A drag by name goes down on the first object, moves in steps of a frame each onto
// the second (here named through a kept field) and lifts there, as a finger would.
TEST(LauncherEndToEnd, ADragByNameMovesAFingerFromOneObjectOntoTheOther)
{
    LauncherRun run;
    ASSERT_EQ(
        runTest(run, "wait record RunStart keep time as at\nwait frames 3\ndrag target to spot_$at\nwait frames 1\n"),
        0)
        << run.err;
    const Notes notes = notesOf(run);
    const auto first = std::find(notes.text.begin(), notes.text.end(), "touch 1 30 40");
    ASSERT_NE(first, notes.text.end());
    std::vector<std::string> touches;
    std::vector<uint64_t> times;
    for (auto note = first; note != notes.text.end(); ++note)
        if (note->rfind("touch ", 0) == 0)
        {
            touches.push_back(*note);
            times.push_back(notes.times[std::size_t(note - notes.text.begin())]);
        }
    EXPECT_EQ(touches, (std::vector<std::string>{"touch 1 30 40", "touch 1 50 80", "touch 1 70 120", "touch 1 90 160",
                                                 "touch 1 110 200", "touch 0 110 200"}));
    // Each move is seen in a frame of its own; the finger rests a frame on the target, so
    // the lift comes two frames after the last move.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GT(times[i], times[i - 1]) << touches[i];
    ASSERT_EQ(times.size(), 6u);
    EXPECT_EQ(times[5] - times[4], 2 * (times[4] - times[3]));
}

// Braces end a kept variable's name where the object's name goes on after it; one left
// open is named.
TEST(LauncherEndToEnd, BracesEndAKeptVariablesNameInsideAName)
{
    LauncherRun run;
    ASSERT_EQ(runTest(run, "wait record RunStart keep time as at\nwait frames 3\ntap spo${}t_${at}\n"), 2);
    EXPECT_NE(run.err.find("names the variable '', which no 'wait record' has kept"), std::string::npos) << run.err;
    LauncherRun tapped;
    ASSERT_EQ(runTest(tapped, "wait record RunStart keep time as at\nwait frames 3\ntap spot_${at}\nwait frames 1\n"),
              0)
        << tapped.err;
    const Notes notes = notesOf(tapped);
    EXPECT_NE(std::find(notes.text.begin(), notes.text.end(), "touch 1 110 200"), notes.text.end());
    LauncherRun open;
    EXPECT_EQ(runTest(open, "wait record RunStart keep time as at\nwait frames 3\ntap spot_${at\n"), 2);
    EXPECT_NE(open.err.find("'spot_${at' opens a variable's name with '{' and does not close it"), std::string::npos)
        << open.err;
}

// The game's trace lines (its standard output) go to "traces.txt" of the run; the
// terminal gets them only when asked.
TEST(LauncherEndToEnd, TheGameTracesGoToAFileOfTheRunUnlessShown)
{
    LauncherRun quiet;
    ASSERT_EQ(runTest(quiet, "wait frames 2\n"), 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("test module entered"), std::string::npos) << quiet.out;
    EXPECT_EQ(TempFolder::read(quiet.dataRoot() + "traces.txt"), "test module entered\n");

    LauncherRun shown;
    ASSERT_EQ(runTest(shown, "wait frames 2\n", {"--show-traces"}), 0) << shown.err;
    EXPECT_NE(shown.out.find("test module entered"), std::string::npos) << shown.out;
    EXPECT_FALSE(std::filesystem::exists(shown.dataRoot() + "traces.txt"));
}

// A locale the game does not know is used as given (the game reads it as "other"),
// with a warning naming it.
TEST(LauncherEndToEnd, AnUnknownLocaleIsAcceptedWithAWarning)
{
    LauncherRun run;
    ASSERT_EQ(runTest(run, "wait frames 1\n", {"--locale", "fr-fr"}), 0) << run.err;
    EXPECT_NE(run.err.find("warning: --locale 'fr-fr' is not one the game knows"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("read as \"other\""), std::string::npos) << run.err;
}
