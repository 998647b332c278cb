// The storm test: every screen with a driver, on both models, under storms of random
// presses from a fixed set of seeds; a storm replayed from its seed; and the soak, which
// storms every screen with fresh seeds for as long as it is asked.
//
//   StormTests                                        the fixed seeds
//   STORM_REPLAY=FillZoz/tablet/17 StormTests --gtest_filter='StormReplay.*'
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

// The seeds CI storms each screen with, on each model.
const unsigned kTabletSeeds[] = {1, 2};
const unsigned kHandheldSeeds[] = {3};

struct Case
{
    std::string screen;
    std::string model;
    unsigned seed;
};

void PrintTo(const Case& storm, std::ostream* out) { *out << storm.screen << "/" << storm.model << "/" << storm.seed; }

std::vector<Case> fixedCases()
{
    std::vector<Case> cases;
    for (const StormScreens::Entry& entry : StormScreens::all())
    {
        for (unsigned seed : kTabletSeeds)
            cases.push_back(Case{entry.name, "tablet", seed});
        for (unsigned seed : kHandheldSeeds)
            cases.push_back(Case{entry.name, "handheld", seed});
    }
    return cases;
}

class StormCase : public testing::TestWithParam<Case>
{
};

TEST_P(StormCase, NoPressFreezesTheScreenOrEndsItTwice)
{
    Storm(GetParam().screen, GetParam().model, GetParam().seed).run();
}

INSTANTIATE_TEST_SUITE_P(Storm, StormCase, testing::ValuesIn(fixedCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return info.param.screen + "_" + info.param.model + "_" + std::to_string(info.param.seed);
                         });

// One storm again, from the replay variable a failure prints. A tool rather than a test:
// disabled, it runs only when asked for (--gtest_also_run_disabled_tests).
TEST(StormReplay, DISABLED_TheStormNamed)
{
    const char* named = std::getenv(Storm::kReplayVariable);
    ASSERT_TRUE(named) << "set " << Storm::kReplayVariable << "=<screen>/<model>/<seed>";
    std::istringstream parts(named);
    std::string screen, model, seed;
    std::getline(parts, screen, '/');
    std::getline(parts, model, '/');
    std::getline(parts, seed);
    ASSERT_FALSE(screen.empty() || seed.empty()) << Storm::kReplayVariable << "=" << named;
    Storm(screen, model, unsigned(std::stoul(seed))).run();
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
    // Each round: every screen, then the story from the main menu, on both models.
    std::vector<std::string> screens;
    for (const StormScreens::Entry& entry : StormScreens::all())
        screens.push_back(entry.name);
    screens.push_back(Storm::kStory);
    while (std::chrono::steady_clock::now() < until)
        for (const std::string& screen : screens)
            for (const std::string& model : Storm::models())
            {
                if (std::chrono::steady_clock::now() >= until)
                    break;
                const unsigned seed = seeds() % 1000000u + 1000u;
                const Storm::Result result = Storm(screen, model, seed).run();
                // One line a storm, so that a soak of several processes adds up even when
                // one dies.
                std::printf("soak storm: %s %s %u %llu ms %d presses %s\n", screen.c_str(), model.c_str(), seed,
                            (unsigned long long)result.gameMs, result.presses, result.passed ? "passed" : "failed");
                std::fflush(stdout);
                ++storms;
                presses += result.presses;
                gameMs += result.gameMs;
                ++byScreen[screen + " " + model];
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
