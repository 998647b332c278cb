// The option pickers' data: the reader's checks over spoiled entries, the rules that
// depend on the data alone, the file the title ships and the pictures its options name.

#include "SceneSource.h"

#include "Vandrel/Flow/PickerData.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Vandrel::PickerData;

namespace
{

// The nine pickers, by their "game_idx".
const char* const kPickerKeys[] = {"zoz_fill", "zoz_multiplechoice", "zoz_pattern", "zad_pattern", "zad_multiplechoice",
                                   "zad_fill", "rud_multiplechoice", "rud_fill",    "rud_label"};

// Builds one script line in the form the reader expects, the file at index 0 and the speaker at
// index 1. The fault cases below spoil exactly these positions, so the order matters.
Json::Value line(const char* file, int character)
{
    Json::Value value(Json::arrayValue);
    value.append(file);
    value.append(character);
    return value;
}

// A good Zad entry (game_idx 5 reads every key): two options, two characters.
Json::Value goodEntry()
{
    // Two of the lists sit at their lower limit: one file fewer in "HTP_script" or
    // "confirm_speech_mod" is already a reported problem, which lets a case cause its fault with a
    // single resize.
    Json::Value entry;
    entry["game_idx"] = 5;
    for (int e = 0; e < 2; ++e)
    {
        Json::Value option;
        option["image"] = "option" + std::to_string(e);
        // The value and the lock count both follow the index, so option 0 is free and option 1
        // needs one play. A swapped or shifted option would show up in the checks on options[1].
        option["enumVal"] = e;
        option["lock_cnt"] = e;
        option["micromod"] = -1;
        option["audio"] = "say" + std::to_string(e) + ".ogg";
        entry["option"].append(option);
        // The effects are nested by option: option_sfx[e] is the list that belongs to option e,
        // and three files is the fewest the reader accepts.
        for (const char* effect : {"a.ogg", "b.ogg", "c.ogg"})
            entry["option_sfx"][e].append(effect);
    }
    // The margins must be exactly 8 numbers.
    for (int m = 0; m < 8; ++m)
        entry["margins"].append(m);
    // Two names make 0 and 1 the valid speakers. The lines of the "_mod" scripts use speaker 1, so
    // they depend on the second name being here.
    entry["character"].append("zad");
    entry["character"].append("robozad");
    entry["locked_option"] = "locked.ogg";
    entry["new_option"] = "new.ogg";
    entry["intro_script"].append(line("intro.ogg", 0));
    entry["intro_script_mod"].append(line("intro_mod.ogg", 1));
    // The greetings are a list of whole scripts, so the first index chooses a script and the lines
    // are appended inside it. The plain intro script above has no such outer level.
    entry["subintro_speech"][0].append(line("hello.ogg", 0));
    entry["subintro_speech_mod"][0].append(line("beep.ogg", 1));
    for (const char* file : {"h1.ogg", "h2.ogg", "h3.ogg"})
        entry["HTP_script"].append(file);
    for (const char* file : {"i1.ogg", "i2.ogg", "i3.ogg"})
        entry["idlehint_speech"].append(file);
    entry["confirm_speech"][0].append(line("yes.ogg", 0));
    // Speaker -1 means that nobody's mouth belongs to the line. The reader takes it without a
    // problem, unlike a number past the character list.
    entry["confirm_speech"][0].append(line("quarter_second_silence.ogg", -1));
    for (int i = 0; i < 6; ++i)
        entry["confirm_speech_mod"].append("r" + std::to_string(i) + ".ogg");
    return entry;
}

// Runs the reader over a private copy of the entry. The shared pointer owns the copy and the raw
// pointer names the node to read, here the root. The key passed along becomes the prefix of each
// expected problem and the folder in the picture paths.
PickerData read(const Json::Value& entry)
{
    std::shared_ptr<const Json::Value> tree(new Json::Value(entry));
    PickerData data;
    data.readEntry(NRX::Value(tree, tree.get()), "zad_fill");
    return data;
}

} // namespace

