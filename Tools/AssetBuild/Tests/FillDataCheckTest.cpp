// The asset build refuses a kid's fill data the games could not play, naming the file,
// the level and the sublevel, and any picture or sound the title lacks.

#include "FillDataCheck.h"
#include "AssetErrorMessage.h"

#include <gtest/gtest.h>

using AssetBuild::FillDataCheck;

namespace
{

// Fill data good at every playable pair: ten slots, ten number lines (the counting
// hint's end line after five of them at level 2, sublevels 0 to 3), a tutorial base.
Json::Value goodData()
{
    const int tops[] = {5, 5, 4};
    Json::Value fill;
    fill["gfx_folder"] = "kid";
    for (int i = 0; i < 4; ++i)
        fill["vat_data"].append(i * 10);
    for (int i = 0; i < 3; ++i)
        fill["button_data"].append(Json::Value(Json::objectValue));
    for (int level = 0; level < 3; ++level)
        for (int sublevel = 0; sublevel <= tops[level]; ++sublevel)
        {
            for (int slot = 0; slot < 10; ++slot)
            {
                fill["number_img"][level][sublevel].append(slot == 0 ? "num_1.png" : "num_blank.png");
                const bool end = level == 2 && sublevel < 4 && slot == 5;
                fill["number_speech"][level][sublevel].append(end ? "half_second_silence.ogg" : "one.ogg");
            }
            if (level < 2)
                fill["number_base"][level][sublevel] = 0;
        }
    Json::Value root;
    root["fill_data"] = fill;
    return root;
}

std::string check(const Json::Value& root)
{
    return messageOf(
        [&]
        {
            FillDataCheck::check(
                "data/kid_data.json", root,
                [](const std::string& sound) { return sound == "one.ogg" || sound == "half_second_silence.ogg"; },
                [](const std::string& image) { return image == "kid/num_1.png"; });
        });
}

} // namespace

TEST(FillDataCheck, RefusesDataTheGamesCannotPlay)
{
    struct Case
    {
        const char* what;
        std::function<void(Json::Value&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"good", [](Json::Value&) {}, "(accepted)"},
        {"short list", [](Json::Value& f) { f["number_img"][1][4].resize(6); },
         "data/kid_data.json: fill_data level 1 sublevel 4: \"number_img\" has 6 slots, fewer than the largest "
         "amount 7"},
        {"no slots", [](Json::Value& f) { f["number_img"][0][3] = Json::arrayValue; },
         "data/kid_data.json: fill_data level 0 sublevel 3: no slots in \"number_img\""},
        {"counting past the slots", [](Json::Value& f) { f["number_img"][2][2].resize(4); },
         "data/kid_data.json: fill_data level 2 sublevel 2: the counting hint would count 5 slots, past the last "
         "slot"},
        {"no tutorial base", [](Json::Value& f) { f["number_base"][1][5] = "x"; },
         "data/kid_data.json: fill_data level 1 sublevel 5: no integer \"number_base\""},
        {"a missing picture", [](Json::Value& f) { f["number_img"][0][0][1] = "num_2.png"; },
         "data/kid_data.json: fill_data level 0 sublevel 0: no picture \"kid/num_2.png\""},
        {"a missing sound", [](Json::Value& f) { f["number_speech"][2][4][0] = "two.ogg"; },
         "data/kid_data.json: fill_data level 2 sublevel 4: no sound \"two.ogg\""},
        {"no vat", [](Json::Value& f) { f.removeMember("vat_data"); },
         "data/kid_data.json: fill_data: \"vat_data\" is not a list of 4 integers"},
        {"a list where a level belongs", [](Json::Value& f) { f["number_img"][1] = "level"; },
         "data/kid_data.json: fill_data is malformed"},
    };
    for (const Case& c : cases)
    {
        Json::Value root = goodData();
        c.spoil(root["fill_data"]);
        const std::string message = check(root);
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what << ": " << message;
    }
    EXPECT_EQ(check(Json::Value(Json::objectValue)), "data/kid_data.json: \"fill_data\" is not an object");
}
