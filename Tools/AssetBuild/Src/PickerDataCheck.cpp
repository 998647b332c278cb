/*
 * Reads the same data file nine times, once for each name in kEntries, and compares what
 * Vandrel::PickerData got from it with the title's inventory. The first mismatch throws, so one
 * run reports one fault, and a normal return means that all nine entries passed.
 */
#include "PickerDataCheck.h"

#include "Manifest.h"

#include "Vandrel/Flow/PickerData.h"

namespace AssetBuild
{

// The order is data: check() requires entry i to hold "game_idx" i, so "zad_pattern" must carry 3.
const char* const PickerDataCheck::kEntries[9] = {
    "zoz_fill", "zoz_multiplechoice", "zoz_pattern", "zad_pattern", "zad_multiplechoice",
    "zad_fill", "rud_multiplechoice", "rud_fill",    "rud_label",
};

void PickerDataCheck::check(const std::string& path, const std::string& name, const TitleInventory& title)
{
    for (int index = 0; index < 9; ++index)
    {
        // A fresh object for each entry keeps one entry's problems and names out of the next.
        Vandrel::PickerData data;
        data.read(path, kEntries[index]);
        if (!data.problems.empty())
            throw AssetError(name + ": " + data.problems.front());
        const std::string where = name + ": " + kEntries[index] + ": ";
        if (data.gameIdx != index)
            throw AssetError(where + "\"game_idx\" is " + std::to_string(data.gameIdx) + ", not " +
                             std::to_string(index));
        for (const std::string& sound : data.sounds())
            if (!title.sounds.count(sound))
                throw AssetError(where + "sound \"" + sound + "\" is not in the title");
        for (const std::string& picture : data.pictures())
            if (!title.pictures.count(picture))
                throw AssetError(where + "picture \"" + picture + "\" is not in the title");
        for (const std::string& character : data.characters)
            if (!title.characters.count(character))
                throw AssetError(where + "character \"" + character + "\" is not in the title");
    }
}

} // namespace AssetBuild
