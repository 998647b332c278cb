// The developer jump menu on the product bench: its cursors, Play starting one screen of
// the story and getting it back, the cutscene names it draws, Reset Player, the
// developer keys and passing the sequence on when entered in single-stage mode.

#include "ProductBench.h"
#include "SaveDump.h"

#include "Vandrel/Flow/CheatMenuState.h"
#include "Vandrel/Flow/NISTestGameState.h"
#include "Vandrel/Flow/SubchapterPickerMenuState.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/StandInState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdlib>
#include <filesystem>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHome;

namespace
{

// What the menu is pushed over: the main menu's place.
class BelowMenu : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(BelowMenu)
};

// bench->topName() gives this name in full, while waitForState() is passed it without the
// "Vandrel." prefix, as in waitForState("BelowMenu").
const Rtti BelowMenu::RuntimeType("Vandrel.BelowMenu", &VozidevUdevGameState::RuntimeType);

const UIEventArgs Released{-1, -1, nullptr};

// There is no SetUp(): each test calls start() first, so that it can choose whether cheats are on.
// An ASSERT that fails inside start() or endScreen() leaves only that helper, and the test body
// carries on.
class CheatMenu : public testing::Test
{
protected:
    void start(bool cheats = true)
    {
        ProductBench::Options options;
        options.cheats = cheats;
        // The old bench has to be destroyed in a statement of its own. With reset(new ...) alone
        // the argument is evaluated first, so the second bench would be built while the first
        // still lived.
        bench.reset(); // one bench at a time
        bench.reset(new ProductBench(options));
        ASSERT_TRUE(bench->push(new BelowMenu()));
        menu = new CheatMenuState();
        ASSERT_TRUE(bench->push(menu));
        player = bench->player();
    }

    // The screen on top as its stand-in describes it ("PickerMenuState(...)") and the
    // stage that built it, once it is shown.
    std::string screenOnTop(int& stage)
    {
        // Both conditions are needed: a pushed screen can be on top before it is shown. A timeout
        // is only an EXPECT, so the code below then describes whatever is on top.
        EXPECT_TRUE(bench->waitUntil([this] { return bench->top() != menu && bench->top()->isShown(); },
                                     "a screen over the menu"));
        if (const NISTestGameState* cutscene = bench->topAs<NISTestGameState>())
        {
            stage = bench->player()->playStage;
            return "NISTestGameState(\"" + cutscene->scriptName + "\")";
        }
        const StandInState* standIn = bench->topAs<StandInState>();
        // A real screen other than the cutscene gives only its type name and leaves `stage`
        // untouched, which is why callers start it at -1.
        if (!standIn)
            return bench->topName();
        stage = standIn->stage;
        return standIn->describe();
    }

    // The screen on top ends as the real one would, and the menu is back.
    void endScreen()
    {
        bench->frames(1);
        bench->tap(bench->options().screenWidth / 2, bench->options().screenHeight / 2);
        ASSERT_TRUE(bench->waitForState("CheatMenuState"));
        // Compares pointers: the menu that comes back must be the object start() pushed, not
        // another one of the same type.
        EXPECT_EQ(menu, bench->top());
    }

    // File names of the sounds started since `from`.
    std::vector<std::string> soundsSince(size_t from) const
    {
        std::vector<std::string> names;
        const std::vector<Json::Value> sounds = bench->soundsStarted();
        // `from` is the number of sounds counted before the action under test. With 3 counted,
        // entries 3 and up are the new ones.
        for (size_t i = from; i < sounds.size(); ++i)
            names.push_back(std::filesystem::path(sounds[i]["sound"].asString()).filename().string());
        return names;
    }

    std::unique_ptr<ProductBench> bench;
    // Both raw pointers belong to the current bench's session: they are set by start() and must
    // not be used after bench.reset() until start() has run again.
    CheatMenuState* menu = nullptr;
    VozidevUdevPlayer* player = nullptr;
};

} // namespace

