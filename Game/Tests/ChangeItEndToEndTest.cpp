// The change-making test screen run by the launcher on both screen models with cheats:
// from the jump menu's change-it cell and from a cutscene that pushes it. The scripts
// never know the amount asked: the developer shortcuts answer right or wrong.

#include "EndToEnd.h"

#include <algorithm>

namespace
{

using namespace EndToEnd;

// A question opened and asked: the popup waits for the answer.
const std::string kAsked = press("a") + "wait record ActivityStart activity=GCG 600\nwait quiet 6000\n";
const std::string kYes = "wait ms 500\ntap shared/popup_yes\n";

class ChangeItEndToEnd : public GameEndToEnd
{
protected:
    static std::string taps(const std::string& name, int times)
    {
        std::string script;
        for (int i = 0; i < times; ++i)
            script += "tap " + name + "\nwait frames 1\n";
        return script;
    }

    // The jump menu's "other" row, its change-it column, the level set by `levelTaps`.
    static std::string toTestScreen(const std::string& levelTaps = "")
    {
        return kFilmSkipped + kJumpMenuShown + taps("row_up", 4) + taps("column_up", 1) + levelTaps +
               "tap play\nwait quiet\nwait state MathTestState 600\nwait frames 1\n";
    }

    std::string right() const { return press(tablet() ? "0x1" : "0x4"); }
    std::string wrong() const { return press(tablet() ? "0x2" : "0x8"); }

    // The change-making records: "start <level>", "<question id> correct/wrong", level
    // changes and exits.
    std::vector<std::string> activity() const
    {
        std::vector<std::string> found;
        for (const Json::Value& record : run.log())
        {
            const std::string type = record["record"].asString();
            if (type == "ActivityStart" && record["activity"].asString() == "GCG")
                found.push_back("start " + record["text2"].asString());
            else if (found.empty())
                continue;
            else if (type == "CorrectAnswer" || type == "WrongAnswer")
                found.push_back(std::to_string(record["question"].asInt()) + " " + type);
            else if (type == "LevelUp" || type == "LevelDown")
                found.push_back(type + " " + record["level"].asString());
            else if (type == "ActivityExit")
                found.push_back("exit " + std::to_string(record["reason"].asInt()));
        }
        return found;
    }

    std::size_t heard(const std::string& file) const
    {
        const std::vector<std::string> sounds = soundsStarting(run, "");
        return std::size_t(std::count(sounds.begin(), sounds.end(), file));
    }
};

// Three questions answered right at 0.0 move the level to 0.1, which the save keeps.
TEST_P(ChangeItEndToEnd, ThreeRightAnswersLevelUp)
{
    std::string script = toTestScreen();
    for (int question = 0; question < 3; ++question)
        script += kAsked + right() + "wait record ActivityExit reason=1 3000\nwait quiet 3000\n";
    play(script + press("home") + kYes + "wait state CheatMenuState 600\nwait frames 1\nquit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(),
              (std::vector<std::string>{"start 1.1", "220 CorrectAnswer", "exit 1", "start 1.1", "220 CorrectAnswer",
                                        "exit 1", "start 1.1", "220 CorrectAnswer", "LevelUp 1.2", "exit 1"}));
    EXPECT_EQ(heard("KVB_BN_0336.ogg"), 1u) << "the third first-try answer's praise";
    EXPECT_EQ(heard("KVB_ZOZ_0319.ogg"), 1u) << "the intro once";
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(fields["changeItLevel"].asInt(), 0);
    EXPECT_EQ(fields["changeItSublevel"].asInt(), 1);
}

// The wrong shortcut at 0.1: the final wrong line, the missing coins put in, the outro
// and the level down.
TEST_P(ChangeItEndToEnd, TheWrongShortcutShowsTheAnswerAndLowersTheLevel)
{
    play(toTestScreen(taps("sublevel_up", 1)) + kAsked + wrong() +
             "wait record LevelDown level=1.1 3000\nwait record ActivityExit reason=1 3000\nwait quiet 3000\n"
             "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 1.2", "221 WrongAnswer", "221 CorrectAnswer",
                                                    "LevelDown 1.1", "exit 1"}));
    EXPECT_EQ(heard("KVB_BN_0050.ogg"), 1u);
    EXPECT_EQ(heard("h_WIXL_CorrectAnswerSfx_6.ogg"), 1u);
}

// At 2.0 the second hint launches the subtraction tutorial; the question comes back, and
// Home then yes leaves with the activity closed as left.
TEST_P(ChangeItEndToEnd, TheSubtractionTutorialAndBack)
{
    play(toTestScreen(taps("level_up", 2)) + kAsked + press("hint") + "wait frames 2\nwait quiet 6000\n" +
             press("hint") +
             "wait state FlashState 600\nwait state MathTestState 600\nwait frames 2\nwait quiet 6000\n" +
             press("home") + kYes + "wait record ActivityExit reason=5 600\nwait state CheatMenuState 600\nquit\n",
         {"--cheats", "--tutorial-ms", "100"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("EnglishMathFactsTutorial.so tutorialId=MF.1.2&operand1="), std::string::npos) << run.out;
    // Zoz asks the subtraction: first, after the first hint, and after the tutorial.
    EXPECT_EQ(heard("KVB_BN_0382.ogg"), 3u);
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 3.1", "exit 5"}));
}

// Home and no while waiting, then the back key and yes: the jump menu again.
TEST_P(ChangeItEndToEnd, HomeNoThenBackYes)
{
    play(toTestScreen() + press("home") + "wait ms 500\ntap shared/popup_no\nwait quiet 3000\n" +
             "tap shared/back_up\n" + kYes + "wait state CheatMenuState 600\nwait frames 1\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(activity().empty());
}

// The jump menu's "NIS out" row, Zoz, labels "1" and "2": the cutscene pushes the screen;
// Home and yes give the cutscene back, which plays on to its end.
TEST_P(ChangeItEndToEnd, AnOutroCutscenePushesTheScreen)
{
    play(kFilmSkipped + kJumpMenuShown + taps("row_up", 6) + taps("sublevel_up", 1) +
             "tap play\nwait quiet\nwait state NISTestGameState 600\nwait state MathTestState 3000\nwait frames 1\n" +
             press("home") + kYes + "wait state NISTestGameState 600\nwait state CheatMenuState 6000\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
}

END_TO_END_ON_BOTH_MODELS(ChangeItEndToEnd);

} // namespace
