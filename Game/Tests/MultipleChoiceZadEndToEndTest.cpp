// Zad's anim station run by the launcher from the developer jump menu on both screen
// models, with cheats and an accelerometer: the row arrows to Zad, the column to his
// match game at a new player's level 2.1, Play, the costume picker, then the game. The scripts never know
// the answer: at level 2.1 (type 1, "one after") position 0 is never right.

#include "EndToEnd.h"

namespace
{

using namespace EndToEnd;

const std::string kAsked = "wait record DebugInfo \"message=zad match question asked\" 3000\n";
// Until the game waits for a tap again: the judgement's sounds, the hero's flash and the
// feedback with the re-ask.
const std::string kSettled = "wait quiet 3000\nwait ms 1000\nwait quiet 3000\n";

class ZadMatchEndToEnd : public GameEndToEnd
{
protected:
    // The costume picker's third option (the monkey), then its confirmation goes on to the game.
    std::string choosing() const
    {
        return "wait state PickerMenuState 10\n" + kPickerChoosing + pickerOption(tablet(), 2) +
               pickerConfirm(tablet()) + "wait state MultipleChoiceZadGameState 600\nwait frames 1\n";
    }

    // The jump menu's Zad row and match column at a new player's level, 2.1; Play.
    std::string fromJumpMenu() const
    {
        const std::string row = jumpMenuArrow(tablet(), 106, 141), column = jumpMenuArrow(tablet(), 106, 41);
        return row + row + column + jumpMenuButtons(tablet()).play + "wait quiet\n" + choosing();
    }

    std::string toGame() const { return kFilmSkipped + kJumpMenuShown + fromJumpMenu(); }

    // Zad's match records: "<record> <field>".
    std::vector<std::string> activity() const { return activityOf(run, "ZAD2"); }
    std::size_t count(const std::string& type) const { return recordCount(run, type); }

    std::string developerWin() const { return press(tablet() ? "0x1" : "0x4"); }
};

// A first visit: the intro, the how-to-play and the prompt; position 0 three times for
// each question, with the three hints after the first wrong tap; the round scores
// nothing, a shake replays the moves and the closing line ends the round.
TEST_P(ZadMatchEndToEnd, AFirstVisitTappedWrongThroughout)
{
    std::string script = toGame() + kAsked + "wait frames 1\nscreenshot row.png\nwait quiet 3000\n";
    // Question 1: one wrong tap, then the hint cycle: again, a tutorial, how to play.
    script += "tap answer0\nwait record WrongAnswer\n" + kSettled;
    script += "repeat 3\n" + press("hint") + "wait frames 2\n" + kSettled + "end\n";
    script += "repeat 2\ntap answer0\nwait record WrongAnswer\n" + kSettled + "end\n";
    // Questions 2 and 3.
    script += "repeat 2\n" + kAsked + "wait quiet 3000\nrepeat 3\ntap answer0\nwait record WrongAnswer\n" + kSettled +
              "end\nend\n";
    script += "wait record ActivityExit reason=1 1200\nwait quiet 3000\n"
              "accelerometer 0 0 0\nwait frames 1\naccelerometer 60 60 60\n"
              "wait state CheatMenuState 3000\nwait frames 1\nquit\n";
    play(script, {"--cheats", "--capabilities", "accelerometer", "--tutorial-ms", "100"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("row.png", "zad-match-row"));

    EXPECT_EQ(count("WrongAnswer"), 9u);
    EXPECT_EQ(count("CorrectAnswer"), 0u);
    EXPECT_EQ(count("HintRequest"), 3u);
    EXPECT_NE(run.out.find("MN_Tutorials.swf tutorialId=MN.1.5&myNum="), std::string::npos) << run.out;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 2.1", "LevelDown 1.4", "exit 1"}));

    const std::vector<std::string> heard = soundsStarting(run, "");
    const std::vector<std::string> inOrder = {"KVB_ZAD_0241.ogg", "KVB_ZAD_0242.ogg", "VRU_BN_0046.ogg",
                                              "VRE_NA_0002.ogg",  "KVB_BN_0504.ogg",  "KVB_BN_0508.ogg",
                                              "KVB_ZAD_0264.ogg", "KVB_BN_0524.ogg",  "SX_ZAD_AnimStation_Shake.ogg",
                                              "KVB_ZAD_2001.ogg"};
    std::size_t at = 0;
    for (const std::string& name : heard)
        if (at < inOrder.size() && name == inOrder[at])
            ++at;
    EXPECT_EQ(at, inOrder.size()) << "heard in order up to " << (at < inOrder.size() ? inOrder[at] : "the end");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVB_BN_0524.ogg"), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ZOHBN0321.ogg"), 2);
}

// Home and no: play goes on; the back button and yes leave with reason 3.
TEST_P(ZadMatchEndToEnd, HomeNoThenBackYes)
{
    play(toGame() + kAsked + "wait quiet 3000\n" + press("home") + "wait ms 500\ntap shared/popup_no\n" +
             "wait quiet 3000\ntap answer0\nwait record WrongAnswer\n" + kSettled +
             "tap shared/Zad_Back_default\nwait ms 500\ntap shared/popup_yes\n"
             "wait state CheatMenuState 600\nwait frames 1\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 2.1", "exit 3"}));
}

// Two visits won by the developer key: the second averages with the first and raises the
// sublevel, which data.bin keeps.
TEST_P(ZadMatchEndToEnd, TwoWonVisitsRaiseTheSublevel)
{
    const std::string visit = kAsked + developerWin() + "wait record ActivityExit reason=1 600\n" +
                              "wait state CheatMenuState 1200\nwait frames 1\n";
    play(toGame() + visit + fromJumpMenu() + visit + "quit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 2.1", "exit 1", "start 2.1", "LevelUp 2.2", "exit 1"}));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(fields["gameLevel"][1][1].asInt(), 1);
    EXPECT_EQ(fields["gameSublevel"][1][1].asInt(), 1);
    EXPECT_FLOAT_EQ(fields["previousScores"][1][1][0].asFloat(), -1.0f);
}

END_TO_END_ON_BOTH_MODELS(ZadMatchEndToEnd);

} // namespace
