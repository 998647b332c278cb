#pragma once
// ChangeItLevels is the coin popup's level model: the five coins, the level files and the
// rules within which a file's question can be drawn, shown, said and made (outside them
// the draw divides by zero, overruns its used-amount flags or never ends, the prompt
// reaches a total no recording says, and a child is asked for an amount the bank cannot
// make), the question ids and the steps of the change-making level. The file reading is
// written over any JSON node type with the title reader's shape (operator[] by key and
// position, isArray, isObject, isIntegral, asDouble, asInt), so the asset build refuses a
// bad level file with the rules the popup applies when it loads one.

#include "Vandrel/Store/ChangeItLevel.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Vandrel
{

class ChangeItLevels
{
public:
    static const int kCoinCount = 5;
    // The coin bits and their values in cents, smallest first.
    static const int kCoinBits[kCoinCount];
    static const int kCoinValues[kCoinCount];
    static const int kAllCoins = 31;
    static const int kLargestAmount = 99;
    // The highest number the recordings say at the end of a sentence.
    static const int kLargestSaid = 60;
    static const int kLevelCount = 4; // 3 is the review level
    static const int kReviewLevel = 3;

    // The value of one coin bit; any other bit is a fatal fault.
    static int coinValue(int bit);
    // The index (as kCoinBits) of a coin bit, or of a coin's value in cents; -1 for none.
    static int coinIndex(int bit) { return indexIn(kCoinBits, bit); }
    static int valueIndex(int value) { return indexIn(kCoinValues, value); }
    // The values of the coins in `coinTypes`, smallest first.
    static std::vector<int> coinValues(int coinTypes);
    // The coins of each type (index as kCoinBits) that make `amount` taking the largest
    // available coin first; false when some cents are left over.
    static bool greedyCoins(int amount, int coinTypes, int (&counts)[kCoinCount]);

    // The highest sublevel of `level`: 2 at level 0, 3 above.
    static int sublevelTop(int level) { return level == 0 ? 2 : 3; }
    // "data/CHANGE_IT_<level + 1>.<sublevel + 1>.json".
    static std::string fileName(int level, int sublevel);
    struct LevelFile
    {
        int level;
        int sublevel;
        std::string name;
    };
    // The file of every level and sublevel played from a file (levels 0 to 2), in order.
    static std::vector<LevelFile> files();
    // The activity-log question id; a pair outside the levels is a fatal fault.
    static int questionId(int level, int sublevel);

    struct Place
    {
        int level;
        int sublevel;
        bool operator==(const Place& other) const { return level == other.level && sublevel == other.sublevel; }
        bool operator!=(const Place& other) const { return !(*this == other); }
    };
    // At level 1 sublevel 0 the answer is a single coin: its hint names and blinks the
    // coin of the amount asked.
    static bool asksOneCoin(Place place) { return place == Place{1, 0}; }
    // Level 2 asks a subtraction: its prompt and its hint's tutorial say the two numbers.
    static bool asksSubtraction(Place place) { return place.level == 2; }
    // At level 0 sublevel 2 the prompt counts on from the coins already there and ends on
    // the total, which only the numbers up to kLargestSaid can end.
    static bool countsOn(Place place) { return place == Place{0, 2}; }
    // One step up or down; 0.0 and the review level stay where they are going up or down.
    static Place stepUp(Place place);
    static Place stepDown(Place place);

    // The amounts a question of `level` can ask (for type 2, without the coins already
    // there), each once, ascending.
    static std::vector<int> askedAmounts(const ChangeItLevel& level);
    // The totals its prompt can say: the amounts, for type 2 with each count of coins
    // already there added, each once, ascending.
    static std::vector<int> askedTotals(const ChangeItLevel& level);
    // What keeps `level`, read from the file of `place`, from being played ("" when
    // nothing).
    static std::string problem(const ChangeItLevel& level, Place place);

    // The level a question of `place` uses when its file is missing or refused: 1-cent
    // coins, amounts 1 to 5, the amount asked plainly (type 0); at the one-coin place one
    // of the five coins (type 3); at the subtraction level 1 to 5 cents taken from up to 10
    // (type 4).
    static ChangeItLevel safeLevel(Place place);

    // Reads element 0 of the file's "level" list into `level`: the keys every type reads,
    // then those of its type; what is missing or not a whole number ("" when it reads).
    template <class Value>
    static std::string read(const Value& root, ChangeItLevel& level)
    {
        level = ChangeItLevel();
        if (!root.isObject())
            return "the top level must be an object";
        const Value list = root["level"];
        if (!list.isArray() || list.size() == 0 || !list[0u].isObject())
            return "\"level\" is not a list whose first element is an object";
        const Value values = list[0u];
        std::string problem = readInts(values, {{"coinTypesAvailable", &level.coinTypesAvailable},
                                                {"minCoins", &level.minCoins},
                                                {"maxCoins", &level.maxCoins},
                                                {"existingCoinsMin", &level.existingCoinsMin},
                                                {"existingCoinsMax", &level.existingCoinsMax},
                                                {"questionType", &level.questionType}});
        if (problem.empty() && (level.questionType == 1 || level.questionType == 4))
            problem = readInts(values, {{"minValue", &level.minValue}, {"maxValue", &level.maxValue}});
        if (problem.empty() && level.questionType == 4)
            problem = readInts(values, {{"minuendMax", &level.minuendMax}});
        return problem;
    }

    // Reads the file of `place` and checks it ("" when it can be played).
    template <class Value>
    static std::string fileProblem(const Value& root, Place place, ChangeItLevel& level)
    {
        const std::string unread = read(root, level);
        return unread.empty() ? problem(level, place) : unread;
    }

private:
    static constexpr double kLargestInteger = 1000000.0;

    static int indexIn(const int (&coins)[kCoinCount], int wanted)
    {
        for (int i = 0; i < kCoinCount; ++i)
            if (coins[i] == wanted)
                return i;
        return -1;
    }

    struct Key
    {
        const char* name;
        int* field;
    };
    template <class Value>
    static std::string readInts(const Value& values, std::initializer_list<Key> keys)
    {
        for (const Key& key : keys)
        {
            const Value value = values[key.name];
            // Read as a double first, so that no value of the file overflows while it is checked.
            if (!value.isIntegral() || value.asDouble() < -kLargestInteger || value.asDouble() > kLargestInteger)
                return "level[0] has no whole number \"" + std::string(key.name) + "\"";
            *key.field = value.asInt();
        }
        return "";
    }
};

} // namespace Vandrel
