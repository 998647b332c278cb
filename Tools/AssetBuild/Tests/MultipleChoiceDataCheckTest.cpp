// The asset build refuses a multiple-choice level file its game could not play, a file
// no level reads and a title that lacks a level a game plays, naming the file and the
// rule.

#include "MultipleChoiceDataCheck.h"
#include "AssetErrorMessage.h"
#include "BadLevelFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using AssetBuild::MultipleChoiceDataCheck;

namespace
{

// The title name a fixture is checked under: the first level file of its game.
std::string titleName(const std::string& game)
{
    return game == "Zad" ? "data/ZAD_MC_1.1.json" : "data/ZOZ_MC_1.1.json";
}

std::set<std::string> shippedNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VANDREL_TEST_ASSETS_DIR) + "/data"))
        names.insert("data/" + entry.path().filename().string());
    return names;
}

} // namespace

TEST(MultipleChoiceDataCheck, RefusesEachBadLevelFileByNameAndRule)
{
    for (const BadLevelFixture& c : badLevelFixtures())
    {
        const std::string name = titleName(c.game);
        EXPECT_EQ(messageOf([&] { MultipleChoiceDataCheck::checkFile(MC_FIXTURES + c.file, name); }),
                  name + ": " + c.rule)
            << c.file;
    }
    EXPECT_EQ(
        messageOf([] { MultipleChoiceDataCheck::checkFile(MC_FIXTURES "two_answers.json", "data/ZAD_MC_4.1.json"); }),
        "data/ZAD_MC_4.1.json: no level of Zad's game reads this file");
}

TEST(MultipleChoiceDataCheck, EveryLevelAGamePlaysNeedsItsFile)
{
    std::set<std::string> names = shippedNames();
    EXPECT_EQ(messageOf([&] { MultipleChoiceDataCheck::checkEveryLevel(names); }), "(accepted)");
    names.erase("data/ZOZ_MC_3.7.json");
    EXPECT_EQ(messageOf([&] { MultipleChoiceDataCheck::checkEveryLevel(names); }),
              "data/ZOZ_MC_3.7.json: missing; Zoz's game plays level 2 sublevel 6 from it");
}

TEST(MultipleChoiceDataCheck, ZozsCountedSublevelsStartAtNineteenOrLess)
{
    // Playable at 3.6; at 3.3 to 3.5 the hint lights a drawer for each number said.
    EXPECT_EQ(
        messageOf([]
                  { MultipleChoiceDataCheck::checkFile(MC_FIXTURES "counts_from_20.json", "data/ZOZ_MC_3.6.json"); }),
        "(accepted)");
    for (const char* name : {"data/ZOZ_MC_3.3.json", "data/ZOZ_MC_3.5.json"})
        EXPECT_EQ(messageOf([&] { MultipleChoiceDataCheck::checkFile(MC_FIXTURES "counts_from_20.json", name); }),
                  std::string(name) +
                      ": \"startingNumber\" 20 is above 19, where the hint lights a position for each number said");
}
