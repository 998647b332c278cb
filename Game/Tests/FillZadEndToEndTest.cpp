// Zad's fill game run by the launcher from the developer jump menu: the row arrow once to
// Zad, Play, the fill picker, then the game on both screen models, as the child sees it
// (screens against references), as the parent's log records it and as data.bin keeps it.

#include "EndToEnd.h"

namespace
{

using namespace EndToEnd;

class FillZadEndToEnd : public GameEndToEnd
{
protected:
    // The fill picker's choice: sound theme 2, then its confirmation goes on to the game.
    std::string choosing() const
    {
        return "wait state PickerMenuState 10\n" + kPickerChoosing + pickerOption(tablet(), 2) +
               pickerConfirm(tablet()) + "wait state FillZadGameState 600\nwait frames 1\n";
    }

    // From the jump menu to the game's first frame: the menu plays Zad's fill picker
    // (stage 20) from its third row and third column.
    std::string fromJumpMenu() const
    {
        const std::string row = jumpMenuArrow(tablet(), 106, 141), column = jumpMenuArrow(tablet(), 106, 41);
        return row + row + column + column + jumpMenuButtons(tablet()).play + "wait quiet\n" + choosing();
    }

    std::string toGame() const { return kFilmSkipped + kJumpMenuShown + fromJumpMenu(); }

    // The activity records of Zad's round: "start ZAD3 <level text>" and "exit <reason>".
    std::vector<std::string> activity() const
    {
        std::vector<std::string> found;
        bool ours = false;
        for (const Json::Value& record : run.log())
        {
            const std::string type = record["record"].asString();
            if (type == "ActivityStart")
            {
                ours = record["activity"].asString() == "ZAD3";
                if (ours)
                    found.push_back("start ZAD3 " + record["text2"].asString());
            }
            else if ((type == "LevelUp" || type == "LevelDown") && ours)
                found.push_back(type + " " + record["level"].asString());
            else if (type == "ActivityExit" && ours)
            {
                found.push_back("exit " + std::to_string(record["reason"].asInt()));
                ours = false;
            }
        }
        return found;
    }
};

// A new player: the forest and the robot (no picks made), the meter switched on and the
// demonstration; the developer key ends the round, which is scored and logged, and the
// game returns to the jump menu.
TEST_P(FillZadEndToEnd, TheJumpMenuPlaysZadsFillGame)
{
    play(toGame() + "wait ms 3000\nscreenshot zad-fill.png\n" + "wait ms 6000\n" + press("0x1") +
             "wait record ActivityExit reason=1 600\nwait state CheatMenuState 600\nwait frames 1\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("zad-fill.png", "fill-zad"));

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    ASSERT_TRUE(fields.isMember("zadFillCount"));
    const std::string level = std::to_string(fields["gameLevel"][1][0].asInt() + 1) + "." +
                              std::to_string(fields["gameSublevel"][1][0].asInt() + 1);
    // The perfect score waits for the next round's.
    EXPECT_FLOAT_EQ(fields["previousScores"][1][0][0].asFloat(), 1.0f);
    EXPECT_EQ(activity(), (std::vector<std::string>{"start ZAD3 " + level, "exit 1"}));

    // After the picker's lines, the game's intro and demonstration in Zad's voice; the
    // last line of the run is a grade-2 outro line.
    const std::vector<std::string> zad = soundsStarting(run, "KVB_ZAD_");
    const auto intro = std::find(zad.begin(), zad.end(), "KVB_ZAD_0303.ogg");
    ASSERT_NE(intro, zad.end());
    ASSERT_NE(intro + 1, zad.end());
    EXPECT_EQ(*(intro + 1), "KVB_ZAD_0304.ogg");
    const std::string last = zad.back();
    EXPECT_TRUE(last == "KVB_ZAD_0324.ogg" || last == "KVB_ZAD_0326.ogg" || last == "KVB_ZAD_0329.ogg") << last;
    EXPECT_FALSE(soundsStarting(run, "h_SX_ZadGame1Music_6.ogg").empty());
}

// Home opens the spoken quit question; yes leaves with reason 3 logged.
TEST_P(FillZadEndToEnd, HomeAndYesQuitTheRound)
{
    play(toGame() + "wait ms 2000\n" + press("home") + "wait ms 500\nscreenshot quit.png\n" + "wait quiet 3000\n" +
             tapAt(tablet(), 170, 178) + "wait state CheatMenuState 600\nwait frames 1\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("quit.png", "fill-zad-quit"));
    const std::vector<std::string> records = activity();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], "exit 3");
}

END_TO_END_ON_BOTH_MODELS(FillZadEndToEnd);

} // namespace
