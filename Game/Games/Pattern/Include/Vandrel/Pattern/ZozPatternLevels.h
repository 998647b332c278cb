#pragma once
// ZozPatternLevels is the level model of Zoz's shirt game: the played levels and their top
// sublevels, the activity's question ids, the range each question's answer is drawn from
// (the size of the round's pool of unused answers), and the rules the game's
// "pattern_data" must keep so that a round can be played: eight designs, one per option of
// the shirt picker, each of at least three spots (a round asks three, and the
// pre-filling and the demonstration draw until they find a free spot) inside the drop
// area. The rules are written once over any JSON node type with the title reader's shape
// (operator[] by key and position, size, isArray, isObject, isString, isIntegral,
// isNumeric, asInt, asDouble, asString), so the asset build refuses bad data with the
// rules the game applies when it loads it.

#include "Vandrel/Pattern/PatternDataRules.h"

#include <string>
#include <vector>

namespace Vandrel
{

class ZozPatternLevels
{
public:
    // Levels 0 to 2 are played as they are; level 3 is the review level, replayed as one
    // of 1 and 2.
    static const int kReviewLevel = 3;
    static const int kDesigns = 8;
    static const int kFewestSpots = 3;
    static const int kQuestions = 3;

    static int topSublevel(int level)
    {
        static const int tops[] = {5, 5, 3, 0};
        return level >= 0 && level <= kReviewLevel ? tops[level] : -1;
    }

    // The activity's question id; -1 for a pair that is not played.
    static int questionId(int level, int sublevel)
    {
        static const int ids[3][6] = {{244, 245, 8, 70, 71, 72}, {77, 78, 73, 74, 75, 76}, {79, 80, 81, 82, -1, -1}};
        if (level == kReviewLevel)
            return 83;
        if (level < 0 || level > 2 || sublevel < 0 || sublevel > topSublevel(level))
            return -1;
        return ids[level][sublevel];
    }

    // The range of the pool a question's answer is drawn from without repeats, low and
    // high inclusive; an empty range (0 values) for a pair with no answers to draw.
    struct Range
    {
        int low;
        int high;
        int size() const { return high - low + 1; }
    };
    static Range answerRange(int level, int sublevel)
    {
        switch (level * 10 + sublevel)
        {
        case 0:
        case 2: return {1, 10};
        case 1:
        case 3: return {11, 20};
        case 4: return {6, 10};
        case 5: return {0, 5};
        case 10: return {4, 20};
        case 11: return {1, 17};
        case 12: return {0, 4};
        case 13: return {1, 5};
        case 14:
        case 15: return {0, 9};
        case 20:
        case 21: return {1, 10};
        case 22: return {12, 20};
        case 23: return {11, 19};
        default: return {0, -1};
        }
    }

    // The rules broken by `data` (the "pattern_data" object), each a short sentence;
    // empty when the game can play it.
    template <typename Value>
    static std::vector<std::string> problems(const Value& data)
    {
        double width = 0;
        double height = 0;
        std::vector<std::string> found = PatternDataRules::frameProblems(data, width, height);
        if (!found.empty())
            return found;
        const Value designs = data["pattern"];
        if (!designs.isArray() || designs.size() != unsigned(kDesigns))
            return {"\"pattern\" is not a list of " + std::to_string(kDesigns) + " designs"};
        for (unsigned p = 0; p < designs.size(); ++p)
        {
            const std::string where = "design " + std::to_string(p) + ": ";
            if (!designs[p]["name"].isString() || std::string(designs[p]["name"].asString()).empty())
                found.push_back(where + "no \"name\"");
            const Value spots = designs[p]["pieces"];
            if (!spots.isArray() || spots.size() < unsigned(kFewestSpots))
            {
                found.push_back(where + "\"pieces\" is not a list of " + std::to_string(kFewestSpots) +
                                " spots or more");
                continue;
            }
            for (unsigned k = 0; k < spots.size(); ++k)
            {
                const Value spot = spots[k];
                const std::string at = where + "spot " + std::to_string(k) + ": ";
                if (!spot.isArray() || spot.size() != 3 || !spot[0u].isIntegral() || !spot[1u].isIntegral() ||
                    !spot[2u].isString() || std::string(spot[2u].asString()).empty())
                    found.push_back(at + "is not [x, y, piece name]");
                else if (spot[0u].asInt() < 0 || spot[0u].asInt() > width || spot[1u].asInt() < 0 ||
                         spot[1u].asInt() > height)
                    found.push_back(at + "lies outside \"pattern_edges\"");
            }
        }
        return found;
    }

    // The pictures a design's scene must hold, by their names in the title: the shirt
    // with its empty spots and finished, and each spot's five looks.
    template <typename Value>
    static std::vector<std::string> designPictures(const std::string& folder, const Value& design)
    {
        const std::string name = design["name"].asString();
        const std::string scene = folder + "_" + name + "/";
        std::vector<std::string> pictures = {scene + name + "_dash.png", scene + name + "_final.png"};
        const Value spots = design["pieces"];
        for (unsigned k = 0; k < spots.size(); ++k)
        {
            const std::string base = scene + std::string(spots[k][2u].asString());
            for (const char* look : {".png", "_hilite.png", "_shape.png", "_shape_hilite.png", "_empty_hilite.png"})
                pictures.push_back(base + look);
        }
        return pictures;
    }
};

} // namespace Vandrel
