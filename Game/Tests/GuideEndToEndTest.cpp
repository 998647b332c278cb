// The scripting guide (Tools/Launcher/README.md) as a reader runs it. Every script example
// in it, read from the guide itself, plays through the launcher from the game's start on
// both screen models to its end and reaches what it says; every launcher command line in
// it is accepted by the launcher's check, with this build's folders for the guide's.

#include "EndToEnd.h"
#include "ProgramRun.h"
#include "TempFolder.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace EndToEnd;

// A fenced block of the guide: the heading above it, its language ("" for a script or a
// message of the launcher) and its lines.
struct Fence
{
    std::string heading;
    std::string language;
    std::vector<std::string> lines;
};

std::vector<Fence> fencesOf(const std::string& text)
{
    std::vector<Fence> fences;
    std::istringstream in(text);
    std::string heading;
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("```", 0) == 0)
        {
            if (!inside)
                fences.push_back({heading, line.substr(3), {}});
            inside = !inside;
        }
        else if (inside)
            fences.back().lines.push_back(line);
        else if (line.rfind("#", 0) == 0)
            heading = line;
    }
    return fences;
}

const std::vector<Fence>& guide()
{
    static const std::vector<Fence> fences = fencesOf(TempFolder::read(GUIDE));
    return fences;
}

// The guide's scripts: its blocks without a language, but for the launcher's messages.
std::vector<Fence> scripts()
{
    std::vector<Fence> found;
    for (const Fence& fence : guide())
        if (fence.language.empty() && !fence.lines.empty() && fence.lines[0].rfind("launcher:", 0) != 0)
            found.push_back(fence);
    return found;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// What the test knows of each script of the guide, in the guide's order: the heading it
// sits under, the options the guide asks for, the script it goes on from (-1 for one
// from the game's start) and that script's line after which it takes the place of the
// rest, and what its run must show besides its own waits.
struct Example
{
    const char* name;
    const char* heading;
    std::vector<std::string> options;
    int goesOnFrom;
    const char* after;
    std::function<void(const LauncherRun&)> reached;
};

const int kWorkedExample = 1;

const Example kExamples[] = {
    {"FilmMenuAndChapterPicker", "## Scripts", {}, -1, "", [](const LauncherRun&) {}},
    {"WorkedExampleToZozsFillGame", "## Scripting this game", kCheats, -1, "",
     [](const LauncherRun& run)
     {
         // Zoz's fill game asked its question, and the script's fill (not the
         // demonstration's) began after it.
         EXPECT_FALSE(activityOf(run, "ZOZ1").empty());
         long long asked = -1, filled = -1;
         for (const Json::Value& record : run.log())
             if (record["message"] == "fill question asked")
                 asked = record["time"].asInt64();
         for (const Json::Value& sound : run.sounds())
             if (sound["sound"].asString().find("FillButtonPressedSfx") != std::string::npos)
                 filled = sound["time"].asInt64();
         EXPECT_GE(asked, 0);
         EXPECT_GT(filled, asked);
     }},
    {"JumpMenuToRudsFillGame", "## Scripting this game", kCheats, kWorkedExample, "wait state CheatMenuState",
     [](const LauncherRun& run) { EXPECT_FALSE(activityOf(run, "RUD2").empty()); }},
    // The skip's limit of 60 frames: the cutscene itself lasts far longer.
    {"ACutsceneSkippedOnEitherModel", "## Scripting this game", kCheats, kWorkedExample, "wait state CheatMenuState",
     [](const LauncherRun&) {}},
    {"WaitingOnTheAskedAmount", "### Waiting on what happened", kCheats, kWorkedExample,
     "wait state FillZozGameState 600",
     [](const LauncherRun& run)
     {
         const std::vector<std::string> zoz = activityOf(run, "ZOZ1");
         ASSERT_FALSE(zoz.empty());
         EXPECT_EQ(zoz.back(), "exit 1");
         EXPECT_EQ(recordCount(run, "CorrectAnswer"), 1u);
         EXPECT_EQ(recordCount(run, "WrongAnswer"), 0u);
     }},
};

// The test's table and the guide's scripts match one to one, so a script added to the
// guide is run as soon as it is written.
TEST(Guide, EveryScriptOfTheGuideIsRunHere)
{
    const std::vector<Fence> found = scripts();
    ASSERT_EQ(found.size(), std::size(kExamples)) << "the guide's scripts and this test's table";
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i].heading, kExamples[i].heading) << kExamples[i].name;
}