// The table is one continuous walk. Each step starts from the cursors the step before left, so
// adding or removing a row shifts what all later rows must expect.
TEST_F(CheatMenu, ArrowsMoveTheCursorsWithinTheRowsAndTheirColumns)
{
    start();
    enum Arrow
    {
        up,
        down,
        right,
        left
    };
    const struct
    {
        Arrow arrow;
        int row;
        int column;
        const char* rowLabel;
        const char* columnLabel;
    } steps[] = {
        {down, 0, 0, "zoz", "fill"},                                              // the row stops at 0
        {left, 0, 0, "zoz", "fill"},                                              // and the column at 0
        {right, 0, 1, "zoz", "match"},                                            //
        {right, 0, 2, "zoz", "pattern"},                                          //
        {right, 0, 2, "zoz", "pattern"},                                          // the column stops at 2
        {up, 1, 0, "rud", "match"},                                               // a row change resets the column
        {right, 1, 1, "rud", "fill"},                                             //
        {right, 1, 2, "rud", "label"},                                            //
        {up, 2, 0, "zad", "pattern"},                                             //
        {right, 2, 1, "zad", "match"},                                            //
        {up, 3, 0, "UI", "poster"},                                               //
        {right, 3, 0, "UI", "poster"},                                            // the poster row has one column
        {left, 3, 0, "UI", "poster"},                                             //
        {up, 4, 0, "other", "sell-it"},                                           //
        {right, 4, 1, "other", "change-it"}, {right, 4, 1, "other", "change-it"}, // the stores' row stops at column 1
        {left, 4, 0, "other", "sell-it"},                                         //
        {up, 5, 0, "NIS in", "zoz"},                                              //
        {right, 5, 1, "NIS in", "rud"},                                           //
        {up, 6, 0, "NIS out", "zoz"},                                             //
        {up, 6, 0, "NIS out", "zoz"},                                             // the row stops at 6
        {right, 6, 1, "NIS out", "rud"},                                          //
        {right, 6, 2, "NIS out", "zad"},                                          //
        {down, 5, 0, "NIS in", "zoz"},                                            //
    };
    int n = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE("step " + std::to_string(n++));
        switch (step.arrow)
        {
        // The up and down arrows work the row through the character callbacks, and right and left
        // work the column through the game callbacks. Up raises the row index, so the walk climbs
        // from 0 to 6.
        case up: menu->characterUpCallback(Released); break;
        case down: menu->characterDownCallback(Released); break;
        case right: menu->gameUpCallback(Released); break;
        case left: menu->gameDownCallback(Released); break;
        }
        EXPECT_EQ(step.row, menu->rowCursor);
        EXPECT_EQ(step.column, menu->columnCursor);
        EXPECT_EQ(step.rowLabel, menu->rowLabel->getText());
        // The same column means different games in different rows: column 1 is "match" for zoz but
        // "fill" for rud. Checking the label as well as the cursor covers that lookup.
        EXPECT_EQ(step.columnLabel, menu->columnLabel->getText());
    }
}

TEST_F(CheatMenu, LevelArrowsGoThroughThePlayersCapsAndAreSavedWhenTheMenuIsLeft)
{
    start();
    // The cursors start at row 0, column 0, so the arrows below work on entry [0][0]. Zeroing it
    // makes the counts independent of the level a new player starts with.
    player->gameLevel[0][0] = player->gameSublevel[0][0] = 0;
    // Zoz's fill: sublevels 0 to 5 at level 0, then level 1.
    for (int i = 0; i < 6; ++i)
        menu->sublevelUpCallback(Released);
    EXPECT_EQ(1, player->gameLevel[0][0]);
    EXPECT_EQ(0, player->gameSublevel[0][0]);
    // The labels count from one: level 1 reads "2" and sublevel 0 reads "1".
    EXPECT_EQ("2", menu->levelLabel->getText());
    EXPECT_EQ("1", menu->sublevelLabel->getText());
    // Two of the five presses go from level 1 to 3, and the other three must change nothing.
    for (int i = 0; i < 5; ++i)
        menu->levelUpCallback(Released);
    EXPECT_EQ(3, player->gameLevel[0][0]) << "the fill game's top level";
    // The sublevel is still 0 here, so going down borrows from the level: 3 and 0 become 2 and 4.
    // The top sublevel depends on the level, being 5 at level 0 but 4 at level 2.
    menu->sublevelDownCallback(Released);
    EXPECT_EQ(2, player->gameLevel[0][0]);
    EXPECT_EQ(4, player->gameSublevel[0][0]) << "the top sublevel of the level below";
    EXPECT_EQ("5", menu->sublevelLabel->getText());

    // A corrupt value shows its number rather than reading past the labels.
    player->gameSublevel[0][0] = 41;
    menu->refreshNums();
    EXPECT_EQ("42", menu->sublevelLabel->getText());
    // Puts back the value the arrows reached, because the save read below must hold 4 and not the
    // corrupt 41.
    player->gameSublevel[0][0] = 4;

    menu->backReleaseCallback(Released);
    ASSERT_TRUE(bench->waitForState("BelowMenu"));
    // Reads the file on disk rather than the player in memory, so it shows that leaving the menu
    // really wrote the progress.
    const SaveDump dump = SaveDump::of(bench->playerFolder());
    ASSERT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(2, dump.file("data.bin")["fields"]["gameLevel"][0][0].asInt());
    EXPECT_EQ(4, dump.file("data.bin")["fields"]["gameSublevel"][0][0].asInt());
}

