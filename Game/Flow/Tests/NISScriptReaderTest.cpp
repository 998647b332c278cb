// The cutscene script reader over small scripts: how commands are filed by step, how
// values read, and every kind of bad element, each set aside with a line naming the file
// and the element.

#include "TempFolder.h"

#include "Vandrel/Flow/Command.h"
#include "Vandrel/Flow/NISScriptReader.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

// Reads `json` as the script "test.json".
NISScriptReader readScript(const std::string& json)
{
    // The folder is local to this call, so whatever the tests look at afterwards has to be held by
    // the returned reader itself, not looked up in the file again.
    TempFolder folder;
    const std::string path = folder / "test.json";
    EXPECT_TRUE(TempFolder::write(path, json));
    NISScriptReader reader;
    // The second argument is the name that problem lines begin with, which keeps the expected
    // texts free of the temporary path.
    reader.read(path, "test.json");
    return reader;
}

// Takes bare elements separated by commas and supplies the enclosing object and array, so an
// element's index is its position in the text passed here.
std::string level(const std::string& elements) { return "{\"level\": [" + elements + "]}"; }

// Pairs each kept element's position in the file with the step it was filed under. A gap in the
// indices shows which element was set aside.
std::vector<std::pair<int, int>> indexAndStep(const NISScriptReader& reader)
{
    std::vector<std::pair<int, int>> result;
    for (const auto& element : reader.elements)
        result.emplace_back(element.index, element.step);
    return result;
}

// The last element, read after a sprite and a character are added.
Command readCommand(const std::string& element)
{
    // Both adds stand in step 0 ahead of the element, so one that uses sprite 0 or character 0 in
    // step 0 or later passes the check that an ID is added before it is used.
    NISScriptReader reader = readScript(
        level(R"({"command": "addsprite", "step": 0}, {"command": "add_character", "step": 0}, )" + element));
    // Had the element been set aside, the last one would be the add_character, and the caller
    // would be checking the values of the wrong command.
    EXPECT_EQ(reader.elements.size(), 3u) << element;
    Command command(reader.elements.back().code, nullptr);
    command.Read(reader.elements.back().value);
    return command;
}

} // namespace

TEST(NISScriptReader, FilesEveryCommandUnderItsStepWithTheSceneAlwaysInStepZero)
{
    NISScriptReader reader = readScript(level(R"(
        {"command": "add_timedelay", "step": 2, "time_delay": 5},
        {"command": "addsceneInfo", "step": 3, "scene": "menu"},
        {"command": "pop_gamestate", "step": 0},
        {"command": "play_sfx", "step": 2, "sfx_filename": "a.ogg"})"));
    EXPECT_TRUE(reader.problems.empty());
    // The pairs stay in file order, not step order. Element 1 asks for step 3 but is filed under
    // 0, because it is the scene command.
    EXPECT_EQ(indexAndStep(reader), (std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {2, 0}, {3, 2}}));
    // Every name of the format has its code, in order.
    for (int code = 0; code < CommandStringValue::Count; ++code)
    {
        // Left unset on purpose: the ASSERT below ends the test if the lookup fails, so it is not
        // compared before it has a value. Going from code to name and back also shows that no two
        // codes share a name.
        CommandStringValue::Type found;
        ASSERT_TRUE(NISScriptReader::commandCode(NISScriptReader::commandName(CommandStringValue::Type(code)), found));
        EXPECT_EQ(found, code);
    }
}

