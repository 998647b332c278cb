// The asset build refuses Zad's map data when the game could not draw a question from
// it, naming the file and the rule, and any spoken shape name or picture the title lacks.

#include "ZadPatternDataCheck.h"
#include "AssetErrorMessage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using AssetBuild::ZadPatternDataCheck;

namespace
{

// Parses the title's own data file afresh on each call, so a caller may change the result freely.
// The stream operator of jsoncpp throws on text it cannot parse, so a missing or broken file fails
// the test instead of giving it an empty value.
Json::Value titleData()
{
    std::ifstream file(std::string(VANDREL_TEST_ASSETS_DIR) + "/data/zad_data.json");
    Json::Value root;
    file >> root;
    return root;
}

// The two lookups stand in for the title's sound and picture folders. The tests compare the
// returned text with "(accepted)" when nothing was refused, and with the full refusal otherwise.
std::string check(const Json::Value& root, const std::function<bool(const std::string&)>& hasSound,
                  const std::function<bool(const std::string&)>& hasImage)
{
    return messageOf([&] { ZadPatternDataCheck::check("data/zad_data.json", root, hasSound, hasImage); });
}

// Both lookups find whatever they are asked for, so a refusal seen through this overload comes
// from the rules on the data itself.
std::string check(const Json::Value& root)
{
    return check(
        root, [](const std::string&) { return true; }, [](const std::string&) { return true; });
}

} // namespace

TEST(ZadPatternDataCheck, TheTitlesMapsArePlayable) { EXPECT_EQ("(accepted)", check(titleData())); }

TEST(ZadPatternDataCheck, RefusesDataNoQuestionCouldBeDrawnFrom)
{
    struct Case
    {
        const char* what;
        // Receives the "pattern_data" member by reference, so its edit lands in the document that
        // is then checked.
        std::function<void(Json::Value&)> spoil;
        const char* message;
    };
    // Values sit just past their limits where they can: a map of 14 shapes against a least of 15,
    // or shape 23 where the last is 22.
    const Case cases[] = {
        {"seven maps", [](Json::Value& d) { d["pattern"].resize(7); },
         "data/zad_data.json: pattern_data: \"pattern\" is not a list of 8 maps"},
        {"a map of 14 shapes", [](Json::Value& d) { d["pattern"][2]["CA_pieces"].resize(14); },
         "data/zad_data.json: pattern_data: map 2: \"CA_pieces\" is not a list of 15 to 23 shapes"},
        {"a shape off the map", [](Json::Value& d) { d["pattern"][0]["CA_pieces"][4][0] = 151; },
         "data/zad_data.json: pattern_data: map 0: shape 4: lies outside \"pattern_edges\""},
        {"a set naming a shape past the maps", [](Json::Value& d) { d["CA_sets"][1][0][0] = 23; },
         "data/zad_data.json: pattern_data: level 1 sublevel 0: \"CA_sets\" entry 0 is not a shape of every map "
         "(0 to 22)"},
        {"a set of too few shapes",
         [](Json::Value& d)
         {
             // Three entries but only two different shapes, 1 and 3: the rule counts different
             // shapes, so the repeated 3 does not help towards the 4 needed.
             d["CA_sets"][1][2] = Json::Value(Json::arrayValue), d["CA_sets"][1][2].append(1),
             d["CA_sets"][1][2].append(3), d["CA_sets"][1][2].append(3);
         },
         "data/zad_data.json: pattern_data: level 1 sublevel 2: \"CA_sets\" holds 2 different shapes, fewer than "
         "the 4 a question takes"},
        {"level 3's fixed places sharing a shape", [](Json::Value& d) { d["CA_sets"][3][2][5] = 22; },
         "data/zad_data.json: pattern_data: level 3 sublevel 2: \"CA_sets\" entries 3 to 6 are not different "
         "shapes"},
        {"too few other shapes for the decoys",
         [](Json::Value& d) { d["WA_sets"][1][0] = Json::Value(Json::arrayValue), d["WA_sets"][1][0].append(5); },
         "data/zad_data.json: pattern_data: level 1 sublevel 0: map 0 offers 1 decoys at worst, fewer than the 2 a "
         "question shows"},
        {"a question's shapes all of one look-alike",
         [](Json::Value& d)
         {
             // Three different shapes pass here at level 0, while level 1 above asks for 4. This
             // row guards against a check that refuses too much.
             d["CA_sets"][0][3] = Json::Value(Json::arrayValue), d["CA_sets"][0][3].append(1),
             d["CA_sets"][0][3].append(2), d["CA_sets"][0][3].append(3);
         },
         "(accepted)"},
        {"no spoken names", [](Json::Value& d) { d["shape_speech"].resize(20); },
         "data/zad_data.json: pattern_data: \"shape_speech\" does not name every one of 23 shapes"},
    };
    for (const Case& c : cases)
    {
        // Loaded again for each row, since a spoiled document would carry its damage into the next
        // one and hide that row's message.
        Json::Value root = titleData();
        c.spoil(root["pattern_data"]);
        EXPECT_EQ(c.message, check(root)) << c.what;
    }
}

TEST(ZadPatternDataCheck, NamesTheSoundOrPictureTheTitleLacks)
{
    // One document serves both checks, as only the lookups differ. Each lookup denies a single
    // name, so the message has to single out that one.
    const Json::Value root = titleData();
    EXPECT_EQ("data/zad_data.json: pattern_data: \"shape_speech\": no sound \"KVB_ZAD_0714.ogg\"",
              check(
                  root, [](const std::string& sound) { return sound != "KVB_ZAD_0714.ogg"; },
                  [](const std::string&) { return true; }));
    EXPECT_EQ("data/zad_data.json: pattern_data: map 3: no picture \"pattern_zad_street/Eraser_21_Hole_Hi.png\"",
              check(
                  root, [](const std::string&) { return true; },
                  [](const std::string& image) { return image != "pattern_zad_street/Eraser_21_Hole_Hi.png"; }));
}
