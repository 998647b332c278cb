// The storm test: every screen with a driver, on both models, under storms of random
// presses from a fixed set of seeds; a storm replayed from its seed; and the soak, which
// storms every screen with fresh seeds for as long as it is asked.
//
//   StormTests                                        the fixed seeds
//   STORM_REPLAY=FillZoz/tablet/17 StormTests --gtest_filter='StormReplay.*'
//   STORM_REPLAY=FillZoz/tablet/17/quit ...           the same storm, ending in a quit
//   STORM_SOAK_SECONDS=600 StormTests --gtest_filter='StormSoak.*'   (Tools/soak)

#include "Storm.h"
#include "StormScreen.h"

#include "Vandrel/Fill/FillScreens.h"
#include "Vandrel/Flow/FlowScreens.h"
#include "Vandrel/MultipleChoice/MultipleChoiceScreens.h"
#include "Vandrel/Pattern/PatternScreens.h"
#include "Vandrel/Poster/PosterScreens.h"
#include "Vandrel/Store/StoreScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <utility>

namespace
{

// Every screen of the game in its place in the stage table, as in the game module, so
// that a screen leaves for the screen the story has next.
class EveryScreenInstalled : public testing::Environment
{
public:
    void SetUp() override
    {
        Vandrel::FlowScreens::install();
        Vandrel::FillScreens::install();
        Vandrel::MultipleChoiceScreens::install();
        Vandrel::PatternScreens::install();
        Vandrel::PosterScreens::install();
        Vandrel::StoreScreens::install();
    }
};

testing::Environment* const installed = testing::AddGlobalTestEnvironment(new EveryScreenInstalled());

struct Case
{
    std::string screen;
    std::string model;
    unsigned seed;
    Storm::Ending ending;
};

// The seeds CI storms each screen with, on each model. A screen that asks the quit
// question also gets one storm that ends in a quit, on the two models in turn down the
// list of screens, with the first seed of the model (the soak quits on both models).
const unsigned kTabletSeeds[] = {1, 2};
const unsigned kHandheldSeeds[] = {3};
const Case kQuitModels[] = {{"", "tablet", 1, Storm::Quit}, {"", "handheld", 3, Storm::Quit}};

void PrintTo(const Case& storm, std::ostream* out)
{
    *out << storm.screen << "/" << storm.model << "/" << storm.seed << (storm.ending == Storm::Quit ? "/quit" : "");
}

std::vector<Case> fixedCases(Storm::Ending ending)
{
    std::vector<Case> cases;
    for (const StormScreens::Entry& entry : StormScreens::all())
    {
        if (ending == Storm::Quit)
        {
            if (entry.asksToQuit)
            {
                Case quit = kQuitModels[cases.size() % 2];
                quit.screen = entry.name;
                cases.push_back(quit);
            }
            continue;
        }
        for (unsigned seed : kTabletSeeds)
            cases.push_back(Case{entry.name, "tablet", seed, ending});
        for (unsigned seed : kHandheldSeeds)
            cases.push_back(Case{entry.name, "handheld", seed, ending});
    }
    return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.screen + "_" + info.param.model + "_" + std::to_string(info.param.seed);
}

class StormCase : public testing::TestWithParam<Case>
{
};

TEST_P(StormCase, NoPressFreezesTheScreenOrEndsItTwice)
{
    Storm(GetParam().screen, GetParam().model, GetParam().seed).run();
}

INSTANTIATE_TEST_SUITE_P(Storm, StormCase, testing::ValuesIn(fixedCases(Storm::PlayedOut)), caseName);

class StormQuitCase : public testing::TestWithParam<Case>
{
};

TEST_P(StormQuitCase, AYesAfterTheStormLeavesForTheScreenBelow)
{
    Storm(GetParam().screen, GetParam().model, GetParam().seed, Storm::Quit).run();
}

INSTANTIATE_TEST_SUITE_P(Storm, StormQuitCase, testing::ValuesIn(fixedCases(Storm::Quit)), caseName);

// One storm again, from the replay variable a failure prints. A tool rather than a test:
// disabled, it runs only when asked for (--gtest_also_run_disabled_tests).
TEST(StormReplay, DISABLED_TheStormNamed)
{
    const char* named = std::getenv(Storm::kReplayVariable);
    ASSERT_TRUE(named) << "set " << Storm::kReplayVariable << "=<screen>/<model>/<seed>";
    std::istringstream parts(named);
    std::string screen, model, seed, ending;
    std::getline(parts, screen, '/');
    std::getline(parts, model, '/');
    std::getline(parts, seed, '/');
    std::getline(parts, ending);
    ASSERT_FALSE(screen.empty() || seed.empty()) << Storm::kReplayVariable << "=" << named;
    ASSERT_TRUE(ending.empty() || ending == "quit") << Storm::kReplayVariable << "=" << named;
    Storm(screen, model, unsigned(std::stoul(seed)), ending.empty() ? Storm::PlayedOut : Storm::Quit).run();
}

// Storms every screen on both models, with seeds drawn afresh, until the time given in
// STORM_SOAK_SECONDS has passed (STORM_SOAK_SEED sets the first seed); then prints what
// it covered and the failures' replays. Tools/soak runs it; disabled, CI does not.
TEST(StormSoak, DISABLED_EveryScreenWithFreshSeeds)
{
    const char* seconds = std::getenv("STORM_SOAK_SECONDS");
    ASSERT_TRUE(seconds) << "set STORM_SOAK_SECONDS (Tools/soak does)";
    const char* firstSeed = std::getenv("STORM_SOAK_SEED");
    std::mt19937 seeds(firstSeed ? unsigned(std::stoul(firstSeed)) : std::random_device()());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::stol(seconds));
    int storms = 0, presses = 0;
    std::uint64_t gameMs = 0;
    std::map<std::string, int> byScreen;
    std::vector<std::string> failures;
    // Each round: every screen, each that asks the quit question once more ending in a
    // quit, then the story from the main menu, on both models.
    std::vector<std::pair<std::string, Storm::Ending>> screens;
    for (const StormScreens::Entry& entry : StormScreens::all())
    {
        screens.emplace_back(entry.name, Storm::PlayedOut);
        if (entry.asksToQuit)
            screens.emplace_back(entry.name, Storm::Quit);
    }
    screens.emplace_back(Storm::kStory, Storm::PlayedOut);
    while (std::chrono::steady_clock::now() < until)
        for (const auto& screen : screens)
            for (const std::string& model : Storm::models())
            {
                if (std::chrono::steady_clock::now() >= until)
                    break;
                const unsigned seed = seeds() % 1000000u + 1000u;
                const Storm::Result result = Storm(screen.first, model, seed, screen.second).run();
                // One line a storm, so that a soak of several processes adds up even when
                // one dies; a quit storm's screen is named with "/quit".
                const std::string name = screen.first + (screen.second == Storm::Quit ? "/quit" : "");
                std::printf("soak storm: %s %s %u %llu ms %d presses %s\n", name.c_str(), model.c_str(), seed,
                            (unsigned long long)result.gameMs, result.presses, result.passed ? "passed" : "failed");
                std::fflush(stdout);
                ++storms;
                presses += result.presses;
                gameMs += result.gameMs;
                ++byScreen[name + " " + model];
                if (!result.passed)
                    failures.push_back(result.failure);
            }
    std::printf("soak: %d storms, %d presses, %.1f minutes of game time, %zu failures\n", storms, presses,
                double(gameMs) / 60000.0, failures.size());
    for (const auto& screen : byScreen)
        std::printf("  %-32s %d\n", screen.first.c_str(), screen.second);
    for (const std::string& failure : failures)
        std::printf("%s", failure.c_str());
}

} // namespace
