/*
 * Reads a cutscene script from a JSON file into checked elements for the engine. The level array
 * is gone over twice: the first pass drops elements that are wrong by themselves, and the second,
 * in the order of their steps, drops those that use an item not yet added and gathers the assets
 * each element names. Complaints are collected in problems, and the elements that pass come out in
 * array order.
 */
#include "Vandrel/Flow/NISScriptReader.h"

#include "NRX/CJSonFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Vandrel
{

namespace
{

// The order must match the values of CommandStringValue::Type, since an index here is cast
// straight to a code and back. Names are compared exactly, including case.
const char* const kCommandNames[CommandStringValue::Count] = {"addsceneInfo",
                                                              "addsprite",
                                                              "sprite_moveposition",
                                                              "playspeechList",
                                                              "play_sfx",
                                                              "translate_over_time",
                                                              "show_item",
                                                              "add_character",
                                                              "push_animation",
                                                              "check_val_then_jump_to_step",
                                                              "push_gamestate",
                                                              "pop_gamestate",
                                                              "add_timedelay",
                                                              "setLipFlapAnimation",
                                                              "setIdleAnimation",
                                                              "playLipFlapAnimation",
                                                              "flipAnimation",
                                                              "moveCharacter",
                                                              "playScuttlebutt",
                                                              "setBlinkAnimation"};

std::string text(const NRX::Value& value) { return value.asString().raw(); }

// The key naming the item a command works on, and whether that item is a character;
// "" for commands on no item.
struct ItemKey
{
    const char* id;
    bool character;
};

// Moves and ShowItem are given as sprites here, because the code alone does not tell. checkItems
// turns them into characters when their item_type is 1.
ItemKey itemKeyOf(CommandStringValue::Type code)
{
    switch (code)
    {
    case CommandStringValue::SpriteMovePosition: return {"spriteID", false};
    case CommandStringValue::TranslateOverTime: return {"item_ID", false};
    case CommandStringValue::ShowItem: return {"itemID", false};
    case CommandStringValue::PushAnimation:
    case CommandStringValue::SetLipFlapAnimation:
    case CommandStringValue::SetIdleAnimation:
    case CommandStringValue::PlayLipFlapAnimation:
    case CommandStringValue::FlipAnimation:
    case CommandStringValue::MoveCharacter:
    case CommandStringValue::SetBlinkAnimation: return {"character_ID", true};
    default: return {"", false};
    }
}

} // namespace

// Leaves code untouched when the name is unknown, so callers must test the result before using it.
bool NISScriptReader::commandCode(const std::string& name, CommandStringValue::Type& code)
{
    for (int i = 0; i < CommandStringValue::Count; ++i)
        if (name == kCommandNames[i])
        {
            code = static_cast<CommandStringValue::Type>(i);
            return true;
        }
    return false;
}

const char* NISScriptReader::commandName(CommandStringValue::Type code)
{
    return code >= 0 && code < CommandStringValue::Count ? kCommandNames[code] : "";
}

tFixed NISScriptReader::readFixed(const NRX::Value& value) { return tFixed(value.asDouble()); }

// Ignores case, so "Zad" and "ZAD" both give 1. Any other name gives -1, which readRoot reports.
int NISScriptReader::kidNumber(const std::string& name)
{
    std::string lower = name;
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "zoz")
        return 0;
    if (lower == "zad")
        return 1;
    if (lower == "rud")
        return 2;
    return -1;
}

void NISScriptReader::problem(const std::string& name, int index, const std::string& message)
{
    problems.push_back(name + ": element " + std::to_string(index) + ": " + message);
}

// The result tells whether a level array was found, not whether its elements were good. Messages
// are added to problems without clearing it, so they pile up when one reader reads several
// scripts.
bool NISScriptReader::read(const std::string& path, const std::string& name)
{
    NRX::CJSonFile file(path, 0);
    if (!file.Load())
    {
        elements.clear();
        problems.push_back(name + ": cannot be read");
        return false;
    }
    readRoot(file.GetRoot(), name);
    return file.GetRoot()["level"].isArray();
}

