#pragma once
// PosterDataCheck refuses the poster game's "data/poster_data.json" when the game would
// leave a map out or could not play one (PosterMaps, the game's own reader: a scene of
// the title, a map picture, five spots or more at whole points inside the map, each with
// a picture), or when a map's scene lacks a picture the game shows or one of the nine
// town characters with the animations the game plays. A fault throws AssetError naming
// the file, the map and the rule or the missing picture or character.

#include "TitleInventory.h"

#include <string>

namespace AssetBuild
{

class PosterDataCheck
{
public:
    static bool isDataFile(const std::string& name) { return name == "data/poster_data.json"; }
    static void check(const std::string& path, const std::string& name, const TitleInventory& title);
};

} // namespace AssetBuild
