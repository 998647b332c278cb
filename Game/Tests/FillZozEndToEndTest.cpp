// Zoz's fill game run by the launcher from the developer jump menu, through Zoz's fill
// picker, on both screen models: the first visit's demonstration and a round of three
// questions with its round end, save file and activity log; a later visit's hint key and
// quit dialog. Two perfect rounds that move the level up are the fill games' shared case.

#include "EndToEnd.h"

#include <algorithm>

namespace
{
using namespace EndToEnd;

class FillZozEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the game's start to Zoz's fill game, begun, through the jump menu's Zoz "fill"
    // cell and its picker, where the body `pick` is chosen.
    std::string toFillGame(int pick) const { return kFilmSkipped + kJumpMenuShown + fromJumpMenu(pick); }
    std::string fromJumpMenu(int pick) const
    {
        return jumpMenuButtons(tablet()).play + "wait quiet\nwait state PickerMenuState 10\n" + kPickerChoosing +
               pickerOption(tablet(), pick) + pickerConfirm(tablet()) +
               "wait state FillZozGameState 600\nwait frames 1\n";
    }

    // Zoz's fill game at level 0, sublevel 0 (a new player's grade would start it higher).
    void startAtTheFirstLevel()
    {
        writeRecord(
            [](Vandrel::VozidevUdevPlayer& record)
            {
                record.gameLevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::Fill] = 0;
                record.gameSublevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::Fill] = 0;
            });
    }

    // The game's buttons on this model: PUMP, FILL and RESET, laid out on the tablet.
    std::string button(int index) const
    {
        const int up[] = {190, 130, 70};
        return tapAt(tablet(), 351, 272 - up[index]);
    }

    // Pumps `units` units (a count, or a kept amount such as "$asked+1"; each drop ends
    // before the next press) and fills; the answer is logged as `logged`, its response
    // is heard and the body has come to rest when it returns.
    std::string answer(const std::string& units, const std::string& logged) const
    {
        return "repeat " + units + "\n" + button(0) + "wait ms 300\nend\n" + button(1) + "wait record " + logged +
               " 600\nwait ms 1800\nwait quiet 1200\nwait ms 2000\nwait quiet 1200\n";
    }

    // The fill game's records of the log: starts, answers and exits.
    std::vector<std::string> activity() const
    {
        std::vector<std::string> found;
        for (const Json::Value& record : run.log())
        {
            const std::string type = record["record"].asString();
            if (type == "ActivityStart" && record["activity"].asString() == "ZOZ1")
                found.push_back(type + " " + record["text2"].asString());
            else if (type == "CorrectAnswer" || type == "WrongAnswer")
                found.push_back(type + " " + std::to_string(record["question"].asInt()));
            else if (type == "ActivityExit" && !found.empty())
                found.push_back(type + " " + std::to_string(record["reason"].asInt()));
        }
        return found;
    }
};

// A first visit with body 3 chosen: the demonstration, then three questions, each amount
// read from the log as it is asked: one right, one wrong three times, one wrong then
// right; the round end, and back to the jump menu. The log, the save file and the
// screens show it.
TEST_P(FillZozEndToEnd, AFirstVisitDemonstratesThenPlaysARound)
{
    startAtTheFirstLevel();
    const std::string right = "CorrectAnswer", wrong = "WrongAnswer";
    // Three units for the picture, lifted again before the first answer.
    play(toFillGame(2) + "wait ms 9000\nscreenshot stylus.png\n" + kFillAsked + "wait quiet 3000\nwait ms 800\n" +
             button(0) + "wait ms 300\n" + button(0) + "wait ms 300\n" + button(0) +
             "wait ms 400\nscreenshot units.png\n" + button(2) + "wait ms 1000\n" + answer("$asked", right) +
             kFillAsked + answer("$asked+1", wrong) + answer("$asked+1", wrong) + answer("$asked+1", wrong) +
             kFillAsked + answer("$asked+1", wrong) + answer("$asked", right) +
             "wait state CheatMenuState 1500\nwait frames 1\n" + jumpMenuButtons(tablet()).back + kMenuShown + "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("stylus.png", "zoz-fill-stylus"));
    EXPECT_TRUE(looksLikeReference("units.png", "zoz-fill-body3-units"));
    EXPECT_EQ(activity(),
              (std::vector<std::string>{"ActivityStart 1.1", "CorrectAnswer 242", "WrongAnswer 242", "WrongAnswer 242",
                                        "WrongAnswer 242", "WrongAnswer 242", "CorrectAnswer 242", "ActivityExit 1"}));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_NEAR(fields["previousScores"][0][0][0].asFloat(), 1.0f / 3.0f, 1e-3);
    EXPECT_EQ(fields["tutorialPlayed"][2].asInt(), 1);
}

// A later visit (the demonstration seen): no demonstration; the hint key asks again,
// then launches the tutorial module, then demonstrates. Back opens the quit dialog, no
// resumes, and home with yes leaves with reason 3 for the jump menu.
TEST_P(FillZozEndToEnd, ALaterVisitGivesTheHintsAndQuitsThroughTheDialog)
{
    writeRecord(
        [](Vandrel::VozidevUdevPlayer& record)
        {
            record.gameLevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::Fill] = 0;
            record.gameSublevel[Vandrel::GameCharacter::Zoz][Vandrel::LS_Game::Fill] = 0;
            record.setTutorialPlayed(Vandrel::Tutorials::Type(2), true);
            record.setTutorialPlayed(Vandrel::Tutorials::Type(3), true);
        });
    play(toFillGame(0) + "wait quiet 3000\n" + press("hint") + "wait quiet 1200\n" + press("hint") + "wait ms 500\n" +
             press("hint") + "wait quiet 1800\n" + tap(30, 25) + "wait ms 500\nscreenshot question.png\n" +
             tapAnswer(false) + "wait quiet 1200\n" + press("home") + "wait ms 500\n" + tapAnswer(true) +
             "wait state CheatMenuState 600\nwait frames 1\n" + jumpMenuButtons(tablet()).back + kMenuShown + "quit\n",
         {"--cheats", "--tutorial-ms", "100"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = spoken();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "KVB_ZOZ_0025.ogg"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VRU_BN_0046.ogg"), 1) << "the hint's demonstration";
    EXPECT_NE(run.out.find("MN_Tutorials.swf tutorialId=MN.1.1&myNum="), std::string::npos) << run.out;
    EXPECT_TRUE(looksLikeReference("question.png", "zoz-fill-quit-question"));
    const std::vector<std::string> log = activity();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "ActivityExit 3");
}

END_TO_END_ON_BOTH_MODELS(FillZozEndToEnd);

} // namespace
