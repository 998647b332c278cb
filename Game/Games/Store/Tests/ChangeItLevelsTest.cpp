// The coin popup's level files as it loads them: every shipped level can be asked, made
// with the bank's coins and judged; a missing or refused file is reported with its name
// and rule and gives the built-in level; and the question ids of each level.

#include "BadChangeItFixtures.h"
#include "MessageLog.h"

#include "Vandrel/Store/ChangeItLines.h"
#include "Vandrel/Store/ChangeItQuestion.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vandrel;

namespace
{

typedef ChangeItLevels::Place Place;

// The amounts each place's built-in level asks.
std::vector<int> safeAmounts(Place place)
{
    if (ChangeItLevels::asksOneCoin(place))
        return {1, 5, 10, 20, 25};
    return {1, 2, 3, 4, 5};
}

int sumOf(const int (&counts)[ChangeItLevels::kCoinCount])
{
    int cents = 0;
    for (int i = 0; i < ChangeItLevels::kCoinCount; ++i)
        cents += counts[i] * ChangeItLevels::kCoinValues[i];
    return cents;
}

} // namespace

TEST(ChangeItLevelFiles, EveryShippedAmountIsMadeByTheBankAndJudgedExactly)
{
    MessageLog::take();
    for (const ChangeItLevels::LevelFile& file : ChangeItLevels::files())
    {
        SCOPED_TRACE(file.name);
        ChangeItQuestion question;
        const Place place{file.level, file.sublevel};
        ASSERT_TRUE(question.read(CHANGE_IT_ASSETS + file.name, place));
        const ChangeItLevel& level = question.level();
        const std::vector<int> amounts = ChangeItLevels::askedAmounts(level);
        ASSERT_FALSE(amounts.empty());
        for (int amount : amounts)
        {
            SCOPED_TRACE(amount);
            int counts[ChangeItLevels::kCoinCount];
            ASSERT_TRUE(ChangeItLevels::greedyCoins(amount, level.coinTypesAvailable, counts));
            EXPECT_EQ(sumOf(counts), amount);
            for (int i = 0; i < ChangeItLevels::kCoinCount; ++i)
            {
                EXPECT_LE(counts[i], level.maxCoins);
                EXPECT_TRUE(counts[i] == 0 || (level.coinTypesAvailable & ChangeItLevels::kCoinBits[i]));
            }
            question.result = amount;
            question.existingCoins = level.existingCoinsMax;
            const int expected = amount + (level.questionType == 2 ? level.existingCoinsMax : 0);
            EXPECT_EQ(question.expectedTotal(), expected);
            // The single coin the one-coin level wants, or any number of coins elsewhere.
            const int coinsAdded =
                ChangeItLevels::asksOneCoin(place) ? 1 : counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
            EXPECT_TRUE(question.isRight(expected, coinsAdded, place));
            for (int miss : {-5, -1, 1, 5})
                EXPECT_FALSE(question.isRight(expected + miss, coinsAdded, place)) << miss;
        }
    }
    EXPECT_TRUE(MessageLog::take().empty());
}

TEST(ChangeItLevelFiles, TheOneCoinLevelWantsASingleCoin)
{
    ChangeItQuestion question;
    question.use(ChangeItLevels::safeLevel(Place{1, 0}));
    question.result = 10;
    EXPECT_TRUE(question.isRight(10, 1, Place{1, 0}));
    EXPECT_FALSE(question.isRight(10, 2, Place{1, 0})); // two 5-cent coins
    EXPECT_TRUE(question.isRight(10, 2, Place{1, 1}));
}

TEST(ChangeItLevelFiles, ARefusedFileIsNamedAndTheBuiltInLevelPlays)
{
    std::vector<BadChangeItFixture> cases = badChangeItFixtures();
    cases.push_back({"nowhere.json", 0, 0, "it cannot be read"});
    MessageLog::take();
    for (const BadChangeItFixture& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = CHANGE_IT_FIXTURES + c.file;
        ChangeItQuestion question;
        const Place place{c.level, c.sublevel};
        EXPECT_FALSE(question.read(path, place));
        EXPECT_EQ(ChangeItLevels::askedAmounts(question.level()), safeAmounts(place));
        EXPECT_EQ(MessageLog::count(MessageLog::take(),
                                    "Change-making level " + path + " refused: " + c.rule +
                                        "; the question uses the built-in level",
                                    4),
                  1u);
        question.generate();
        EXPECT_EQ(question.existingCoins, 0);
        EXPECT_EQ(question.expectedTotal(), question.result);
    }
}