class GuideExample : public testing::TestWithParam<std::tuple<int, ScreenModel>>
{
protected:
    const Example& example() const { return kExamples[std::get<0>(GetParam())]; }
    const ScreenModel& model() const { return std::get<1>(GetParam()); }

    // The example's script as the guide puts it together: the script it goes on from up to
    // the line it names, then its own lines.
    std::string script() const
    {
        const std::vector<Fence> found = scripts();
        const std::size_t index = std::size_t(std::get<0>(GetParam()));
        if (index >= found.size())
            return "";
        std::string text;
        if (example().goesOnFrom >= 0)
        {
            const std::vector<std::string>& before = found[std::size_t(example().goesOnFrom)].lines;
            const auto at = std::find(before.begin(), before.end(), example().after);
            EXPECT_NE(at, before.end()) << "the script it goes on from has no line '" << example().after << "'";
            text = joined(std::vector<std::string>(before.begin(), at == before.end() ? at : at + 1));
        }
        return text + joined(found[index].lines);
    }

    LauncherRun run;
};

TEST_P(GuideExample, RunsAsWrittenToItsEnd)
{
    const std::string text = script();
    ASSERT_FALSE(text.empty()) << "the guide has no such script";
    std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5"};
    options.insert(options.end(), model().options.begin(), model().options.end());
    options.insert(options.end(), example().options.begin(), example().options.end());
    run.run(GAME_MODULE, text, options);
    ASSERT_EQ(run.code, 0) << run.err << "\n" << text;

    // Each picture the script takes is written, of the screen's size.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("screenshot ", 0) == 0)
        {
            const PngImage shot = run.screenshot(line.substr(11));
            EXPECT_EQ(shot.width, model().width) << line;
            EXPECT_EQ(shot.height, model().height) << line;
        }
    example().reached(run);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GuideExample,
    testing::Combine(testing::Range(0, int(std::size(kExamples))), testing::Values(kTablet, kHandheld)),
    [](const testing::TestParamInfo<GuideExample::ParamType>& info)
    { return std::string(kExamples[std::get<0>(info.param)].name) + "_" + std::get<1>(info.param).name; });

// The guide's paths of a build, and its example data root, as this test has them.
std::string inThisBuild(std::string word, const std::string& dataRoot)
{
    const std::pair<std::string, std::string> paths[] = {{"build/normal/title", VANDREL_TEST_TITLE_DIR},
                                                         {"build/normal/", BUILD_DIR "/"},
                                                         {"/tmp/player-data", dataRoot}};
    for (const auto& path : paths)
        if (word.rfind(path.first, 0) == 0)
            return path.second + word.substr(path.first.size());
    return word;
}

// Each `$L ...` line of the guide's shell blocks (continued lines joined, its variables
// set as the guide sets them) run with `--check` from a folder holding the script it
// names: the options, the files they name and the script are all accepted.
TEST(Guide, EveryLauncherCommandLineIsAccepted)
{
    TempFolder here;
    ASSERT_TRUE(TempFolder::write(here / "bug.txt", "quit\n"));
    std::map<std::string, std::string> variables;
    int checked = 0;
    for (const Fence& fence : guide())
    {
        if (fence.language != "sh")
            continue;
        std::string command;
        for (const std::string& line : fence.lines)
        {
            command += line;
            if (!command.empty() && command.back() == '\\')
            {
                command.pop_back();
                continue;
            }
            std::istringstream in(command);
            std::vector<std::string> words;
            for (std::string word; in >> word;)
                words.push_back(word);
            command.clear();
            if (words.size() == 1 && words[0].find('=') != std::string::npos)
            {
                const std::size_t equals = words[0].find('=');
                variables[words[0].substr(0, equals)] = words[0].substr(equals + 1);
                continue;
            }
            if (words.empty() || words[0] != "$L")
                continue;
            std::vector<std::string> arguments;
            for (std::string word : words)
            {
                if (word[0] == '$')
                    word = variables[word.substr(1)];
                arguments.push_back(inThisBuild(word, here / "player-data"));
            }
            arguments.push_back("--check");
            const ProgramRun result = ProgramRun::start(arguments, here.folder(), here.folder());
            EXPECT_EQ(result.code, 0) << testing::PrintToString(words) << "\n" << result.err;
            ++checked;
        }
    }
    EXPECT_GE(checked, 4) << "the guide's launcher command lines";
}

} // namespace
