// Zoz's face finder run by the launcher from the developer jump menu, through Zoz's
// animal picker, on both screen models with an accelerometer: a first visit at 2.1 that
// taps drawer 0 three times a question (the level's questions never ask for it), with
// two hints and a tutorial on the way, the shake and the finished toy; the quit asked by
// home (no) and by the back button (yes); and two rounds won by the developer key that
// move the sublevel up. Every step waits on what the game logged or said, never on what
// the seed would draw.

#include "EndToEnd.h"

#include <algorithm>

namespace
{
using namespace EndToEnd;

const std::string kAsked = "wait record DebugInfo \"message=face finder question asked\" 3000\n";
const std::vector<std::string> kOptions = {"--cheats", "--capabilities", "accelerometer"};

class MultipleChoiceZozEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the jump menu's first cell to the face finder, through the animal picker.
    static std::string visit()
    {
        return "tap column_up\ntap play\nwait state PickerMenuState 600\n" + kPickerChoosing +
               "tap option_0\nwait quiet 3000\ntap picker_zoz/confirm_on\n"
               "wait state MultipleChoiceZozGameState 1000\n";
    }

    // Zoz's face finder at (level, sublevel), its first visit's lines heard or not.
    void startAt(int level, int sublevel, bool introHeard)
    {
        writeRecord(
            [=](Vandrel::VozidevUdevPlayer& record)
            {
                record.gameLevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::MultipleChoice] = level;
                record.gameSublevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::MultipleChoice] = sublevel;
                record.setTutorialPlayed(Vandrel::Tutorials::Type(5), introHeard);
            });
    }

    // A finger on the first of five drawers, laid out on the tablet at (110, 120) up.
    std::string drawerZero() const { return tapAt(tablet(), 110, 272 - 120); }

    // A wrong tap on drawer 0 while the question is asked again, then the question again.
    std::string wrongThenAskedAgain() const
    {
        return drawerZero() + "wait record WrongAnswer 1500\n" + kAsked + "wait quiet 3000\n";
    }

    // The activity's records, with their level texts and exit reasons.
    std::vector<std::string> activity() const
    {
        std::vector<std::string> found;
        for (const Json::Value& record : run.log())
        {
            const std::string type = record["record"].asString();
            if (type == "ActivityStart" && record["activity"].asString() == "ZOZ2")
                found.push_back("start " + record["text2"].asString());
            else if (found.empty())
                continue;
            else if (type == "LevelUp" || type == "LevelDown")
                found.push_back(type + " " + record["level"].asString());
            else if (type == "ActivityExit")
                found.push_back("exit " + std::to_string(record["reason"].asInt()));
        }
        return found;
    }

    // How many records of `type` the log holds with the question id `question`.
    std::size_t count(const std::string& type, int question = -1) const
    {
        const std::vector<Json::Value> log = run.log();
        return std::size_t(std::count_if(log.begin(), log.end(),
                                         [&](const Json::Value& record) {
                                             return record["record"].asString() == type &&
                                                    (question < 0 || record["question"].asInt() == question);
                                         }));
    }
};

