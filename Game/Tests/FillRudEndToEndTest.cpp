// Rud's fill game end to end, on both screen models: from the developer jump menu's Rud
// "fill" cell through Rud's bottle picker to the game, its demonstration, a round of five
// questions with wrong and over-full fills, the round end and the way back to the menu,
// as the frames, the usage log, the sound record and the save files show it; quitting by
// the home key and the on-screen back button; and the title's sound files and art.

#include "EndToEnd.h"

#include "TempFolder.h"

#include <filesystem>

namespace
{
using namespace EndToEnd;

// Runs at a coarser clock step: the round is long and nothing in it needs finer frames.
const std::vector<std::string> kRunOptions = {"--cheats", "--frame-ms", "40"};

class FillRudEndToEnd : public GameEndToEnd
{
protected:
    // A place of the game's layout, given on the tablet's screen from the top-left.
    std::string at(int x, int y) const { return tapAt(tablet(), x, y); }

    // From the game's start to Rud's fill game at level 1, sublevel 1: the jump menu's
    // Rud row, its fill column, the level arrow down, Play, and the picker's bottle.
    std::string toGame() const
    {
        const JumpMenuButtons buttons = jumpMenuButtons(tablet());
        return kFilmSkipped + kJumpMenuShown + jumpMenuArrow(tablet(), 106, 141) + jumpMenuArrow(tablet(), 106, 41) +
               jumpMenuArrow(tablet(), 156, 141) + buttons.play +
               "wait quiet\nwait state PickerMenuState 10\nwait frames 1\n" + chooseBottle() +
               "wait state FillRudGameState 1000\nwait frames 1\n";
    }

    // The picker's choice, once its introduction has been heard: the third bottle, then OK.
    std::string chooseBottle() const
    {
        return "wait frames 3\nwait quiet 3000\n" + at(248, 135) + "wait quiet 3000\n" + at(369, 205);
    }

    // `units` presses of PUMP (a count, or a kept amount such as "$asked+2"), each heard
    // out, then FILL and the whole answer: the transfer, the response, the bottle lifted
    // and the next lead-in begun.
    std::string fill(const std::string& units, const std::string& shot = "", int shotMs = 0) const
    {
        std::string script = "repeat " + units + "\n" + at(109, 84) + "wait ms 1000\nend\n" + at(109, 134);
        if (!shot.empty())
            script += "wait ms " + std::to_string(shotMs) + "\nscreenshot " + shot + "\n";
        return script + "wait ms " + std::to_string(14500 - shotMs) + "\n";
    }

    // The record's Rud fill level and sublevel, and its first waiting score.
    Json::Value rudFill(const std::string& field) const
    {
        const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
        EXPECT_TRUE(dump.allGood()) << dump.err;
        return dump.file("data.bin")["fields"][field][2][0];
    }

    // The activity records of the round, as "<record> <field>".
    std::vector<std::string> activity() const
    {
        std::vector<std::string> found;
        for (const Json::Value& record : run.log())
        {
            const std::string kind = record["record"].asString();
            if (kind == "ActivityStart")
                found.push_back(kind + " " + record["activity"].asString() + " " + record["text2"].asString());
            else if (kind == "ActivityExit")
                found.push_back(kind + " " + std::to_string(record["reason"].asInt()));
            else if (kind == "CorrectAnswer" || kind == "WrongAnswer")
                found.push_back(kind + " " + std::to_string(record["question"].asInt()));
            else if (kind == "LevelUp")
                found.push_back(kind + " " + record["level"].asString());
        }
        return found;
    }
};

// The demonstration, then five questions: the first wrong twice (too much, too little)
// and then right, the second over-filled and then right, three more right. The forceps
// bring the bottle down, the steam carries the liquid over and the over-full bottle
// froths; the round ends at 3 of 5, and the jump menu comes back.
TEST_P(FillRudEndToEnd, ARoundFromTheJumpMenu)
{
    std::string round = toGame() + "wait ms 21640\nscreenshot forceps.png\nwait ms 3560\n" + kFillAsked;
    round += fill("$asked+2") + fill("$asked-1", "steam.png", 1200) + fill("$asked");
    round += kFillAsked + fill("$asked+2", "froth.png", 3600) + fill("$asked");
    for (int question = 2; question < 5; ++question)
        round += kFillAsked + fill("$asked");
    play(round + "wait state CheatMenuState 1500\nwait frames 1\n" + jumpMenuButtons(tablet()).back + kMenuShown +
             "quit\n",
         kRunOptions);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("forceps.png", "rud-fill-forceps"));
    EXPECT_TRUE(looksLikeReference("steam.png", "rud-fill-steam"));
    EXPECT_TRUE(looksLikeReference("froth.png", "rud-fill-froth"));

    const std::string right = "CorrectAnswer 240", wrong = "WrongAnswer 240";
    EXPECT_EQ(activity(), (std::vector<std::string>{"ActivityStart RUD2 1.1", wrong, wrong, right, wrong, right, right,
                                                    right, right, "ActivityExit 1"}));
    const std::vector<std::string> demonstration = {"VRU_BN_0046.ogg", "VRE_NA_0002.ogg", "KVB_BN_0629.ogg",
                                                    "KVB_BN_0630.ogg", "KVB_BN_0631.ogg"};
    const std::vector<std::string> said = soundsStarting(run, "");
    for (const std::string& line : demonstration)
        EXPECT_NE(std::find(said.begin(), said.end(), line), said.end()) << line;
    // The second try hears how it went wrong.
    EXPECT_NE(std::find(said.begin(), said.end(), "KVB_BN_0650.ogg"), said.end());
    EXPECT_FLOAT_EQ(rudFill("previousScores")[0].asFloat(), 0.6f);
}