// Play sets single-stage mode and the stage before the cell's screen; after the select
// effect and the half-second silence that screen comes over the menu, and its end
// brings the menu back at stage 0.
TEST_F(CheatMenu, PlayStartsTheCellsScreenAndGetsItBack)
{
    start();
    // The screen opens one stage after the one Play sets, for example 4 then 5. In the two
    // cutscene rows the level and sublevel choose the script, counted from one: level 1, sublevel
    // 3 gives "2.4". The two poster rows open the same screen at different stages, so the cell
    // alone does not settle the stage.
    const struct
    {
        int row;
        int column;
        int level;
        int sublevel;
        int stageSet;
        const char* screen;
        int screenStage;
    } cases[] = {
        {0, 0, 0, 0, 4, "PickerMenuState(\"zoz\", \"fill\")", 5},
        {0, 2, 1, 2, 8, "PickerMenuState(\"zoz\", \"pattern\")", 9},
        {1, 2, 0, 0, 30, "PickerMenuState(\"rud\", \"label\")", 31},
        {2, 0, 0, 0, 15, "PickerMenuState(\"zad\", \"pattern\")", 16},
        {3, 0, 2, 1, 22, "PosterGameState()", 23},
        {3, 0, 0, 2, 11, "PosterGameState()", 12},
        {4, 0, 3, 0, 12, "SellItCheatState()", 13},
        {5, 2, 0, 4, 35, "NISTestGameState(\"data/NIS_1.5_zad_intro.json\")", 36},
        {6, 1, 1, 3, 35, "NISTestGameState(\"data/NIS_2.4_rud_outro.json\")", 36},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.column));
        menu->rowCursor = c.row;
        menu->columnCursor = c.column;
        // The player's arrays are not indexed by the cursors themselves. The row is translated to
        // r, then entry 3 * r + column gives t, three entries to each r: r = 1 with column 2 reads
        // entry 5.
        const int r = CheatMenuState::character_idx[c.row];
        const int t = CheatMenuState::game_type_idx[3 * r + c.column];
        player->gameLevel[r][t] = c.level;
        player->gameSublevel[r][t] = c.sublevel;
        menu->refreshNums();
        const size_t sounds = bench->soundsStarted().size();
        menu->playReleaseCallback(Released);
        // These fields are checked before any frame runs, so the callback itself must set them.
        // Only the screen waits for the silence.
        EXPECT_TRUE(player->singleStage);
        EXPECT_FALSE(player->keepGoing);
        EXPECT_EQ(c.stageSet, player->playStage);
        if (c.row == 3)
        {
            // The poster's subchapter is twice the sublevel: sublevel 1 gives 2, and sublevel 2
            // gives 4.
            EXPECT_EQ(c.sublevel * 2, player->playingSubchapter);
        }
        if (c.row == 4)
        {
            // The sell-it row crosses the names: the level goes into playingSubchapter and the
            // sublevel into playingChapter. Level 3 with sublevel 0 must give subchapter 3 and
            // chapter 0.
            EXPECT_EQ(c.level, player->playingSubchapter);
            EXPECT_EQ(c.sublevel, player->playingChapter);
        }
        bench->frames(1);
        EXPECT_EQ((std::vector<std::string>{"h_SX_SelectSfx_6.ogg", "half_second_silence.ogg"}), soundsSince(sounds));
        // The clock is read after the frame above has already run, so the wait measured is a
        // little shorter than the full half second. The lower bound of 480 leaves room for that.
        const std::uint64_t pressed = bench->nowMs();
        int stage = -1;
        EXPECT_EQ(c.screen, screenOnTop(stage));
        EXPECT_EQ(c.screenStage, stage);
        // Half a second after Play, give or take the frames of the hand-over.
        EXPECT_GE(bench->nowMs() - pressed, 480u);
        EXPECT_LE(bench->nowMs() - pressed, 560u);
        endScreen();
        EXPECT_EQ(0, player->playStage);
        EXPECT_FALSE(player->singleStage);
        // The menu also puts its cursors back to the first cell, so each case has to set both
        // again before it plays.
        EXPECT_EQ(0, menu->rowCursor);
        EXPECT_EQ(0, menu->columnCursor);
    }
}

