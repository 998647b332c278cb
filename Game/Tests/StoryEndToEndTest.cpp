// The whole story from a new player, played by the script for people (Tools/story.txt)
// through the launcher on both screen models: the film, then the first chapter's three
// subchapters in turn (Zoz's, Rud's, Zad's), each from the kid's intro cutscene through
// the option pickers and games, the reward, the poster game and its upgrade window, the
// store to a good day and the outro, and the chapter picker after the last. The script
// answers only what the game asks in its records; the test reads what the run leaves.

#include "EndToEnd.h"
#include "TempFolder.h"

#include <map>
#include <string>
#include <vector>

namespace
{

using namespace EndToEnd;

class StoryEndToEnd : public GameEndToEnd
{
protected:
    // Every activity the run opened, with how often, and each exit's reason.
    std::map<std::string, int> starts, exits;
    void countActivities()
    {
        std::string open;
        for (const Json::Value& record : run.log())
        {
            const std::string type = record["record"].asString();
            if (type == "ActivityStart")
                ++starts[open = record["activity"].asString()];
            else if (type == "ActivityExit")
                ++exits[open + " exit " + std::to_string(record["reason"].asInt())];
        }
    }
};

TEST_P(StoryEndToEnd, ANewPlayerPlaysTheFirstChaptersThreeSubchaptersToTheChapterPicker)
{
    play(TempFolder::read(STORY_SCRIPT));
    ASSERT_EQ(run.code, 0) << run.err;

    // Every game visited once, each round played to its end; a change popup for each
    // customer who paid with money that needs change, each closed answered.
    countActivities();
    for (const char* game : {"ZOZ1", "ZOZ2", "ZOZ3", "RUD1", "RUD2", "ZAD1", "ZAD2", "ZAD3"})
    {
        EXPECT_EQ(1, starts[game]) << game;
        EXPECT_EQ(1, exits[std::string(game) + " exit 1"]) << game;
    }
    EXPECT_GE(starts["GCG"], 3) << "the tutorial's change and a customer's at each store";
    EXPECT_EQ(starts["GCG"], exits["GCG exit 1"]);
    EXPECT_EQ(starts.size(), 9u) << testing::PrintToString(starts);
    EXPECT_EQ(0u, recordCount(run, "WrongAnswer"));
    for (const Json::Value& sound : run.sounds())
        EXPECT_EQ(sound["sound"].asString().find("DisappointedSfx"), std::string::npos) << "a customer went unserved";

    // Three good days (a bad one skips the outro the script waits for), one a subchapter:
    // their coins are the subchapters' high scores and add up to the player's coins; each
    // kid's store counted once.
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    int coins = 0;
    for (int subchapter = 0; subchapter < 3; ++subchapter)
    {
        const int best = fields["highScore"][0][subchapter].asInt();
        EXPECT_GE(best, 300) << "a good day's coins, a hundred each: " << subchapter;
        EXPECT_EQ(0, best % 100) << subchapter;
        coins += best / 100;
        EXPECT_EQ(1, fields["kidPlayCount"][subchapter].asInt()) << subchapter;
    }
    EXPECT_EQ(0, fields["highScore"][0][3].asInt()) << "the fourth subchapter not played";
    EXPECT_EQ(coins, fields["coinsEarned"].asInt());
    EXPECT_EQ(3, fields["storeOutroCount"].asInt());
    EXPECT_EQ(1, fields["tutorialPlayed"][32].asInt()) << "the store's tutorial";

    // The chapter picker again, each subchapter played showing its coin.
    EXPECT_TRUE(looksLikeReference("chapter-picker.png", "story-chapter-picker"));
}

END_TO_END_ON_BOTH_MODELS(StoryEndToEnd);

} // namespace
