#pragma once
// MultipleChoiceDataCheck refuses the multiple-choice level files ("data/ZAD_MC_*.json",
// "data/ZOZ_MC_*.json") that a game could not play as written: each file must be one
// that a level and sublevel of its game reads, and keep the game's level rules
// (MultipleChoiceLevels, the games' own); and each game needs a file for every level and
// sublevel it plays. A fault throws AssetError naming the file and the rule.

#include <set>
#include <string>

namespace AssetBuild
{

class MultipleChoiceDataCheck
{
public:
    // `name` is a title path ("data/ZAD_MC_1.1.json") of a game's level files.
    static bool isLevelFile(const std::string& name);
    // Checks the level file at `path`, which the title holds as `name`.
    static void checkFile(const std::string& path, const std::string& name);
    // `names`: every file of the title's data folder, as title paths.
    static void checkEveryLevel(const std::set<std::string>& names);
};

} // namespace AssetBuild
