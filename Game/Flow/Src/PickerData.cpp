/*
 * Turns one entry of a JSON file into a checked description of a picker: its options, spoken
 * scripts, hint lines and layout numbers. The load path runs from read to readEntry, which first
 * resets the object and then fills it through small helpers for single names, name lists and
 * scripts. Unusable input is dropped or given a default, with a message added to problems, so a
 * caller learns of it from that list. Characters have to be read before the scripts, whose
 * character numbers are checked against them. Once filled, the object can list the sound and
 * picture files it refers to, and its static functions hold the unlock and colour rules.
 */
#include "Vandrel/Flow/PickerData.h"

#include "NRX/CJSonFile.h"

namespace Vandrel
{

// The order is part of the meaning: colourSuffix indexes this table, and pictures passes 0 to 4 to
// reach each suffix once.
const char* const PickerData::kColourSuffixes[5] = {"_blue", "_brown", "_pink", "_yellow", "_purple"};

namespace
{

// Indices 3 to 5 are the ones for which kidOf gives 1.
bool isRobotPicker(int gameIdx) { return gameIdx >= 3 && gameIdx <= 5; }

// The face picker colours its pictures; Zad's fill picker adds effects to its options.
const int FacePicker = 1;
const int EffectsPicker = 5;

} // namespace

// Three consecutive pickers belong to one kid, so index 7 gives 7 / 3 = 2. An index outside the
// table gives -1.
int PickerData::kidOf(int gameIdx) { return gameIdx >= 0 && gameIdx < kPickers ? gameIdx / 3 : -1; }

// Works out the stored state of an option: 0 is locked, 1 is open but not yet announced, 2 is open
// and known. With a lock count of 3, a play count of 2 gives 0 and a count of 3 turns that 0 into
// 1; the menu later stores 2 once it has announced it.
int PickerData::unlockState(int current, int micromod, int kidPlayCount, int lockCount)
{
    if (micromod != -1)
        return current; // a micro-download sets it
    // This test precedes the one on the current state, so a stored 2 falls back to 0 while the
    // play count is below the lock count.
    if (kidPlayCount < lockCount)
        return 0;
    // An option with a lock count of 0 goes straight to 2 and is therefore not announced as new.
    if (current != 0 || lockCount == 0)
        return 2;
    return 1;
}

// Maps a body colour to a file suffix: 3 gives "_yellow", while 6 shares "_brown" with 1.
const char* PickerData::colourSuffix(int bodyColour)
{
    // Values 5 to 7 are the patterned bodies, on a blue or brown ground.
    static const int byValue[8] = {0, 1, 2, 3, 4, 0, 1, 0};
    // A value outside 0 to 7 falls back to "_blue" instead of reading past the table.
    return bodyColour >= 0 && bodyColour < 8 ? kColourSuffixes[byValue[bodyColour]] : kColourSuffixes[0];
}

bool PickerData::usesRobotScripts(int gameIdx, bool robotOn) { return robotOn && isRobotPicker(gameIdx); }

// Builds the path from the entry key, so key "rud_label" and image "x" give
// "picker_rud_label/x.png". The suffix goes between the image name and the extension, and the
// colour is ignored except for the face picker.
std::string PickerData::picture(const Option& option, int bodyColour) const
{
    const std::string suffix = gameIdx == FacePicker ? colourSuffix(bodyColour) : "";
    return "picker_" + key + "/" + option.image + suffix + ".png";
}

void PickerData::problem(const std::string& message) { problems.push_back(key + ": " + message); }

// Returns true when the entry is an object, even if problems were noted inside it. If the file
// cannot be loaded, readEntry is not run, and the fields other than key and problems keep what
// they held.
bool PickerData::read(const std::string& path, const std::string& entryKey)
{
    NRX::CJSonFile file(path, 0);
    if (!file.Load())
    {
        // The key is set before the message is made, because problem puts it in front of the text.
        key = entryKey;
        problem("the picker data \"" + path + "\" cannot be read");
        return false;
    }
    const NRX::Value entry = file.GetRoot()[entryKey.c_str()];
    readEntry(entry, entryKey);
    return entry.isObject();
}

// A missing, empty or non-string value gives an empty string. The needed flag decides whether that
// is reported, not what is returned.
std::string PickerData::text(const NRX::Value& entry, const char* name, bool needed)
{
    const NRX::Value value = entry[name];
    if (value.isString() && !value.asString().empty())
        return value.asString();
    if (needed)
        problem("no file in \"" + std::string(name) + "\"");
    return std::string();
}

// Keeps the usable names and closes the gaps: ["a", 5, "b"] gives "a" and "b" and a problem for
// element 1. An index into the result therefore counts accepted names. The minimum is reported
// when missed, but the short list is still returned.
std::vector<std::string> PickerData::texts(const NRX::Value& entry, const char* name, unsigned minimum, bool needed)
{
    std::vector<std::string> read;
    const NRX::Value list = entry[name];
    for (unsigned i = 0; i < list.size(); ++i)
        if (list.isArray() && list[i].isString() && !list[i].asString().empty())
            read.push_back(list[i].asString());
        else
            problem("\"" + std::string(name) + "\" element " + std::to_string(i) + " is not a file name");
    if (needed && read.size() < minimum)
        problem("\"" + std::string(name) + "\" has " + std::to_string(read.size()) + " files, fewer than " +
                std::to_string(minimum));
    return read;
}

// Reads a list of [file, character] pairs. A malformed pair is left out, and anything other than a
// list gives an empty script.
PickerData::Script PickerData::script(const NRX::Value& lines, const std::string& where)
{
    Script read;
    if (!lines.isArray())
    {
        problem("\"" + where + "\" is not a list of lines");
        return read;
    }
    for (unsigned i = 0; i < lines.size(); ++i)
    {
        const NRX::Value line = lines[i];
        const std::string at = "\"" + where + "\" line " + std::to_string(i);
        // The array and size tests stand first so that line[0] and line[1] are looked at only in a
        // pair.
        if (!line.isArray() || line.size() != 2 || !line[0].isString() || line[0].asString().empty() ||
            !line[1].isIntegral())
        {
            problem(at + " is not [file, character]");
            continue;
        }
        int character = line[1].asInt();
        // -1 is a valid number and means that no character moves its lips. Another number out of
        // range is turned into -1, so the line is still spoken.
        if (character < -1 || character >= int(characters.size()))
        {
            problem(at + ": no character " + std::to_string(character));
            character = -1;
        }
        read.push_back(Line{line[0].asString(), character});
    }
    return read;
}

// Each element yields a script, possibly an empty one, so positions in the result match those in
// the file.
std::vector<PickerData::Script> PickerData::scripts(const NRX::Value& entry, const char* name, bool needed)
{
    std::vector<Script> read;
    const NRX::Value list = entry[name];
    if (!list.isArray() || list.size() == 0)
    {
        if (needed)
            problem("no scripts in \"" + std::string(name) + "\"");
        return read;
    }
    for (unsigned i = 0; i < list.size(); ++i)
        read.push_back(script(list[i], std::string(name) + "[" + std::to_string(i) + "]"));
    return read;
}

// Needs gameIdx to be set already, since it decides whether effects are read.
void PickerData::readOptions(const NRX::Value& entry)
{
    const NRX::Value list = entry["option"];
    const NRX::Value effects = entry["option_sfx"];
    for (unsigned p = 0; p < list.size(); ++p)
    {
        const NRX::Value value = list[p];
        const std::string at = "option " + std::to_string(p);
        if (!list.isArray() || !value.isObject())
        {
            problem(at + " is not an object; left out");
            continue;
        }
        Option option;
        // The place in the file is kept even when an earlier option is left out, so the remaining
        // options do not move on the screen.
        option.position = int(p);
        option.enumVal = value["enumVal"].isIntegral() ? value["enumVal"].asInt() : -1;
        // The value later serves as a column of the player's unlock table, so one out of range
        // must not get through.
        if (option.enumVal < 0 || option.enumVal >= kOptionValues)
        {
            problem(at + ": \"enumVal\" is not 0 to 7; left out");
            continue;
        }
        // A missing count becomes -1 so that the test below catches it together with a negative
        // one.
        option.lockCount = value["lock_cnt"].isIntegral() ? value["lock_cnt"].asInt() : -1;
        if (option.lockCount < 0)
        {
            problem(at + ": \"lock_cnt\" is not 0 or more; taken as 0");
            option.lockCount = 0;
        }
        if (value["micromod"].isIntegral())
            option.micromod = value["micromod"].asInt();
        else
        {
            // A missing mark must not lock the option for good.
            problem(at + ": no integer \"micromod\"; taken as -1");
            option.micromod = -1;
        }
        // Passing false keeps text silent; the messages below name the option as well, which text
        // could not.
        option.image = text(value, "image", false);
        option.audio = text(value, "audio", false);
        if (option.image.empty())
            problem(at + ": no \"image\"");
        if (option.audio.empty())
            problem(at + ": no \"audio\"");
        if (gameIdx == EffectsPicker)
        {
            const std::string name = "option_sfx[" + std::to_string(p) + "]";
            // Effects are matched by the option's place in the file, not by its place in the
            // options vector.
            const NRX::Value own = effects[p];
            for (unsigned i = 0; i < own.size(); ++i)
                if (own.isArray() && own[i].isString() && !own[i].asString().empty())
                    option.effects.push_back(own[i].asString());
            if (option.effects.size() < unsigned(kOptionEffects))
                problem("\"" + name + "\" has " + std::to_string(option.effects.size()) + " files, fewer than 3");
        }
        // Duplicates are reported but kept, and share one cell of the unlock table. The check runs
        // before the push so that an option is not compared with itself.
        for (const Option& earlier : options)
            if (earlier.enumVal == option.enumVal)
                problem(at + ": \"enumVal\" " + std::to_string(option.enumVal) + " given twice");
        options.push_back(option);
    }
    if (options.empty())
        problem("no usable option");
}

// Resetting the whole object first means a second read does not mix with the results or problems
// of the first.
void PickerData::readEntry(const NRX::Value& entry, const std::string& entryKey)
{
    *this = PickerData();
    key = entryKey;
    if (!entry.isObject())
    {
        problem("no such entry");
        return;
    }
    const NRX::Value index = entry["game_idx"];
    // An absent number and one of the wrong type part ways here: the first ends up as 0, while a
    // string such as "3" stays -1 and leaves the picker without options.
    gameIdx = index.isIntegral() ? index.asInt() : -1;
    if (index.isNull())
    {
        // An absent number reads as 0, as every other absent number of the file does.
        problem("no \"game_idx\"; taken as 0");
        gameIdx = 0;
    }
    else if (gameIdx < 0 || gameIdx >= kPickers)
    {
        // Its options have no row in the unlock table.
        problem("\"game_idx\" is not 0 to 8; no option is shown");
        gameIdx = -1;
    }
    // In the menu, numbers 0 to 3 place the option buttons and 4 to 7 the sparkles, each as start
    // and step for x, then for y.
    const NRX::Value margins = entry["margins"];
    for (int i = 0; i < kMargins; ++i)
        this->margins[i] = margins[i].asInt();
    if (!margins.isArray() || margins.size() != unsigned(kMargins))
        problem("\"margins\" is not 8 numbers");
    characters = texts(entry, "character", 1, true);
    lockedOption = text(entry, "locked_option", true);
    newOption = text(entry, "new_option", true);
    const bool robot = isRobotPicker(gameIdx);
    introScript = script(entry["intro_script"], "intro_script");
    if (robot)
        introScriptMod = script(entry["intro_script_mod"], "intro_script_mod");
    // The robot variants of these lists are read for every picker, but their absence is a problem
    // just for the robot pickers.
    subintroSpeech = scripts(entry, "subintro_speech", true);
    subintroSpeechMod = scripts(entry, "subintro_speech_mod", robot);
    howToPlay = texts(entry, "HTP_script", kHowToPlayLines, true);
    idleHints = texts(entry, "idlehint_speech", kIdleHints, true);
    confirmSpeech = scripts(entry, "confirm_speech", true);
    confirmSpeechMod = texts(entry, "confirm_speech_mod", kRobotLines, robot);
    if (gameIdx != -1)
        readOptions(entry);
    else
        problem("no usable option");
}

// Collects names in reading order without removing duplicates or empty names.
std::vector<std::string> PickerData::sounds() const
{
    std::vector<std::string> all = {lockedOption, newOption};
    const auto addScript = [&all](const Script& lines)
    {
        for (const Line& line : lines)
            all.push_back(line.file);
    };
    addScript(introScript);
    addScript(introScriptMod);
    for (const std::vector<Script>* list : {&subintroSpeech, &subintroSpeechMod, &confirmSpeech})
        for (const Script& lines : *list)
            addScript(lines);
    for (const std::vector<std::string>* list : {&howToPlay, &idleHints, &confirmSpeechMod})
        all.insert(all.end(), list->begin(), list->end());
    for (const Option& option : options)
    {
        all.push_back(option.audio);
        all.insert(all.end(), option.effects.begin(), option.effects.end());
    }
    return all;
}

// The face picker gives five names per option, one for each suffix, so two options give ten. Body
// colours 5 to 7 need no files of their own because they reuse the first two suffixes.
std::vector<std::string> PickerData::pictures() const
{
    std::vector<std::string> all;
    for (const Option& option : options)
    {
        if (gameIdx != FacePicker)
            all.push_back(picture(option, 0));
        else
            for (int colour = 0; colour < 5; ++colour)
                all.push_back(picture(option, colour));
    }
    return all;
}

} // namespace Vandrel
