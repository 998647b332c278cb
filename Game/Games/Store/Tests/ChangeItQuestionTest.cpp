// The coin popup's question draws: amounts in range and makeable over many seeds, no
// repeat until a level's amounts are used up, the one-coin draw, and the subtraction's
// numbers.

#include "Vandrel/Store/ChangeItQuestion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace Vandrel;

namespace
{

typedef ChangeItLevels::Place Place;

// Only the range is replaced; the rest comes from the safe level of {0, 0}. Equal bounds give a
// fixed amount.
ChangeItLevel amounts(int low, int high)
{
    ChangeItLevel level = ChangeItLevels::safeLevel(Place{0, 0});
    level.minCoins = low;
    level.maxCoins = high;
    return level;
}

// Counts the amounts marked as asked, which lets the tests tell a cleared range from one that is
// still used up.
int flagsSet(const ChangeItQuestion& question)
{
    int count = 0;
    for (bool used : question.usedTargets)
        count += used;
    return count;
}

} // namespace

TEST(ChangeItQuestionDraw, EveryShippedLevelAsksAmountsItCanMake)
{
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        // A fixed seed repeats the same draws, so the seed in a failure's trace is enough to see
        // it again.
        std::srand(seed);
        // Flags set by one level are still there when the next file is read, so each level has to
        // draw properly from a partly used set.
        ChangeItQuestion question; // the flags of one popup load, shared by every level
        for (const ChangeItLevels::LevelFile& file : ChangeItLevels::files())
        {
            SCOPED_TRACE(file.name + " seed " + std::to_string(seed));
            // A file that cannot be read ends the test here, as the draws below would say nothing
            // about that level.
            ASSERT_TRUE(question.read(CHANGE_IT_ASSETS + file.name, Place{file.level, file.sublevel}));
            const ChangeItLevel& level = question.level();
            const std::vector<int> asked = ChangeItLevels::askedAmounts(level);
            // A level with fewer than twelve amounts has to use them up and start over within this
            // loop.
            for (int i = 0; i < 12; ++i)
            {
                question.generate();
                EXPECT_NE(std::find(asked.begin(), asked.end(), question.result), asked.end()) << question.result;
                EXPECT_GE(question.existingCoins, level.existingCoinsMin);
                EXPECT_LE(question.existingCoins, level.existingCoinsMax);
                // For a subtraction the result is the difference: nothing less than 1 is taken
                // away, and the first number stays within the level's limit.
                if (level.questionType == 4)
                {
                    EXPECT_EQ(question.operand1 - question.operand2, question.result);
                    EXPECT_GE(question.operand2, 1);
                    EXPECT_LE(question.operand1, level.minuendMax);
                }
            }
        }
    }
}

TEST(ChangeItQuestionDraw, FourAmountsAreAskedOnceEachThenCleared)
{
    ChangeItQuestion question;
    question.use(amounts(3, 6));
    std::set<int> asked;
    // Four draws can fill a set of four only if no amount comes twice.
    for (int i = 0; i < 4; ++i)
    {
        question.generate();
        asked.insert(question.result);
    }
    EXPECT_EQ(asked, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(flagsSet(question), 4);
    question.generate(); // every amount used: the range is cleared, one is asked again
    EXPECT_GE(question.result, 3);
    EXPECT_LE(question.result, 6);
    // Without the clearing this would still be 4; one flag means the old ones went and the new
    // amount was marked afterwards.
    EXPECT_EQ(flagsSet(question), 1);
    EXPECT_TRUE(question.usedTargets[unsigned(question.result)]);
}

TEST(ChangeItQuestionDraw, OneCoinOfTwoIsAskedEachThenCleared)
{
    ChangeItLevel level;
    level.coinTypesAvailable = 2 | 4; // 5 and 10 cents
    // The range is fixed at 3, yet 5 and 10 are asked: in this question type the amount is the
    // value of an available coin.
    level.minCoins = level.maxCoins = 3;
    level.questionType = 3;
    ChangeItQuestion question;
    question.use(level);
    std::set<int> asked;
    for (int i = 0; i < 2; ++i)
    {
        question.generate();
        asked.insert(question.result);
    }
    EXPECT_EQ(asked, (std::set<int>{5, 10}));
    question.generate();
    EXPECT_TRUE(question.result == 5 || question.result == 10);
    EXPECT_EQ(flagsSet(question), 1);
    EXPECT_EQ(question.text(), std::to_string(question.result));
}

TEST(ChangeItQuestionDraw, AFixedAmountTouchesNoFlag)
{
    ChangeItQuestion question;
    // With a single possible amount there is nothing to avoid repeating, so it is asked again and
    // again and never marked.
    question.use(amounts(4, 4));
    for (int i = 0; i < 3; ++i)
    {
        question.generate();
        EXPECT_EQ(question.result, 4);
    }
    EXPECT_EQ(flagsSet(question), 0);
}

TEST(ChangeItQuestionDraw, TheQuestionShowsWhatItAsks)
{
    ChangeItLevel level = amounts(7, 7);
    level.questionType = 2;
    // The 3 coins already there and the 7 asked for make the expected total of 10.
    level.existingCoinsMin = level.existingCoinsMax = 3;
    ChangeItQuestion question;
    question.use(level);
    question.generate();
    EXPECT_EQ(question.text(), "3 + 7");
    EXPECT_EQ(question.expectedTotal(), 10);
    EXPECT_TRUE(question.isRight(10, 7, Place{0, 2}));

    level = amounts(5, 5);
    level.questionType = 4;
    // The difference comes from these values and is 4, not the 5 of the coin range. The first
    // number runs from 5 to 10, so the questions go from 5 - 1 to 10 - 6.
    level.minValue = level.maxValue = 4;
    level.minuendMax = 10;
    question.use(level);
    // The first number is drawn anew each time, so the bounds are checked over twenty draws.
    for (int i = 0; i < 20; ++i)
    {
        question.generate();
        EXPECT_GE(question.operand1, 5);
        EXPECT_LE(question.operand1, 10);
        EXPECT_EQ(question.operand2, question.operand1 - 4);
        EXPECT_EQ(question.text(),
                  std::to_string(question.operand1) + " - " + std::to_string(question.operand2) + " = ?");
    }
}
