#pragma once
// ZozPatternDataCheck refuses Zoz's "pattern_data" when the shirt game could not play a
// round from it (the game's own rules, ZozPatternLevels: eight designs of three spots or
// more inside the drop area), or when a design's shirt, a spot's looks, or the game's
// numbers, letters and papers are not pictures of the title. A fault throws AssetError
// naming the file and the rule.

#include <json/json.h>

#include <functional>
#include <string>

namespace AssetBuild
{

class ZozPatternDataCheck
{
public:
    // `hasImage(name)`: a scene of the title answers to the name ("<scene>/<picture>").
    static void check(const std::string& origin, const Json::Value& root,
                      const std::function<bool(const std::string&)>& hasImage);
};

} // namespace AssetBuild
