// Zad's map game run by the launcher from the developer jump menu: the row arrow to Zad,
// Play, the map picker, then the game on both screen models, as the parent's log, the
// sound record and data.bin keep it; and every sound of the game in the title.

#include "EndToEnd.h"

#include <filesystem>

namespace
{

using namespace EndToEnd;

class PatternZadEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the game's start to its first frame: Zad's row (its first column is the map
    // game's picker), Play, and the picker's first map.
    std::string toGame() const
    {
        return std::string("tap row_up\ntap row_up\ntap play\nwait state PickerMenuState 600\n") + kPickerChoosing +
               "tap option_0\nwait quiet 3000\ntap picker_zad/confirm_on\nwait state PatternZadGameState 1000\n"
               "wait frames 1\n";
    }
};

// A first visit: the lead-in, the demonstration's drag line and the question's prompt in
// order; then Home asks, no goes on, the on-screen back button asks again and yes leaves
// for the jump menu with the visit's one exit record.
TEST_P(PatternZadEndToEnd, AFirstVisitShowsHowToPlayAndQuitsWhenAsked)
{
    const std::string no = tablet() ? tap(310, 178) : tap(230, 162);
    const std::string yes = tapAt(tablet(), 170, 178);
    play(kFilmSkipped + kJumpMenuShown + toGame() + "wait ms 16000\n" + press("home") + "wait ms 1500\n" + no +
             "wait ms 3000\n" + tap(30, 25) + "wait ms 1500\n" + yes +
             "wait state CheatMenuState 600\nwait frames 1\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> said = soundsStarting(run, "");
    const auto at = [&](const char* file) { return std::find(said.begin(), said.end(), file) - said.begin(); };
    ASSERT_LT(at("KVB_BN_0476.ogg"), std::ptrdiff_t(said.size()));
    EXPECT_LT(at("KVB_ZAD_0168.ogg"), at("KVB_BN_0465.ogg"));
    EXPECT_LT(at("KVB_BN_0465.ogg"), at("KVB_BN_0476.ogg"));
    const std::vector<std::string> records = activityOf(run, "ZAD1");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], "exit 5");
}

