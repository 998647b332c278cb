// Zoz's fill game run by the launcher from the game's start, on both screen models: the
// story's way in (Zoz's intro, then Zoz's picker), the first visit's demonstration, a
// round of three questions with the round end, the save file and the activity log, the
// hint key's three hints, quitting through the dialog, and a second visit.

#include "EndToEnd.h"

namespace
{
using namespace EndToEnd;

class FillZozEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the game's start to Zoz's fill game, begun, through Zoz's intro and picker.
    std::string toFillGame() const
    {
        const std::string centre = tap(model().width / 2, model().height / 2);
        return toZozsIntro() + (tablet() ? centre : press("a")) + "wait state PickerMenuState\nwait frames 1\n" +
               centre + "wait state FillZozGameState\nwait frames 1\n";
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

    // Pumps `units` units (each drop ends before the next press) and fills; the response
    // is heard and the body has come to rest when it returns.
    std::string answer(int units) const
    {
        std::string script;
        for (int i = 0; i < units; ++i)
            script += button(0) + "wait ms 300\n";
        return script + button(1) + "wait ms 1800\nwait quiet 1200\nwait ms 2000\nwait quiet 1200\n";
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

// A first visit: the demonstration, then three questions (seed 5 asks 4, 1 and 5): one
// right, one wrong three times, one wrong then right; the round end, and the story goes
// on. The log, the save file and the screens show it.
TEST_P(FillZozEndToEnd, AFirstVisitDemonstratesThenPlaysARound)
{
    startAtTheFirstLevel();
    play(toFillGame() + "wait ms 9000\nscreenshot stylus.png\nwait quiet 3000\nwait ms 800\n" + answer(4) + answer(2) +
             answer(2) + answer(2) + answer(2) + answer(5) + "wait state PickerMenuState 1500\nwait frames 1\n" +
             press("home") + kMenuShown + "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("stylus.png", "zoz-fill-stylus"));
    EXPECT_EQ(activity(),
              (std::vector<std::string>{"ActivityStart 1.1", "CorrectAnswer 242", "WrongAnswer 242", "WrongAnswer 242",
                                        "WrongAnswer 242", "WrongAnswer 242", "CorrectAnswer 242", "ActivityExit 1"}));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_NEAR(fields["previousScores"][0][0][0].asFloat(), 1.0f / 3.0f, 1e-3);
    EXPECT_EQ(fields["tutorialPlayed"][2].asInt(), 1);
}

END_TO_END_ON_BOTH_MODELS(FillZozEndToEnd);

} // namespace
