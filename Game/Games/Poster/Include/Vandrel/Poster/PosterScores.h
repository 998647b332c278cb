#pragma once
// PosterScores holds the poster game's arithmetic: how many posters a subchapter asks
// for, the values its spots are drawn from (how many people see a poster there), the
// rank of the posters' colour from the kid's round scores, and the tally that turns the
// spots under the posters into a performance of 0 to 3 extra customers.

#include <cstddef>
#include <string>
#include <vector>

namespace Vandrel
{

class PosterScores
{
public:
    // 1 for subchapters 0 and 1, 2 for 2 and 3, 3 for any other (4, or 5: none).
    static int posterCount(int subchapter);

    // The non-zero spot values of a round at `subchapter`, in draw order: 0, two at least 3
    // apart; 1, those and a third unlike both; 2, three in a row; 3, the first two apart
    // and two more unlike all before; 4 and above, five in a row. Each from 1 to 6.
    static std::vector<int> drawValues(int subchapter);

    // The values of a map of `spots` spots at `subchapter`: those drawn, in a random order
    // over the spots, the spots beyond them 0 (a map of fewer spots keeps only its own).
    static std::vector<int> spotValues(int subchapter, std::size_t spots);

    // The posters' rank (0 bronze, 1 silver, 2 gold) from the mean of the kid's round
    // scores: 0.8 or more gold, 0.6 silver, -0.5 bronze, below that (no score) gold.
    static int rankOf(float mean);

    struct Tally
    {
        std::vector<int> ranking;       // spot indices, highest value first, ties by index
        std::vector<bool> placed;       // per rank position: a poster sits on that spot
        int best = 0;                   // the highest total the posters could make
        int worst = 0;                  // the lowest
        int total = 0;                  // what they make
        int performance = -1;           // 3 best, 2 the best spot taken, 1 other, 0 the worst total
        std::vector<std::string> lines; // the tally's report, one line each
    };
    // `values`: every spot's value; `posterSpots`: each poster's spot, in poster order.
    static Tally tally(const std::vector<int>& values, const std::vector<int>& posterSpots);
};

} // namespace Vandrel
