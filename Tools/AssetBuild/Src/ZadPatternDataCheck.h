#pragma once
// ZadPatternDataCheck refuses Zad's "pattern_data" when the map game could not draw or
// play a question from it (the game's own rules, ZadPatternLevels: eight maps of 15 to 23
// shapes inside the drop area, every reachable set and decoy pool large enough, shape
// indices within every map), or when a spoken shape name is not a sound of the title or
// a map's shape, hole or decoy picture is not a picture of it. A fault throws AssetError
// naming the file and the rule.

#include <json/json.h>

#include <functional>
#include <string>

namespace AssetBuild
{

class ZadPatternDataCheck
{
public:
    // `hasSound(file)`: the title's audio folder holds it; `hasImage(name)`: a scene of
    // the title answers to the name ("<scene>/<picture>").
    static void check(const std::string& origin, const Json::Value& root,
                      const std::function<bool(const std::string&)>& hasSound,
                      const std::function<bool(const std::string&)>& hasImage);
};

} // namespace AssetBuild
