// The fill games' shared level-up case, run by the launcher for each kid on both screen
// models: two perfect rounds (the developer key) on two visits from the jump menu move
// the sublevel up with the "level.sublevel" record, the save file keeps the new sublevel
// with the two scores used up, and a third visit starts there. Each step waits on what
// the game logged, not on a time.

#include "EndToEnd.h"

namespace
{
using namespace EndToEnd;

struct FillKid
{
    const char* name;
    Vandrel::GameCharacter::Type kid;
    int saveIndex;        // the kid's row in the save file's fill fields
    const char* activity; // the code of its activity records
    const char* state;    // its game state
    const char* confirm;  // its picker's check
    std::string jumpMenu; // the jump menu's arrows from the first cell to its fill picker
    int demonstration;    // its tutorial flags, heard so the visits are short
    int pumpHint;
};

const FillKid kFillKids[] = {
    {"Zoz", Vandrel::GameCharacter::Zoz, 0, "ZOZ1", "FillZozGameState", "picker_zoz/confirm_on", "", 2, 3},
    {"Zad", Vandrel::GameCharacter::Zad, 1, "ZAD3", "FillZadGameState", "picker_zad/confirm_on",
     "tap row_up\ntap row_up\ntap column_up\ntap column_up\n", 15, 16},
    {"Rud", Vandrel::GameCharacter::Rud, 2, "RUD2", "FillRudGameState", "picker_rud/confirm_on",
     "tap row_up\ntap column_up\n", 21, 22},
};

class FillLevelUpEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the jump menu to the kid's game, its first question asked.
    static std::string visit(const FillKid& kid)
    {
        return kid.jumpMenu + "tap play\nwait state PickerMenuState 600\n" + kPickerChoosing +
               "tap option_0\nwait quiet 3000\ntap " + kid.confirm + "\nwait state " + kid.state + " 1000\n" +
               kFillAsked;
    }

    // A round made perfect by the developer key, then `logged` (waits on the records
    // written before the round's exit), back on the jump menu.
    static std::string perfectRound(const std::string& logged = "")
    {
        return press("0x1") + logged +
               "wait record ActivityExit reason=1 3000\nwait state CheatMenuState 1500\nwait frames 1\n";
    }

    // The kid's activity records: starts with their level text, level changes, exits.
    std::vector<std::string> activity(const FillKid& kid) const
    {
        std::vector<std::string> found;
        for (const Json::Value& record : run.log())
        {
            const std::string type = record["record"].asString();
            if (type == "ActivityStart" && record["activity"].asString() == kid.activity)
                found.push_back("start " + record["text2"].asString());
            else if ((type == "LevelUp" || type == "LevelDown") && !found.empty())
                found.push_back(type + " " + record["level"].asString());
            else if (type == "ActivityExit" && !found.empty())
                found.push_back("exit " + std::to_string(record["reason"].asInt()));
        }
        return found;
    }
};

TEST_P(FillLevelUpEndToEnd, TwoPerfectRoundsLevelUp)
{
    // The kids play one after the other on one player: each run's waits find its own records.
    for (const FillKid& kid : kFillKids)
    {
        SCOPED_TRACE(kid.name);
        writeRecord(
            [&](Vandrel::VozidevUdevPlayer& record)
            {
                record.gameLevel[kid.kid][Vandrel::LS_Game::Fill] = 0;
                record.gameSublevel[kid.kid][Vandrel::LS_Game::Fill] = 0;
                record.setTutorialPlayed(Vandrel::Tutorials::Type(kid.demonstration), true);
                record.setTutorialPlayed(Vandrel::Tutorials::Type(kid.pumpHint), true);
            });
        play(kFilmSkipped + kJumpMenuShown + visit(kid) + perfectRound() + visit(kid) +
                 perfectRound("wait record LevelUp level=1.2 3000\n") + visit(kid) + press("home") +
                 "wait frames 2\ntap shared/popup_yes\nwait record ActivityExit reason=3 600\n"
                 "wait state CheatMenuState 600\nquit\n",
             kCheats);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(activity(kid), (std::vector<std::string>{"start 1.1", "exit 1", "start 1.1", "LevelUp 1.2", "exit 1",
                                                           "start 1.2", "exit 3"}));
        const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
        ASSERT_TRUE(dump.allGood()) << dump.err;
        const Json::Value fields = dump.file("data.bin")["fields"];
        EXPECT_EQ(fields["gameLevel"][kid.saveIndex][0].asInt(), 0);
        EXPECT_EQ(fields["gameSublevel"][kid.saveIndex][0].asInt(), 1);
        // The two scores were averaged and used up.
        EXPECT_FLOAT_EQ(fields["previousScores"][kid.saveIndex][0][0].asFloat(), -1.0f);
    }
}

END_TO_END_ON_BOTH_MODELS(FillLevelUpEndToEnd);

} // namespace
