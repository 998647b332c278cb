// Zoz's shirt game run by the launcher from the developer jump menu's "zoz"/"pattern" cell
// at 1.1, through Zoz's shirt picker, on both screen models: a first visit's
// demonstration, two hints (the question again, then the tutorial module) and the quit
// asked by Home (no) and by the back key (yes); and two visits won by the developer key
// that move the sublevel up. Every step waits on what the game logged or said, never on
// what the seed would draw.

#include "EndToEnd.h"

#include <algorithm>
#include <filesystem>

namespace
{
using namespace EndToEnd;

// The quoted message keeps its spaces as one value of the record to match. Both tests wait on this
// before they press a key in the game, so the length of the lines spoken before the question
// doesn't matter.
const std::string kAsked = "wait record DebugInfo \"message=shirt question asked\" 3000\n";

// The helpers split in two: startAt writes the player record and has to run before play() starts
// the launcher, while visit() only returns script text and can be joined in as often as a test
// needs.
class PatternZozEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the jump menu's first cell to the shirt game, through the shirt picker's first design.
    static std::string visit()
    {
        // Two column steps reach the shirt game. The same text serves a second visit, so it relies
        // on the jump menu standing at its first cell again after a game. It ends one frame into
        // the game state.
        return "tap column_up\ntap column_up\ntap play\nwait state PickerMenuState 600\n" + kPickerChoosing +
               "tap option_0\nwait quiet 3000\ntap picker_zoz/confirm_on\n"
               "wait state PatternZozGameState 1000\nwait frames 1\n";
    }

    // Level and sublevel count from 0, while the log counts from 1: startAt(0, 0, ...) is logged
    // as "start 1.1".
    void startAt(int level, int sublevel, bool demonstrationSeen)
    {
        writeRecord(
            [=](Vandrel::VozidevUdevPlayer& record)
            {
                // In data.bin this same entry is read back below as gameLevel[0][2], character
                // first and game second.
                record.gameLevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::Pattern] = level;
                record.gameSublevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::Pattern] = sublevel;
                // With false the game plays its demonstration on the next visit and sets the flag
                // itself; with true the visit goes to the question without it.
                record.setTutorialPlayed(Vandrel::Tutorials::Type(7), demonstrationSeen);
            });
    }
};

