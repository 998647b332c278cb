/*
 * Draws the dice-like values that lie on a round's spots and grades where the posters were put.
 * spotValues takes the list drawValues makes for the subchapter, shuffles it and fits it to the
 * number of spots; tally takes such a list with the spot index under each poster and compares
 * their sum with the best and worst possible. Drawn values run from 1 to 6, and 0 appears only as
 * padding. Nothing is kept between calls except the random generators' own state.
 */
#include "Vandrel/Poster/PosterScores.h"

#include "Vandrel/Mathematics/Random.h"

#include <algorithm>
#include <cstdlib>

namespace Vandrel
{

namespace
{

int draw() { return std::rand() % 6 + 1; }

bool has(const std::vector<int>& values, int v) { return std::find(values.begin(), values.end(), v) != values.end(); }

// A value one away from one of `values` and equal to none of them.
int nextInRow(const std::vector<int>& values)
{
    // Draws until a value fits, so `values` must hold at least one value and leave a neighbour
    // free within 1 to 6. From {3, 4} only 2 or 5 can come out.
    for (;;)
    {
        const int v = draw();
        if (has(values, v))
            continue;
        for (int w : values)
            if (std::abs(v - w) == 1)
                return v;
    }
}

// a, then b at least 3 from a.
std::vector<int> farPair()
{
    const int a = draw();
    int b = draw();
    // Each first value has a partner, so this ends: 1 allows 4, 5 or 6, while 3 allows only 6.
    while (std::abs(a - b) < 3)
        b = draw();
    return {a, b};
}

// A value unlike every one of `values`.
int unlike(const std::vector<int>& values)
{
    int v = draw();
    // Ends only while at least one of the six values is missing from `values`.
    while (has(values, v))
        v = draw();
    return v;
}

} // namespace

int PosterScores::posterCount(int subchapter)
{
    if (subchapter == 0 || subchapter == 1)
        return 1;
    if (subchapter == 2 || subchapter == 3)
        return 2;
    return 3;
}

std::vector<int> PosterScores::drawValues(int subchapter)
{
    std::vector<int> values;
    switch (subchapter)
    {
    case 0: values = farPair(); break;
    case 1:
        values = farPair();
        values.push_back(unlike(values));
        break;
    case 2:
        values.push_back(Random<int>::intervalRandom(1, 6));
        for (int k = 0; k < 2; ++k)
            values.push_back(nextInRow(values));
        break;
    case 3:
        values = farPair();
        for (int k = 0; k < 2; ++k)
            values.push_back(unlike(values));
        break;
    default:
        values.push_back(draw());
        for (int k = 0; k < 4; ++k)
            values.push_back(nextInRow(values));
        break;
    }
    return values;
}

std::vector<int> PosterScores::spotValues(int subchapter, std::size_t spots)
{
    std::vector<int> values = drawValues(subchapter);
    // Spots beyond the drawn values are worth 0. Padding before the shuffle lets the zeros land on
    // any spot.
    if (values.size() < spots)
        values.resize(spots, 0);
    // One pool serves the whole loop: the result is a permutation only if the draws made with it
    // do not repeat an index.
    std::vector<bool> pool;
    std::vector<int> shuffled;
    for (std::size_t k = 0; k < values.size(); ++k)
        shuffled.push_back(
            values[std::size_t(Random<int>::intervalRandomExhaustive(0, int(values.size()) - 1, &pool))]);
    shuffled.resize(spots);
    return shuffled;
}

int PosterScores::rankOf(float mean)
{
    if (mean >= 0.8f)
        return 2;
    if (mean >= 0.6f)
        return 1;
    if (mean >= -0.5f)
        return 0;
    return 2;
}

PosterScores::Tally PosterScores::tally(const std::vector<int>& values, const std::vector<int>& posterSpots)
{
    Tally result;
    std::vector<bool> ranked(values.size(), false);
    for (std::size_t r = 0; r < values.size(); ++r)
    {
        // Picks the highest value not yet ranked; the strict comparison gives ties to the lower
        // index, so {3, 5, 5} ranks as 1, 2, 0.
        int pick = -1;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!ranked[i] && (pick == -1 || values[i] > values[std::size_t(pick)]))
                pick = int(i);
        ranked[std::size_t(pick)] = true;
        result.ranking.push_back(pick);
    }
    for (std::size_t r = 0; r < result.ranking.size(); ++r)
    {
        const int spot = result.ranking[r];
        const bool placed = has(posterSpots, spot);
        result.placed.push_back(placed);
        result.lines.push_back("Rank #" + std::to_string(r) + ": idx = " + std::to_string(spot) + ", val = " +
                               std::to_string(values[std::size_t(spot)]) + ": " + (placed ? "placed" : "missed"));
    }
    // For values {2, 6, 4} and two posters the best is 10 and the worst 6.
    const std::size_t n = std::min(posterSpots.size(), values.size());
    for (std::size_t k = 0; k < n; ++k)
    {
        result.best += values[std::size_t(result.ranking[k])];
        result.worst += values[std::size_t(result.ranking[values.size() - 1 - k])];
    }
    for (int spot : posterSpots)
    {
        // A poster on no spot (never, once the check shows) counts nothing.
        const int value = spot >= 0 && std::size_t(spot) < values.size() ? values[std::size_t(spot)] : 0;
        result.lines.push_back(std::to_string(value));
        result.total += value;
    }
    if (result.total == result.best)
        result.performance = 3;
    else
        result.performance = !result.placed.empty() && result.placed[0] ? 2 : 1;
    // Tested last, so that 0 also wins when best and worst are equal.
    if (result.total == result.worst)
        result.performance = 0;
    result.lines.push_back("(" + std::to_string(result.best) + "," + std::to_string(result.worst) +
                           "): " + std::to_string(result.total) + ": " + std::to_string(result.performance));
    return result;
}

} // namespace Vandrel
