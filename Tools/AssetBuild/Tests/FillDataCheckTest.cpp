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
    // The highest sublevel of each level, reached by the <= in the loop below: levels 0 and 1 have
    // six sublevels and level 2 has five, 17 pairs in all.
    const int tops[] = {5, 5, 4};
    Json::Value fill;
    fill["gfx_folder"] = "kid";
    for (int i = 0; i < 4; ++i)
        fill["vat_data"].append(i * 10);
    for (int i = 0; i < 3; ++i)
    {
        // The three places fall at y 66, 116 and 166, inside the 480x272 screen that the button
        // rule measures against.
        Json::Value place;
        place["x"] = 81;
        place["y"] = 66 + 50 * i;
        fill["button_data"].append(place);
    }
    for (int level = 0; level < 3; ++level)
        for (int sublevel = 0; sublevel <= tops[level]; ++sublevel)
        {
            for (int slot = 0; slot < 10; ++slot)
            {
                // Only slot 0 names a picture that check() below reports as present. The blanks
                // have none there and the good data must still pass, so a blank slot needs no
                // picture.
                fill["number_img"][level][sublevel].append(slot == 0 ? "num_1.png" : "num_blank.png");
                // Slots 0 to 4 hold spoken lines and slot 5 the silence that ends the count, so
                // the hint counts five. The case that cuts "number_img" to 4 slots at level 2
                // sublevel 2 gets its "would count 5 slots" from here.
                const bool end = level == 2 && sublevel < 4 && slot == 5;
                fill["number_speech"][level][sublevel].append(end ? "half_second_silence.ogg" : "one.ogg");
            }
            // Level 2 gets no base, and the good data must be accepted without it.
            if (level < 2)
                fill["number_base"][level][sublevel] = 0;
        }
    Json::Value root;
    root["fill_data"] = fill;
    return root;
}

// The default name is a file without the rule on skipped numbers, which the last test turns on by
// passing Rud's file name.
std::string check(const Json::Value& root, const std::string& file = "data/kid_data.json")
{
    return messageOf(
        [&]
        {
            // The two lookups take the place of the title's contents, so no files are needed. A
            // picture is asked for with "gfx_folder" in front, as in "kid/num_1.png", while a
            // sound is asked for by its bare name.
            FillDataCheck::check(
                file, root,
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
        // Gets the "fill_data" object itself, not the root, and edits it in place.
        std::function<void(Json::Value&)> spoil;
        std::string message;
    };
    // After the first entry, each makes one edit to good data, so the message can come from that
    // edit alone. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit
    // in an int.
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
        {"a vat near the integer limits", [](Json::Value& f) { f["vat_data"][3] = 2147483647; },
         "data/kid_data.json: fill_data: \"vat_data\"[3] is not an integer from 0 to 272"},
        {"a button off the screen", [](Json::Value& f) { f["button_data"][0]["x"] = -2147483647 - 1; },
         "data/kid_data.json: fill_data: \"button_data\"[0] is not a position on the 480x272 screen"},
        {"a tutorial base past the counts", [](Json::Value& f) { f["number_base"][0][2] = 2147483647; },
         "data/kid_data.json: fill_data level 0 sublevel 2: \"number_base\" is not an integer from 0 to 100"},
    };
    for (const Case& c : cases)
    {
        // Built afresh for each case, so one case's damage cannot reach the next.
        Json::Value root = goodData();
        c.spoil(root["fill_data"]);
        const std::string message = check(root);
        // Only the start of the message is compared: the checker may add detail after it, as a
        // malformed file's message might. A message shorter than the expected one still fails.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what << ": " << message;
    }
    EXPECT_EQ(check(Json::Value(Json::objectValue)), "data/kid_data.json: \"fill_data\" is not an object");
}

TEST(FillDataCheck, RudsVesselMustNotSkipANumber)
{
    // Rud's vessel leaves out the fifth slot at level 2, sublevel 4: a longer list there
    // would show a scale without 5. The rule is Rud's file's only.
    Json::Value root = goodData();
    // The ten slots that passed in the good data under the kid's file name are refused here, so
    // the rule hangs on the file name and not on the content.
    EXPECT_EQ(check(root, "Assets/data/rud_data.json"),
              "Assets/data/rud_data.json: fill_data level 2 sublevel 4: \"number_img\" has 10 slots; the vessel "
              "leaves out slot 5, so its scale would skip 5 (list 5 slots)");
    EXPECT_EQ(check(root, "Assets/data/zoz_data.json"), "(accepted)");
    // Five slots are numbers 0 to 4, so the list ends before the slot the vessel leaves out and
    // nothing is skipped.
    root["fill_data"]["number_img"][2][4].resize(5);
    EXPECT_EQ(check(root, "Assets/data/rud_data.json"), "(accepted)");
}
