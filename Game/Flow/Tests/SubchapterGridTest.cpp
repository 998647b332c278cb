// The chapter picker's rules over small high-score tables: which cells are open and
// finished, the chapter signs' levels, the first completion and its sign flips, the
// celebration's condition and the path of the coin wave.

#include "PlayerFixture.h"

#include "Vandrel/Flow/SubchapterGrid.h"

using namespace Vandrel;

namespace
{

// Builds players from compact score tables. The helpers below turn a grid back into short strings,
// so a failed comparison prints the whole board.
class SubchapterGridTest : public PlayerFixture
{
protected:
    // Rows of scores: a digit d > 0 gives the cell a high score of d * 100, '0' none.
    std::unique_ptr<VozidevUdevPlayer> withScores(const std::vector<std::string>& rows)
    {
        // The loops overwrite all 15 scores of this player, so none of those it was loaded with
        // can affect a case. rows must hold at least three strings of five digits.
        std::unique_ptr<VozidevUdevPlayer> player = loaded();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                player->highScore[row][column] = (rows[row][column] - '0') * 100;
        return player;
    }
};

// 'C' a coin (finished), 'o' open, '.' locked, row by row.
std::vector<std::string> cells(const SubchapterGrid& grid)
{
    std::vector<std::string> rows;
    for (int row = 0; row < 3; ++row)
    {
        std::string line;
        // Asks beaten first, so a finished cell reads 'C' whatever unlocked says of it.
        for (int column = 0; column < 5; ++column)
            line += grid.beaten(row, column) ? 'C' : grid.unlocked(row, column) ? 'o' : '.';
        rows.push_back(line);
    }
    return rows;
}

// Joins the three idle names, chapter 0 first. flipLevel is passed on by reference: signIdle can
// change it, and the first-completion test hands the result to signFlips.
std::string signs(const SubchapterGrid& grid, bool heard, int flipChapter, int& flipLevel)
{
    std::string idles;
    for (int row = 0; row < 3; ++row)
        idles += (row ? " " : "") + grid.signIdle(row, heard, flipChapter, flipLevel);
    return idles;
}

// Writes a flip as row:idle+flip, so 0:idle2+flip1 means that sign 0 plays flip1 and then rests on
// idle2. No flips give an empty string.
std::string flips(int flipChapter, int flipLevel)
{
    std::string shown;
    for (const SubchapterGrid::SignFlip& flip : SubchapterGrid::signFlips(flipChapter, flipLevel))
        shown += (shown.empty() ? "" : " ") + std::to_string(flip.row) + ":" + flip.idle + "+" + flip.flip;
    return shown;
}

} // namespace

