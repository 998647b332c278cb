/*
 * Checks how the launcher turns its command line into a LauncherOptions, and how it reads whole
 * numbers. The option tests go through a small helper that builds an argument array like the one
 * main receives, then look at the filled fields or at the error text. Further tests hold the usage
 * text and README.md to the same option names, and try the choice of title folder, which is a
 * separate call after parsing. README.md is opened by a relative path, so the tests need the
 * launcher's folder as their working directory.
 */
#include "LauncherOptions.h"
#include "WholeNumber.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
// Takes the list by value, so adding the program name leaves the caller's table row alone. The
// help flag the parser also reports is dropped, as these tests look only at the result, the
// options and the error.
bool parse(std::vector<const char*> args, LauncherOptions& options, std::string& error)
{
    // The program name sits at index 0, as in main, so the real arguments start at index 1. An
    // empty list becomes a count of 1, which is how the "--module is required" case is reached.
    args.insert(args.begin(), "Launcher");
    bool help = false;
    return LauncherOptions::parse(int(args.size()), args.data(), options, error, help);
}
} // namespace

TEST(LauncherOptions, ReadsEveryOption)
{
    LauncherOptions o;
    std::string error;
    // Asserted rather than expected: if parsing fails, the field checks below would only add noise
    // to the one error printed here.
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
                       "0",
                       "--record-mix",
                       "mix.wav",
                       "--microphone-feed",
                       "clap.wav"},
                      o, error))
        << error;
    EXPECT_EQ(o.module, "m.so");
    EXPECT_EQ(o.titleFolder, "t");
    // Made absolute at the start: the game's recursive deletes refuse relative paths, so
    // Reset Player could not remove the advert a player had recorded.
    EXPECT_EQ(o.dataRoot, (std::filesystem::current_path() / "d").string());
    // "320x240" is split at the x into width and height.
    EXPECT_EQ(o.screenWidth, 320);
    EXPECT_EQ(o.screenHeight, 240);
    EXPECT_TRUE(o.camera);
    // Only the names in the --capabilities list turn their flags on. The list is
    // "microphone,camera", so the accelerometer stays off.
    EXPECT_FALSE(o.accelerometer);
    EXPECT_TRUE(o.microphone);
    // Whether a seed was given is kept apart from its value, so a run without --seed can be told
    // from one that names a number.
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshotFolder, "shots");
    EXPECT_EQ(o.frameMs, 20u);
    EXPECT_EQ(o.zoom, 3);
    // Zero is a legal value here, unlike --frame-ms, whose range starts at 1.
    EXPECT_EQ(o.tutorialMs, 0u);
    EXPECT_EQ(o.recordMix, "mix.wav");
    EXPECT_EQ(o.microphoneFeed, "clap.wav");
    // A find result of 0 means the text starts this way: arguments joined by single spaces,
    // without the program name. The rest of the line is left unchecked.
    EXPECT_EQ(o.commandLine.find("--module m.so --title t"), 0u);

    // A second, fresh object, given only the required option, shows the defaults with nothing left
    // from the full command line above.
    LauncherOptions defaults;
    ASSERT_TRUE(parse({"--module", "m.so"}, defaults, error));
    EXPECT_EQ(defaults.screenWidth, 480);
    EXPECT_EQ(defaults.screenHeight, 272);
    EXPECT_FALSE(defaults.camera || defaults.accelerometer || defaults.microphone || defaults.seeded);
    EXPECT_FALSE(defaults.dataRoot.empty());
}

