// Runs the launcher headless on the framework's test module: the two logos, then a
// screen with a button; reads the screenshots, the usage log and the mix as a person would.

#include "TestTitle.h"

#include "LauncherRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Loading takes no frames in a scripted run, so the waits need only the logos' own
// lengths (2 s and 4 s, 125 and 250 frames).
const char* const kScript = "wait state DorratLogoState 130\n"
                            "screenshot logo.png\n"
                            "wait state ButtonTestState 260\n"
                            "wait frames 1\n" // input is on from the frame after
                            "touch down 170 178\n"
                            "wait frames 1\n"
                            "touch up 170 178\n"
                            "wait frames 2\n"
                            "screenshot button.png\n"
                            "quit\n";

void runTitle(LauncherRun& run)
{
    std::filesystem::create_directories(run.path("title"));
    ASSERT_TRUE(FrameworkTest::makeTitle(VANDREL_TEST_TITLE_DIR, run.path("title/")));
    run.run(TEST_MODULE, kScript, {"--title", run.path("title"), "--seed", "3", "--record-mix", run.path("mix.wav")});
}

// Each record as its type and the fields that matter here.
std::vector<std::string> activity(const LauncherRun& run)
{
    std::vector<std::string> records;
    for (const Json::Value& record : run.log())
    {
        if (record["record"] == "RunStart" || record["record"] == "DebugInfo")
            continue;
        std::string line = record["record"].asString();
        for (const char* key : {"activity", "text2", "text1", "reason"})
            if (record.isMember(key))
                line += std::string(" ") + key + "=" + record[key].asString();
        records.push_back(line);
    }
    return records;
}
} // namespace

TEST(FrameworkEndToEnd, TheLogosLeadToAScreenWhoseButtonIsTappedAndLogged)
{
    LauncherRun run;
    runTitle(run);
    ASSERT_EQ(run.code, 0) << run.err;

    // The studio logo as it first moves: compared with the reference within 3 a channel.
    const PngImage shot = run.screenshot("logo.png");
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 272);
    EXPECT_TRUE(shot.matches(std::string(VANDREL_E2E_REFERENCES) + "/studio-logo.png", 3, VANDREL_E2E_OUTPUT));

    EXPECT_EQ(activity(run),
              (std::vector<std::string>{"ActivityStart activity=TEST text2=1.1 text1=",
                                        "CorrectAnswer text2=tapped text1=yes", "ActivityExit reason=5"}));
}

TEST(FrameworkEndToEnd, TwoRunsOfOneScriptAreTheSame)
{
    LauncherRun first, second;
    runTitle(first);
    runTitle(second);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    std::vector<Json::Value> firstLog = first.log(), secondLog = second.log();
    ASSERT_GT(firstLog.size(), 1u);
    ASSERT_EQ(firstLog[0]["record"], "RunStart");
    firstLog.erase(firstLog.begin());
    secondLog.erase(secondLog.begin());
    EXPECT_EQ(firstLog, secondLog);
    for (const char* name : {"logo.png", "button.png"})
    {
        EXPECT_FALSE(first.screenshotBytes(name).empty()) << name;
        EXPECT_TRUE(first.screenshotBytes(name) == second.screenshotBytes(name)) << name << " differs";
    }
    // The studio logo's sound, mixed in step with the frames.
    EXPECT_GT(first.sound("mix.wav").peak(), 1000);
    EXPECT_TRUE(TempFolder::read(first.path("mix.wav")) == TempFolder::read(second.path("mix.wav")));
    // The record of sounds started: the logo's first, at the same times in both runs.
    const std::vector<Json::Value> firstSounds = first.sounds(), secondSounds = second.sounds();
    ASSERT_FALSE(firstSounds.empty());
    EXPECT_NE(firstSounds[0]["sound"].asString().find("audio/h_SX_DeveloperLogoSfx_6.ogg"), std::string::npos)
        << firstSounds[0];
    ASSERT_EQ(firstSounds.size(), secondSounds.size());
    for (size_t i = 0; i < firstSounds.size(); ++i)
        EXPECT_EQ(firstSounds[i]["time"], secondSounds[i]["time"]) << i;
}