namespace
{

// Every question `level` can ask at `place`: the bank makes its amount (at the one-coin
// place with one coin it offers), the prompt says it and the second hint plays.
void expectAnsweredAndHinted(const ChangeItLevel& level, Place place)
{
    for (int amount : ChangeItLevels::askedAmounts(level))
        for (int existing : {level.existingCoinsMin, level.existingCoinsMax})
        {
            SCOPED_TRACE("amount " + std::to_string(amount) + ", " + std::to_string(existing) + " there");
            ChangeItQuestion question;
            question.use(level);
            question.result = amount;
            question.existingCoins = existing;
            if (level.questionType == 4)
            {
                question.operand2 = level.minuendMax - amount;
                question.operand1 = level.minuendMax;
                EXPECT_GE(question.operand2, 1);
            }
            int counts[ChangeItLevels::kCoinCount];
            ASSERT_TRUE(ChangeItLevels::greedyCoins(amount, level.coinTypesAvailable, counts));
            EXPECT_LE(*std::max_element(counts, counts + ChangeItLevels::kCoinCount), level.maxCoins);
            int coins = 0;
            for (int count : counts)
                coins += count;
            if (ChangeItLevels::asksOneCoin(place))
            {
                ASSERT_EQ(coins, 1) << "the one-coin place asks for a coin the bank does not offer";
            }
            EXPECT_TRUE(question.isRight(amount + existing * (level.questionType == 2), coins, place));
            for (bool again : {false, true})
                EXPECT_FALSE(
                    ChangeItLines::question(question, place.level, place.sublevel, Pelmora_Character::Ivy, again, 0)
                        .list.empty());
            if (place.level == 0)
            {
                EXPECT_FALSE(ChangeItLines::countingHelp(question, place.sublevel).empty());
            }
            else if (place.level == 1)
            {
                EXPECT_FALSE(ChangeItLines::coinTour(question, place.sublevel).empty());
            }
        }
}

// A level of `type` whose largest total said is `top`, through the type's own keys: 0
// through the coins, 1 and 4 through the values (with a full bank, which no prompt says),
// 2 as 20 cents asked with the rest already there; a question of type 3 asks one of the
// five coins whatever `top` is.
ChangeItLevel asking(int type, int top)
{
    ChangeItLevel level;
    level.questionType = type;
    level.coinTypesAvailable = ChangeItLevels::kAllCoins;
    level.minCoins = level.maxCoins = 5;
    switch (type)
    {
    case 0: level.minCoins = level.maxCoins = top; break;
    case 1:
        level.maxCoins = ChangeItLevels::kLargestAmount;
        level.minValue = level.maxValue = top;
        break;
    case 2:
        level.minCoins = level.maxCoins = 20;
        level.existingCoinsMin = level.existingCoinsMax = top - 20;
        break;
    case 4:
        level.maxCoins = ChangeItLevels::kLargestAmount;
        level.minValue = level.maxValue = top;
        level.minuendMax = top + 1;
        break;
    default: break;
    }
    return level;
}

} // namespace

// Every question a place can ask, from its shipped file or from the built-in level that
// plays when the file is missing or refused.
TEST(ChangeItLevelFiles, EveryQuestionAtEveryPlaceCanBeAnsweredAndHinted)
{
    MessageLog::take();
    for (const ChangeItLevels::LevelFile& file : ChangeItLevels::files())
    {
        const Place place{file.level, file.sublevel};
        ChangeItQuestion shipped;
        ASSERT_TRUE(shipped.read(CHANGE_IT_ASSETS + file.name, place)) << file.name;
        const struct
        {
            const char* source;
            ChangeItLevel level;
        } levels[] = {{"shipped", shipped.level()}, {"built-in", ChangeItLevels::safeLevel(place)}};
        for (const auto& source : levels)
        {
            SCOPED_TRACE(file.name + " " + source.source);
            EXPECT_EQ(ChangeItLevels::problem(source.level, place), "");
            EXPECT_EQ(source.level.questionType == 4, ChangeItLevels::asksSubtraction(place));
            expectAnsweredAndHinted(source.level, place);
        }
    }
    EXPECT_TRUE(MessageLog::take().empty());
}

