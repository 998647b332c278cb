// Levels and sublevels within their caps, the reset to the child's grade, and the
// platform milestones that raise starting levels.

#include "PlayerFixture.h"

using namespace Vandrel;

namespace
{
// Works on the player's tables directly, with the kid as row and the game as column. Levels and
// sublevels count from 0 here, while the log messages count from 1.
class GameLevels : public PlayerFixture
{
protected:
    // Level first, then sublevel, so one comparison checks both and a failure shows both.
    typedef std::pair<int, int> Cell;
    static Cell at(const VozidevUdevPlayer& p, int kid, int game)
    {
        return Cell(p.gameLevel[kid][game], p.gameSublevel[kid][game]);
    }
};
} // namespace

// A request one past either end of a level's sublevels moves to the neighbouring level if there is
// one; otherwise the call returns false and the cell stays as it was.
TEST_F(GameLevels, SublevelsStepAcrossLevelsAndAreRefusedAtEitherEnd)
{
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    struct Case
    {
        int kid, game, level, sublevel; // the cell before
        int request;
        bool accepted;
        int afterLevel, afterSublevel;
    };
    const Case cases[] = {
        {0, 0, 0, 5, 6, true, 1, 0},   // past the last sublevel: the next level's first
        {0, 0, 3, 0, 1, false, 3, 0},  // the top of the game
        {1, 1, 1, 0, -1, true, 0, 3},  // below sublevel 0: the last of the level below
        {1, 1, 0, 0, -1, false, 0, 0}, // nothing below level 0
        {0, 1, 1, 3, 4, true, 1, 4},   // within the level
        {1, 2, 3, 4, 5, true, 4, 0},   // Zad's pattern game has a fifth level
        {2, 2, 0, 0, 1, false, 0, 0},  // Rud's label column has one step only
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kid) + "," + std::to_string(c.game) + " at " + std::to_string(c.level) + "." +
                     std::to_string(c.sublevel) + " asked " + std::to_string(c.request));
        // Written straight into the tables, so the starting cell does not depend on the setter
        // being tested.
        p->gameLevel[c.kid][c.game] = c.level;
        p->gameSublevel[c.kid][c.game] = c.sublevel;
        EXPECT_EQ(p->setGameSublevel(c.kid, c.game, c.request, false), c.accepted);
        EXPECT_EQ(at(*p, c.kid, c.game), Cell(c.afterLevel, c.afterSublevel));
    }
}

TEST_F(GameLevels, SetGameLevelClampsTheLevelAndLowersTheSublevelToItsCap)
{
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    // Level 9 is cut to 4, the top of this game, and sublevel 3 then drops to 0, the only one that
    // level has.
    p->gameSublevel[1][2] = 3;
    p->setGameLevel(1, 2, 9);
    EXPECT_EQ(at(*p, 1, 2), Cell(4, 0));
    p->gameSublevel[0][1] = 2;
    p->setGameLevel(0, 1, -1);
    EXPECT_EQ(at(*p, 0, 1), Cell(0, 2)); // a sublevel is never raised
    // 7 is above the cap of 3 at level 0, so setting the level it already has still lowers the
    // sublevel.
    p->gameSublevel[0][1] = 7;
    p->setGameLevel(0, 1, 0);
    EXPECT_EQ(at(*p, 0, 1), Cell(0, 3));
    // Caps are the highest index allowed, not a count: 4 here means five levels.
    EXPECT_EQ(p->getLevelCap(GameCharacter::Zad, LS_Game::Pattern), 4);
    EXPECT_EQ(p->getSublevelCap(GameCharacter::Zad, LS_Game::MultipleChoice, 1), 9);
    EXPECT_EQ(p->getSublevelCap(GameCharacter::Zoz, LS_Game::Fill, 3), 0);
}

