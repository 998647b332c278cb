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
    static unsigned slotCount(const Value& levelData, int level, int sublevel)
    {
        const Value images = levelData["number_img"][unsigned(level)][unsigned(sublevel)];
        return images.isArray() ? images.size() : 0;
    }

    // Rud's vessel leaves the fifth slot of level 2, sublevel 4 out of its scale and its
    // capacity (`leavesOutFifth`: the data is Rud's).
    static bool leavesOut(bool leavesOutFifth, int level, int sublevel, unsigned slot)
    {
        return leavesOutFifth && level == 2 && sublevel == 4 && slot == 4;
    }

    // What makes the pair's slots unplayable ("" when none): no slots, more than a vessel
    // shows, a vessel that holds less than the largest amount asked, or a left-out slot
    // with slots above it (the scale would skip its number).
    template <class Value>
    static std::string slotProblem(const Value& levelData, int level, int sublevel, bool leavesOutFifth = false)
    {
        const unsigned slots = slotCount(levelData, level, sublevel);
        const int largest = pool(level, sublevel).largestAmount();
        if (slots == 0)
            return "no slots in \"number_img\"";
        if (slots > kMostSlots)
            return "\"number_img\" has " + std::to_string(slots) + " slots, more than the " +
                   std::to_string(kMostSlots) + " a vessel shows";
        unsigned kept = 0;
        for (unsigned slot = 0; slot < slots; ++slot)
        {
            if (!leavesOut(leavesOutFifth, level, sublevel, slot))
                ++kept;
            else if (slot + 1 < slots)
                return "\"number_img\" has " + std::to_string(slots) + " slots; the vessel leaves out slot " +
                       std::to_string(slot + 1) + ", so its scale would skip " + std::to_string(slot + 1) + " (list " +
                       std::to_string(slot + 1) + " slots)";
        }
        if (int(kept) < largest)
            return "\"number_img\" has " + std::to_string(slots) + " slots, fewer than the largest amount " +
                   std::to_string(largest);
        return "";
    }

    // The pair's tutorial base, where it has one: a whole number a child can be shown
    // ("" when it is).
    template <class Value>
    static std::string baseProblem(const Value& levelData, int level, int sublevel)
    {
        if (level >= 2)
            return "";
        if (!within(levelData["number_base"][unsigned(level)][unsigned(sublevel)], 0, kLargestBase))
            return "\"number_base\" is not an integer from 0 to " + std::to_string(kLargestBase);
        return "";
    }

    // What keeps the game from playing a pair, checked when it loads ("" when nothing):
    // the section's lists and numbers, the pair's slots and its tutorial base.
    template <class Value>
    static std::string loadProblem(const Value& levelData, int level, int sublevel, bool leavesOutFifth)
    {
        const std::vector<std::string> section = sectionProblems(levelData);
        if (!section.empty())
            return section[0];
        const std::string slots = slotProblem(levelData, level, sublevel, leavesOutFifth);
        if (!slots.empty())
            return "level " + std::to_string(level) + " sublevel " + std::to_string(sublevel) + ": " + slots;
        const std::string base = baseProblem(levelData, level, sublevel);
        if (!base.empty())
            return "level " + std::to_string(level) + " sublevel " + std::to_string(sublevel) + ": " + base;
        return "";
    }

    // Every fault of one playable pair, for the asset build.
    template <class Value>
    static std::vector<std::string> problems(const Value& levelData, int level, int sublevel,
                                             bool leavesOutFifth = false)
    {
        std::vector<std::string> found;
        const std::string slots = slotProblem(levelData, level, sublevel, leavesOutFifth);
        if (!slots.empty())
            found.push_back(slots);
        const int largest = pool(level, sublevel).largestAmount();
        const Value lines = levelData["number_speech"][unsigned(level)][unsigned(sublevel)];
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
            else if (silence > int(slotCount(levelData, level, sublevel)))
                found.push_back("the counting hint would count " + std::to_string(silence) +
                                " slots, past the last slot");
        }
        if (level < 2 && !levelData["number_base"][unsigned(level)][unsigned(sublevel)].isIntegral())
            found.push_back("no integer \"number_base\"");
        else
        {
            const std::string base = baseProblem(levelData, level, sublevel);
            if (!base.empty())
                found.push_back(base);
        }
        return found;
    }

    // Faults of the whole section: its fixed lists, and numbers that must lie on the
    // screen (positions) or within the picker's games ("game_idx").
    template <class Value>
    static std::vector<std::string> sectionProblems(const Value& levelData)
    {
        std::vector<std::string> found;
        const Value vat = levelData["vat_data"];
        if (!vat.isArray() || vat.size() != 4)
            found.push_back("\"vat_data\" is not a list of 4 integers");
        else
        {
            // [0] and [1] across the screen, [2] and [3] up it.
            const int extents[4] = {kScreenWidth, kScreenWidth, kScreenHeight, kScreenHeight};
            for (unsigned i = 0; i < 4; ++i)
                if (!within(vat[i], 0, extents[i]))
                    found.push_back("\"vat_data\"[" + std::to_string(i) + "] is not an integer from 0 to " +
                                    std::to_string(extents[i]));
            if (found.empty() && vat[3u].asDouble() < vat[2u].asDouble())
                found.push_back("\"vat_data\"[3], the vat's top, lies below [2], its base");
        }
        const Value buttons = levelData["button_data"];
        if (!buttons.isArray() || buttons.size() != 3)
            found.push_back("\"button_data\" is not a list of 3 positions");
        else
            for (unsigned i = 0; i < 3; ++i)
                if (!within(buttons[i]["x"], 0, kScreenWidth) || !within(buttons[i]["y"], 0, kScreenHeight))
                    found.push_back("\"button_data\"[" + std::to_string(i) + "] is not a position on the " +
                                    std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + " screen");
        // A missing index reads as 0.
        if (!levelData["game_idx"].isNull() && !within(levelData["game_idx"], 0, kLargestGameIndex))
            found.push_back("\"game_idx\" is not an integer from 0 to " + std::to_string(kLargestGameIndex));
        if (std::string(levelData["gfx_folder"].asString()).empty())
            found.push_back("no \"gfx_folder\"");
        return found;
    }

    // Bounds of the data's numbers: the largest screen, the most slots a vessel shows,
    // the largest tutorial base and picker game index.
    static const int kScreenWidth = 480;
    static const int kScreenHeight = 272;
    static const unsigned kMostSlots = 20;
    static const int kLargestBase = 100;
    static const int kLargestGameIndex = 99;

    // A whole number from `low` to `high`; read as a double, so that no value of the file
    // overflows while it is checked.
    template <class Value>
    static bool within(const Value& value, int low, int high)
    {
        if (!value.isIntegral())
            return false;
        const double number = value.asDouble();
        return number >= double(low) && number <= double(high);
    }

    // The entry of a number-line list at which the counting hint stops.
    static constexpr const char* kCountEnd = "half_second_silence.ogg";
};

} // namespace Vandrel