TEST_F(CheatMenu, ChangeItPushesAtOnceAndNothingFollowsItsEnd)
{
    start();
    menu->rowCursor = 4;
    menu->columnCursor = 1;
    player->gameLevel[4][1] = 2;
    player->gameSublevel[4][1] = 1;
    menu->refreshNums();
    menu->playReleaseCallback(Released);
    EXPECT_EQ(2, player->changeItLevel);
    EXPECT_EQ(1, player->changeItSublevel);
    // This cell does not go through the stage sequence: its level and sublevel travel in fields of
    // their own and the stage stays 0.
    EXPECT_EQ(0, player->playStage);
    bench->frames(1);
    int stage = -1;
    EXPECT_EQ("MathTestState()", screenOnTop(stage));
    bench->runFor(1000); // the silence's end is not heard by the covered menu
    EXPECT_EQ("Vandrel.MathTestState", bench->topName());
    endScreen();
    // A second wait, now with the menu uncovered: a late reaction to the silence would push
    // another screen here.
    bench->runFor(1000);
    EXPECT_EQ(menu, bench->top());
    EXPECT_EQ(0, player->playStage);
}

TEST_F(CheatMenu, PlayPressedTwiceBeforeTheSilenceEndsStartsOneScreen)
{
    start();
    menu->playReleaseCallback(Released);
    // Three frames fall well inside the half-second silence, so the second press comes while the
    // first is still waiting for its screen.
    bench->frames(3);
    menu->playReleaseCallback(Released);
    int stage = -1;
    EXPECT_EQ("PickerMenuState(\"zoz\", \"fill\")", screenOnTop(stage));
    EXPECT_EQ(5, stage);
    bench->frames(1);
    // Home quits the screen: back at the menu, not at a second picker.
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(bench->waitForState("CheatMenuState"));
    // Twice the length of the silence, enough for a screen queued by the second press to turn up.
    bench->runFor(1000);
    EXPECT_EQ(menu, bench->top());
    EXPECT_FALSE(player->singleStage);
}

