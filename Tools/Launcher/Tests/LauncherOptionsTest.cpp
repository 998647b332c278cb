#include "LauncherOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool parse(std::vector<const char*> args, LauncherOptions& options, std::string& error)
{
    args.insert(args.begin(), "Launcher");
    bool help = false;
    return LauncherOptions::parse(int(args.size()), args.data(), options, error, help);
}
} // namespace

TEST(LauncherOptions, ReadsEveryOption)
{
    LauncherOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--module",
                       "m.so",
                       "--title",
                       "t",
                       "--data",
                       "d",
                       "--screen",
                       "320x240",
                       "--capabilities",
                       "microphone,camera",
                       "--seed",
                       "7",
                       "--headless",
                       "--script",
                       "s.txt",
                       "--screenshots",
                       "shots",
                       "--frame-ms",
                       "20",
                       "--zoom",
                       "3",
                       "--tutorial-ms",
                       "0"},
                      o, error))
        << error;
    EXPECT_EQ(o.module, "m.so");
    EXPECT_EQ(o.titleFolder, "t");
    EXPECT_EQ(o.dataRoot, "d");
    EXPECT_EQ(o.screenWidth, 320);
    EXPECT_EQ(o.screenHeight, 240);
    EXPECT_TRUE(o.camera);
    EXPECT_FALSE(o.accelerometer);
    EXPECT_TRUE(o.microphone);
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshotFolder, "shots");
    EXPECT_EQ(o.frameMs, 20u);
    EXPECT_EQ(o.zoom, 3);
    EXPECT_EQ(o.tutorialMs, 0u);

    LauncherOptions defaults;
    ASSERT_TRUE(parse({"--module", "m.so"}, defaults, error));
    EXPECT_EQ(defaults.screenWidth, 480);
    EXPECT_EQ(defaults.screenHeight, 272);
    EXPECT_FALSE(defaults.camera || defaults.accelerometer || defaults.microphone || defaults.seeded);
    EXPECT_FALSE(defaults.dataRoot.empty());
}

TEST(LauncherOptions, RefusesBadOptions)
{
    const struct
    {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{}, "--module is required"},
        {{"--module"}, "--module needs a value"},
        {{"--module", "m.so", "--screen", "640x480"}, "--screen must be 480x272 or 320x240"},
        {{"--module", "m.so", "--capabilities", "gps"}, "unknown capability 'gps'"},
        {{"--module", "m.so", "--seed", "-1"}, "--seed needs a whole number"},
        {{"--module", "m.so", "--frame-ms", "0"}, "--frame-ms needs a whole number from 1 to 1000"},
        {{"--module", "m.so", "--fast", "1"}, "unknown option '--fast'"},
        {{"--module", "m.so", "stray"}, "unknown argument 'stray'"},
    };
    for (const auto& c : cases)
    {
        LauncherOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(LauncherOptions, ReadsThePlayerOptions)
{
    LauncherOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--module", "m.so", "--locale", "en-gb", "--player", "-3", "--cheats", "--grade", "8", "--name",
                       "", "--install-microdownload", "a", "--install-microdownload", "b"},
                      o, error))
        << error;
    EXPECT_EQ(o.locale, "en-gb");
    EXPECT_EQ(o.player, -3);
    EXPECT_TRUE(o.cheats);
    EXPECT_EQ(o.grade, 8);
    EXPECT_TRUE(o.nameGiven);
    EXPECT_EQ(o.name, "");
    EXPECT_EQ(o.microdownloads, (std::vector<std::string>{"a", "b"}));

    LauncherOptions defaults;
    ASSERT_TRUE(parse({"--module", "m.so"}, defaults, error));
    EXPECT_EQ(defaults.locale, "en-us");
    EXPECT_EQ(defaults.player, 0);
    EXPECT_FALSE(defaults.cheats || defaults.nameGiven);
    EXPECT_EQ(defaults.grade, -1);
    EXPECT_TRUE(defaults.microdownloads.empty());

    const std::pair<std::vector<const char*>, const char*> refused[] = {
        {{"--module", "m.so", "--grade", "9"}, "--grade needs a whole number from 0 to 8"},
        {{"--module", "m.so", "--player", "one"}, "--player needs a whole number"},
        {{"--module", "m.so", "--player", "99999999999"}, "--player needs a whole number"},
    };
    for (const auto& c : refused)
    {
        LauncherOptions bad;
        EXPECT_FALSE(parse(c.first, bad, error));
        EXPECT_NE(error.find(c.second), std::string::npos) << error;
    }
}
