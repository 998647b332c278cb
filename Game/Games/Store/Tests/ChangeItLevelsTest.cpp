// The coin popup's level files as it loads them: every shipped level can be asked, made
// with the bank's coins and judged; a missing or refused file is reported with its name
// and rule and gives the built-in level; and the question ids of each level.

#include "BadChangeItFixtures.h"
#include "MessageLog.h"

#include "Vandrel/Store/ChangeItQuestion.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

typedef ChangeItLevels::Place Place;

void expectSafe(const ChangeItLevel& level)
{
    EXPECT_EQ(level.coinTypesAvailable, 1);
    EXPECT_EQ(level.minCoins, 1);
    EXPECT_EQ(level.maxCoins, 5);
    EXPECT_EQ(level.existingCoinsMax, 0);
    EXPECT_EQ(level.questionType, 0);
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
            const int coinsAdded = place == Place{1, 0} ? 1 : counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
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
    question.use(ChangeItLevels::safeLevel());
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
        EXPECT_FALSE(question.read(path, Place{c.level, c.sublevel}));
        expectSafe(question.level());
        EXPECT_EQ(MessageLog::count(MessageLog::take(),
                                    "Change-making level " + path + " refused: " + c.rule +
                                        "; the question uses the built-in level",
                                    4),
                  1u);
        question.generate();
        EXPECT_GE(question.result, 1);
        EXPECT_LE(question.result, 5);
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