TEST_F(CheatMenu, TheCutsceneNameDrawsAChapterAndSubchapterWhenNoneIsChosen)
{
    start();
    // Chapters 0 to 2 and subchapters 0 to 4 count as chosen. Anything outside, such as 3, 5, -1
    // or 7, asks for a draw. The rows mix the two, so that one value can be kept while the other
    // is drawn.
    const struct
    {
        int stage;
        int chapter;
        int subchapter;
        const char* tail; // "" when the stage is no cutscene
    } cases[] = {
        {4, 3, 5, "zoz_intro.json"},
        {14, 1, 5, "zoz_outro.json"},
        {15, 3, 0, "zad_intro.json"},
        {25, 2, 4, "zad_outro.json"},
        {26, -1, 7, "rud_intro.json"},
        {35, 0, 0, "rud_outro.json"},
        {5, 3, 5, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stage);
        std::string names[2];
        int drawn[2][2];
        for (int run = 0; run < 2; ++run)
        {
            std::srand(11);
            player->playStage = c.stage;
            // getNISFilename() writes its draw back into the player. Without setting both fields
            // again, the second run would find them chosen and the comparison of the two runs
            // would prove nothing.
            player->playingChapter = c.chapter;
            player->playingSubchapter = c.subchapter;
            names[run] = menu->getNISFilename();
            drawn[run][0] = player->playingChapter;
            drawn[run][1] = player->playingSubchapter;
        }
        EXPECT_EQ(names[0], names[1]) << "the same seed draws the same";
        const int chapter = drawn[0][0], subchapter = drawn[0][1];
        // The ranges are checked for stage 5 too: the draw is made even when the stage has no
        // cutscene and the name comes back empty.
        EXPECT_TRUE(chapter >= 0 && chapter <= 2) << chapter;
        EXPECT_TRUE(subchapter >= 0 && subchapter <= 4) << subchapter;
        if (c.chapter >= 0 && c.chapter <= 2)
        {
            EXPECT_EQ(c.chapter, chapter) << "a chosen chapter is kept";
        }
        if (c.subchapter >= 0 && c.subchapter <= 4)
        {
            EXPECT_EQ(c.subchapter, subchapter) << "a chosen subchapter is kept";
        }
        // File names count from one. For stage 14 with chapter 1 kept and subchapter 3 drawn, the
        // name is "data/NIS_2.4_zoz_outro.json".
        const std::string expected =
            *c.tail ? "data/NIS_" + std::to_string(chapter + 1) + "." + std::to_string(subchapter + 1) + "_" + c.tail
                    : "";
        EXPECT_EQ(expected, names[0]);
    }
}

TEST_F(CheatMenu, DeveloperKeysChangeProgressWithTheirSounds)
{
    const char* const Wav = "h_WIXL_AchievementNtfctnSfx_6.wav";
    const char* const Star = "h_SX_StarEarnedSfx_6.ogg";
    // One key acts at a time: 0x1 wins over 0x4, and 0x2 over 0x8. The star count stops at 99, yet
    // its sound still plays there. With cheats off, all four keys together change nothing and make
    // no sound.
    const struct
    {
        bool cheats;
        std::uint32_t mask;
        int starsBefore;
        int kidPlays;   // each kid's count after
        int highScore;  // every subchapter's after
        int upgrade;    // upgrades 0 to 4 after
        int starsAfter; //
        const char* sound;
    } cases[] = {
        {true, 0x1, 5, 10, 0, -1, 5, Wav},      {true, 0x2, 5, 0, 1, -1, 5, Wav},
        {true, 0x8, 5, 0, 0, 2, 5, Wav},        {true, 0x4, 5, 0, 0, -1, 6, Star},
        {true, 0x4, 99, 0, 0, -1, 99, Star},    {true, 0x1 | 0x4, 5, 10, 0, -1, 5, Wav}, // 0x1 comes first
        {true, 0x2 | 0x8, 5, 0, 1, -1, 5, Wav}, {false, 0x1 | 0x2 | 0x4 | 0x8, 5, 0, 0, -1, 5, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((c.cheats ? "cheats, mask " : "no cheats, mask ") + std::to_string(c.mask));
        // Each case needs a new bench with untouched progress, or the play counts and scores of an
        // earlier row would show up in the next.
        start(c.cheats);
        player->starCount = c.starsBefore;
        // Entry 5 lies just past the upgrades the key fills. Starting it at -1 shows below that
        // the key stops at entry 4.
        player->upgradeState[5] = -1;
        for (int i = 0; i < 5; ++i)
            player->upgradeState[i] = -1;
        const size_t sounds = bench->soundsStarted().size();
        bench->press(c.mask);
        bench->frames(1);
        EXPECT_EQ(c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{}, soundsSince(sounds));
        bench->release(c.mask);
        bench->frames(1);
        for (int kid = 0; kid < 3; ++kid)
            EXPECT_EQ(c.kidPlays, player->kidPlayCount[kid]);
        for (const auto& chapter : player->highScore)
            for (int score : chapter)
                EXPECT_EQ(c.highScore, score);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.upgrade, player->upgradeState[i]);
        EXPECT_EQ(-1, player->upgradeState[5]);
        EXPECT_EQ(c.starsAfter, player->starCount);
        // Compares pointers, which works because the table stores the constant Star itself. Only
        // these rows check the label, since starCount was set above without a refresh.
        if (c.sound == Star)
        {
            EXPECT_EQ(std::to_string(c.starsAfter), menu->starLabel->getText());
        }
        bench.reset();
    }
}

