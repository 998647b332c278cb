// The asset build refuses a coin popup level file the popup could not play, a file no
// level reads and a title that lacks a level's file, naming the file and the rule.

#include "ChangeItDataCheck.h"
#include "AssetErrorMessage.h"
#include "BadChangeItFixtures.h"

#include "Vandrel/Store/ChangeItLevels.h"

#include <gtest/gtest.h>

#include <filesystem>

using AssetBuild::ChangeItDataCheck;

TEST(ChangeItDataCheck, RefusesEachBadLevelFileByNameAndRule)
{
    for (const BadChangeItFixture& c : badChangeItFixtures())
    {
        const std::string name = Vandrel::ChangeItLevels::fileName(c.level, c.sublevel);
        EXPECT_EQ(messageOf([&] { ChangeItDataCheck::checkFile(CHANGE_IT_FIXTURES + c.file, name); }),
                  name + ": " + c.rule)
            << c.file;
    }
    EXPECT_EQ(
        messageOf([] { ChangeItDataCheck::checkFile(CHANGE_IT_FIXTURES "type_five.json", "data/CHANGE_IT_1.4.json"); }),
        "data/CHANGE_IT_1.4.json: no change-making level reads this file");
}

TEST(ChangeItDataCheck, EveryShippedFilePassesAndEveryLevelNeedsItsFile)
{
    std::set<std::string> names;
    const std::string data = std::string(VANDREL_TEST_ASSETS_DIR) + "/data/";
    for (const auto& entry : std::filesystem::directory_iterator(data))
    {
        const std::string name = "data/" + entry.path().filename().string();
        names.insert(name);
        if (ChangeItDataCheck::isLevelFile(name))
        {
            EXPECT_EQ(messageOf([&] { ChangeItDataCheck::checkFile(entry.path().string(), name); }), "(accepted)")
                << name;
        }
    }
    EXPECT_EQ(messageOf([&] { ChangeItDataCheck::checkEveryLevel(names); }), "(accepted)");
    names.erase("data/CHANGE_IT_2.4.json");
    EXPECT_EQ(messageOf([&] { ChangeItDataCheck::checkEveryLevel(names); }),
              "data/CHANGE_IT_2.4.json: missing; the coin popup plays level 1 sublevel 3 from it");
}
