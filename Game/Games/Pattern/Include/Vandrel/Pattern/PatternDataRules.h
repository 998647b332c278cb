#pragma once
// PatternDataRules are the rules every pattern game's "pattern_data" keeps whatever its
// kid: an object naming the picker's game and the pictures' folder, and a drop area of
// four numbered edges that encloses some area. Each game's levels add their own rules
// over the patterns. Written over any JSON node type with the title reader's shape, so
// the asset build and the game apply the same rules.

#include <string>
#include <vector>

namespace Vandrel
{

class PatternDataRules
{
public:
    // The broken rules, each a short sentence; when there are none, `width` and `height`
    // are the drop area's size.
    template <class Value>
    static std::vector<std::string> frameProblems(const Value& data, double& width, double& height)
    {
        std::vector<std::string> found;
        if (!data.isObject())
            return {"\"pattern_data\" is not an object"};
        if (!data["game_idx"].isIntegral())
            found.push_back("\"game_idx\" is not an integer");
        if (!data["gfx_folder"].isString() || std::string(data["gfx_folder"].asString()).empty())
            found.push_back("\"gfx_folder\" is not a folder name");
        const Value edges = data["pattern_edges"];
        const char* const sides[] = {"left", "right", "bottom", "top"};
        for (const char* side : sides)
            if (!edges[side].isNumeric())
                found.push_back(std::string("\"pattern_edges\" has no number \"") + side + "\"");
        if (!found.empty())
            return found;
        width = edges["right"].asDouble() - edges["left"].asDouble();
        height = edges["top"].asDouble() - edges["bottom"].asDouble();
        if (width <= 0 || height <= 0)
            return {"\"pattern_edges\" enclose no area"};
        return found;
    }
};

} // namespace Vandrel
