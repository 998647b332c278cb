/*
 * Sets out the ladder of change-making questions: which coins exist, how a player climbs and drops
 * between levels and sublevels, and whether the numbers given for a level can be asked at its
 * place. The check in problem is the centre: it bounds the raw numbers first, then lists the
 * amounts and totals the level can ask, and tries the amounts against the coins offered. safeLevel
 * builds a plain set of numbers for a place. The functions share only the constant coin tables, so
 * the order of calls does not matter.
 */
#include "Vandrel/Store/ChangeItLevels.h"

#include "Vandrel/Foundation/Debug.h"

#include <algorithm>

namespace Vandrel
{

// The two tables run in parallel: entry i is the bit in one and the cents in the other for the
// same coin. The values must stay in rising order, because greedyCoins walks them from the end to
// take the largest first.
const int ChangeItLevels::kCoinBits[kCoinCount] = {1, 2, 4, 8, 16};
const int ChangeItLevels::kCoinValues[kCoinCount] = {1, 5, 10, 20, 25};

namespace
{

std::string text(int number) { return std::to_string(number); }

// An empty string means the value is in range, both ends included, and firstOf passes over it.
std::string outsideAmounts(const char* name, int value)
{
    if (value >= 0 && value <= ChangeItLevels::kLargestAmount)
        return "";
    return std::string(name) + " " + text(value) + " is outside 0 to " + text(ChangeItLevels::kLargestAmount);
}

std::string firstOf(std::initializer_list<std::string> problems)
{
    for (const std::string& problem : problems)
        if (!problem.empty())
            return problem;
    return "";
}

} // namespace

int ChangeItLevels::coinValue(int bit)
{
    const int index = coinIndex(bit);
    Debug::assertion(index >= 0, "Coin Type not supported");
    return index >= 0 ? kCoinValues[index] : 0;
}

// Smallest coin first: coin types 5, which is 1 + 4, gives 1 and 10. Bits outside the table add
// nothing.
std::vector<int> ChangeItLevels::coinValues(int coinTypes)
{
    std::vector<int> values;
    for (int i = 0; i < kCoinCount; ++i)
        if (coinTypes & kCoinBits[i])
            values.push_back(kCoinValues[i]);
    return values;
}

// Fills counts for every coin, with 0 where a coin is not offered, and returns false when a
// remainder is left. The split is not always the fewest coins: 40 with all coins becomes 25 + 10 +
// 5, though two 20s would do. The amount must not be negative.
bool ChangeItLevels::greedyCoins(int amount, int coinTypes, int (&counts)[kCoinCount])
{
    for (int i = kCoinCount - 1; i >= 0; --i)
    {
        counts[i] = (coinTypes & kCoinBits[i]) ? amount / kCoinValues[i] : 0;
        amount -= counts[i] * kCoinValues[i];
    }
    return amount == 0;
}

// Places count from 0 but file names from 1, so level 0 sublevel 2 is data/CHANGE_IT_1.3.json.
std::string ChangeItLevels::fileName(int level, int sublevel)
{
    return "data/CHANGE_IT_" + text(level + 1) + "." + text(sublevel + 1) + ".json";
}

std::vector<ChangeItLevels::LevelFile> ChangeItLevels::files()
{
    std::vector<LevelFile> all;
    // Stops short of the review level, so no file is listed for it.
    for (int level = 0; level < kReviewLevel; ++level)
        for (int sublevel = 0; sublevel <= sublevelTop(level); ++sublevel)
            all.push_back({level, sublevel, fileName(level, sublevel)});
    return all;
}

int ChangeItLevels::questionId(int level, int sublevel)
{
    const bool valid = level >= 0 && level < kLevelCount && sublevel >= 0 && sublevel <= sublevelTop(level);
    Debug::assertion(valid, "INVALID LEVEL/SUBLEVEL IN CHANGE IT GAME");
    // The review level has one id whatever the sublevel. Elsewhere the id is computed: level 2
    // sublevel 1 gives 220 + 3 + 4 + 1 = 228.
    if (level == kReviewLevel)
        return 231;
    // 220 to 222 at level 0, then four ids a level.
    return 220 + (level == 0 ? 0 : 3 + (level - 1) * 4) + sublevel;
}

// After a level's last sublevel comes sublevel 0 of the next. The review level is the top, and a
// place there comes back unchanged.
ChangeItLevels::Place ChangeItLevels::stepUp(Place place)
{
    if (place.level >= kReviewLevel)
        return place;
    if (place.sublevel < sublevelTop(place.level))
        return {place.level, place.sublevel + 1};
    return {place.level + 1, 0};
}

// From sublevel 0 this lands on the last sublevel of the level below, and the lowest place comes
// back unchanged.
ChangeItLevels::Place ChangeItLevels::stepDown(Place place)
{
    if (place.sublevel > 0)
        return {place.level, place.sublevel - 1};
    if (place.level == 0)
        return place;
    return {place.level - 1, sublevelTop(place.level - 1)};
}

// Types 0 and 2 range over the coin counts, 1 and 4 over the values, and 3 over the coins offered;
// an unknown type gives an empty list. The amounts come out in rising order, which problem relies
// on when it reads the last total as the largest.
std::vector<int> ChangeItLevels::askedAmounts(const ChangeItLevel& level)
{
    std::vector<int> amounts;
    switch (level.questionType)
    {
    case 0:
    case 2:
        for (int amount = level.minCoins; amount <= level.maxCoins; ++amount)
            amounts.push_back(amount);
        break;
    case 1:
    case 4:
        for (int amount = level.minValue; amount <= level.maxValue; ++amount)
            amounts.push_back(amount);
        break;
    case 3: amounts = coinValues(level.coinTypesAvailable); break;
    default: break;
    }
    return amounts;
}

std::vector<int> ChangeItLevels::askedTotals(const ChangeItLevel& level)
{
    const std::vector<int> amounts = askedAmounts(level);
    if (level.questionType != 2)
        return amounts;
    // Flags indexed by total merge sums reached in more than one way: amounts 1 to 3 on top of 2
    // to 3 existing give 3, 4, 5 and 6, once each and in order. A sum becomes an index, so it must
    // not be negative; problem checks the ranges before it calls this.
    std::vector<bool> said;
    for (int amount : amounts)
        for (int existing = level.existingCoinsMin; existing <= level.existingCoinsMax; ++existing)
        {
            if (unsigned(amount + existing) >= said.size())
                said.resize(unsigned(amount + existing) + 1, false);
            said[unsigned(amount + existing)] = true;
        }
    std::vector<int> totals;
    for (std::size_t total = 0; total < said.size(); ++total)
        if (said[total])
            totals.push_back(int(total));
    return totals;
}

// Returns the first problem found as message text, or an empty string when the level passes.
std::string ChangeItLevels::problem(const ChangeItLevel& level, Place place)
{
    const int type = level.questionType;
    if (type < 0 || type > 4)
        return "\"questionType\" " + text(type) + " is not 0 to 4";
    if (level.coinTypesAvailable & ~kAllCoins)
        return "\"coinTypesAvailable\" " + text(level.coinTypesAvailable) +
               " has bits of no coin (the coins are 1, 2, 4, 8 and 16)";
    const bool valued = type == 1 || type == 4;
    if (level.minCoins > level.maxCoins)
        return "\"minCoins\" is above \"maxCoins\"";
    if (level.existingCoinsMin > level.existingCoinsMax)
        return "\"existingCoinsMin\" is above \"existingCoinsMax\"";
    if (valued && level.minValue > level.maxValue)
        return "\"minValue\" is above \"maxValue\"";
    // These bounds must come before the loops over amounts and totals below, which would otherwise
    // run over any range given. The value fields are checked only for the types that use them.
    const std::string outside =
        firstOf({outsideAmounts("\"minCoins\"", level.minCoins), outsideAmounts("\"maxCoins\"", level.maxCoins),
                 outsideAmounts("\"existingCoinsMin\"", level.existingCoinsMin),
                 outsideAmounts("\"existingCoinsMax\"", level.existingCoinsMax),
                 valued ? outsideAmounts("\"minValue\"", level.minValue) : "",
                 valued ? outsideAmounts("\"maxValue\"", level.maxValue) : "",
                 type == 4 ? outsideAmounts("\"minuendMax\"", level.minuendMax) : ""});
    if (!outside.empty())
        return outside;
    if (type == 3 && level.coinTypesAvailable == 0)
        return "a question of type 3 asks for one coin and needs a coin type";
    if (type == 2 && !(level.coinTypesAvailable & 1))
        return "a question of type 2 counts on in cents and needs the 1-cent coin";
    // The subtraction's first number is drawn above the answer.
    if (type == 4 && level.maxValue >= level.minuendMax)
        return "\"maxValue\" must be below \"minuendMax\"";
    if (asksSubtraction(place) && type != 4)
        return "level 2 asks a subtraction (type 4): its prompt says the two numbers";
    // Every total the prompt can say must have its recording: the one-coin prompt names
    // the total's coin, and the counting-on prompt ends on the total.
    const std::vector<int> totals = askedTotals(level);
    if (asksOneCoin(place))
    {
        const std::vector<int> coins = coinValues(level.coinTypesAvailable);
        for (int amount : askedAmounts(level))
            if (std::find(coins.begin(), coins.end(), amount) == coins.end())
                return "at level 1 sublevel 0 the answer is one coin, and the amount " + text(amount) +
                       " is not a coin the bank offers";
        // Totals differ from amounts only for type 2: an amount of 1 on top of 5 existing passes
        // the loop above, but its total of 6 is no coin.
        for (int total : totals)
            if (valueIndex(total) < 0)
                return "at level 1 sublevel 0 the prompt names the total as one coin, and the total " + text(total) +
                       " is not a coin";
    }
    if (type != 2 && level.existingCoinsMax > 0)
        return "only a question of type 2 has coins in the change area";
    if (countsOn(place) && !totals.empty() && totals.back() > kLargestSaid)
        return "counting on reaches " + text(totals.back()) + ", past the highest number said at a sentence's end (" +
               text(kLargestSaid) + ")";
    // Amounts are tried, not totals, since the existing coins are already in the change area. The
    // limit is per coin type and judges only the greedy split: 30 from coins 1, 10 and 25 becomes
    // one 25 and five 1s, and fails a maxCoins of 3 although three 10s would fit.
    for (int amount : askedAmounts(level))
    {
        int counts[kCoinCount];
        const bool made = greedyCoins(amount, level.coinTypesAvailable, counts);
        if (!made || *std::max_element(counts, counts + kCoinCount) > level.maxCoins)
            return "the amount " + text(amount) + " cannot be made with at most " + text(level.maxCoins) +
                   " coins of each type offered, taking the largest coin first";
    }
    return "";
}

ChangeItLevel ChangeItLevels::safeLevel(Place place)
{
    ChangeItLevel level;
    level.coinTypesAvailable = 1;
    level.minCoins = 1;
    level.maxCoins = 5;
    level.questionType = 0;
    if (asksOneCoin(place))
    {
        level.coinTypesAvailable = kAllCoins;
        level.minCoins = level.maxCoins = 3;
        level.questionType = 3;
    }
    else if (asksSubtraction(place))
    {
        // Answers run up to 5 in 1-cent coins, so maxCoins must be 5 for the largest to be
        // payable, and minuendMax stays above it.
        level.minCoins = level.maxCoins = 5;
        level.questionType = 4;
        level.minValue = 1;
        level.maxValue = 5;
        level.minuendMax = 10;
    }
    return level;
}

} // namespace Vandrel
