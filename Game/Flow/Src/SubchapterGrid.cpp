/*
 * Works out from the player's high scores which cells of the chapter grid are open and which are
 * beaten, and what the picker screen should show for them. The constructor takes a snapshot of the
 * scores, so later changes need a new object. The queries read that snapshot, while the static
 * checks read the player's record directly. signIdle hands the sign's level on to signFlips
 * through flipLevel, so it has to run first.
 */
#include "Vandrel/Flow/SubchapterGrid.h"

#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

namespace
{

// Chapter 0 completed: the flip starts from level 5 of 6.
const int LastChapterZeroLevel = 5;

bool inGrid(int row, int column)
{
    return row >= 0 && row < SubchapterGrid::Rows && column >= 0 && column < SubchapterGrid::Columns;
}

} // namespace

SubchapterGrid::SubchapterGrid(const VozidevUdevPlayer& player)
{
    // One score opens the first cell of all later rows at once: that of the last cell in row 0.
    const bool laterRowsOpen = player.getHighScore(0, Columns - 1) != 0;
    for (int row = 0; row < Rows; ++row)
    {
        bool previousOpen = row == 0 || laterRowsOpen;
        bool previousDone = true;
        for (int column = 0; column < Columns; ++column)
        {
            // A cell needs its left neighbour open and beaten, so a score behind a gap does not
            // count: with scores in columns 0 and 2 alone, column 1 is open and column 2 stays
            // locked and unbeaten.
            open[row][column] = previousOpen && previousDone;
            done[row][column] = open[row][column] && player.getHighScore(row, column) != 0;
            previousOpen = open[row][column];
            previousDone = done[row][column];
        }
    }
}

bool SubchapterGrid::unlocked(int row, int column) const { return inGrid(row, column) && open[row][column]; }

bool SubchapterGrid::beaten(int row, int column) const { return inGrid(row, column) && done[row][column]; }

int SubchapterGrid::iconLevel(int row) const
{
    int level = 1;
    for (int column = 0; column < Columns; ++column)
        if (beaten(row, column))
            ++level;
    return level;
}

std::vector<SubchapterGrid::Cell> SubchapterGrid::waveAfter(int row, int column) const
{
    std::vector<Cell> next;
    if (column < Columns - 1 && unlocked(row, column + 1))
        next.push_back(Cell{row, column + 1});
    // Only the first column passes the wave down, so each cell is reached once.
    if (column == 0 && row < Rows - 1 && unlocked(row + 1, 0))
        next.push_back(Cell{row + 1, 0});
    return next;
}

bool SubchapterGrid::justCompleted(const VozidevUdevPlayer& player)
{
    const int chapter = player.getPlayingChapter();
    const int subchapter = player.getPlayingSubchapter();
    // A record whose choice lies outside the grid has nothing to show.
    if (!inGrid(chapter, subchapter))
        return false;
    return player.getLastScore() == 0 && player.getHighScore(chapter, subchapter) != 0;
}

bool SubchapterGrid::allChaptersJustCompleted(const VozidevUdevPlayer& player)
{
    if (player.getPlayingSubchapter() != Columns - 1 || player.getLastScore() != 0)
        return false;
    for (int row = 0; row < Rows; ++row)
        if (player.getHighScore(row, Columns - 1) == 0)
            return false;
    return true;
}

// Ask for the rows in ascending order: the call for row 0 may write flipLevel, which later rows
// read. With all five cells of chapter 0 beaten and its flip due, level 6 drops to 5, row 0
// returns idle5 and rows 1 and 2 stay at idleoff until signFlips turns them.
std::string SubchapterGrid::signIdle(int row, bool howToPlayHeard, int flipChapter, int& flipLevel) const
{
    if (!howToPlayHeard || !unlocked(row, 0))
        return row == 0 ? "idle7" : "idleoff";
    int level = iconLevel(row);
    if (row == flipChapter)
        flipLevel = --level;
    if (row != 0 && flipChapter == 0 && flipLevel == LastChapterZeroLevel)
        return "idleoff";
    return "idle" + std::to_string(level);
}

std::vector<SubchapterGrid::SignFlip> SubchapterGrid::signFlips(int flipChapter, int flipLevel)
{
    std::vector<SignFlip> flips;
    if (flipChapter < 0 || flipChapter >= Rows)
        return flips;
    flips.push_back(SignFlip{flipChapter, "idle" + std::to_string(flipLevel + 1), "flip" + std::to_string(flipLevel)});
    // Chapter 0 finished opens the other two chapters with it.
    if (flipChapter == 0 && flipLevel == LastChapterZeroLevel)
        for (int row = 1; row < Rows; ++row)
            flips.push_back(SignFlip{row, "idle1", "flip0"});
    return flips;
}

} // namespace Vandrel