TEST(NISScriptReader, ReadsValuesAsTheFormatSays)
{
    Command move = readCommand(R"({"command": "moveCharacter", "step": 0, "character_ID": 0, "x": 1.5,
                                   "y": -0.00001, "z": -2.75})");
    // The raw value is the number times 65536: 1.5 gives 98304 and -2.75 gives -180224. For y,
    // -0.00001 gives about -0.66, which must be cut toward zero; rounding to nearest or down would
    // give -1.
    EXPECT_EQ(move.offset.x.raw(), 98304);
    EXPECT_EQ(move.offset.y.raw(), 0);
    EXPECT_EQ(move.offset.z.raw(), -180224);

    // Absent keys read as nothing; no key has a default of its own.
    Command blank = readCommand(R"({"command": "translate_over_time"})");
    EXPECT_EQ(blank.duration, 0u);
    EXPECT_FALSE(blank.flag);
    EXPECT_EQ(blank.step, 0);

    Command speech = readCommand(R"({"command": "playspeechList", "step": 1, "useIncrementStateCB": true,
                                     "list": ["a.ogg", "b.ogg"]})");
    EXPECT_EQ(speech.list, (std::vector<std::string>{"a.ogg", "b.ogg"}));
    EXPECT_TRUE(speech.flag);
    EXPECT_EQ(speech.step, 1);

    // Bounds are kept as written; without a draw reversed ones do no harm.
    Command check = readCommand(R"({"command": "check_val_then_jump_to_step", "valueToCheck": 2, "minRandVal": 3,
                                    "maxRandVal": 1, "statementType": 7, "statementTrue": 4, "statementFalse": 5})");
    // A valueToCheck of 2 means no draw, so minimum 3 over maximum 1 is accepted here. The same
    // kind of reversal with valueToCheck -1 is refused in the table of bad elements below.
    EXPECT_EQ(check.minimum, 3);
    EXPECT_EQ(check.maximum, 1);
    EXPECT_EQ(check.statementType, 7);
    EXPECT_EQ(check.stepIfFalse, 5);
}

// The whole name is compared without regard to case, and anything else, the empty name included,
// gives -1 instead of a kid's number.
TEST(NISScriptReader, KidNamesInAnyLetterCase)
{
    const std::pair<const char*, int> cases[] = {{"zoz", 0}, {"ZAD", 1}, {"Rud", 2}, {"rUD", 2}, {"bob", -1}, {"", -1}};
    for (const auto& kid : cases)
        EXPECT_EQ(NISScriptReader::kidNumber(kid.first), kid.second) << kid.first;
}

TEST(NISScriptReader, SetsAsideBadElementsNamingTheFileAndTheElement)
{
    struct Case
    {
        const char* element;
        const char* problem; // "" when the element is kept without a word
        // Separate from `problem`, since a reported element is not necessarily dropped: the
        // unknown character name in playScuttlebutt is reported, yet the command is kept.
        bool kept;
    };
    // The limits are tried from both sides: step 1000 is the last one accepted, and a draw over
    // the whole int range is valid although its width, 4294967295, does not fit an int. Sprites
    // and characters are numbered apart, so sprite 0 being there does not make character 0 exist.
    // Elements that leave out "step" fall in step 0, after the add that precedes them.
    const Case cases[] = {
        {R"({"command": "dance", "step": 0})", "test.json: element 1: unknown command \"dance\"", false},
        {R"({"command": "pop_gamestate", "step": -2})", "test.json: element 1: negative step -2", false},
        {R"({"command": "pop_gamestate", "step": 2147483647})",
         "test.json: element 1: step 2147483647 is above the last step allowed, 1000", false},
        {R"({"command": "pop_gamestate", "step": 1000})", "", true},
        {R"({"command": "check_val_then_jump_to_step", "valueToCheck": -1, "minRandVal": 4, "maxRandVal": 3})",
         "test.json: element 1: random minimum 4 is above the maximum 3", false},
        {R"({"command": "check_val_then_jump_to_step", "valueToCheck": -1, "minRandVal": -2147483648,
            "maxRandVal": 2147483647})",
         "", true},
        {R"({"command": "check_val_then_jump_to_step", "statementTrue": -1})",
         "test.json: element 1: jump to a negative step", false},
        {R"({"command": "show_item", "itemID": 0, "item_type": 2, "showVal": true})",
         "test.json: element 1: item type 2 is not supported", false},
        {R"({"command": "translate_over_time", "item_ID": 0, "item_type": -1, "time": 5})",
         "test.json: element 1: item type -1 is not supported", false},
        {R"({"command": "sprite_moveposition", "spriteID": 1})",
         "test.json: element 1: sprite 1 is used before it is added", false},
        {R"({"command": "show_item", "itemID": 0, "item_type": 1})",
         "test.json: element 1: character 0 is used before it is added", false},
        {R"({"command": "setIdleAnimation", "character_ID": 0, "step": 0})",
         "test.json: element 1: character 0 is used before it is added", false},
        {R"({"command": "playScuttlebutt", "character_name": "bob"})",
         "test.json: element 1: character name \"bob\" is not zoz, zad or rud", true},
        {R"({"command": "show_item", "itemID": 0, "item_type": 0})", "", true},
    };
    for (const Case& c : cases)
    {
        // Element 0 adds sprite 0 in step 0.
        NISScriptReader reader =
            readScript(level(std::string(R"({"command": "addsprite", "step": 0, "filename": "s.png"},)") + c.element));
        // The added sprite is always kept, so the count is 2 with the tested element and 1 without
        // it.
        EXPECT_EQ(reader.elements.size(), c.kept ? 2u : 1u) << c.element;
        // Comparing whole vectors also fails on a second line, so one bad element must give
        // exactly one problem.
        if (*c.problem)
            EXPECT_EQ(reader.problems, std::vector<std::string>{c.problem}) << c.element;
        else
            EXPECT_TRUE(reader.problems.empty()) << c.element;
    }
}