TEST_F(GameLevels, EveryGradeStartsEachPlayedGameAtItsLevel)
{
    struct Case
    {
        int levelsGrade;
        int level;
        int changeItLevel;
        const char* message;
    };
    // Grades above 2 start like grade 2, as the row with 9 shows, and the change-it level goes no
    // higher than 1.
    const Case cases[] = {
        {0, 0, 0, "Setting all curricular levels to Pre-K."},
        {1, 1, 1, "Setting all curricular levels to K."},
        {2, 2, 1, "Setting all curricular levels to 1st Grade."},
        {9, 2, 1, "Setting all curricular levels to 1st Grade."},
    };
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.levelsGrade);
        for (int kid = 0; kid < 7; ++kid)
            for (int game = 0; game < 3; ++game)
            {
                p->gameLevel[kid][game] = 0;
                p->gameSublevel[kid][game] = 0;
                // 0.5 differs from the -1 that a reset writes, so cleared and kept scores can be
                // told apart below.
                p->previousScores[kid][game][0] = p->previousScores[kid][game][1] = 0.5f;
            }
        // A mark in a row the reset must leave alone; the change-it values below are non-zero so
        // that their clearing shows.
        p->gameLevel[4][0] = 3;
        p->changeItSublevel = 2;
        p->changeItRounds = 4;
        p->levelsGrade = c.levelsGrade;
        // Empties the log, so the count below sees this reset alone; grades 2 and 9 give the same
        // message.
        MessageLog::take();
        p->resetAllGameLevels();
        EXPECT_EQ(MessageLog::count(MessageLog::take(), c.message, 1), 1u);
        for (int kid = 0; kid < 2; ++kid)
            for (int game = 0; game < 3; ++game)
                EXPECT_EQ(at(*p, kid, game), Cell(c.level, 0)) << kid << "," << game;
        EXPECT_EQ(at(*p, 2, 0), Cell(c.level, 0));
        // Rud's second game ends at level 0 whatever the grade, unlike his first.
        EXPECT_EQ(at(*p, 2, 1), Cell(0, 0));
        EXPECT_EQ(at(*p, 2, 2), Cell(0, 0)); // untouched
        EXPECT_EQ(p->gameLevel[4][0], 3);    // rows no one plays keep theirs
        EXPECT_EQ(p->changeItLevel, c.changeItLevel);
        EXPECT_EQ(p->changeItSublevel, 0);
        EXPECT_EQ(p->changeItRounds, 0);
        // Only the first of the two scores is cleared for a played game; the second keeps its 0.5.
        EXPECT_EQ(p->previousScores[1][2][0], -1.0f);
        EXPECT_EQ(p->previousScores[1][2][1], 0.5f);
        EXPECT_EQ(p->previousScores[4][0][0], 0.5f);
    }
}

