#pragma once
// SubchapterGrid holds the chapter picker's rules over a player record: which of the
// 3 x 5 subchapters are open and completed, how far each chapter's sign has come, which
// subchapter the child has just completed for the first time and which sign animations
// show it, whether every chapter has just been finished, and the path of the coin flip
// wave. Plain data computed once from the record, so the screen and its tests share it.

#include <string>
#include <vector>

namespace Vandrel
{

class VozidevUdevPlayer;

class SubchapterGrid
{
public:
    static const int Rows = 3;
    static const int Columns = 5;
    // The playing chapter and subchapter when none is chosen.
    static const int NoChapter = 3;
    static const int NoSubchapter = 5;

    // Row 0 is open; rows 1 and 2 open together once cell (0, 4) is completed. In an
    // open row cell 0 is open and each completed cell opens the next; an open cell is
    // completed when its high score is not 0. A locked cell is never completed.
    explicit SubchapterGrid(const VozidevUdevPlayer& player);

    bool unlocked(int row, int column) const;
    bool beaten(int row, int column) const;
    // 1 + the completed cells of the row (1 to 6).
    int iconLevel(int row) const;

    // The cells the wave flips after (row, column): the next one to the right, and from
    // the first column the first cell of the next row, each only when open.
    struct Cell
    {
        int row;
        int column;
    };
    std::vector<Cell> waveAfter(int row, int column) const;

    // The subchapter chosen last time was unfinished when chosen and is finished now:
    // its chapter's sign flips up. False while nothing is chosen.
    static bool justCompleted(const VozidevUdevPlayer& player);
    // The last subchapter was chosen unfinished and the last subchapter of every chapter
    // is now finished: the celebration is due.
    static bool allChaptersJustCompleted(const VozidevUdevPlayer& player);

    // The idle animation of row `row`'s chapter sign, for rows taken in order 0 to 2.
    // `flipChapter` is the chapter whose sign flips (NoChapter for none); its row shows
    // one level lower, which is stored in `flipLevel`. Rows 1 and 2 stay off while
    // chapter 0's last subchapter is flipping in.
    std::string signIdle(int row, bool howToPlayHeard, int flipChapter, int& flipLevel) const;

    // What the signs do once the flip may run: each sign's new idle, then the
    // animation queued on it.
    struct SignFlip
    {
        int row;
        std::string idle;
        std::string flip;
    };
    static std::vector<SignFlip> signFlips(int flipChapter, int flipLevel);

private:
    bool open[Rows][Columns];
    bool done[Rows][Columns];
};

} // namespace Vandrel