// Each place and type with its largest total at the bound, which is asked, answered and
// said (an amount past what the prompt can say ends the game), and one past it, refused:
// the counting-on prompt ends on the total (60 at most), the one-coin prompt names it as
// a coin (25 at most), elsewhere the keys' own bounds hold (two keys for type 2's total).
TEST(ChangeItLevelFiles, EachPlaceAndTypeRefusesATotalPastWhatItsPromptSays)
{
    const std::vector<Place> plain{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}};
    const std::vector<Place> subtraction{{2, 0}, {2, 1}, {2, 2}, {2, 3}};
    const std::string pastEnding = "counting on reaches 61, past the highest number said at a sentence's end (60)";
    const std::string notACoin =
        "at level 1 sublevel 0 the answer is one coin, and the amount 26 is not a coin the bank offers";
    const std::string totalNotACoin =
        "at level 1 sublevel 0 the prompt names the total as one coin, and the total 26 is not a coin";
    const std::string subtracts = "level 2 asks a subtraction (type 4): its prompt says the two numbers";
    auto outside = [](const char* key) { return "\"" + std::string(key) + "\" 100 is outside 0 to 99"; };
    const struct
    {
        std::vector<Place> places;
        int type;
        int bound;
        std::string atBound; // "" when accepted
        std::string past;
    } cases[] = {
        {plain, 0, 99, "", outside("minCoins")},
        {plain, 1, 99, "", outside("minValue")},
        {plain, 2, 119, "", outside("existingCoinsMin")},
        {plain, 3, 25, "", ""},
        {plain, 4, 98, "", outside("minuendMax")},
        {{{0, 2}}, 0, 60, "", pastEnding},
        {{{0, 2}}, 1, 60, "", pastEnding},
        {{{0, 2}}, 2, 60, "", pastEnding},
        {{{0, 2}}, 3, 25, "", ""},
        {{{0, 2}}, 4, 60, "", pastEnding},
        {{{1, 0}}, 0, 25, "", notACoin},
        {{{1, 0}}, 1, 25, "", notACoin},
        {{{1, 0}}, 2, 25, "", totalNotACoin},
        {{{1, 0}}, 3, 25, "", ""},
        {{{1, 0}}, 4, 25, "", notACoin},
        {subtraction, 0, 25, subtracts, subtracts},
        {subtraction, 1, 25, subtracts, subtracts},
        {subtraction, 2, 25, subtracts, subtracts},
        {subtraction, 3, 25, subtracts, subtracts},
        {subtraction, 4, 98, "", outside("minuendMax")},
    };
    for (const auto& c : cases)
        for (const Place& place : c.places)
        {
            SCOPED_TRACE(std::to_string(place.level) + "." + std::to_string(place.sublevel) + " type " +
                         std::to_string(c.type));
            const ChangeItLevel atBound = asking(c.type, c.bound);
            EXPECT_EQ(ChangeItLevels::problem(atBound, place), c.atBound);
            if (c.atBound.empty())
                expectAnsweredAndHinted(atBound, place);
            EXPECT_EQ(ChangeItLevels::problem(asking(c.type, c.bound + 1), place), c.past);
        }
}

TEST(ChangeItLevelFiles, AFileIsReadFromItsLevelsName)
{
    EXPECT_EQ(ChangeItLevels::fileName(0, 0), "data/CHANGE_IT_1.1.json");
    EXPECT_EQ(ChangeItLevels::fileName(2, 3), "data/CHANGE_IT_3.4.json");
    const std::vector<ChangeItLevels::LevelFile> files = ChangeItLevels::files();
    ASSERT_EQ(files.size(), 11u);
    EXPECT_EQ(files.front().name, "data/CHANGE_IT_1.1.json");
    EXPECT_EQ(files[3].name, "data/CHANGE_IT_2.1.json");
    EXPECT_EQ(files.back().name, "data/CHANGE_IT_3.4.json");
}

TEST(ChangeItLevelFiles, EachLevelHasItsQuestionId)
{
    const int ids[4][4] = {{220, 221, 222, -1}, {223, 224, 225, 226}, {227, 228, 229, 230}, {231, 231, 231, 231}};
    for (int level = 0; level < 4; ++level)
        for (int sublevel = 0; sublevel < 4; ++sublevel)
            if (ids[level][sublevel] > 0)
            {
                EXPECT_EQ(ChangeItLevels::questionId(level, sublevel), ids[level][sublevel])
                    << level << "." << sublevel;
            }
}

TEST(ChangeItLevelFilesDeathTest, AnInvalidLevelHasNoQuestionId)
{
    EXPECT_DEATH(ChangeItLevels::questionId(0, 3), "INVALID LEVEL/SUBLEVEL IN CHANGE IT GAME");
    EXPECT_DEATH(ChangeItLevels::questionId(4, 0), "INVALID LEVEL/SUBLEVEL IN CHANGE IT GAME");
    EXPECT_DEATH(ChangeItLevels::coinValue(32), "Coin Type not supported");
}