void NISScriptReader::readRoot(const NRX::Value& root, const std::string& name)
{
    // Emptied before the check below, so a script without the array does not leave the elements of
    // an earlier one behind.
    elements.clear();
    const NRX::Value level = root["level"];
    if (!level.isArray())
    {
        problems.push_back(name + ": no \"level\" array");
        return;
    }

    std::vector<Element> read;
    for (unsigned i = 0; i < level.size(); ++i)
    {
        const NRX::Value value = level[i];
        const int index = static_cast<int>(i);
        const std::string command = text(value["command"]);
        CommandStringValue::Type code;
        if (!commandCode(command, code))
        {
            problem(name, index, "unknown command \"" + command + "\"");
            continue;
        }
        // A scene belongs to step 0 whatever the element says.
        const int step = code == CommandStringValue::AddSceneInfo ? 0 : value["step"].asInt();
        // The engine uses the step as an index into its list of steps, so a negative one cannot be
        // filed.
        if (step < 0)
        {
            problem(name, index, "negative step " + std::to_string(step));
            continue;
        }
        // The engine holds a list for every step up to the highest one.
        if (step > MaxStep)
        {
            problem(name, index,
                    "step " + std::to_string(step) + " is above the last step allowed, " + std::to_string(MaxStep));
            continue;
        }
        // Only negative targets are refused. A target past the last step gets through, and the
        // engine then finds no commands to run there.
        if (code == CommandStringValue::CheckValThenJumpToStep &&
            (value["statementTrue"].asInt() < 0 || value["statementFalse"].asInt() < 0))
        {
            problem(name, index, "jump to a negative step");
            continue;
        }
        // The bounds count only when valueToCheck is -1, the value that makes Command::checkValue
        // draw. A minimum of 4 with a maximum of 3 would give it a span of 0 to divide by.
        if (code == CommandStringValue::CheckValThenJumpToStep && value["valueToCheck"].asInt() == -1 &&
            value["minRandVal"].asInt() > value["maxRandVal"].asInt())
        {
            problem(name, index,
                    "random minimum " + std::to_string(value["minRandVal"].asInt()) + " is above the maximum " +
                        std::to_string(value["maxRandVal"].asInt()));
            continue;
        }
        // Command::findItem takes any type but 1 for a sprite, so other numbers are refused here
        // rather than moving or hiding the wrong thing.
        if ((code == CommandStringValue::TranslateOverTime || code == CommandStringValue::ShowItem) &&
            value["item_type"].asInt() != 0 && value["item_type"].asInt() != 1)
        {
            problem(name, index, "item type " + std::to_string(value["item_type"].asInt()) + " is not supported");
            continue;
        }
        // Reported but not dropped: unlike the checks above, this one has no continue.
        if (code == CommandStringValue::PlayScuttlebutt && kidNumber(text(value["character_name"])) < 0)
            problem(name, index, "character name \"" + text(value["character_name"]) + "\" is not zoz, zad or rud");
        read.push_back(Element{index, code, step, value, {}});
    }

    // Ids come from the order the add commands are filed in: by step, then array order.
    std::vector<Element*> filed;
    // These point into read, so it must not grow or be reordered from here on.
    for (Element& element : read)
        filed.push_back(&element);
    // The sort has to be stable to match PushCommand, which appends within a step in array order.
    // If the first array element adds a character in step 1 and the second adds one in step 0, the
    // second gets id 0.
    std::stable_sort(filed.begin(), filed.end(), [](const Element* a, const Element* b) { return a->step < b->step; });
    std::vector<std::string> sprites, characters;
    std::vector<bool> kept(read.size(), false);
    // The distance from the start of read gives back the array position, so the marks follow the
    // array although the checks run in step order.
    for (Element* element : filed)
        kept[element - read.data()] = checkItems(*element, name, sprites, characters);
    for (std::size_t i = 0; i < read.size(); ++i)
        if (kept[i])
            elements.push_back(read[i]);
}

// Imitates the engine's lists: sprites and characters hold the names added so far, and a position
// in them is the id the engine will give. An add command dropped by the first pass takes no id in
// either place. Steps are taken in rising order, and jumps are not followed. Returns false when
// the element must be dropped.
bool NISScriptReader::checkItems(Element& element, const std::string& name, std::vector<std::string>& sprites,
                                 std::vector<std::string>& characters)
{
    const NRX::Value& value = element.value;
    std::vector<NamedAsset>& assets = element.assets;
    ItemKey key = itemKeyOf(element.code);
    if ((element.code == CommandStringValue::TranslateOverTime || element.code == CommandStringValue::ShowItem) &&
        value["item_type"].asInt() == 1)
        key.character = true;
    std::string owner;
    // An empty key means the command works on no item, so there is no id to check and owner stays
    // empty.
    if (*key.id)
    {
        const int id = value[key.id].asInt();
        const std::vector<std::string>& items = key.character ? characters : sprites;
        if (id < 0 || id >= static_cast<int>(items.size()))
        {
            problem(name, element.index,
                    std::string(key.character ? "character" : "sprite") + " " + std::to_string(id) +
                        " is used before it is added");
            return false;
        }
        // Kept so that an animation asset can tell which character it belongs to.
        owner = items[id];
    }

    // Blank names are left out, so optional animations do not turn up as assets without a name.
    const auto animation = [&](const char* keyName)
    {
        const std::string animationName = text(value[keyName]);
        if (!animationName.empty())
            assets.push_back(NamedAsset{NamedAsset::Animation, animationName, owner});
    };
    switch (element.code)
    {
    case CommandStringValue::AddSceneInfo: assets.push_back({NamedAsset::Scene, text(value["scene"]), ""}); break;
    case CommandStringValue::AddSprite:
        // Added after the id check above, so an item can be used only by elements that come later
        // in the filed order.
        sprites.push_back(text(value["filename"]));
        assets.push_back({NamedAsset::Picture, sprites.back(), ""});
        break;
    case CommandStringValue::AddCharacter:
        characters.push_back(text(value["character_name"]));
        assets.push_back({NamedAsset::Character, characters.back(), ""});
        break;
    case CommandStringValue::PlaySfx: assets.push_back({NamedAsset::Sound, text(value["sfx_filename"]), ""}); break;
    case CommandStringValue::PlaySpeechList:
    {
        const NRX::Value list = value["list"];
        // Each file of the list becomes a sound asset of its own, in playing order.
        for (unsigned i = 0; i < list.size(); ++i)
            assets.push_back({NamedAsset::Sound, text(list[i]), ""});
        break;
    }
    case CommandStringValue::PushAnimation:
        // A blank name queues nothing, so only names given are the title's concern.
        animation("animation_name");
        animation("idle_anim_name");
        break;
    case CommandStringValue::SetLipFlapAnimation:
    case CommandStringValue::SetIdleAnimation:
    case CommandStringValue::PlayLipFlapAnimation:
    case CommandStringValue::FlipAnimation:
    case CommandStringValue::SetBlinkAnimation: animation("animation_name"); break;
    default: break;
    }
    return true;
}

} // namespace Vandrel