TEST_F(GameLevels, AMilestoneRaisesOnlyLowerCellsAndTwiceIsOnce)
{
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    // The platform must hold a milestone before it can raise anything, so all those used below are
    // added first.
    for (const char* name : {"MANU30009", "NEW_MATH(2077)", "TEMP875", "NEW_MATH(2267)", "NEW_MATH(2010)"})
        CMilestones::Instance()->Add(name);
    struct Case
    {
        MilestoneName::Type milestone;
        int kid, game, level, sublevel;
        int afterLevel, afterSublevel;
        const char* message; // "" when nothing is raised
    };
    // Levels are compared before sublevels: Temp875 takes (0, 3) to (1, 2) although the sublevel
    // falls. The rows share one player, so their order matters: the first leaves Zoz's first game
    // at (0, 5), and the second can then expect no raise at all. Zad's column 2 appears in the
    // messages as Game 1.
    const Case cases[] = {
        {MilestoneName::Manu30009, 0, 0, 0, 4, 0, 5, "  Setting Zoz Game 1 to Level 1.6."},
        {MilestoneName::Manu30009, 0, 1, 0, 3, 0, 3, ""},
        {MilestoneName::Manu30009, 2, 0, 1, 0, 1, 0, ""},
        {MilestoneName::NewMath2077, 0, 2, 2, 1, 2, 2, "  Setting Zoz Game 3 to Level 3.3."},
        {MilestoneName::NewMath2077, 0, 2, 2, 2, 2, 2, ""},
        {MilestoneName::Temp875, 1, 2, 0, 3, 1, 2, "  Setting Zad Game 1 to Level 2.3."},
        {MilestoneName::NewMath2267, 1, 2, 3, 0, 3, 1, "  Setting Zad Game 1 to Level 4.2."},
        {MilestoneName::NewMath2267, 1, 2, 3, 1, 3, 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(p->getMilestoneString(c.milestone) + " on " + std::to_string(c.level) + "." +
                     std::to_string(c.sublevel));
        p->gameLevel[c.kid][c.game] = c.level;
        p->gameSublevel[c.kid][c.game] = c.sublevel;
        MessageLog::take();
        p->adjustGameLevelsByMilestones(c.milestone);
        const MessageLog::Messages messages = MessageLog::take();
        EXPECT_EQ(at(*p, c.kid, c.game), Cell(c.afterLevel, c.afterSublevel));
        // Finding the milestone is logged even when no cell is low enough to be raised.
        EXPECT_EQ(MessageLog::count(messages, "MILESTONE " + p->getMilestoneString(c.milestone) + " FOUND", 1), 1u);
        EXPECT_EQ(MessageLog::count(messages, "  Setting", 1), *c.message ? 1u : 0u);
        if (*c.message)
        {
            EXPECT_EQ(MessageLog::count(messages, c.message, 1), 1u);
        }
        // Applying the same milestone again must change nothing, since the cells already stand at
        // or above its target.
        const std::vector<int> before(&p->gameLevel[0][0], &p->gameLevel[0][0] + 42);
        p->adjustGameLevelsByMilestones(c.milestone);
        EXPECT_EQ(std::vector<int>(&p->gameLevel[0][0], &p->gameLevel[0][0] + 42), before);
        EXPECT_EQ(at(*p, c.kid, c.game), Cell(c.afterLevel, c.afterSublevel));
    }
    // The change-it game keeps its level in fields of its own, outside the table, so it is checked
    // apart: (1, 2) rises to (1, 3).
    p->changeItLevel = 1;
    p->changeItSublevel = 2;
    p->adjustGameLevelsByMilestones(MilestoneName::NewMath2010);
    EXPECT_EQ(std::make_pair(p->changeItLevel, p->changeItSublevel), std::make_pair(1, 3));
}

TEST_F(GameLevels, AMilestoneThePlatformLacksChangesNothing)
{
    usePlayer(0, 9); // no grade: Pre-K
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    MessageLog::take();
    // The platform does not hold the milestone yet, so the call neither raises a level nor logs
    // anything.
    p->adjustGameLevelsByMilestones(MilestoneName::Manu30009);
    EXPECT_EQ(at(*p, 0, 0), Cell(0, 0));
    EXPECT_TRUE(MessageLog::take().empty());
    // Unlocking does three things at once: it marks the milestone reached, raises the level and
    // adds the name to the platform's list.
    p->unlockMilestone(MilestoneName::Manu30009);
    EXPECT_EQ(p->milestoneReached[0], 1);
    EXPECT_EQ(at(*p, 0, 0), Cell(0, 5));
    EXPECT_EQ(CMilestones::Instance()->Get(), std::vector<Glib::ustring>{"MANU30009"});
}

TEST_F(GameLevels, LoadingAppliesMilestonesOnlyBelowTheGradesLevel)
{
    struct Case
    {
        int player;
        int profileGrade;
        Cell zozFill;
    };
    // The milestone's target is (0, 5). It lifts the Pre-K start at level 0, but the other two
    // grades start at levels 1 and 2, already above it.
    const Case cases[] = {{0, 9, Cell(0, 5)}, {1, 0, Cell(1, 0)}, {2, 2, Cell(2, 0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.profileGrade);
        usePlayer(c.player, c.profileGrade);
        // Added before loading, because it is the load that has to pick it up.
        CMilestones::Instance()->Add("MANU30009");
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        EXPECT_EQ(at(*p, 0, 0), c.zozFill);
        // The milestone counts as reached even where the grade's level left it nothing to raise.
        EXPECT_EQ(p->milestoneReached[0], 1);
    }
}

TEST_F(GameLevels, AProfileGradeChangeResetsTheLevelsAtTheNextLoad)
{
    usePlayer(1, 0); // grade 1: level 1
    {
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        EXPECT_EQ(p->levelsGrade, 1);
        // Moves off the grade's starting cell, so that a kept level and a reset one look different
        // after the later loads.
        p->setGameSublevel(0, 0, 3);
        p->save();
    }
    MessageLog::take();
    {
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        EXPECT_EQ(at(*p, 0, 0), Cell(1, 3)); // same grade: kept
    }
    EXPECT_EQ(MessageLog::count(MessageLog::take(), "grade changed"), 0u);
    // Profile grades run one below levelsGrade: K is 0 there and 1 here, so 4 becomes 5.
    NRX::CPlayerProfile(1).SetGrade(4);
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    // Whoever reads the log sees why the levels moved.
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(MessageLog::count(messages,
                                "The player's grade changed from K to 4th grade; every game starts again at the "
                                "new grade's level",
                                DebugLevel::Warning),
              1u);
    EXPECT_EQ(p->levelsGrade, 5);
    // Grade 5 starts at level 2 like every grade from 2 up, and the saved sublevel 3 is gone.
    EXPECT_EQ(at(*p, 0, 0), Cell(2, 0));
    EXPECT_EQ(at(*p, 2, 1), Cell(0, 0));
}
