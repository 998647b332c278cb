#pragma once
// PosterScene names what a poster game map's scene must hold: the pictures the game
// shows for a map (its map picture, each spot's poster on the wall, the spot marks, the
// spot panels with their silhouette, the posters and their rank icons, the pile's circle)
// and the nine town characters with the animations the game plays. The game builds its
// scene from these names and the asset build checks every shipped map against them.

#include "Vandrel/Poster/PosterMaps.h"

#include <string>
#include <vector>

namespace Vandrel
{

class PosterScene
{
public:
    // The posters' ranks, by `iconRank`: 0 bronze, 1 silver, 2 gold.
    static const char* rankName(int rank)
    {
        static const char* const names[3] = {"bronze", "silver", "gold"};
        return rank >= 0 && rank < 3 ? names[rank] : names[2];
    }

    struct TownCharacter
    {
        const char* name;
        double x; // where it stands, from its frames' own place
        const char* idle;
        // Every animation the game plays on it (the idle first); null ends the list.
        const char* animations[11];
    };

    // In the order they are added to the map.
    static const std::vector<TownCharacter>& townCharacters()
    {
        static const std::vector<TownCharacter> characters = {
            {"Balloon1", 0, "idle", {"idle"}},
            {"Balloon2", 0, "idle", {"idle"}},
            {"Balloon3", 0, "idle", {"idle"}},
            {"giraffe", 0, "idle", {"idle"}},
            {"racecars", 0, "idle", {"idle"}},
            {"railcars", 0, "idle", {"idle"}},
            {"sailboat", -30, "idle", {"idle"}},
            {"telescope", 0, "Highpoint", {"Highpoint", "Lowpoint", "toHighpoint", "fromHighpoint"}},
            {"elephant",
             0,
             "TrunkDown",
             {"TrunkDown", "toTrunkUp", "TrunkUp", "toHeadDown", "HeadDown", "fromHeadDown", "toHeadUp", "HeadUp",
              "fromHeadUp", "toTrunkDown"}},
        };
        return characters;
    }

    // "<folder>/<picture>": a picture of the map's scene.
    static std::string inMap(const PosterMap& map, const std::string& picture) { return map.folder + "/" + picture; }

    // Every picture of the map's scene that the game shows.
    static std::vector<std::string> mapPictures(const PosterMap& map)
    {
        std::vector<std::string> pictures = {inMap(map, map.background),     inMap(map, "dotted_icon.png"),
                                             inMap(map, "hilight_icon.png"), inMap(map, "HUD.png"),
                                             inMap(map, "HUD_hilight.png"),  inMap(map, "silhouette_icon.png"),
                                             inMap(map, "map_circle.png"),   inMap(map, "map_circle_hi.png")};
        for (int rank = 0; rank < 3; ++rank)
        {
            pictures.push_back(inMap(map, std::string(rankName(rank)) + "_poster.png"));
            pictures.push_back(inMap(map, std::string(rankName(rank)) + "_poster_icon.png"));
        }
        for (const PosterSpot& spot : map.spots)
            pictures.push_back(inMap(map, spot.picture));
        return pictures;
    }
};

} // namespace Vandrel