TEST_F(SubchapterGridTest, CellsOpenOneAfterAnotherAndChapterZeroOpensTheOthers)
{
    // levels holds one digit per chapter, its count of finished cells plus one: two done give 3,
    // five give 6. A locked chapter still has level 1, but its sign reads idleoff. Cells count
    // from the left without gaps, so 10100 finishes just one.
    const struct
    {
        const char* what;
        std::vector<std::string> scores;
        std::vector<std::string> cells;
        const char* levels;
        const char* heardSigns;
    } cases[] = {
        {"a new player", {"00000", "00000", "00000"}, {"o....", ".....", "....."}, "111", "idle1 idleoff idleoff"},
        {"two done", {"23000", "00000", "00000"}, {"CCo..", ".....", "....."}, "311", "idle3 idleoff idleoff"},
        {"(0, 4) done opens rows 1 and 2 together",
         {"11111", "00000", "00000"},
         {"CCCCC", "o....", "o...."},
         "611",
         "idle6 idle1 idle1"},
        {"a score in a locked row counts for nothing",
         {"10000", "11000", "00009"},
         {"Co...", ".....", "....."},
         "211",
         "idle2 idleoff idleoff"},
        {"a score past the first open cell counts for nothing",
         {"10100", "00000", "00000"},
         {"Co...", ".....", "....."},
         "211",
         "idle2 idleoff idleoff"},
        {"row 2 does not wait for row 1",
         {"11111", "00000", "12000"},
         {"CCCCC", "o....", "CCo.."},
         "613",
         "idle6 idle1 idle3"},
        {"everything done", {"99999", "99999", "99999"}, {"CCCCC", "CCCCC", "CCCCC"}, "666", "idle6 idle6 idle6"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The temporary player is gone once this statement ends, so the grid has to take what it
        // needs from the scores in its constructor.
        const SubchapterGrid grid(*withScores(c.scores));
        EXPECT_EQ(c.cells, cells(grid));
        EXPECT_EQ(c.levels, std::to_string(grid.iconLevel(0)) + std::to_string(grid.iconLevel(1)) +
                                std::to_string(grid.iconLevel(2)));
        // 5 is no column of the grid. With NoChapter no sign is waiting to flip, so both calls to
        // signs() must leave the value as it is.
        int flipLevel = 5;
        EXPECT_EQ(c.heardSigns, signs(grid, true, SubchapterGrid::NoChapter, flipLevel));
        // Until the how-to-play is heard the first sign shows 7 and the others are off.
        EXPECT_EQ("idle7 idleoff idleoff", signs(grid, false, SubchapterGrid::NoChapter, flipLevel));
        EXPECT_EQ(5, flipLevel);
    }
    // Outside the grid nothing is open.
    const SubchapterGrid grid(*withScores({"11111", "11111", "11111"}));
    EXPECT_FALSE(grid.unlocked(3, 5));
    EXPECT_FALSE(grid.beaten(-1, 0));
}

TEST_F(SubchapterGridTest, AFirstCompletionFlipsItsChapterSignUpFromOneLevelLower)
{
    // A first completion needs a score now and a last score of 0. The replayed cell already had
    // 100, the unfinished (0, 1) still has no score, and (3, 5) lies outside the grid. For these
    // three the signs and flips stay empty and are not compared.
    const struct
    {
        const char* what;
        std::vector<std::string> scores;
        int chapter, subchapter, lastScore;
        bool justCompleted;
        const char* signs;
        const char* flips;
    } cases[] = {
        {"(0, 0) finished", {"10000", "00000", "00000"}, 0, 0, 0, true, "idle1 idleoff idleoff", "0:idle2+flip1"},
        {"(0, 2) finished", {"11100", "00000", "00000"}, 0, 2, 0, true, "idle3 idleoff idleoff", "0:idle4+flip3"},
        {"chapter 0 finished: rows 1 and 2 flip in with it",
         {"11111", "00000", "00000"},
         0,
         4,
         0,
         true,
         "idle5 idleoff idleoff",
         "0:idle6+flip5 1:idle1+flip0 2:idle1+flip0"},
        {"(1, 0) finished", {"11111", "10000", "00000"}, 1, 0, 0, true, "idle6 idle1 idle1", "1:idle2+flip1"},
        {"(2, 4) finished", {"11111", "11111", "11111"}, 2, 4, 0, true, "idle6 idle6 idle5", "2:idle6+flip5"},
        {"a replayed cell", {"11000", "00000", "00000"}, 0, 1, 100, false, "", ""},
        {"chosen and not finished", {"10000", "00000", "00000"}, 0, 1, 0, false, "", ""},
        {"nothing chosen", {"10000", "00000", "00000"}, 3, 5, 0, false, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<VozidevUdevPlayer> player = withScores(c.scores);
        player->playingChapter = c.chapter;
        player->playingSubchapter = c.subchapter;
        // The score the cell had when it was chosen, against highScore, which holds the one it has
        // now.
        player->selectedHighScore = c.lastScore;
        EXPECT_EQ(c.justCompleted, SubchapterGrid::justCompleted(*player));
        if (!c.justCompleted)
            continue;
        // Starts as the column just finished. signs() has to run before flips(), because it may
        // change this value. For (0, 2) three cells are done and the level is 4: the sign waits on
        // idle3, then plays flip3 into idle4. After (0, 4), rows 1 and 2 also wait on idleoff
        // until their flip0 brings idle1.
        int flipLevel = c.subchapter;
        EXPECT_EQ(c.signs, signs(SubchapterGrid(*player), true, c.chapter, flipLevel));
        EXPECT_EQ(c.flips, flips(c.chapter, flipLevel));
    }
    EXPECT_EQ("", flips(SubchapterGrid::NoChapter, 5)) << "no chapter, no flip";
}

TEST_F(SubchapterGridTest, TheCelebrationNeedsEveryLastSubchapterJustFinished)
{
    // Due when column 4 has a score in all three chapters, the cell played is in column 4 and its
    // last score was 0. The gaps in 00001 do not matter here, unlike in the grid, where a score
    // past an unfinished cell is ignored.
    const struct
    {
        const char* what;
        std::vector<std::string> scores;
        int subchapter, lastScore;
        bool due;
    } cases[] = {
        {"the last one just finished", {"11111", "11111", "11111"}, 4, 0, true},
        {"the last ones finished out of order", {"00001", "00001", "00001"}, 4, 0, true},
        {"replayed", {"11111", "11111", "11111"}, 4, 100, false},
        {"not ending on a last subchapter", {"11111", "11111", "11111"}, 3, 0, false},
        {"one chapter short", {"11111", "11111", "11110"}, 4, 0, false},
        {"nothing chosen", {"11111", "11111", "11111"}, 5, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<VozidevUdevPlayer> player = withScores(c.scores);
        // The chapter stays fixed; the table varies the column, the last score and the board.
        player->playingChapter = 2;
        player->playingSubchapter = c.subchapter;
        player->selectedHighScore = c.lastScore;
        EXPECT_EQ(c.due, SubchapterGrid::allChaptersJustCompleted(*player));
    }
}

TEST_F(SubchapterGridTest, TheWaveRunsAlongEachRowAndDownTheFirstColumnToTheFirstLockedCell)
{
    // Lists the cells that follow one coin in the wave, in the order returned: the right neighbour
    // comes before the one below.
    const auto after = [](const SubchapterGrid& grid, int row, int column)
    {
        std::string next;
        for (const SubchapterGrid::Cell& cell : grid.waveAfter(row, column))
            next += "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
        return next;
    };
    // With (0, 0) unfinished both its neighbours are locked, so the wave ends where it starts.
    const SubchapterGrid fresh(*withScores({"00000", "00000", "00000"}));
    EXPECT_EQ("", after(fresh, 0, 0));
    // Finishing chapter 0 opens (1, 0) and (2, 0), and the score at (1, 0) opens (1, 1).
    const SubchapterGrid open(*withScores({"11111", "10000", "00000"}));
    EXPECT_EQ("(0,1)(1,0)", after(open, 0, 0));
    EXPECT_EQ("(0,4)", after(open, 0, 3));
    EXPECT_EQ("", after(open, 0, 4));
    // Neither (1, 1) nor (2, 0) has a score: the wave visits open cells as well as finished ones.
    EXPECT_EQ("(1,1)(2,0)", after(open, 1, 0));
    // (1, 2) is locked, as (1, 1) has no score yet.
    EXPECT_EQ("", after(open, 1, 1));
    // (2, 1) waits for (2, 0) to be finished, and there is no row below.
    EXPECT_EQ("", after(open, 2, 0));
}