TEST(LauncherOptions, RefusesBadOptions)
{
    // Rows after the first two carry a good --module, so the fault under test is the only one in
    // the row. For example "--zoom 9" fails only because 9 lies outside 1 to 8.
    const struct
    {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{}, "--module is required"},
        {{"--module"}, "--module needs a value"},
        {{"--module", "m.so", "--screen", "640x480"}, "--screen must be 480x272 or 320x240"},
        {{"--module", "m.so", "--capabilities", "gps"}, "unknown capability 'gps'"},
        {{"--module", "m.so", "--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--module", "m.so", "--zoom", "9"}, "--zoom needs a whole number from 1 to 8"},
        {{"--module", "m.so", "--record-mix"}, "--record-mix needs a value"},
        {{"--module", "m.so", "--frame-ms", "0"}, "--frame-ms needs a whole number from 1 to 1000"},
        {{"--module", "m.so", "--fast", "1"}, "unknown option '--fast'"},
        {{"--module", "m.so", "stray"}, "unknown argument 'stray'"},
    };
    for (const auto& c : cases)
    {
        LauncherOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        // Matched as a part of the message, so the parser may put other words around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(LauncherOptions, ReadsThePlayerOptions)
{
    LauncherOptions o;
    std::string error;
    // Values that are easy to mistake: "-3" starts with a dash but belongs to --player, and the
    // empty string is a real value for --name. A repeated --install-microdownload adds to the list
    // in the order given instead of replacing the earlier one.
    ASSERT_TRUE(parse({"--module", "m.so", "--locale", "en-gb", "--player", "-3", "--cheats", "--grade", "8", "--name",
                       "", "--install-microdownload", "a", "--install-microdownload", "b"},
                      o, error))
        << error;
    EXPECT_EQ(o.locale, "en-gb");
    EXPECT_EQ(o.player, -3);
    EXPECT_TRUE(o.cheats);
    EXPECT_EQ(o.grade, 8);
    // An empty name that was given must differ from no name at all, and the text alone cannot show
    // that.
    EXPECT_TRUE(o.nameGiven);
    EXPECT_EQ(o.name, "");
    EXPECT_EQ(o.microdownloads, (std::vector<std::string>{"a", "b"}));

    LauncherOptions defaults;
    ASSERT_TRUE(parse({"--module", "m.so"}, defaults, error));
    EXPECT_EQ(defaults.locale, "en-us");
    EXPECT_EQ(defaults.player, 0);
    EXPECT_FALSE(defaults.cheats || defaults.nameGiven);
    // -1 lies outside the 0 to 8 that --grade accepts, so it can only mean that no grade was
    // chosen; 0 is a real grade.
    EXPECT_EQ(defaults.grade, -1);
    EXPECT_TRUE(defaults.microdownloads.empty());

    // The last row is all digits but too large for the option, and gets the same message as a word
    // would.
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

// The usage text and the README are read from the table's names: each option the
// parser takes is in both, with its value.
TEST(LauncherOptions, UsageAndReadmeNameEveryOption)
{
    const std::string usage = LauncherOptions::usage();
    std::ifstream file("README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    // A file that cannot be opened leaves the stream empty, so this stops the test before each
    // option is reported as absent from the README.
    ASSERT_FALSE(readme.str().empty()) << "README.md is read from the launcher's folder";
    for (const char* option : {"--module <file.so>",
                               "--title <folder>",
                               "--data <folder>",
                               "--screen <WxH>",
                               "--capabilities <list>",
                               "--seed <n>",
                               "--headless",
                               "--script <file>",
                               "--screenshots <folder>",
                               "--frame-ms <n>",
                               "--zoom <n>",
                               "--tutorial-ms <n>",
                               "--record-mix <file.wav>",
                               "--microphone-feed <file.wav>",
                               "--locale <tag>",
                               "--player <id>",
                               "--cheats",
                               "--grade <0-8>",
                               "--name <text>",
                               "--install-microdownload <folder>",
                               "--show-traces",
                               "--check",
                               "--help"})
    {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
        // Cuts the value off at the first space: "--seed <n>" gives "--seed". An option without a
        // value has no space, so find returns npos and the whole text is kept. The usage must show
        // the value too, the README only the name.
        const std::string name = std::string(option).substr(0, std::string(option).find(' '));
        EXPECT_NE(readme.str().find(name), std::string::npos) << option << " is not in README.md";
    }

    // What each grade plays is said in the usage's words, and the README's table says the same.
    const std::size_t grade = usage.find("  --grade <0-8>");
    ASSERT_NE(grade, std::string::npos);
    // 15 is the length of "  --grade <0-8>", two leading spaces included. The search from there
    // skips the padding, so the column may move without breaking the test. Changing the searched
    // text means changing this number.
    const std::size_t help = usage.find_first_not_of(' ', grade + 15);
    const std::string gradeHelp = usage.substr(help, usage.find('\n', help) - help);
    EXPECT_NE(gradeHelp.find("0 kindergarten"), std::string::npos) << gradeHelp;
    // The usage's help text must fill a whole table cell in the README, word for word, so an edit
    // to one needs the same edit to the other.
    EXPECT_NE(readme.str().find("| " + gradeHelp + " |"), std::string::npos) << gradeHelp;
}

// Without --title the build's own title folder plays; without one either, one line says
// what is needed, and the run never starts.
TEST(LauncherOptions, ALeftOutTitleIsTheBuildsOrNamedAsNeeded)
{
    // The working directory serves as a build title folder that exists.
    const std::string here = std::filesystem::current_path().string();
    const struct
    {
        const char* given;
        std::string build;
        bool ok;
        std::string title;
    } cases[] = {
        {"/given/title", here, true, "/given/title"},
        {"", here, true, here},
        {"", "/nonexistent/build/title", false, ""},
        {"", "", false, ""},
    };
    // A given title wins over the build's. With none given, the build's folder is taken only if it
    // exists; a path that is not there and an empty one both fail, and leave the title empty.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.given) + " | " + c.build);
        LauncherOptions options;
        options.titleFolder = c.given;
        std::string error;
        EXPECT_EQ(LauncherOptions::resolveTitle(options, c.build, error), c.ok);
        EXPECT_EQ(options.titleFolder, c.title);
        if (!c.ok)
        {
            EXPECT_NE(error.find("--title <folder> is needed"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

// Decimal and 0x hexadecimal are read, with an optional sign. A leading zero does not mean octal:
// "010" is 10, not 8. The whole text must be the number, so a space on either side, a fraction or
// a bare "0x" is refused, and twenty nines fail instead of wrapping round.
TEST(WholeNumber, ReadsDecimalAndHexadecimalInRange)
{
    const struct
    {
        const char* text;
        long long low, high;
        bool ok;
        long long value;
    } cases[] = {
        {"16", 0, 100, true, 16},  {"0x10", 0, 100, true, 16},
        {"-5", -10, 10, true, -5}, {"010", 0, 100, true, 10},
        {"+7", 0, 10, true, 7},    {"101", 0, 100, false, 0},
        {"-1", 0, 100, false, 0},  {"", 0, 100, false, 0},
        {" 5", 0, 100, false, 0},  {"5 ", 0, 100, false, 0},
        {"1.5", 0, 100, false, 0}, {"0x", 0, 100, false, 0},
        {"ten", 0, 100, false, 0}, {"99999999999999999999", 0, 100, false, 0},
    };
    for (const auto& c : cases)
    {
        // -99 is no row's expected value, so finding it afterwards proves that a refused text
        // leaves the caller's variable untouched.
        long long value = -99;
        EXPECT_EQ(parseWholeNumber(c.text, c.low, c.high, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}