// The two quit requests differ in their answer: after Home and no the visit must go on, and only
// the later yes may write an exit record.
TEST_P(PatternZozEndToEnd, AFirstVisitShowsHowToPlayTakesTwoHintsAndQuitsWhenAsked)
{
    startAt(0, 0, false);
    // The no button needs its own position for each model, whereas yes is given once in tablet
    // coordinates and tapAt is told which model is running.
    const std::string no = tablet() ? tap(310, 178) : tap(230, 162);
    const std::string yes = tapAt(tablet(), 170, 178);
    // The asked record comes while the demonstration is still showing, hence the picture 5000 ms
    // after it and the wait for quiet before the first hint. The second hint leaves for the
    // tutorial; the 500 ms pause lets that happen, as the wait for the game state could otherwise
    // be met before the game was left.
    play(kFilmSkipped + kJumpMenuShown + visit() + kAsked + "wait ms 5000\nscreenshot demonstration.png\n" +
             "wait quiet 3000\n" + press("hint") + "wait quiet 3000\n" + press("hint") +
             "wait ms 500\nwait state PatternZozGameState 600\nwait ms 1000\n" + press("home") + "wait ms 1500\n" + no +
             "wait ms 3000\n" + tap(30, 25) + "wait ms 1500\n" + yes +
             "wait state CheatMenuState 600\nwait frames 1\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = spoken();
    // Gives the first position of a line, or lines.size() when it was never spoken.
    const auto at = [&](const std::string& line)
    { return std::size_t(std::find(lines.begin(), lines.end(), line) - lines.begin()); };
    // This bound also covers the comparisons below. A missing line has the index lines.size(), so
    // if VRU_BN_0046.ogg were absent, its comparison with VRE_NA_0002.ogg would fail.
    ASSERT_LT(at("KVB_BN_0149.ogg"), lines.size()) << "the question asked";
    EXPECT_LT(at("KVB_ZOZ_0149.ogg"), at("VRU_BN_0046.ogg"));
    EXPECT_LT(at("VRU_BN_0046.ogg"), at("VRE_NA_0002.ogg"));
    EXPECT_LT(at("VRE_NA_0002.ogg"), at("KVB_BN_0147.ogg"));
    EXPECT_LT(at("KVB_BN_0147.ogg"), at("KVB_BN_0149.ogg"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "KVB_BN_0149.ogg"), 2) << "asked, then asked again by the hint";
    EXPECT_NE(run.out.find("MN_Tutorials.swf"), std::string::npos);
    EXPECT_NE(run.out.find("tutorialId=MN.1.1&myNum="), std::string::npos) << "the tutorial launched";
    // Exactly two entries show that answering no wrote no exit. This game logs 5 for a confirmed
    // quit.
    EXPECT_EQ(activityOf(run, "ZOZ3"), (std::vector<std::string>{"start 1.1", "exit 5"}));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    // startAt stored this flag as false, so a 1 here can only come from the visit itself.
    EXPECT_EQ(dump.file("data.bin")["fields"]["tutorialPlayed"][7].asInt(), 1);
    EXPECT_TRUE(looksLikeReference("demonstration.png", "zoz-shirt-demonstration"));
}

TEST_P(PatternZozEndToEnd, TwoVisitsWonByTheDeveloperKeyMoveTheSublevelUp)
{
    startAt(0, 0, true);
    // The closing waits belong to the visit: the next visit's arrow taps are meant for the jump
    // menu, so it has to be back and drawn first.
    const std::string won = kAsked + "wait ms 1500\n" + press("0x1") + "wait record ActivityExit reason=1 1500\n" +
                            "wait state CheatMenuState 1500\nwait frames 1\n";
    play(kFilmSkipped + kJumpMenuShown + visit() + won + visit() + won + "quit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    // One win isn't enough to move up. The level record comes in the second visit, before its
    // exit.
    EXPECT_EQ(activityOf(run, "ZOZ3"),
              (std::vector<std::string>{"start 1.1", "exit 1", "start 1.1", "LevelUp 1.2", "exit 1"}));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    // Stored from 0, so level 0 with sublevel 1 is the 1.2 of the log.
    EXPECT_EQ(fields["gameLevel"][0][2].asInt(), 0);
    EXPECT_EQ(fields["gameSublevel"][0][2].asInt(), 1);
    // Two visits have been scored, yet the first slot reads -1: the raise leaves no earlier score
    // there to count towards the new sublevel.
    EXPECT_FLOAT_EQ(fields["previousScores"][0][2][0].asFloat(), -1.0f);
    EXPECT_EQ(fields["zozPatternCount"].asInt(), 0) << "the developer key finishes no shirt";
}

// A TEST_P runs only once its suite is instantiated; this supplies the models that tablet() tells
// apart.
END_TO_END_ON_BOTH_MODELS(PatternZozEndToEnd);

// Every sound Zoz's shirt game plays is in the title.
TEST(PatternZozTitle, HoldsEverySound)
{
    std::vector<std::string> files = {"KVB_BN_0147.ogg",
                                      "KVB_BN_0149.ogg",
                                      "KVB_BN_0175.ogg",
                                      "KVB_BN_0176.ogg",
                                      "KVB_BN_0178.ogg",
                                      "KVB_BN_0179.ogg",
                                      "KVB_BN_0180.ogg",
                                      "KVB_BN_0206.ogg",
                                      "KVB_BN_0224.ogg",
                                      "KVB_BN_0228.ogg",
                                      "KVB_BN_0229.ogg",
                                      "KVB_BN_0230.ogg",
                                      "KVB_BN_0231.ogg",
                                      "KVB_BN_0232.ogg",
                                      "KVB_BN_0233.ogg",
                                      "KVB_BN_0050.ogg",
                                      "V9BN_OT_1531.ogg",
                                      "VRU_BN_0046.ogg",
                                      "VRE_NA_0002.ogg",
                                      "VRE_NA_0178.ogg",
                                      "VRE_NA_0179.ogg",
                                      "VRE_NA_0180.ogg",
                                      "ZOHBN0321.ogg",
                                      "KVB_CHK_0008.ogg",
                                      "KVB_ZOZ_0042.ogg",
                                      "KVB_ZOZ_0043.ogg",
                                      "KVB_ZOZ_0102.ogg",
                                      "KVB_ZOZ_0104.ogg",
                                      "KVB_ZOZ_0109.ogg",
                                      "KVB_ZOZ_0112.ogg",
                                      "KVB_ZOZ_0149.ogg",
                                      "KVB_ZOZ_0150.ogg",
                                      "KVB_ZOZ_0151.ogg",
                                      "KVB_ZOZ_0154.ogg",
                                      "KVB_ZOZ_0156.ogg",
                                      "KVB_ZOZ_0157.ogg",
                                      "KVB_ZOZ_0161.ogg",
                                      "KVB_ZOZ_0164.ogg",
                                      "KVB_ZOZ_0166.ogg",
                                      "KVB_ZOZ_0169.ogg",
                                      "KVB_ZOZ_0170.ogg",
                                      "KVB_ZOZ_0172.ogg",
                                      "KVB_ZOZ_0173.ogg",
                                      "KVB_ZOZ_0174.ogg",
                                      "KVB_ZOZ_0175.ogg",
                                      "KVB_ZOZ_0178.ogg",
                                      "h_SX_ZozGame1Music_6.ogg",
                                      "h_SX_StarEarnedSfx_6.ogg",
                                      "h_SX_ShapeResetSfx_6.ogg",
                                      "h_SX_ShapeSnappingInSfx_6.ogg",
                                      "h_WIXL_CorrectAnswerSfx_6.ogg",
                                      "h_WIXL_WrongAnswerSfx_6.ogg",
                                      "h_WIXL_HintButtonSfx_6.ogg",
                                      "h_WIXL_LimitSfx_6.ogg",
                                      "half_second_silence.ogg",
                                      "one_second_silence.ogg"};
    // Adds KVB_BN_0151.ogg to KVB_BN_0173.ogg. The fixed "0" works because each number has three
    // digits.
    for (int line = 151; line <= 173; ++line)
        files.push_back("KVB_BN_0" + std::to_string(line) + ".ogg");
    for (int n = 1; n <= 20; ++n)
    {
        // Pads to two digits: 7 gives V9BN_OT_07_2.ogg and V9BN_OT_07_3.ogg, 10 stays as it is.
        const std::string two = (n < 10 ? "0" : "") + std::to_string(n);
        files.push_back("V9BN_OT_" + two + "_2.ogg");
        files.push_back("V9BN_OT_" + two + "_3.ogg");
    }
    // The directory must end in a slash, since "audio/" is appended to it directly.
    const std::string title = VANDREL_TEST_TITLE_DIR;
    // EXPECT rather than ASSERT, so one run names every file that is missing.
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(title + "audio/" + file)) << file;
}

} // namespace
