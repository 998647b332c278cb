// Runs the launcher on the tests' own module, headless from a script, and reads
// what a person would: its exit code and messages, and the usage log.

#include "LogLines.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace
{
struct LauncherRun
{
    int code;
    std::string out, err;
    std::vector<std::string> notes;  // the module's debug records, in order
    std::vector<uint64_t> times;     // their log times
    std::vector<uint8_t> screenshot; // "shot.png" in RGBA, when the script took it
};

LauncherRun runLauncher(const std::string& script, std::vector<std::string> extra = {})
{
    TempFolder folder;
    std::ofstream(folder / "script.txt") << script;
    std::vector<std::string> args = {LAUNCHER,        "--module",
                                     TEST_MODULE,     "--headless",
                                     "--data",        folder / "new/data",
                                     "--script",      folder / "script.txt",
                                     "--tutorial-ms", "100"};
    args.insert(args.end(), {"--screenshots", folder.folder()});
    args.insert(args.end(), extra.begin(), extra.end());

    const pid_t child = fork();
    if (child == 0)
    {
        const int out = open((folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    LauncherRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                    TempFolder::read(folder / "out.txt"),
                    TempFolder::read(folder / "err.txt"),
                    {},
                    {},
                    {}};
    for (const Json::Value& record : parseLogLines(TempFolder::read(folder / "new/data/usage.jsonl")))
        if (record["record"] == "DebugInfo")
        {
            run.notes.push_back(record["message"].asString());
            run.times.push_back(record["time"].asUInt64());
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, (folder / "shot.png").c_str()))
    {
        image.format = PNG_FORMAT_RGBA;
        run.screenshot.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, run.screenshot.data(), 0, nullptr))
            run.screenshot.clear();
    }
    return run;
}
} // namespace

TEST(LauncherEndToEnd, DrivesTheModuleThroughInputTutorialAndClose)
{
    const LauncherRun run =
        runLauncher("wait state TestState 10\n"
                    "screenshot shot.png\n"
                    "focus lost\n"
                    "wait frames 2\n"
                    "focus gained\n"
                    "touch down 10 20\n"
                    "touch up 11 -21\n"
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
    EXPECT_NE(run.err.find("the module asked to close in frame 8"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("tutorial player: Tutorial.so tutorialId=T.1&n=5"), std::string::npos) << run.out;
    const std::vector<std::string> expected = {"Enter 320x240 seed 7 capabilities 011",
                                               "Update",
                                               "Suspend",
                                               "Resume",
                                               "touch 1 10 20",
                                               "touch 0 11 -21",
                                               "accelerometer 1 -2 3",
                                               "button 16 16",
                                               "Suspend",
                                               "Resume",
                                               "back from the tutorial", // the stand-in runs between two frames
                                               "button 0 16",
                                               "button 256 256",
                                               "Exit"};
    ASSERT_EQ(run.notes, expected);
    // The virtual clock: 16 ms a frame, and the tutorial's 100 ms in whole frames (7),
    // so the home button of frame 8 is seen at 8 * 16 + 112.
    EXPECT_EQ(run.times[0], 0u);
    EXPECT_EQ(run.times[12], 240u);
    ASSERT_EQ(run.screenshot.size(), 320u * 240u * 4u);
    for (size_t at : {size_t(0), run.screenshot.size() - 4})
    {
        EXPECT_NEAR(run.screenshot[at], 64, 1);
        EXPECT_NEAR(run.screenshot[at + 1], 128, 1);
        EXPECT_NEAR(run.screenshot[at + 2], 191, 1);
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
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        const LauncherRun run = runLauncher(c.script);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (c.lastNote)
        {
            ASSERT_FALSE(run.notes.empty());
            EXPECT_EQ(run.notes.back(), c.lastNote);
        }
        else
            EXPECT_TRUE(run.notes.empty()); // a bad script never starts the module
    }
}

TEST(LauncherEndToEnd, AModuleWithoutTheEntryFunctionIsRefused)
{
    const LauncherRun run = runLauncher("quit\n", {"--module", "/nonexistent/libNothing.so"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("cannot load module /nonexistent/libNothing.so"), std::string::npos) << run.err;
}

#include "CSystemData.h"
#include "NRX/CPlayerProfile.h"

#include <sys/stat.h>

TEST(LauncherEndToEnd, PlayerOptionsUpdateTheProfileAndInstallMicroDownloadsBeforeTheRun)
{
    TempFolder data;
    const LauncherRun first = runLauncher("quit\n", {"--data", data.folder(), "--player", "1", "--grade", "3", "--name",
                                                     "Ada", "--install-microdownload", MICRODOWNLOADS "zad_pack",
                                                     "--install-microdownload", MICRODOWNLOADS "robo_zad/"});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(TempFolder::read(data / "players/1/microdownloads/zad_pack/metadata/download.json"),
              TempFolder::read(MICRODOWNLOADS "zad_pack/metadata/download.json"));
    struct stat info;
    EXPECT_EQ(stat((data / "players/1/microdownloads/robo_zad/metadata/download.json").c_str(), &info), 0);

    // The next run keeps the profile; a later --grade changes only the grade.
    const LauncherRun second = runLauncher("quit\n", {"--data", data.folder(), "--player", "1", "--grade", "0"});
    EXPECT_EQ(second.code, 0) << second.err;
    CSystemData::Instance()->SetDataRoot(data.folder());
    NRX::CPlayerProfile profile(1);
    EXPECT_EQ(profile.GetName(), "Ada");
    EXPECT_EQ(profile.GetGrade(), 0);
    CSystemData::Instance()->SetDataRoot("");

    const LauncherRun refused =
        runLauncher("quit\n", {"--data", data.folder(), "--install-microdownload", data / "players"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("launcher: --install-microdownload: " + data / "players" +
                               " is not a micro-download: it has no metadata/download.json"),
              std::string::npos)
        << refused.err;
}
