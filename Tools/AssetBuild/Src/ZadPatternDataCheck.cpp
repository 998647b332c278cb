/*
 * Checks a map game's data in three steps: the level rules, then the spoken names, then the
 * pictures of each map. The title's contents are reached only through the two callbacks, so this
 * code touches no files. The first fault throws.
 */
#include "ZadPatternDataCheck.h"

#include "Manifest.h"

#include "Vandrel/Pattern/ZadPatternLevels.h"

using Vandrel::ZadPatternLevels;

namespace AssetBuild
{

void ZadPatternDataCheck::check(const std::string& origin, const Json::Value& root,
                                const std::function<bool(const std::string&)>& hasSound,
                                const std::function<bool(const std::string&)>& hasImage)
{
    const Json::Value& data = root["pattern_data"];
    try
    {
        // The loop throws on its first pass, so it reports one problem and lets only data without
        // any reach the lookups below.
        for (const std::string& problem : ZadPatternLevels::problems(data))
            throw AssetError(origin + ": pattern_data: " + problem);
        for (const Json::Value& line : data["shape_speech"])
            if (!hasSound(line.asString()))
                throw AssetError(origin + ": pattern_data: \"shape_speech\": no sound \"" + line.asString() + "\"");
        const std::string folder = data["gfx_folder"].asString();
        const Json::Value& maps = data["pattern"];
        for (Json::ArrayIndex p = 0; p < maps.size(); ++p)
        {
            const std::string name = maps[p]["name"].asString();
            // With folder "maps" and name "farm" the scene is "maps_farm/" and the first picture
            // "maps_farm/farm_small.png".
            const std::string scene = folder + "_" + name + "/";
            std::vector<std::string> pictures = {scene + name + "_small.png"};
            for (const Json::Value& shape : maps[p]["CA_pieces"])
            {
                // Entry 2 of a shape names a picture set of five looks, entry 3 one of two, so
                // each shape adds seven names to the list.
                const std::string base = scene + shape[2u].asString();
                for (const char* look : {"_Piece.png", "_Piece_Hi.png", "_Hole.png", "_Hole_Hi.png", ".png"})
                    pictures.push_back(base + look);
                pictures.push_back(scene + shape[3u].asString() + ".png");
                pictures.push_back(scene + shape[3u].asString() + "_Hi.png");
            }
            for (const std::string& picture : pictures)
                if (!hasImage(picture))
                    throw AssetError(origin + ": pattern_data: map " + std::to_string(p) + ": no picture \"" + picture +
                                     "\"");
        }
    }
    catch (const Json::Exception& error)
    {
        // A value of the wrong type makes JsonCpp throw; rethrowing it as AssetError adds the
        // file's name to the message.
        throw AssetError(origin + ": pattern_data is malformed: " + error.what());
    }
}

} // namespace AssetBuild
