/*
 * Checks a title's change-making level files from two sides: a file must match an entry of
 * ChangeItLevels::files() and pass its rules, and each entry must have its file among the title's
 * names.
 */
#include "ChangeItDataCheck.h"

#include "Manifest.h"

#include "Vandrel/Store/ChangeItLevels.h"

#include <json/json.h>

using Vandrel::ChangeItLevels;

namespace AssetBuild
{

// The prefix is 15 characters long, so a shorter name, even an empty one, compares unequal.
bool ChangeItDataCheck::isLevelFile(const std::string& name) { return name.compare(0, 15, "data/CHANGE_IT_") == 0; }

void ChangeItDataCheck::checkFile(const std::string& path, const std::string& name)
{
    for (const ChangeItLevels::LevelFile& file : ChangeItLevels::files())
        if (file.name == name)
        {
            const Json::Value root = Manifest::parseJson(Manifest::readFile(path), name);
            Vandrel::ChangeItLevel level;
            // Just the problem text matters here; the level that was filled in is dropped.
            const std::string problem = ChangeItLevels::fileProblem(root, {file.level, file.sublevel}, level);
            if (!problem.empty())
                throw AssetError(name + ": " + problem);
            return;
        }
    throw AssetError(name + ": no change-making level reads this file");
}

void ChangeItDataCheck::checkEveryLevel(const std::set<std::string>& names)
{
    for (const ChangeItLevels::LevelFile& file : ChangeItLevels::files())
        if (!names.count(file.name))
            throw AssetError(file.name + ": missing; the coin popup plays level " + std::to_string(file.level) +
                             " sublevel " + std::to_string(file.sublevel) + " from it");
}

} // namespace AssetBuild
