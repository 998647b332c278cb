// The asset build refuses an option pickers' data file a picker could not play as
// written, naming the file and the entry: a fault the reader reports, an entry at the
// wrong "game_idx", or a sound, picture or character the title lacks.

#include "PickerDataCheck.h"
#include "AssetErrorMessage.h"
#include "TempFolder.h"

#include "Vandrel/Flow/PickerData.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using AssetBuild::PickerDataCheck;
using AssetBuild::TitleInventory;

namespace
{

const std::string Shipped = std::string(VANDREL_TEST_ASSETS_DIR) + "/data/picker_data.json";

// A title holding everything the shipped file names.
TitleInventory fullTitle()
{
    // The inventory is gathered from the shipped file through the same reader the game uses. The
    // "shipped" case therefore shows that the file's entries read without a fault, not that the
    // assets folder holds the sounds and pictures they name.
    TitleInventory title;
    for (const char* key : PickerDataCheck::kEntries)
    {
        // A new object for each key, so nothing read for one picker can be carried into the next.
        Vandrel::PickerData data;
        data.read(Shipped, key);
        for (const std::string& sound : data.sounds())
            title.sounds.insert(sound);
        for (const std::string& picture : data.pictures())
            title.pictures.insert(picture);
        // Indexing the map is enough to enter the character, with no animations listed. The
        // shipped file is accepted like this, so the check asks only that the character exists.
        for (const std::string& character : data.characters)
            title.characters[character];
    }
    return title;
}

} // namespace

// Each case takes the shipped file and a title that satisfies it, spoils one thing in one of the
// two, and expects the message for just that. The first case spoils nothing and shows that the
// starting point is accepted.
TEST(PickerDataCheck, RefusesAFileAPickerCouldNotPlay)
{
    Json::Value shipped;
    {
        std::ifstream in(Shipped);
        in >> shipped;
    }
    struct Case
    {
        const char* what;
        // Gets both the file and the title, because a fault may be a bad value in the data or
        // something the title no longer has.
        std::function<void(Json::Value&, TitleInventory&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"shipped", [](Json::Value&, TitleInventory&) {}, "(accepted)"},
        {"a value outside the table",
         [](Json::Value& f, TitleInventory&) { f["rud_fill"]["option"][2]["enumVal"] = 8; },
         "data/picker_data.json: rud_fill: option 2: \"enumVal\" is not 0 to 7; left out"},
        {"an entry missing", [](Json::Value& f, TitleInventory&) { f.removeMember("zad_pattern"); },
         "data/picker_data.json: zad_pattern: no such entry"},
        {"entries swapped", [](Json::Value& f, TitleInventory&) { f["zoz_pattern"]["game_idx"] = 1; },
         "data/picker_data.json: zoz_pattern: \"game_idx\" is 1, not 2"},
        {"a sound missing", [](Json::Value&, TitleInventory& t) { t.sounds.erase("KVB_BN_3005.ogg"); },
         "data/picker_data.json: zoz_fill: sound \"KVB_BN_3005.ogg\" is not in the title"},
        {"a face colour missing",
         [](Json::Value&, TitleInventory& t) { t.pictures.erase("picker_zoz_multiplechoice/option3_purple.png"); },
         "data/picker_data.json: zoz_multiplechoice: picture \"picker_zoz_multiplechoice/option3_purple.png\" is "
         "not in the title"},
        {"a character missing", [](Json::Value&, TitleInventory& t) { t.characters.erase("pickerrobozad"); },
         "data/picker_data.json: zad_pattern: character \"pickerrobozad\" is not in the title"},
    };
    for (const Case& c : cases)
    {
        // Both are fresh for each case; a change left over from an earlier case could stop the
        // check first and hide the message under test.
        Json::Value file = shipped;
        TitleInventory title = fullTitle();
        c.spoil(file, title);
        TempFolder folder;
        const std::string path = folder.folder() + "picker_data.json";
        // The changed JSON is written out again because the check reads from a path. That path
        // differs from the "data/picker_data.json" passed beside it, which is the name the
        // messages use.
        TempFolder::write(path, Json::writeString(Json::StreamWriterBuilder(), file));
        EXPECT_EQ(c.message, messageOf([&] { PickerDataCheck::check(path, "data/picker_data.json", title); }))
            << c.what;
    }
}

// Zoz's face picker chooses the animal the face finder builds (by value: dog, cat, rabbit,
// elephant, pig, bear, monkey, the robot Bit), so each option's line names that animal.
TEST(ShippedPickerData, ZozsFacePickerSaysTheAnimalOfEachOption)
{
    Json::Value pickers, speech;
    {
        std::ifstream in(Shipped);
        in >> pickers;
        std::ifstream lines(std::string(VANDREL_TEST_ASSETS_DIR) + "/speech.json");
        lines >> speech;
    }
    // Spoken text by sound file, so that an option's "audio" leads straight to its line.
    std::map<std::string, std::string> said;
    for (const Json::Value& line : speech["lines"])
        said[line["file"].asString()] = line["text"].asString();
    // Indexed by "enumVal", not by an option's place in the list. Any one of the listed words will
    // do: value 2 is satisfied by "Rabbit" or by "Bunny".
    const std::vector<std::vector<std::string>> animals = {{"Dog"}, {"Cat"},  {"Rabbit", "Bunny"}, {"Elephant"},
                                                           {"Pig"}, {"Bear"}, {"Monkey"},          {"Bit", "Robot"}};
    const Json::Value& options = pickers["zoz_multiplechoice"]["option"];
    // Must hold before the loop: eight options for eight animals. A fatal assertion, since
    // comparing the rest would tell little if the counts differ.
    ASSERT_EQ(options.size(), animals.size());
    for (const Json::Value& option : options)
    {
        // A sound with no line in speech.json gives an empty text here, which contains none of the
        // names, so the expectation below fails and prints the sound's name.
        const std::string text = said[option["audio"].asString()];
        // at() throws for a value above 7 instead of reading past the end of the table.
        const auto& names = animals.at(option["enumVal"].asUInt());
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const std::string& name) { return text.find(name) != std::string::npos; }))
            << option["audio"].asString() << " says \"" << text << "\" for the " << names[0];
    }
}