// Three visits won by the developer key: the third averages the three and raises the
// sublevel, with its level record and the new sublevel in data.bin.
TEST_P(PatternZadEndToEnd, ThreeWonVisitsRaiseTheSublevel)
{
    writeRecord(
        [](Vandrel::VozidevUdevPlayer& record)
        {
            record.gameLevel[Vandrel::GameCharacter::Zad][Vandrel::LS_Game::Pattern] = 0;
            record.gameSublevel[Vandrel::GameCharacter::Zad][Vandrel::LS_Game::Pattern] = 0;
            record.setTutorialPlayed(Vandrel::Tutorials::Type(10), true);
        });
    std::string script = kFilmSkipped + kJumpMenuShown;
    for (int visit = 0; visit < 3; ++visit)
        script += toGame() + "wait ms 1500\n" + press("0x1") +
                  "wait record ActivityExit reason=1 1500\nwait state CheatMenuState 1500\nwait frames 1\n";
    play(script + "quit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> records = activityOf(run, "ZAD1");
    EXPECT_EQ(std::count(records.begin(), records.end(), "exit 1"), 3);
    EXPECT_EQ(std::count(records.begin(), records.end(), "LevelUp 1.2"), 1);
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(fields["gameLevel"][1][2].asInt(), 0);
    EXPECT_EQ(fields["gameSublevel"][1][2].asInt(), 1);
    EXPECT_FLOAT_EQ(fields["previousScores"][1][2][0].asFloat(), -1.0f);
}

// Three hint presses once the question waits: the first asks again, the second lights a
// free hole and asks again, the third shows how to drag.
TEST_P(PatternZadEndToEnd, ThreeHintsPointAtAHoleShowTheDragAndAskAgain)
{
    writeRecord([](Vandrel::VozidevUdevPlayer& record)
                { record.setTutorialPlayed(Vandrel::Tutorials::Type(10), true); });
    play(kFilmSkipped + kJumpMenuShown + toGame() + "wait quiet 3000\n" + press("hint") + "wait quiet 3000\n" +
             press("hint") + "wait quiet 6000\n" + press("hint") + "wait quiet 3000\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> said = soundsStarting(run, "");
    const std::vector<std::string> lines = {"h_WIXL_HintButtonSfx_6.ogg", "KVB_BN_0489.ogg", "KVB_BN_0476.ogg",
                                            "KVB_BN_0465.ogg"};
    std::vector<std::string> heard;
    bool hinted = false;
    for (const std::string& file : said)
        if ((hinted = hinted || file == lines[0]) && std::find(lines.begin(), lines.end(), file) != lines.end())
            heard.push_back(file);
    EXPECT_EQ(heard, (std::vector<std::string>{lines[0], lines[2], lines[0], lines[1], lines[2], lines[0], lines[3]}));
}

// A rotation level's first visit on a device that can be tilted ends its how-to-play
// with the tilt line of the model's own: the tablet's, else the handheld's.
TEST_P(PatternZadEndToEnd, ARotationLevelShowsHowToTiltThePiece)
{
    writeRecord(
        [](Vandrel::VozidevUdevPlayer& record)
        {
            // Shown as 3.1 by the jump menu.
            record.gameLevel[Vandrel::GameCharacter::Zad][Vandrel::LS_Game::Pattern] = 2;
            record.gameSublevel[Vandrel::GameCharacter::Zad][Vandrel::LS_Game::Pattern] = 0;
        });
    play(kFilmSkipped + kJumpMenuShown + toGame() + "wait ms 40000\nquit\n",
         {"--cheats", "--capabilities", "accelerometer"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> said = soundsStarting(run, "");
    const auto heard = [&](const char* file) { return std::find(said.begin(), said.end(), file) != said.end(); };
    EXPECT_TRUE(heard("KVB_BN_0468.ogg")) << "the turn button's line";
    EXPECT_TRUE(heard(tablet() ? "KVB_BN_0474.ogg" : "KVB_BN_4002.ogg")) << testing::PrintToString(said);
    EXPECT_FALSE(heard("KVB_BN_0471.ogg")) << "the line for a device that cannot tilt";
}

END_TO_END_ON_BOTH_MODELS(PatternZadEndToEnd);

// Every sound Zad's map game plays is in the title.
TEST(PatternZadTitle, HoldsEverySound)
{
    std::vector<std::string> files = {"KVB_ZAD_0168.ogg",
                                      "KVB_ZAD_0169.ogg",
                                      "KVB_ZAD_0172.ogg",
                                      "KVB_ZAD_0173.ogg",
                                      "KVB_ZAD_0174.ogg",
                                      "KVB_ZAD_0178.ogg",
                                      "KVB_ZAD_0179.ogg",
                                      "KVB_ZAD_0180.ogg",
                                      "KVB_ZAD_0181.ogg",
                                      "KVB_ZAD_0182.ogg",
                                      "KVB_ZAD_0187.ogg",
                                      "KVB_ZAD_0188.ogg",
                                      "KVB_ZAD_0189.ogg",
                                      "KVB_ZAD_0190.ogg",
                                      "KVB_ZAD_0194.ogg",
                                      "KVB_ZAD_0195.ogg",
                                      "KVB_ZAD_0196.ogg",
                                      "KVB_ZAD_0200.ogg",
                                      "KVB_ZAD_0204.ogg",
                                      "KVB_ZAD_0205.ogg",
                                      "KVB_ZAD_0206.ogg",
                                      "KVB_ZAD_2001.ogg",
                                      "KVB_BN_0465.ogg",
                                      "KVB_BN_0468.ogg",
                                      "KVB_BN_0471.ogg",
                                      "KVB_BN_0474.ogg",
                                      "KVB_BN_4002.ogg",
                                      "KVB_BN_0476.ogg",
                                      "KVB_BN_0479.ogg",
                                      "KVB_BN_0488.ogg",
                                      "KVB_BN_0489.ogg",
                                      "KVB_BN_0490.ogg",
                                      "KVB_BN_0493.ogg",
                                      "KVB_BN_0564.ogg",
                                      "JOPBN0010.ogg",
                                      "ZOHBN0321.ogg",
                                      "h_SX_ZadGame1Music_6.ogg",
                                      "h_WIXL_BackSfx_6.ogg",
                                      "h_SX_ShapeRotateSfx_6.ogg",
                                      "h_SX_SparkleSfx_6.ogg",
                                      "h_SX_ShapeResetSfx_6.ogg",
                                      "h_SX_ShapeSnappingInSfx_6.ogg",
                                      "h_WIXL_CorrectAnswerSfx_6.ogg",
                                      "h_WIXL_WrongAnswerSfx_6.ogg",
                                      "h_WIXL_HintButtonSfx_6.ogg",
                                      "h_WIXL_LimitSfx_6.ogg",
                                      "h_SX_SelectSfx_6.ogg",
                                      "half_second_silence.ogg"};
    for (int line = 339; line <= 355; ++line)
        files.push_back("KVB_ZAD_0" + std::to_string(line) + ".ogg");
    for (int next = 482; next <= 487; ++next)
        files.push_back("KVB_BN_0" + std::to_string(next) + ".ogg");
    const std::string title = VANDREL_TEST_TITLE_DIR;
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(title + "audio/" + file)) << file;
}

} // namespace