// Home and the on-screen back button ask the quit question: no gives the question back,
// yes leaves for the jump menu with the quit logged.
TEST_P(FillRudEndToEnd, HomeAndBackAskBeforeQuitting)
{
    const std::string yes = tablet() ? tap(170, 178) : tap(90, 162);
    const std::string no = tablet() ? tap(310, 178) : tap(230, 162);
    play(toGame() + "wait ms 1000\n" + press("home") + "wait ms 1500\nscreenshot quit.png\n" + no + "wait ms 3000\n" +
             tap(30, 25) + "wait ms 1500\n" + yes + "wait state CheatMenuState 300\nwait frames 1\nquit\n",
         kRunOptions);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("quit.png", "rud-fill-quit"));
    EXPECT_EQ(activity(), (std::vector<std::string>{"ActivityStart RUD2 1.1", "ActivityExit 3"}));
}

END_TO_END_ON_BOTH_MODELS(FillRudEndToEnd);

// Every sound Rud's fill game plays and its round-end lines are in the title, and so is
// its back button's art.
TEST(FillRudTitle, HoldsEverySoundAndTheBackButton)
{
    const std::vector<std::string> files = {"KVB_BN_0633.ogg",
                                            "KVB_BN_0634.ogg",
                                            "KVB_BN_0635.ogg",
                                            "KVB_BN_0636.ogg",
                                            "KVB_BN_0637.ogg",
                                            "KVB_BN_0638.ogg",
                                            "KVB_BN_3012.ogg",
                                            "KVB_BN_3013.ogg",
                                            "KVB_BN_3014.ogg",
                                            "KVB_BN_0639.ogg",
                                            "KVB_BN_0640.ogg",
                                            "KVB_BN_0641.ogg",
                                            "KVB_BN_3009.ogg",
                                            "KVB_BN_3010.ogg",
                                            "KVB_BN_3011.ogg",
                                            "KVB_BN_0642.ogg",
                                            "KVB_BN_0643.ogg",
                                            "KVB_BN_0644.ogg",
                                            "KVB_BN_1008.ogg",
                                            "KVB_BN_1009.ogg",
                                            "KVB_BN_1010.ogg",
                                            "VRE_NA_0178.ogg",
                                            "VRE_NA_0179.ogg",
                                            "VRE_NA_0180.ogg",
                                            "KVB_RUD_0228.ogg",
                                            "KVB_RUD_0230.ogg",
                                            "KVB_RUD_0231.ogg",
                                            "KVB_RUD_0232.ogg",
                                            "KVB_RUD_0233.ogg",
                                            "KVB_RUD_0234.ogg",
                                            "KVB_RUD_0236.ogg",
                                            "KVB_RUD_0238.ogg",
                                            "KVB_RUD_0239.ogg",
                                            "KVB_RUD_0125.ogg",
                                            "KVB_RUD_0240.ogg",
                                            "KVB_RUD_0241.ogg",
                                            "KVB_RUD_0244.ogg",
                                            "KVB_RUD_2001.ogg",
                                            "KVB_RUD_0253.ogg",
                                            "KVB_RUD_0254.ogg",
                                            "KVB_RUD_0255.ogg",
                                            "KVB_RUD_0246.ogg",
                                            "KVB_RUD_0247.ogg",
                                            "KVB_RUD_0250.ogg",
                                            "h_SX_RudGame1Music_6.ogg",
                                            "half_second_silence.ogg",
                                            "quarter_second_silence.ogg",
                                            "KVB_RUD_0224.ogg",
                                            "KVB_RUD_0225.ogg",
                                            "KVB_BN_0628.ogg",
                                            "KVB_BN_0050.ogg",
                                            "KVB_BN_0648.ogg",
                                            "KVB_BN_0650.ogg",
                                            "ZOHBN0321.ogg",
                                            "h_WIXL_LimitSfx_6.ogg",
                                            "h_WIXL_CorrectAnswerSfx_6.ogg",
                                            "h_SX_DoneButtonPressedSfx_6.ogg",
                                            "h_SX_FillButtonPressedSfx_6.wav",
                                            "h_SX_AddButtonPressedSfx_6.ogg",
                                            "SX_BeakerFill.wav",
                                            "h_SX_ResetButtonPressedSfx_6.wav",
                                            "SX_BeakerReset.ogg",
                                            "SX_BottleFill.ogg",
                                            "SX_BottleFall.ogg",
                                            "SX_BottleRise.ogg",
                                            "h_SX_LiquidTransferSfx_6.ogg",
                                            "h_SX_LiquidUnitAddedSfx_6.ogg",
                                            "VRU_BN_0046.ogg",
                                            "VRE_NA_0002.ogg",
                                            "KVB_BN_0629.ogg",
                                            "KVB_BN_0630.ogg",
                                            "KVB_BN_0631.ogg",
                                            "KVB_BN_0645.ogg",
                                            "KVB_BN_0646.ogg",
                                            "KVB_BN_0647.ogg",
                                            "KVB_BN_0048.ogg",
                                            "h_SX_PumpPressedSfx_6.wav",
                                            "h_SX_StarEarnedSfx_6.ogg",
                                            "KVB_RUD_1007.ogg",
                                            "KVB_RUD_1008.ogg"};
    const std::string title = VANDREL_TEST_TITLE_DIR;
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(title + "audio/" + file)) << file;
    // The back button's pictures are in the shared scene's atlas.
    const std::string shared = TempFolder::read(title + "metadata/shared.tex");
    for (const char* art : {"shared/Rud_Back_default.png", "shared/Rud_Back_press.png"})
        EXPECT_NE(shared.find(art), std::string::npos) << art;
}

} // namespace
