#pragma once
// NISScriptReader reads one cutscene script: a JSON object whose "level" array lists
// commands, each naming its "command" and the "step" it belongs to. It keeps the
// elements the cutscene engine can run, in file order, and sets aside (with a problem
// line naming the file and the element's index) those it cannot: an unknown command, a
// negative step or jump, a step above MaxStep, a random draw whose minimum is above its
// maximum, an item type other than 0 (sprite) or 1 (character), or a sprite or character
// id used before its add command. A kid name "playScuttlebutt" does
// not know is a problem too, but the element is kept (it only moves the script on).
//
// Ids follow the order in which add commands are filed (by step, then array order),
// which is the order they start in unless the script jumps back. The reader also lists
// the scenes, pictures, characters, animations and sounds each element names, so the
// asset build can check a script against the title it ships in.
//
// Plain data: no engine, no scene; the asset build links it too.

#include "Vandrel/Flow/CommandStringValue.h"
#include "Vandrel/Mathematics/Fixed.h"

#include "NRX/Value.h"

#include <string>
#include <vector>

namespace Vandrel
{

class NISScriptReader
{
public:
    // Something an element names that the title must hold.
    struct NamedAsset
    {
        enum Kind
        {
            Scene,
            Picture,
            Character,
            Animation, // of the character `owner`
            Sound
        };
        Kind kind;
        std::string name;
        std::string owner;
    };

    struct Element
    {
        int index; // position in the "level" array
        CommandStringValue::Type code;
        int step;
        NRX::Value value; // the whole command object
        std::vector<NamedAsset> assets;
    };

    // The highest step a command may belong to: far above any script of the title, low
    // enough that the engine's list of steps stays small.
    static const int MaxStep = 1000;

    // Reads the file at `path`; `name` is how problems name it. False when the file
    // cannot be read or has no "level" array (no elements, one problem).
    bool read(const std::string& path, const std::string& name);
    // The same over a parsed root.
    void readRoot(const NRX::Value& root, const std::string& name);

    // The code of a command name; false for a name the format does not have.
    static bool commandCode(const std::string& name, CommandStringValue::Type& code);
    static const char* commandName(CommandStringValue::Type code);
    // A number of scene units in 16.16 form, truncated toward zero.
    static tFixed readFixed(const NRX::Value& value);
    // 0 Zoz, 1 Zad, 2 Rud for "zoz", "zad" or "rud" in any letter case; -1 otherwise.
    static int kidNumber(const std::string& name);

    std::vector<Element> elements;
    std::vector<std::string> problems;

private:
    void problem(const std::string& name, int index, const std::string& message);
    // Checks the ids of `element` against the items added so far; false to set it aside.
    bool checkItems(Element& element, const std::string& name, std::vector<std::string>& sprites,
                    std::vector<std::string>& characters);
};

} // namespace Vandrel
