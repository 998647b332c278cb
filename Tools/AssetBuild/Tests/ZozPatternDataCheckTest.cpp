// The asset build refuses Zoz's shirt data when the game could not play a round from it,
// naming the file and the rule, and any picture of the game or of a design the title lacks.

#include "ZozPatternDataCheck.h"
#include "AssetErrorMessage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using AssetBuild::ZozPatternDataCheck;

namespace
{

// Reads the file anew for each caller, which lets a case spoil its copy without touching the
// others. Text that does not parse makes the stream operator throw, and the test fails there.
Json::Value titleData()
{
    std::ifstream file(std::string(VANDREL_TEST_ASSETS_DIR) + "/data/zoz_data.json");
    Json::Value root;
    file >> root;
    return root;
}

// The lambda borrows the arguments by reference, which is enough because it runs before this
// function returns.
std::string check(const Json::Value& root, const std::function<bool(const std::string&)>& hasImage)
{
    return messageOf([&] { ZozPatternDataCheck::check("data/zoz_data.json", root, hasImage); });
}

// A lookup that finds each picture, for the tests where only the data's own rules should decide.
bool any(const std::string&) { return true; }

} // namespace

TEST(ZozPatternDataCheck, TheTitlesShirtsArePlayable) { EXPECT_EQ("(accepted)", check(titleData(), any)); }

TEST(ZozPatternDataCheck, RefusesDataNoRoundCouldBePlayedFrom)
{
    struct Case
    {
        const char* what;
        std::function<void(Json::Value&)> spoil;
        const char* message;
    };
    // The rows with two and three spots mark both sides of one limit: 2 is refused and 3 is
    // accepted. The other rows each break a single rule, so the expected message can be exact.
    const Case cases[] = {
        {"seven designs", [](Json::Value& d) { d["pattern"].resize(7); },
         "data/zoz_data.json: pattern_data: \"pattern\" is not a list of 8 designs"},
        {"a design of two spots", [](Json::Value& d) { d["pattern"][3]["pieces"].resize(2); },
         "data/zoz_data.json: pattern_data: design 3: \"pieces\" is not a list of 3 spots or more"},
        {"a design of three spots", [](Json::Value& d) { d["pattern"][3]["pieces"].resize(3); }, "(accepted)"},
        {"a spot off the shirt", [](Json::Value& d) { d["pattern"][0]["pieces"][1][1] = 187; },
         "data/zoz_data.json: pattern_data: design 0: spot 1: lies outside \"pattern_edges\""},
        {"a spot without its piece", [](Json::Value& d) { d["pattern"][5]["pieces"][0][2] = ""; },
         "data/zoz_data.json: pattern_data: design 5: spot 0: is not [x, y, piece name]"},
        {"no drop area", [](Json::Value& d) { d["pattern_edges"]["top"] = 10; },
         "data/zoz_data.json: pattern_data: \"pattern_edges\" enclose no area"},
    };
    for (const Case& c : cases)
    {
        // A new copy per row keeps one row's damage from being reported in the next.
        Json::Value root = titleData();
        c.spoil(root["pattern_data"]);
        EXPECT_EQ(c.message, check(root, any)) << c.what;
    }
}

TEST(ZozPatternDataCheck, NamesThePictureTheTitleLacks)
{
    const Json::Value root = titleData();
    // Three folders are tried, one missing file at a time, so a check that skipped one of them
    // would let its file pass unnoticed.
    for (const std::string missing :
         {"pattern_zoz/letter_Z.png", "pattern_zoz_star/star2_empty_hilite.png", "pattern_zoz_bolt/bolt_final.png"})
    {
        const std::string message = check(root, [&](const std::string& image) { return image != missing; });
        // Searches for the part that names the picture, because the text before it differs from
        // file to file and is not fixed here.
        EXPECT_NE(message.find("no picture \"" + missing + "\""), std::string::npos) << message;
    }
}
