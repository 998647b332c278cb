#pragma once
// ZadPatternLevels is the level model of Zad's map game: the played levels and their
// top sublevels, how many correct pieces and bar places a question takes at each, where
// the bar places are, which rounds turn their pieces, the activity's question ids, and
// the rules the game's "pattern_data" must keep so that every question can be drawn: the
// choice of correct shapes and of decoys draws until it finds what it needs, so a set
// or pool that is too small would never end. The rules are written once over any JSON
// node type with the title reader's shape (operator[] by key and position, size,
// isArray, isString, isIntegral, asInt, asString), so the asset build refuses bad data
// with the rules the game applies when it loads it.

#include "Vandrel/Pattern/PatternDataRules.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Vandrel
{

class ZadPatternLevels
{
public:
    // Levels 0 to 3 are played from the data; level 4 is the mastered level, replayed as
    // one of 1 to 3.
    static const int kDataLevels = 4;
    static const int kMasteredLevel = 4;
    static const int kMaps = 8;
    // The demonstration shows shapes 0, 13 and 14.
    static const int kFewestShapes = 15;
    static const int kMostShapes = 23;
    static const int kBarPlaces = 8;

    static int topSublevel(int level)
    {
        static const int tops[] = {3, 2, 3, 4, 0};
        return level >= 0 && level <= kMasteredLevel ? tops[level] : -1;
    }

    static bool isPlayable(int level, int sublevel)
    {
        return level >= 0 && level < kDataLevels && sublevel >= 0 && sublevel <= topSublevel(level);
    }

    // The question's correct pieces (0 for a pair that is not played).
    static int correctPieces(int level, int sublevel)
    {
        static const int table[kDataLevels][5] = {{2, 2, 3, 3, 0}, {3, 3, 4, 0, 0}, {2, 3, 3, 4, 0}, {4, 3, 4, 4, 4}};
        return isPlayable(level, sublevel) ? table[level][sublevel] : 0;
    }

    // The bar places in use: correct pieces and decoys.
    static int barSlots(int level, int sublevel)
    {
        static const int table[kDataLevels][5] = {{2, 3, 4, 4, 0}, {5, 5, 6, 0, 0}, {2, 4, 5, 6, 0}, {6, 5, 6, 6, 6}};
        return isPlayable(level, sublevel) ? table[level][sublevel] : 0;
    }

    static int decoys(int level, int sublevel) { return barSlots(level, sublevel) - correctPieces(level, sublevel); }

    // Bar place `slot`'s centre, local to the game's root.
    static int barX(int slot)
    {
        static const int xs[kBarPlaces] = {116, 175, 145, 115, 230, 185, 185, 0};
        return slot >= 0 && slot < kBarPlaces ? xs[slot] : 0;
    }
    static int barY(int slot)
    {
        static const int ys[kBarPlaces] = {176, 65, 115, 65, 65, 165, 165, 0};
        return slot >= 0 && slot < kBarPlaces ? ys[slot] : 0;
    }

    // Rounds whose pieces start turned: level 2, and level 3's last sublevel.
    static bool isRotation(int level, int sublevel) { return level == 2 || (level == 3 && sublevel == 4); }

    // The activity's question id; -1 for a pair no round plays.
    static int questionId(int level, int sublevel)
    {
        if (level == kMasteredLevel)
            return 108;
        static const int firsts[kDataLevels] = {92, 96, 99, 103};
        return isPlayable(level, sublevel) ? firsts[level] + sublevel : -1;
    }

    // Where a question's decoys come from.
    enum DecoySource
    {
        FromOtherShapes, // "WA_sets": shapes not in the question, but for look-alikes of its own
        FromQuestion,    // the look-alikes of the question's own shapes
        FromWholeMap     // the look-alikes of every shape of the map
    };

    static DecoySource decoySource(int level, int sublevel)
    {
        if (level == 3 && sublevel == 4)
            return FromWholeMap;
        static const int fromQuestion[][2] = {{0, 3}, {1, 2}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 3}};
        for (const auto& pair : fromQuestion)
            if (pair[0] == level && pair[1] == sublevel)
                return FromQuestion;
        return FromOtherShapes;
    }

    // Every fault of the section that would keep a round from being drawn or played.
    template <class Value>
    static std::vector<std::string> problems(const Value& data)
    {
        double width = 0;
        double height = 0;
        std::vector<std::string> found = PatternDataRules::frameProblems(data, width, height);
        if (!found.empty())
            return found;
        const Value maps = data["pattern"];
        if (!maps.isArray() || maps.size() != unsigned(kMaps))
            return {"\"pattern\" is not a list of " + std::to_string(kMaps) + " maps"};
        unsigned fewest = kMostShapes;
        unsigned most = 0;
        std::vector<std::vector<std::string>> decoyNames(kMaps);
        for (unsigned p = 0; p < maps.size(); ++p)
        {
            const std::string where = "map " + std::to_string(p) + ": ";
            const Value shapes = maps[p]["CA_pieces"];
            if (!maps[p]["name"].isString() || std::string(maps[p]["name"].asString()).empty())
                found.push_back(where + "no \"name\"");
            if (!shapes.isArray() || shapes.size() < unsigned(kFewestShapes) || shapes.size() > unsigned(kMostShapes))
            {
                found.push_back(where + "\"CA_pieces\" is not a list of " + std::to_string(kFewestShapes) + " to " +
                                std::to_string(kMostShapes) + " shapes");
                continue;
            }
            fewest = std::min(fewest, shapes.size());
            most = std::max(most, shapes.size());
            for (unsigned k = 0; k < shapes.size(); ++k)
            {
                const Value shape = shapes[k];
                const std::string at = where + "shape " + std::to_string(k) + ": ";
                if (!shape.isArray() || shape.size() != 4 || !shape[0u].isIntegral() || !shape[1u].isIntegral() ||
                    !shape[2u].isString() || !shape[3u].isString())
                {
                    found.push_back(at + "is not [x, y, shape name, decoy name]");
                    decoyNames[p].push_back("");
                    continue;
                }
                if (shape[0u].asInt() < 0 || shape[0u].asInt() > width || shape[1u].asInt() < 0 ||
                    shape[1u].asInt() > height)
                    found.push_back(at + "lies outside \"pattern_edges\"");
                decoyNames[p].push_back(std::string(shape[3u].asString()));
            }
        }
        if (!found.empty())
            return found;

        const Value speech = data["shape_speech"];
        if (!speech.isArray() || speech.size() < most)
            found.push_back("\"shape_speech\" does not name every one of " + std::to_string(most) + " shapes");
        else
            for (unsigned k = 0; k < speech.size(); ++k)
                if (!speech[k].isString() || std::string(speech[k].asString()).empty())
                    found.push_back("\"shape_speech\"[" + std::to_string(k) + "] is not a sound");

        for (int level = 0; level < kDataLevels; ++level)
            for (int sublevel = 0; sublevel <= topSublevel(level); ++sublevel)
            {
                const std::string where =
                    "level " + std::to_string(level) + " sublevel " + std::to_string(sublevel) + ": ";
                std::vector<int> correct;
                std::vector<int> others;
                const std::string listed =
                    readSet(data["CA_sets"][unsigned(level)][unsigned(sublevel)], fewest, "\"CA_sets\"", correct);
                const std::string otherListed =
                    readSet(data["WA_sets"][unsigned(level)][unsigned(sublevel)], fewest, "\"WA_sets\"", others);
                if (!listed.empty() || !otherListed.empty())
                {
                    found.push_back(where + (listed.empty() ? otherListed : listed));
                    continue;
                }
                const std::string drawn = drawProblem(level, sublevel, correct);
                if (!drawn.empty())
                    found.push_back(where + drawn);
                for (unsigned p = 0; p < decoyNames.size(); ++p)
                {
                    const int pool = worstPool(level, sublevel, correct, others, decoyNames[p]);
                    if (pool < decoys(level, sublevel))
                    {
                        found.push_back(where + "map " + std::to_string(p) + " offers " + std::to_string(pool) +
                                        " decoys at worst, fewer than the " + std::to_string(decoys(level, sublevel)) +
                                        " a question shows");
                        break;
                    }
                }
            }
        return found;
    }

private:
    // The shape indices of a set; a fault when it is not a list of indices below `shapes`.
    template <class Value>
    static std::string readSet(const Value& set, unsigned shapes, const std::string& name, std::vector<int>& indices)
    {
        if (!set.isArray())
            return name + " has no list";
        for (unsigned i = 0; i < set.size(); ++i)
        {
            if (!set[i].isIntegral() || set[i].asInt() < 0 || unsigned(set[i].asInt()) >= shapes)
                return name + " entry " + std::to_string(i) + " is not a shape of every map (0 to " +
                       std::to_string(shapes - 1) + ")";
            indices.push_back(set[i].asInt());
        }
        return "";
    }

    // Whether the correct shapes can always be drawn: enough different shapes, and the
    // fixed places of level 3's first sublevels holding different shapes.
    static std::string drawProblem(int level, int sublevel, const std::vector<int>& correct)
    {
        const std::set<int> distinct(correct.begin(), correct.end());
        const int needed = correctPieces(level, sublevel);
        if (int(distinct.size()) < needed)
            return "\"CA_sets\" holds " + std::to_string(distinct.size()) + " different shapes, fewer than the " +
                   std::to_string(needed) + " a question takes";
        const int fixedPlaces = level == 3 && sublevel == 1 ? 5 : level == 3 && sublevel == 2 ? 7 : 0;
        if (fixedPlaces == 0)
            return "";
        if (int(correct.size()) < fixedPlaces)
            return "\"CA_sets\" needs " + std::to_string(fixedPlaces) + " entries";
        const int firstFixed = sublevel == 1 ? 0 : 3;
        const std::set<int> fixed(correct.begin() + firstFixed, correct.begin() + fixedPlaces);
        if (int(fixed.size()) != fixedPlaces - firstFixed)
            return "\"CA_sets\" entries " + std::to_string(firstFixed) + " to " + std::to_string(fixedPlaces - 1) +
                   " are not different shapes";
        return "";
    }

    // The fewest different decoy names any question of the pair can draw from on a map
    // whose shapes carry `names`.
    static int worstPool(int level, int sublevel, const std::vector<int>& correct, const std::vector<int>& others,
                         const std::vector<std::string>& names)
    {
        const DecoySource source = decoySource(level, sublevel);
        if (source == FromWholeMap)
            return int(std::set<std::string>(names.begin(), names.end()).size());
        if (source == FromQuestion)
        {
            // The question draws its shapes to share as few names as it can.
            std::map<std::string, int> shapesByName;
            for (int s : std::set<int>(correct.begin(), correct.end()))
                ++shapesByName[names[unsigned(s)]];
            std::vector<int> sizes;
            for (const auto& entry : shapesByName)
                sizes.push_back(entry.second);
            std::sort(sizes.rbegin(), sizes.rend());
            int left = correctPieces(level, sublevel);
            int pool = 0;
            for (int size : sizes)
            {
                if (left <= 0)
                    break;
                left -= size;
                ++pool;
            }
            return pool;
        }
        // Any shape of the correct set may be in the question, and then neither it nor a
        // look-alike name of it is offered.
        std::set<std::string> taken;
        for (int s : correct)
            taken.insert(names[unsigned(s)]);
        std::set<std::string> pool;
        for (int s : others)
            if (std::find(correct.begin(), correct.end(), s) == correct.end() && !taken.count(names[unsigned(s)]))
                pool.insert(names[unsigned(s)]);
        return int(pool.size());
    }
};

} // namespace Vandrel
