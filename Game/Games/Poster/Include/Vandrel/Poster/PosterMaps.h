#pragma once
// PosterMaps reads the poster game's town maps from "data/poster_data.json": each map's
// scene folder, its map picture and its spots (a point on the 480 x 272 map and the
// picture of a poster stuck there). A map the game could not play is left out with a
// warning naming the file and the map: its folder must be a scene of the title, it needs
// a "background" and five spots or more (the fifth subchapter draws five values), each an
// integer point inside the map with a picture. The rules are written once over any JSON
// node type with the title reader's shape (operator[] by key and position, size, isArray,
// isObject, isString, isIntegral, asInt, asDouble, asString), so the asset build refuses
// the data with the rules the game applies when it loads it.

#include <functional>
#include <string>
#include <vector>

namespace Vandrel
{

struct PosterSpot
{
    int x = 0;
    int y = 0;
    std::string picture; // the poster on the wall, inside the map's folder
};

struct PosterMap
{
    std::string folder;
    std::string background;
    std::vector<PosterSpot> spots;
};

class PosterMaps
{
public:
    static const int kFewestSpots = 5;
    static const int kMapWidth = 480;
    static const int kMapHeight = 272;

    struct Result
    {
        std::vector<PosterMap> maps;      // the playable maps, in file order
        std::vector<std::string> skipped; // one warning per map left out
        std::string error;                // no map can be played: what is wrong with the file
    };

    // The maps of the file's root `root`; `file` names it in the messages and
    // `hasScene(folder)` tells whether the title has that scene.
    template <class Value>
    static Result read(const Value& root, const std::string& file,
                       const std::function<bool(const std::string&)>& hasScene)
    {
        Result result;
        if (!root.isObject() || !root["poster_data"].isArray())
        {
            result.error = file + ": no \"poster_data\" list of maps";
            return result;
        }
        const Value list = root["poster_data"];
        for (unsigned m = 0; m < list.size(); ++m)
        {
            PosterMap map;
            const std::string problem = readMap(list[m], hasScene, map);
            if (problem.empty())
                result.maps.push_back(map);
            else
                result.skipped.push_back(file + ": map " + std::to_string(m) + ": " + problem);
        }
        if (result.maps.empty())
            result.error = file + ": no playable map";
        return result;
    }

private:
    template <class Value>
    static std::string readMap(const Value& entry, const std::function<bool(const std::string&)>& hasScene,
                               PosterMap& map)
    {
        if (!entry.isObject())
            return "not an object";
        if (!entry["folder"].isString() || std::string(entry["folder"].asString()).empty())
            return "no \"folder\"";
        map.folder = std::string(entry["folder"].asString());
        if (!hasScene(map.folder))
            return "the folder \"" + map.folder + "\" is not a scene of the title";
        if (!entry["background"].isString() || std::string(entry["background"].asString()).empty())
            return "no \"background\"";
        map.background = std::string(entry["background"].asString());
        const Value spots = entry["posters"];
        if (!spots.isArray() || spots.size() < unsigned(kFewestSpots))
            return "fewer than " + std::to_string(kFewestSpots) + " spots in \"posters\"";
        for (unsigned s = 0; s < spots.size(); ++s)
        {
            const Value spot = spots[s];
            const std::string where = "spot " + std::to_string(s) + ": ";
            if (!spot.isArray() || spot.size() != 3)
                return where + "not [x, y, picture]";
            const Value x = spot[0u], y = spot[1u], picture = spot[2u];
            if (!x.isIntegral() || !y.isIntegral())
                return where + "x and y must be whole numbers";
            if (x.asDouble() < 0 || x.asDouble() >= kMapWidth || y.asDouble() < 0 || y.asDouble() >= kMapHeight)
                return where + "lies outside the 480 x 272 map";
            if (!picture.isString() || std::string(picture.asString()).empty())
                return where + "no picture";
            PosterSpot read;
            read.x = x.asInt();
            read.y = y.asInt();
            read.picture = std::string(picture.asString());
            map.spots.push_back(read);
        }
        return "";
    }
};

} // namespace Vandrel
