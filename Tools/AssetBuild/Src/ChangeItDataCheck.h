#pragma once
// ChangeItDataCheck refuses the coin popup's level files ("data/CHANGE_IT_<L>.<S>.json")
// that the popup could not play as written: each file must be one that a level and
// sublevel reads and keep the popup's level rules (ChangeItLevels); and every level and
// sublevel needs its file. A fault throws AssetError naming the file and the rule.

#include <set>
#include <string>

namespace AssetBuild
{

class ChangeItDataCheck
{
public:
    // `name` is a title path starting as the popup's level files do.
    static bool isLevelFile(const std::string& name);
    // Checks the level file at `path`, which the title holds as `name`.
    static void checkFile(const std::string& path, const std::string& name);
    // `names`: every file of the title's data folder, as title paths.
    static void checkEveryLevel(const std::set<std::string>& names);
};

} // namespace AssetBuild
