/*
 * Runs the game's own reader over the file, then looks up in the title's inventory what
 * PosterScene says it needs for each map. The reader's findings come first because the lookups
 * work on the maps it returned. The first fault throws and ends the check.
 */
#include "PosterDataCheck.h"

#include "Manifest.h"

#include "Vandrel/Poster/PosterMaps.h"
#include "Vandrel/Poster/PosterScene.h"

#include <json/json.h>

using Vandrel::PosterMap;
using Vandrel::PosterMaps;
using Vandrel::PosterScene;

namespace AssetBuild
{

void PosterDataCheck::check(const std::string& path, const std::string& name, const TitleInventory& title)
{
    const Json::Value root = Manifest::parseJson(Manifest::readFile(path), name);
    // The callback lets the reader judge scene names against this title.
    const PosterMaps::Result read =
        PosterMaps::read(root, name, [&](const std::string& scene) { return title.scenes.count(scene) > 0; });
    // One skipped map is enough to refuse the file, even when the reader reports no error.
    if (!read.skipped.empty())
        throw AssetError(read.skipped.front());
    if (!read.error.empty())
        throw AssetError(read.error);
    for (std::size_t m = 0; m < read.maps.size(); ++m)
    {
        const PosterMap& map = read.maps[m];
        const std::string where = name + ": map " + std::to_string(m) + " (" + map.folder + "): ";
        for (const std::string& picture : PosterScene::mapPictures(map))
            if (!title.pictures.count(picture))
                throw AssetError(where + "no picture \"" + picture + "\"");
        // The town characters do not depend on the map. Looking them up inside the loop lets the
        // message name a map, and with no maps they are not looked up at all.
        for (const PosterScene::TownCharacter& character : PosterScene::townCharacters())
        {
            const auto found = title.characters.find(character.name);
            if (found == title.characters.end())
                throw AssetError(where + "no character \"" + character.name + "\"");
            // Null entries in the list of animations are passed over.
            for (const char* animation : character.animations)
                if (animation && !found->second.count(animation))
                    throw AssetError(where + "the character \"" + character.name + "\" has no animation \"" +
                                     animation + "\"");
        }
    }
}

} // namespace AssetBuild
