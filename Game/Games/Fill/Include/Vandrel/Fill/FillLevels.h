#pragma once
// FillLevels is the fill games' level model: the playable levels and their top
// sublevels, the pool of amounts asked at each (level, sublevel), and the rules a
// kid's "fill_data" must keep for every playable pair. The rules are written once over
// any JSON node type with the title reader's shape (operator[] by key and position,
// size, isArray, isIntegral, asString), so the asset build refuses bad data with the
// same rules the game applies when it loads it.

#include <string>
#include <vector>

namespace Vandrel
{

class FillLevels
{
public:
    // Levels 0 to 2 are played; level 3 is the mastered level, replayed as 1 or 2.
    static const int kPlayableLevels = 3;
    static const int kMasteredLevel = 3;

    static int topSublevel(int level)
    {
        static const int tops[] = {5, 5, 4, 0};
        return level >= 0 && level <= kMasteredLevel ? tops[level] : -1;
    }

    static bool isPlayable(int level, int sublevel)
    {
        return level >= 0 && level < kPlayableLevels && sublevel >= 0 && sublevel <= topSublevel(level);
    }

    // The amounts asked at a playable pair: `size` draws b = 0 .. size - 1, each asking
    // for targetIndex = scale * b + offset (the amount is targetIndex + 1).
    struct Pool
    {
        int size;
        int scale;
        int offset;

        int targetIndex(int drawn) const { return scale * drawn + offset; }
        int largestAmount() const { return targetIndex(size - 1) + 1; }
    };

    // An empty pool (size 0) for a pair that is not played.
    static Pool pool(int level, int sublevel)
    {
        if (!isPlayable(level, sublevel))
            return Pool{0, 1, 0};
        if (level == 0)
            return Pool{5, 1, 0}; // 1 to 5
        if (level == 1)
        {
            if (sublevel == 1 || sublevel == 2)
                return Pool{4, 2, 1}; // 2, 4, 6, 8
            if (sublevel == 5)
                return Pool{3, 2, 1}; // 2, 4, 6
            return Pool{4, 2, 0};     // 1, 3, 5, 7
        }
        if (sublevel == 4)
            return Pool{4, 1, 0}; // 1 to 4
        return Pool{3, 1, 1};     // 2, 3, 4
    }

    // The counting hint reads the pair's own number lines (sublevels 0 to 3 of level 2).
    static bool countsFromData(int level, int sublevel) { return level == 2 && sublevel < 4; }

    // The slots of a pair: the length of its "number_img" list (0 when it has none).
    template <class Value>
    static unsigned slotCount(const Value& fillData, int level, int sublevel)
    {
        const Value images = fillData["number_img"][unsigned(level)][unsigned(sublevel)];
        return images.isArray() ? images.size() : 0;
    }

    // What makes the pair's slots unplayable ("" when none): no slots, or fewer than
    // the largest amount asked. The game checks only this when it loads.
    template <class Value>
    static std::string slotProblem(const Value& fillData, int level, int sublevel)
    {
        const unsigned slots = slotCount(fillData, level, sublevel);
        const int largest = pool(level, sublevel).largestAmount();
        if (slots == 0)
            return "no slots in \"number_img\"";
        if (int(slots) < largest)
            return "\"number_img\" has " + std::to_string(slots) + " slots, fewer than the largest amount " +
                   std::to_string(largest);
        return "";
    }

    // Every fault of one playable pair, for the asset build.
    template <class Value>
    static std::vector<std::string> problems(const Value& fillData, int level, int sublevel)
    {
        std::vector<std::string> found;
        const std::string slots = slotProblem(fillData, level, sublevel);
        if (!slots.empty())
            found.push_back(slots);
        const int largest = pool(level, sublevel).largestAmount();
        const Value lines = fillData["number_speech"][unsigned(level)][unsigned(sublevel)];
        const int lineCount = lines.isArray() ? int(lines.size()) : 0;
        if (lineCount < largest)
            found.push_back("\"number_speech\" has " + std::to_string(lineCount) +
                            " lines, fewer than the largest amount " + std::to_string(largest));
        if (countsFromData(level, sublevel))
        {
            int silence = -1;
            for (int i = 0; i < lineCount && silence < 0; ++i)
                if (std::string(lines[unsigned(i)].asString()) == kCountEnd)
                    silence = i;
            if (silence < 0)
                found.push_back("\"number_speech\" lacks \"half_second_silence.ogg\", where the counting hint stops");
            else if (silence > int(slotCount(fillData, level, sublevel)))
                found.push_back("the counting hint would count " + std::to_string(silence) +
                                " slots, past the last slot");
        }
        if (level < 2 && !fillData["number_base"][unsigned(level)][unsigned(sublevel)].isIntegral())
            found.push_back("no integer \"number_base\"");
        return found;
    }

    // Faults of the whole section: its fixed lists.
    template <class Value>
    static std::vector<std::string> sectionProblems(const Value& fillData)
    {
        std::vector<std::string> found;
        if (!fillData["vat_data"].isArray() || fillData["vat_data"].size() != 4)
            found.push_back("\"vat_data\" is not a list of 4 integers");
        if (!fillData["button_data"].isArray() || fillData["button_data"].size() != 3)
            found.push_back("\"button_data\" is not a list of 3 positions");
        if (std::string(fillData["gfx_folder"].asString()).empty())
            found.push_back("no \"gfx_folder\"");
        return found;
    }

    // The entry of a number-line list at which the counting hint stops.
    static constexpr const char* kCountEnd = "half_second_silence.ogg";
};

} // namespace Vandrel