TEST(NISScriptReader, AnIdCountsFromTheAddsFiledBeforeItNotFromTheFileOrder)
{
    // The use stands first in the file but in a later step; the second use is in a step
    // before the add.
    NISScriptReader reader = readScript(level(R"(
        {"command": "moveCharacter", "step": 2, "character_ID": 0},
        {"command": "add_character", "step": 1, "character_name": "zoz"},
        {"command": "moveCharacter", "step": 0, "character_ID": 0},
        {"command": "setIdleAnimation", "step": 1, "character_ID": 0, "animation_name": "idle"})"));
    // Taken by step, and by file order within a step, the elements run 2, 1, 3, 0. Element 2 comes
    // before any add and is dropped; element 1 adds character 0, which element 3 in the same step
    // and element 0 in step 2 may then use.
    EXPECT_EQ(indexAndStep(reader), (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {3, 1}}));
    EXPECT_EQ(reader.problems,
              std::vector<std::string>{"test.json: element 2: character 0 is used before it is added"});
    // The asset names of what is kept, animations with their character.
    ASSERT_EQ(reader.elements[2].assets.size(), 1u);
    // Position 2 holds the file's element 3, since element 2 was dropped. That element gives only
    // character_ID 0; the owner "zoz" comes from the add_character that created the character.
    EXPECT_EQ(reader.elements[2].assets[0].kind, NISScriptReader::NamedAsset::Animation);
    EXPECT_EQ(reader.elements[2].assets[0].owner, "zoz");
}

// A missing "level" and one that is not an array give the same line, as do text that is not JSON
// and a file that does not exist.
TEST(NISScriptReader, AFileWithoutCommandsGivesNothingAndSaysWhy)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{\"levels\": []}", "test.json: no \"level\" array"},
        {"{\"level\": 3}", "test.json: no \"level\" array"},
        {"not json", "test.json: cannot be read"},
    };
    for (const auto& c : cases)
    {
        NISScriptReader reader = readScript(c.first);
        EXPECT_TRUE(reader.elements.empty());
        EXPECT_EQ(reader.problems, std::vector<std::string>{c.second}) << c.first;
    }
    // Path and name differ here, which shows that the problem line uses the name given, not the
    // path that was opened.
    NISScriptReader missing;
    EXPECT_FALSE(missing.read("/nowhere/NIS_9.9_zoz_intro.json", "data/NIS_9.9_zoz_intro.json"));
    EXPECT_EQ(missing.problems, std::vector<std::string>{"data/NIS_9.9_zoz_intro.json: cannot be read"});
}