TEST_P(MultipleChoiceZozEndToEnd, AFirstVisitWithEveryDrawerZeroEndsWithTheToy)
{
    startAt(1, 0, false);
    std::string script = kFilmSkipped + kJumpMenuShown + visit() + "wait frames 1\nscreenshot row.png\n";
    // Question 1: asked after the intro and how-to-play; a wrong tap, then two hints: the
    // question again and the tutorial, after which it is asked again.
    script += kAsked + "wait quiet 3000\n" + drawerZero() + "wait record WrongAnswer 1500\n" + kAsked +
              "wait quiet 3000\n" + press("hint") + kAsked + "wait quiet 3000\n" + press("hint") + "wait ms 500\n" +
              kAsked + "wait quiet 3000\n" + wrongThenAskedAgain() + drawerZero() +
              "wait record WrongAnswer 1500\nwait record CorrectAnswer 3000\n";
    // Questions 2 to 4: three wrong taps each; the game opens the right drawer.
    for (int question = 1; question < 4; ++question)
        script += kAsked + "wait quiet 3000\n" + wrongThenAskedAgain() + wrongThenAskedAgain() + drawerZero() +
                  "wait record WrongAnswer 1500\nwait record CorrectAnswer 3000\n";
    // The toy: the round is scored, the shake asked for and given, the parts appear.
    script += "wait record ActivityExit reason=1 1500\nwait ms 500\n"
              "accelerometer 0 0 0\nwait frames 1\naccelerometer 30 30 30\nwait ms 1500\nscreenshot toy.png\n"
              "wait state CheatMenuState 1500\nwait frames 1\nquit\n";
    play(script, kOptions);
    ASSERT_EQ(run.code, 0) << run.err;

    const std::vector<std::string> lines = spoken();
    const auto at = [&](const std::string& line)
    { return std::size_t(std::find(lines.begin(), lines.end(), line) - lines.begin()); };
    EXPECT_LT(at("KVB_ZOZ_0095.ogg"), at("VRU_BN_0046.ogg"));
    EXPECT_LT(at("VRU_BN_0046.ogg"), at("KVB_BN_0065.ogg"));
    EXPECT_LT(at("KVB_BN_0065.ogg"), at("KVB_BN_0073.ogg")) << "the first question's first opening line";
    EXPECT_LT(at("KVB_ZOZ_2001.ogg"), lines.size());
    EXPECT_LT(at("KVB_BN_0411.ogg") < lines.size() ? at("KVB_BN_0411.ogg") : at("KVB_BN_4001.ogg"), lines.size())
        << "the shake asked for";
    EXPECT_NE(run.out.find("tutorialId=MN.1.5&myNum="), std::string::npos) << "the tutorial launched";

    EXPECT_EQ(count("WrongAnswer", 47), 12u);
    EXPECT_EQ(count("CorrectAnswer", 47), 4u);
    EXPECT_EQ(count("HintRequest", 47), 2u);
    const std::vector<std::string> silly = soundsStarting(run, "h_SX_");
    EXPECT_TRUE(std::any_of(silly.begin(), silly.end(),
                            [](const std::string& name)
                            {
                                return name.find("Silly") != std::string::npos ||
                                       name.find("Chick") != std::string::npos ||
                                       name.find("Horn") != std::string::npos;
                            }));
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 2.1", "LevelDown 1.4", "exit 1"}));
    EXPECT_TRUE(looksLikeReference("row.png", "zoz-face-finder-row"));
    EXPECT_TRUE(looksLikeReference("toy.png", "zoz-face-finder-toy"));
}

TEST_P(MultipleChoiceZozEndToEnd, HomeThenTheBackButtonAskBeforeQuitting)
{
    startAt(0, 0, true);
    play(kFilmSkipped + kJumpMenuShown + visit() + kAsked + press("home") +
             "wait frames 2\ntap shared/popup_no\nwait quiet 3000\n" + tap(30, 25) +
             "wait frames 2\ntap shared/popup_yes\nwait record ActivityExit reason=3 600\n"
             "wait state CheatMenuState 600\nquit\n",
         kOptions);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 1.1", "exit 3"}));
}

TEST_P(MultipleChoiceZozEndToEnd, TwoRoundsWonByTheDeveloperKeyMoveTheSublevelUp)
{
    startAt(0, 0, true);
    const std::string allRight = press(tablet() ? "0x1" : "0x4");
    const std::string won = kAsked + allRight + "wait record ActivityExit reason=1 1500\n";
    play(kFilmSkipped + kJumpMenuShown + visit() + won + "wait state CheatMenuState 1500\nwait frames 1\n" + visit() +
             won + "wait state CheatMenuState 1500\nwait frames 1\nquit\n",
         kOptions);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(activity(), (std::vector<std::string>{"start 1.1", "exit 1", "start 1.1", "LevelUp 1.2", "exit 1"}));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(fields["gameLevel"][0][1].asInt(), 0);
    EXPECT_EQ(fields["gameSublevel"][0][1].asInt(), 1);
    EXPECT_FLOAT_EQ(fields["previousScores"][0][1][0].asFloat(), -1.0f);
}

END_TO_END_ON_BOTH_MODELS(MultipleChoiceZozEndToEnd);

} // namespace
