/*
 * Checks level files against the tables and rules of the games themselves. checkFile goes from a
 * file to its game, parses the JSON and applies the file's rules, then those of the sublevels that
 * read it. checkEveryLevel goes the other way, from the tables to the names present, and so finds
 * missing files.
 */
#include "MultipleChoiceDataCheck.h"

#include "Manifest.h"

#include "Vandrel/MultipleChoice/MultipleChoiceLevels.h"

#include <json/json.h>

using Vandrel::MultipleChoiceLevels;

namespace AssetBuild
{

namespace
{

bool playsFile(const MultipleChoiceLevels::Game& game, const std::string& name)
{
    for (const MultipleChoiceLevels::Game::LevelFile& file : game.files())
        if (file.name == name)
            return true;
    return false;
}

} // namespace

bool MultipleChoiceDataCheck::isLevelFile(const std::string& name)
{
    return MultipleChoiceLevels::gameOfFile(name) != nullptr;
}

void MultipleChoiceDataCheck::checkFile(const std::string& path, const std::string& name)
{
    const MultipleChoiceLevels::Game* game = MultipleChoiceLevels::gameOfFile(name);
    if (!game)
        throw AssetError(name + ": no multiple-choice game reads a file of that name");
    // A game found by name need not list the file. Without this test the loop below would match
    // nothing and the sublevel rules would be skipped.
    if (!playsFile(*game, name))
        throw AssetError(name + ": no level of " + game->name + "'s game reads this file");
    const Json::Value root = Manifest::parseJson(Manifest::readFile(path), name);
    Vandrel::MultipleChoiceStruct level;
    std::string problem = MultipleChoiceLevels::fileProblem(root, *game, level);
    // The loop goes on after a match, as a file may serve several sublevels. The first problem is
    // kept, and `level` is not judged further once there is one.
    for (const MultipleChoiceLevels::Game::LevelFile& file : game->files())
        if (problem.empty() && file.name == name)
            problem = game->sublevelProblem(file.level, file.sublevel, level);
    if (!problem.empty())
        throw AssetError(name + ": " + problem);
}

void MultipleChoiceDataCheck::checkEveryLevel(const std::set<std::string>& names)
{
    for (const MultipleChoiceLevels::Game* game : MultipleChoiceLevels::games())
        for (const MultipleChoiceLevels::Game::LevelFile& file : game->files())
            if (!names.count(file.name))
                throw AssetError(file.name + ": missing; " + game->name + "'s game plays level " +
                                 std::to_string(file.level) + " sublevel " + std::to_string(file.sublevel) +
                                 " from it");
}

} // namespace AssetBuild