TEST_F(CheatMenu, ResetPlayerWritesTheDefaultsAtOnce)
{
    start();
    // The default level is read from the new player instead of being written into the test, so the
    // test holds whatever level a new player starts with.
    const int startingLevel = player->gameLevel[0][0];
    player->starCount = 40;
    player->highScore[1][2] = 900;
    // Picks a level that differs from the default in either case, so that the reset has something
    // to undo.
    player->gameLevel[0][0] = startingLevel == 3 ? 2 : 3;
    menu->refreshNums();
    const size_t sounds = bench->soundsStarted().size();
    menu->resetReleaseCallback(Released);
    bench->frames(1);
    EXPECT_EQ(std::vector<std::string>{"h_WIXL_AchievementNtfctnSfx_6.wav"}, soundsSince(sounds));
    EXPECT_EQ(std::to_string(startingLevel + 1), menu->levelLabel->getText());
    EXPECT_EQ("0", menu->starLabel->getText());
    // The menu is still on top, so the save on disk must come from the reset itself and not from
    // leaving the menu.
    const SaveDump dump = SaveDump::of(bench->playerFolder());
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(0, fields["starCount"].asInt());
    EXPECT_EQ(0, fields["highScore"][1][2].asInt());
    EXPECT_EQ(startingLevel, fields["gameLevel"][0][0].asInt());
}

// Entered again while single-stage mode is still set, the menu pushes the next stage's
// screen at once; when that stage has none it drops the mode and shows itself.
TEST_F(CheatMenu, EnteredInSingleStageModeItPassesTheSequenceOn)
{
    start();
    // The stage that counts is the one after `stage`: 4 leads to the picker of stage 5. A null
    // screen means that the following stage (2, 24, 34 or 37) has none to push.
    const struct
    {
        int stage; // before the menu comes back
        const char* screen;
    } cases[] = {
        {4, "PickerMenuState(\"zoz\", \"fill\")"},
        {12, "SellItCheatState()"},
        {0, "Vandrel.SubchapterPickerMenuState"},
        {1, nullptr},
        {23, nullptr},
        {33, nullptr},
        {36, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stage);
        // The poster is only a way to cover the menu, so that popping it makes the menu enter
        // again. The mode and the stage are set while the menu is covered.
        ASSERT_TRUE(bench->push(StageScreens::makePosterGame()));
        player->singleStage = true;
        player->playStage = c.stage;
        bench->top()->popGameState();
        if (c.screen)
        {
            int stage = -1;
            EXPECT_EQ(c.screen, screenOnTop(stage));
            if (bench->topAs<SubchapterPickerMenuState>())
            {
                // The chapter picker is no stand-in: it is simply popped here.
                EXPECT_EQ(c.stage + 1, player->playStage);
                // screenOnTop() leaves the stage at -1 for this screen, so the line above read it
                // from the player, before the pop takes the menu back to stage 0.
                ASSERT_TRUE(bench->waitForState("SubchapterPickerMenuState"));
                bench->top()->popGameState();
                ASSERT_TRUE(bench->waitForState("CheatMenuState"));
            }
            else
            {
                EXPECT_EQ(c.stage + 1, stage);
                endScreen();
            }
        }
        else
        {
            ASSERT_TRUE(bench->waitForState("CheatMenuState"));
            EXPECT_EQ(menu, bench->top());
            EXPECT_FALSE(player->singleStage);
        }
        EXPECT_EQ(0, player->playStage);
    }
    // 3 lies just past the last chapter index, 2, so it is a value for which getNISFilename()
    // draws a chapter.
    EXPECT_EQ(3, player->playingChapter) << "stage 1 starts with no chapter chosen";
}
