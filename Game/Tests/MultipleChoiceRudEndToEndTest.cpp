// Rud's potion mixer run by the launcher from the developer jump menu on both screen
// models, with cheats: the row arrow to Rud, whose first column is his match game, the
// level and sublevel arrows from a new player's 1.1 to 2.4 (type 7, "m = ? + s"), Play,
// the potion picker, then the game.
// The scripts never know the answer: they read from the usage log how a tap was judged.

#include "EndToEnd.h"

namespace
{

using namespace EndToEnd;

const std::string kAsked = "wait record DebugInfo \"message=rud potion question asked\" 3000\n";

class RudPotionEndToEnd : public GameEndToEnd
{
protected:
    // The picker's first potion, then its confirmation goes on to the game.
    std::string choosing() const
    {
        return "wait state PickerMenuState 10\n" + kPickerChoosing + pickerOption(tablet(), 0) +
               pickerConfirm(tablet()) + "wait state MultipleChoiceRudGameState 600\nwait frames 1\n";
    }

    // The jump menu's Rud row, whose first column is his match game; a new player's 1.1
    // raised to 2.4 by the level and sublevel arrows when `raise`; Play.
    std::string fromJumpMenu(bool raise) const
    {
        const std::string sublevelUp = jumpMenuArrow(tablet(), 256, 41);
        std::string script = jumpMenuArrow(tablet(), 106, 141);
        if (raise)
            script += jumpMenuArrow(tablet(), 256, 141) + sublevelUp + sublevelUp + sublevelUp;
        return script + jumpMenuButtons(tablet()).play + "wait quiet\n" + choosing();
    }

    std::string toGame() const { return kFilmSkipped + kJumpMenuShown + fromJumpMenu(true); }

    // Rud's match records: "<record> <field>".
    std::vector<std::string> activity() const { return activityOf(run, "RUD1"); }
    std::size_t count(const std::string& type) const { return recordCount(run, type); }

    // Whether `expected` were heard in this order, other sounds between them.
    testing::AssertionResult heardInOrder(const std::vector<std::string>& expected) const
    {
        std::size_t at = 0;
        for (const std::string& name : soundsStarting(run, ""))
            if (at < expected.size() && name == expected[at])
                ++at;
        if (at == expected.size())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "heard in order up to " << expected[at];
    }

    std::string developerWin() const { return press(tablet() ? "0x1" : "0x4"); }
};

// A first visit: the intro, the how-to-play and the prompt, the first question as drawn;
// a tap on the left placard, judged as the log says; then three hint presses.
TEST_P(RudPotionEndToEnd, AFirstVisitTapsThenAsksForHints)
{
    std::string script = toGame() + kAsked + "wait quiet 3000\nscreenshot first.png\n";
    script += "tap placard0\nwait quiet 3000\nwait ms 1500\nwait quiet 3000\nwait ms 1000\nwait quiet 3000\n";
    script += "repeat 3\n" + press("hint") + "wait frames 2\nwait quiet 3000\nwait ms 300\nwait quiet 3000\nend\n";
    script += "quit\n";
    play(script, kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("first.png", "rud-potion-first"));
    EXPECT_EQ(activity().at(0), "start 2.4");
    EXPECT_TRUE(heardInOrder(
        {"KVB_RUD_0159.ogg", "half_second_silence.ogg", "KVB_RUD_0160.ogg", "half_second_silence.ogg",
         "KVB_RUD_0161.ogg", "VRU_BN_0046.ogg", "half_second_silence.ogg", "KVB_BN_1028.ogg", "half_second_silence.ogg",
         "KVB_BN_1029.ogg", "half_second_silence.ogg", "KVB_BN_0580.ogg", "half_second_silence.ogg", "KVB_BN_0581.ogg",
         "half_second_silence.ogg", "KVB_BN_0582.ogg", "KVB_BN_0587.ogg"}));

    const std::size_t right = count("CorrectAnswer"), wrong = count("WrongAnswer");
    ASSERT_EQ(right + wrong, 1u);
    const std::vector<std::string> heard = soundsStarting(run, "");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "SX_PotionCA.ogg"), int(right));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "SX_PotionWA.ogg"), int(wrong));

    EXPECT_EQ(count("HintRequest"), 3u);
    EXPECT_TRUE(heardInOrder({"h_WIXL_HintButtonSfx_6.ogg", "KVB_BN_0606.ogg", "KVB_BN_0608.ogg", "KVB_BN_0609.ogg",
                              "KVB_BN_0610.ogg", "KVB_BN_0611.ogg", "KVB_BN_0614.ogg", "KVB_BN_0613.ogg"}));
}

// Home and no: play goes on; the back button and yes leave with reason 3.
TEST_P(RudPotionEndToEnd, HomeNoThenBackYes)
{
    play(toGame() + kAsked + "wait quiet 3000\n" + press("home") + "wait ms 500\ntap shared/popup_no\n" +
             "wait quiet 3000\ntap shared/Rud_Back_default\nwait ms 500\ntap shared/popup_yes\n"
             "wait state CheatMenuState 600\nwait frames 1\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 2.4", "exit 3"}));
}

// Two visits won by the developer key: the second averages with the first and raises the
// level, which data.bin keeps.
TEST_P(RudPotionEndToEnd, TwoWonVisitsRaiseTheLevel)
{
    const std::string visit = kAsked + developerWin() + "wait record ActivityExit reason=1 600\n" +
                              "wait state CheatMenuState 1200\nwait frames 1\n";
    play(toGame() + visit + fromJumpMenu(false) + visit + "quit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 2.4", "exit 1", "start 2.4", "LevelUp 3.1", "exit 1"}));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(fields["gameLevel"][2][1].asInt(), 2);
    EXPECT_EQ(fields["gameSublevel"][2][1].asInt(), 0);
    EXPECT_FLOAT_EQ(fields["previousScores"][2][1][0].asFloat(), -1.0f);
}

END_TO_END_ON_BOTH_MODELS(RudPotionEndToEnd);

} // namespace