TEST(PickerData, ReadsAGoodEntryWhole)
{
    const PickerData data = read(goodEntry());
    // The message is evaluated only when the expectation fails, and then the list has a first
    // problem, so front() never runs on an empty list.
    EXPECT_TRUE(data.problems.empty()) << data.problems.front();
    EXPECT_EQ(5, data.gameIdx);
    ASSERT_EQ(2u, data.options.size());
    EXPECT_EQ(1, data.options[1].lockCount);
    EXPECT_EQ((std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg"}), data.options[1].effects);
    EXPECT_EQ("robozad", data.characters[1]);
    EXPECT_EQ(1, data.introScriptMod[0].character);
    EXPECT_EQ("quarter_second_silence.ogg", data.confirmSpeech[0][1].file);
    // The body colour 3 leaves no trace in the path, because this entry is picker 5 and its
    // pictures do not vary with colour.
    EXPECT_EQ("picker_zad_fill/option1.png", data.picture(data.options[1], 3));
}

// Each fault is reported naming the entry, and what can still be used is kept.
TEST(PickerData, ReportsFaultsAndKeepsWhatItCanUse)
{
    // One fault: a label for failure messages, the change that spoils a good entry, the first
    // problem expected, and how many of the two options survive.
    struct Case
    {
        const char* what;
        std::function<void(Json::Value&)> spoil;
        std::string problem;
        std::size_t options;
    };
    // The option count tells three outcomes apart. An option with a bad value is dropped alone
    // (1), a picker number out of range drops them all (0), and other faults are reported while
    // both options stay (2). A picker number that is absent is taken as 0, so it costs no option,
    // while 9 is out of range and costs both. A value given twice is reported too, yet neither
    // option is dropped.
    const std::vector<Case> cases = {
        {"value past the table", [](Json::Value& e) { e["option"][1]["enumVal"] = 8; },
         "zad_fill: option 1: \"enumVal\" is not 0 to 7; left out", 1},
        {"negative value", [](Json::Value& e) { e["option"][0]["enumVal"] = -1; },
         "zad_fill: option 0: \"enumVal\" is not 0 to 7; left out", 1},
        {"picker past the table", [](Json::Value& e) { e["game_idx"] = 9; },
         "zad_fill: \"game_idx\" is not 0 to 8; no option is shown", 0},
        {"no picker number", [](Json::Value& e) { e.removeMember("game_idx"); },
         "zad_fill: no \"game_idx\"; taken as 0", 2},
        {"no options", [](Json::Value& e) { e.removeMember("option"); }, "zad_fill: no usable option", 0},
        {"no micromod mark", [](Json::Value& e) { e["option"][0].removeMember("micromod"); },
         "zad_fill: option 0: no integer \"micromod\"; taken as -1", 2},
        {"value twice", [](Json::Value& e) { e["option"][1]["enumVal"] = 0; },
         "zad_fill: option 1: \"enumVal\" 0 given twice", 2},
        {"short how-to-play", [](Json::Value& e) { e["HTP_script"].resize(2); },
         "zad_fill: \"HTP_script\" has 2 files, fewer than 3", 2},
        {"short reminders", [](Json::Value& e) { e["idlehint_speech"].resize(1); },
         "zad_fill: \"idlehint_speech\" has 1 files, fewer than 3", 2},
        {"short effects", [](Json::Value& e) { e["option_sfx"][1].resize(2); },
         "zad_fill: \"option_sfx[1]\" has 2 files, fewer than 3", 2},
        {"short robot lines", [](Json::Value& e) { e["confirm_speech_mod"].resize(5); },
         "zad_fill: \"confirm_speech_mod\" has 5 files, fewer than 6", 2},
        {"no such speaker", [](Json::Value& e) { e["intro_script"][0][1] = 2; },
         "zad_fill: \"intro_script\" line 0: no character 2", 2},
        {"line not a pair", [](Json::Value& e) { e["subintro_speech"][0][0] = "hello.ogg"; },
         "zad_fill: \"subintro_speech[0]\" line 0 is not [file, character]", 2},
        {"no greetings", [](Json::Value& e) { e["subintro_speech"] = Json::arrayValue; },
         "zad_fill: no scripts in \"subintro_speech\"", 2},
        {"short margins", [](Json::Value& e) { e["margins"].resize(7); }, "zad_fill: \"margins\" is not 8 numbers", 2},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh entry, so faults cannot add up from one case to the next.
        Json::Value entry = goodEntry();
        c.spoil(entry);
        const PickerData data = read(entry);
        // This has to stop the test, because the next line takes the first problem from the list.
        ASSERT_FALSE(data.problems.empty()) << c.what;
        EXPECT_EQ(c.problem, data.problems.front()) << c.what;
        EXPECT_EQ(c.options, data.options.size()) << c.what;
    }

    // A bad speaker is not a mouth at all; a skipped line leaves the rest.
    Json::Value entry = goodEntry();
    // With two characters the speakers are 0 and 1, so 7 is out of range. The line itself is kept
    // and its speaker becomes -1.
    entry["intro_script"][0][1] = 7;
    entry["subintro_speech"][0].append(line("again.ogg", 0));
    entry["subintro_speech"][0][0] = 3;
    const PickerData data = read(entry);
    EXPECT_EQ(-1, data.introScript[0].character);
    ASSERT_EQ(1u, data.subintroSpeech[0].size());
    EXPECT_EQ("again.ogg", data.subintroSpeech[0][0].file);
}

TEST(PickerData, AMissingFileOrEntryIsOneProblemAndNoOptions)
{
    // The same object is read twice on purpose. The second message is again expected at index 0,
    // which holds only if a read clears the problems left by the one before.
    PickerData data;
    EXPECT_FALSE(data.read("/nowhere/picker_data.json", "zoz_fill"));
    EXPECT_EQ("zoz_fill: the picker data \"/nowhere/picker_data.json\" cannot be read", data.problems.at(0));
    EXPECT_TRUE(data.options.empty());

    // Here the file itself is readable and just the key is unknown, so the message differs from
    // the one for an unreadable file.
    EXPECT_FALSE(data.read(std::string(VANDREL_TEST_TITLE_DIR) + "data/picker_data.json", "zoz_nothing"));
    EXPECT_EQ("zoz_nothing: no such entry", data.problems.at(0));
    EXPECT_TRUE(data.options.empty());
}

TEST(PickerData, TheUnlockRule)
{
    struct Case
    {
        // The states are 0 for locked, 1 for new and 2 for unlocked. The current state goes in,
        // the expected one comes out, and a micromod of -1 means that the play count decides.
        int current, micromod, playCount, lockCount, expected;
    };
    // For example, with a lock count of 1, state 0 and one play give 1, and at the next load state
    // 1 with enough plays gives 2. With a micromod other than -1 the counts are ignored: state 0
    // stays 0 after 9 plays, although its lock count is 0.
    const Case cases[] = {
        {0, -1, 0, 0, 2}, // free from the start, never announced
        {0, -1, 0, 1, 0}, // not played enough
        {2, -1, 0, 1, 0}, // a count lowered again locks it
        {0, -1, 1, 1, 1}, // just reached: new
        {1, -1, 3, 1, 2}, // new but not announced: unlocked at the next load
        {2, -1, 5, 3, 2}, // stays unlocked
        {0, 1, 9, 0, 0},  // a micro-download's option keeps what the download set
        {1, 1, 0, 3, 1},  //
        {2, 2, 0, 3, 2},  //
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PickerData::unlockState(c.current, c.micromod, c.playCount, c.lockCount))
            << c.current << " " << c.micromod << " " << c.playCount << " " << c.lockCount;
}

TEST(PickerData, FacePicturesTakeTheBodyColourAndOnlyZadsPickersTheRobotScripts)
{
    // Ten entries cover the colours -1 to 8, so an entry's index is the colour plus one. Colour 6
    // repeats brown, and the values at both ends fall back to blue.
    const char* const suffixes[] = {"_blue",   "_blue", "_brown", "_pink", "_yellow",
                                    "_purple", "_blue", "_brown", "_blue", "_blue"};
    for (int colour = -1; colour <= 8; ++colour)
        EXPECT_STREQ(suffixes[colour + 1], PickerData::colourSuffix(colour)) << colour;

    PickerData face;
    face.key = "zoz_multiplechoice";
    face.gameIdx = 1;
    PickerData::Option option{0, "ears", 0, 0, -1, "", {}};
    EXPECT_EQ("picker_zoz_multiplechoice/ears_pink.png", face.picture(option, 2));
    // The key is left alone while the number changes, which shows that the folder comes from the
    // key and the colour suffix depends on the picker number.
    face.gameIdx = 2;
    EXPECT_EQ("picker_zoz_multiplechoice/ears.png", face.picture(option, 2));

    // Runs one past each end of the valid numbers 0 to 8. Only 3, 4 and 5 may answer yes, and only
    // when the second argument is true.
    for (int gameIdx = -1; gameIdx <= 9; ++gameIdx)
    {
        EXPECT_FALSE(PickerData::usesRobotScripts(gameIdx, false)) << gameIdx;
        EXPECT_EQ(gameIdx >= 3 && gameIdx <= 5, PickerData::usesRobotScripts(gameIdx, true)) << gameIdx;
    }
}

// The file the title ships: nine entries with eight options each, values 0 to 7, three or
// four free from the start, and the one option of the kid's micro-download pack marked.
TEST(PickerData, TheShippedFileHoldsTheNinePickers)
{
    // The position of the pack option in each picker, in the order of the keys. Its expected mark
    // is the picker index divided by 3, plus 1: picker 4 has it at option 0 with mark 2, and
    // picker 8 at option 6 with mark 3.
    const int packOption[] = {7, 3, 7, 7, 0, 7, 7, 7, 6};
    for (int index = 0; index < 9; ++index)
    {
        PickerData data;
        ASSERT_TRUE(data.read(std::string(VANDREL_TEST_TITLE_DIR) + "data/picker_data.json", kPickerKeys[index]));
        EXPECT_TRUE(data.problems.empty()) << data.problems.front();
        // Ties the key list to the file: a key's place in the list must equal its "game_idx", or
        // the pack table and the mark formula would be applied to the wrong picker.
        EXPECT_EQ(index, data.gameIdx) << kPickerKeys[index];
        ASSERT_EQ(8u, data.options.size()) << kPickerKeys[index];
        int free = 0;
        for (int p = 0; p < 8; ++p)
        {
            const PickerData::Option& option = data.options[p];
            // Position and value must agree in the shipped data, so the menu tests can use one
            // number both for the button they touch and for the value they expect.
            EXPECT_EQ(p, option.enumVal) << kPickerKeys[index];
            EXPECT_EQ(p == packOption[index] ? index / 3 + 1 : -1, option.micromod) << kPickerKeys[index] << " " << p;
            // The pack option is left out of the count, because its lock count plays no part in
            // opening it.
            if (option.micromod == -1)
            {
                free += option.lockCount == 0;
                // Three plays with a kid are therefore enough to open each option that depends on
                // the play count.
                EXPECT_LE(option.lockCount, 3) << kPickerKeys[index] << " " << p;
            }
        }
        EXPECT_TRUE(free == 3 || free == 4) << kPickerKeys[index] << ": " << free;
    }
}

// A child who cannot read yet chooses by the picture: every option picture of every
// picker is a drawing, none with its name written on it (the letters shirt's print is its
// letters), and an option not open yet shows a padlock, not a word.
TEST(PickerData, EveryPickersOptionAndLockedPicturesAreDrawingsWithoutWords)
{
    for (const char* key : kPickerKeys)
    {
        PickerData data;
        ASSERT_TRUE(data.read(std::string(VANDREL_TEST_TITLE_DIR) + "data/picker_data.json", key));
        // Each picker has a scene of its own, named after its key, while the padlock buttons
        // further down belong to one scene per kid.
        const std::string scene = std::string("picker_") + key;
        // The shirt picker's first option is the letters shirt.
        const std::string letters = data.picture(data.options.at(0), 0);
        // The check returns its finding as text, so a failed comparison prints what is wrong with
        // the picture. Only the letters shirt goes to the letters check, and the other options of
        // that same picker must still be wordless.
        for (const std::string& picture : data.pictures())
            EXPECT_EQ("", std::string(key) == "zoz_pattern" && picture == letters
                              ? SceneSource::lettersProblem(scene, picture, "ABC")
                              : SceneSource::wordlessDrawingProblem(scene, picture));
    }
    // Both looks of the button are checked, at rest and pressed, since the child sees the second
    // while touching it.
    for (const char* kid : {"zoz", "zad", "rud"})
        for (const char* look : {"button_locked", "button_locked_down"})
        {
            const std::string scene = std::string("picker_") + kid;
            EXPECT_EQ("", SceneSource::wordlessDrawingProblem(scene, scene + "/" + look + ".png"));
        }
    // The costume belongs to the chicken, which appears in Zoz's pickers, so it is checked for his
    // scene only.
    EXPECT_EQ("", SceneSource::wordlessDrawingProblem("picker_zoz", "picker_zoz/chicken_costume.png"));
}
