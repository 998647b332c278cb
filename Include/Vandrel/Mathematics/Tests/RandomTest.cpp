/*
 * Checks the draws of Random<int> and Random<tFixed> by gathering many results and comparing sets
 * or counts, not a fixed sequence, which would depend on the C library's rand(). The tests that
 * draw seed rand() themselves, because its state is shared by the whole process and Random does
 * not seed it. The exhaustive tests also carry one pool of flags through successive calls, as a
 * caller must.
 */
#include "Vandrel/Mathematics/Random.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using IntRandom = Vandrel::Random<int>;
using FixedRandom = Vandrel::Random<tFixed>;

// Enough that a value out of six is practically certain to turn up, and that ten equal bins expect
// 200 draws each.
constexpr int kDraws = 2000;

TEST(RandomTest, IntervalsIncludeBothEnds)
{
    std::srand(7);
    std::set<int> seen;
    std::set<int> coins;
    for (int i = 0; i < kDraws; ++i)
    {
        // A range of one value takes rand() % 1, which is 0, so lo comes back.
        EXPECT_EQ(IntRandom::intervalRandom(5, 5), 5);
        seen.insert(IntRandom::intervalRandom(-2, 3));
        coins.insert(IntRandom::unitRandom());
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(coins, (std::set<int>{0, 1}));
}

TEST(RandomTest, NonRepeatingNeverReturnsTheAvoidedValue)
{
    std::srand(11);
    std::set<int> avoiding3;
    std::set<int> avoidingNothing;
    for (int i = 0; i < kDraws; ++i)
    {
        avoiding3.insert(IntRandom::intervalRandomNonRepeating(0, 5, 3));
        avoidingNothing.insert(IntRandom::intervalRandomNonRepeating(0, 5, -1));
    }
    EXPECT_EQ(avoiding3, (std::set<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(avoidingNothing, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(RandomTest, ExhaustiveDrawsEveryValueOncePerCycle)
{
    for (unsigned seed : {1u, 2u, 3u, 99u})
    {
        std::srand(seed);
        std::vector<bool> pool;
        for (int cycle = 0; cycle < 50; ++cycle)
        {
            std::vector<int> drawn;
            for (int i = 0; i < 3; ++i)
            {
                drawn.push_back(IntRandom::intervalRandomExhaustive(10, 12, &pool));
            }
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(drawn, (std::vector<int>{10, 11, 12})) << "seed " << seed << " cycle " << cycle;
            // A spent pool is cleared by the next draw, not by the one that spends it, so all
            // three flags still stand here.
            EXPECT_EQ(pool, std::vector<bool>(3, true));
        }
    }
    // With one value, each later call finds the pool spent and must clear it before drawing, or
    // the redraw loop would not end.
    std::vector<bool> single;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(IntRandom::intervalRandomExhaustive(4, 4, &single), 4);
    }
}

TEST(RandomDeathTest, ExhaustivePoolOfAnotherLengthAborts)
{
    // Four flags against the three values of [0, 2]; the length is checked before any flag is read
    // or number drawn.
    std::vector<bool> pool(4, false);
    EXPECT_DEATH(IntRandom::intervalRandomExhaustive(0, 2, &pool),
                 "intervalRandomExhaustive: Assertion `false' failed");
}

TEST(RandomTest, FixedIntervalStaysBetweenItsEndsAndCoversThem)
{
    std::srand(5);
    const tFixed lo(-2), hi(tFixed(1.5));
    // Draws counted in ten equal bins of [lo, hi], for each order of the ends: a generator
    // stuck at one end, or on part of the span, leaves bins empty.
    constexpr int kBins = 10;
    std::vector<int> forward(kBins), backward(kBins);
    // Maps a value to bins 0 to 9: -0.25 gives 1.75 * 10 / 3.5 = 5. The end hi itself gives 10 and
    // is counted in the last bin.
    const auto bin = [&](tFixed value)
    {
        const int at = static_cast<int>((static_cast<double>(value) - static_cast<double>(lo)) * kBins /
                                        (static_cast<double>(hi) - static_cast<double>(lo)));
        return std::min(at, kBins - 1);
    };
    for (int i = 0; i < kDraws; ++i)
    {
        EXPECT_EQ(FixedRandom::intervalRandom(tFixed(0.25), tFixed(0.25)), tFixed(0.25));
        const tFixed unit = FixedRandom::intervalRandom(0, 1);
        EXPECT_GE(unit.raw(), 0);
        EXPECT_LE(unit.raw(), 65536);
        const tFixed value = FixedRandom::intervalRandom(lo, hi);
        // Fatal assertions, because the value goes on to index a vector of bins.
        ASSERT_GE(value, lo);
        ASSERT_LE(value, hi);
        ++forward[bin(value)];
        const tFixed reversed = FixedRandom::intervalRandom(hi, lo);
        ASSERT_GE(reversed, lo);
        ASSERT_LE(reversed, hi);
        ++backward[bin(reversed)];
    }
    // Each bin expects a tenth of the draws; half of that is far outside chance.
    for (int b = 0; b < kBins; ++b)
    {
        // The floor is 2000 / 10 / 2 = 100, while the count expected is 200 with a standard
        // deviation near 13.
        EXPECT_GE(forward[b], kDraws / kBins / 2) << "bin " << b;
        EXPECT_GE(backward[b], kDraws / kBins / 2) << "bin " << b;
    }
}

} // namespace
