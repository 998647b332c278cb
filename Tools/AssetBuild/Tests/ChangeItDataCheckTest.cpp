// The asset build refuses a coin popup level file the popup could not play, a file no
// level reads and a title that lacks a level's file, naming the file and the rule.

#include "ChangeItDataCheck.h"
#include "AssetErrorMessage.h"
#include "BadChangeItFixtures.h"
#include "TempFolder.h"

#include "NRX/CJSonFile.h"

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

// The build passes a level file exactly when the game's reader reads it: text after the
// value and a key given twice are refused by both, a comment or trailing space by neither.
TEST(ChangeItDataCheck, TheBuildAndTheGamesReaderGiveEachFileTheSameVerdict)
{
    const std::string level = R"({"level": [{"coinTypesAvailable": 1, "minCoins": 1, "maxCoins": 5, )"
                              R"("existingCoinsMin": 0, "existingCoinsMax": 0, "questionType": 0}]})";
    const struct
    {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"as shipped", level, true},
        {"a line break after", level + "\n  \n", true},
        {"a comment before", "// the first level\n" + level, true},
        {"a word after", level + " x", false},
        {"a second object after", level + "{}", false},
        {"a key twice", R"({"level": [], )" + level.substr(1), false},
        {"cut short", level.substr(0, level.size() - 2), false},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "CHANGE_IT_1.1.json";
        ASSERT_TRUE(TempFolder::write(path, c.text));
        const std::string built = messageOf([&] { ChangeItDataCheck::checkFile(path, "data/CHANGE_IT_1.1.json"); });
        NRX::CJSonFile file(path, 0);
        testing::internal::CaptureStderr();
        const bool read = file.Load();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(built == "(accepted)", c.read) << built;
    }
}
