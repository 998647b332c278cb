// Random<T>: the engine's random draws over the C library's rand(), which the
// game seeds when a state starts (never here). Random<int> draws whole numbers
// in an inclusive range -- plain, avoiding one value, or without repeats until
// a caller-owned pool of flags is spent -- and coin tosses; Random<tFixed>
// draws a fixed-point value between two ends. Static operations only.
//
// Draws take rand() modulo the range size without correcting its small bias.
// glibc's rand() holds a lock, so the frame and loader threads may both draw.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Vandrel/Mathematics/Check.h"
#include "Vandrel/Mathematics/Fixed.h"

namespace Vandrel
{

template <typename T>
class Random;

template <>
class Random<int>
{
public:
    // lo <= hi, both included.
    static int intervalRandom(int lo, int hi) { return lo + std::rand() % (hi - lo + 1); }

    // Like intervalRandom, never returning avoid; an avoid outside [lo, hi]
    // (-1 for "no previous value") changes nothing. The range must hold another value.
    static int intervalRandomNonRepeating(int lo, int hi, int avoid)
    {
        int value;
        do
        {
            value = intervalRandom(lo, hi);
        } while (value == avoid);
        return value;
    }

    // Every value of [lo, hi] once, in random order, then a new cycle. Flag k
    // of the pool marks lo + k as drawn; the first call sizes an empty pool and
    // a pool is bound to the length of its range from then on.
    static int intervalRandomExhaustive(int lo, int hi, std::vector<bool>* pool)
    {
        const std::size_t n = static_cast<std::size_t>(hi - lo + 1);
        if (!pool->empty() && pool->size() != n)
        {
            VANDREL_CHECK(false);
        }
        if (allSet(*pool))
        {
            pool->assign(n, false);
        }
        int value;
        do
        {
            value = intervalRandom(lo, hi);
        } while ((*pool)[static_cast<std::size_t>(value - lo)]);
        (*pool)[static_cast<std::size_t>(value - lo)] = true;
        return value;
    }

    static int unitRandom() { return std::rand() % 2; }

private:
    static bool allSet(const std::vector<bool>& pool)
    {
        for (bool drawn : pool)
        {
            if (!drawn)
            {
                return false;
            }
        }
        return true;
    }
};

template <>
class Random<tFixed>
{
public:
    // A fraction of the span from lo, both ends included (rand() == RAND_MAX
    // gives hi). With hi < lo the value lies between them, truncated toward lo.
    static tFixed intervalRandom(tFixed lo, tFixed hi)
    {
        const double fraction = std::rand() / 2147483647.0;
        const double span = static_cast<double>(hi - lo);
        return lo + tFixed::fromRaw(static_cast<std::int32_t>(fraction * span * 65536.0));
    }
};

} // namespace Vandrel
