// The player base record over the host's title manager, with a record that notes the
// order of its operations.

#include "Vandrel/Framework/Player.h"

#include "CLogFile.h"
#include "CSystemData.h"
#include "NRX/CMicroDownloads.h"
#include "NRX/CPlayerProfile.h"
#include "NRX/CSystem.h"

#include "LogLines.h"
#include "MessageLog.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Vandrel;

namespace
{
// Checks the player base record against the host's title manager, using a subclass whose hooks
// just append their names to a list. Public operations such as load(), save() and reset() are then
// judged by the order of that list. The fixture points the host's global system data at a
// temporary folder, and a test sets the current player before it constructs one, because slot,
// grade, name and paths are in place right after construction. Teardown puts the globals back for
// later tests.
class NotingPlayer : public Player
{
public:
    std::vector<std::string> calls;

protected:
    void onReset() override { calls.push_back("reset"); }
    void onNew() override { calls.push_back("new"); }
    void onLoad() override { calls.push_back("load"); }
    void onSavePlayer() override { calls.push_back("savePlayer"); }
    void onSavePersistent() override { calls.push_back("savePersistent"); }
    void onSaveAchievements() override { calls.push_back("saveAchievements"); }
    void onLoadMicroDownloads() override { calls.push_back("micro"); }
    // Records the folder itself, so a test sees both which download was loaded and its place among
    // the other calls.
    void loadMicroDownload(const std::string& folder) override { calls.push_back(folder); }
};

class PlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be set before a player is built, as localDataPath is made from the data root and
        // the package.
        CSystemData::Instance()->SetDataRoot(root.folder());
        CSystemData::Instance()->SetCurrentGamePackageID("Package");
        MessageLog::take();
    }
    void TearDown() override
    {
        // Runs before the temporary folder is destroyed, so the system data doesn't go on pointing
        // at a deleted folder.
        CSystemData::Instance()->SetDataRoot("");
        CSystemData::Instance()->SetCurrentGamePackageID("");
        NRX::CSystem::SetCurrentPlayerID(0);
        NRX::CSystem::SetLocale("en-us");
        NRX::CSystem::SetCheatsEnabled(false);
    }

    // Builds the smallest source the installer accepts here, a folder with metadata/download.json,
    // and installs it for the player. A failed ASSERT leaves just this helper; the calling test
    // goes on.
    void addMicroDownload(int player, const std::string& name)
    {
        const std::string source = root / ("source/" + name);
        std::filesystem::create_directories(source + "/metadata");
        std::ofstream(source + "/metadata/download.json") << "{}";
        std::string error;
        ASSERT_TRUE(NRX::CMicroDownloads::Install(player, source, error)) << error;
    }

    TempFolder root;
};
} // namespace

TEST_F(PlayerTest, PlayerIdGradeAndLocaleGiveSlotGradeAndCountry)
{
    struct Case
    {
        int id;
        int profileGrade;
        const char* locale;
        int slot;
        int grade;
        int country;
    };
    // Ids 0 to 2 have slots of their own, while 5 and -1 share slot 3. The grade is the profile's
    // plus one, so 0 gives 1 and 8 gives 9; 9 and -1 are out of range and give 0. The locale is
    // matched with its case, so "en-GB" falls back to country 0, like "en-us" and an empty one.
    const Case cases[] = {
        {0, 0, "en-ca", 0, 1, 1}, {1, 8, "en-gb", 1, 9, 2},   {2, 3, "en-au", 2, 4, 3}, {2, 9, "en-nz", 2, 0, 4},
        {5, 2, "en-GB", 3, 3, 0}, {-1, -1, "en-us", 3, 0, 0}, {0, 4, "", 0, 5, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.locale);
        NRX::CSystem::SetCurrentPlayerID(c.id);
        NRX::CSystem::SetLocale(c.locale);
        NRX::CPlayerProfile(c.id).SetGrade(c.profileGrade);
        NotingPlayer player;
        EXPECT_EQ(player.playerSlot, c.slot);
        EXPECT_EQ(player.grade, c.grade);
        // The country is a static member, shared between players and set again for each case.
        EXPECT_EQ(Player::country, c.country);
        // The path uses the real id, not the slot: player 5 has slot 3 but the folder players/5.
        EXPECT_EQ(player.localDataPath, root / ("players/" + std::to_string(c.id) + "/Package/"));
        EXPECT_TRUE(player.calls.empty());
    }
}

TEST_F(PlayerTest, NameAndCheatsComeFromTheProfileAndTheSystem)
{
    NRX::CSystem::SetCurrentPlayerID(1);
    NRX::CSystem::SetCheatsEnabled(true);
    NRX::CPlayerProfile(1).SetName("Ada");
    NotingPlayer player;
    EXPECT_EQ(player.name, "Ada");
    EXPECT_TRUE(player.cheatsEnabled);
}

TEST_F(PlayerTest, ASlotLoadsAndSavesItsFilesButTheMemoryOnlySlotBuildsAFreshRecord)
{
    // Player 2 has a slot with files: load() reads them and then the downloads, and save() runs
    // its three writers in a fixed order.
    NRX::CSystem::SetCurrentPlayerID(2);
    NotingPlayer saved;
    saved.load();
    saved.save();
    EXPECT_EQ(saved.calls,
              (std::vector<std::string>{"load", "micro", "savePlayer", "savePersistent", "saveAchievements"}));

    // Id 5 falls into the memory-only slot, so load() makes a new record and resets it before the
    // downloads are read. save() adds no call at all.
    NRX::CSystem::SetCurrentPlayerID(5);
    NotingPlayer memory;
    memory.load();
    memory.save();
    EXPECT_EQ(memory.calls, (std::vector<std::string>{"new", "reset", "micro"}));
}

TEST_F(PlayerTest, OwnedMicroDownloadsAreLoadedInOrderOnLoadAndAgainOnReset)
{
    NRX::CSystem::SetCurrentPlayerID(0);
    // Installed in reverse, so the expected A before B shows that the load order is not the order
    // of installation.
    addMicroDownload(0, "B");
    addMicroDownload(0, "A");
    NotingPlayer player;
    player.load();
    player.reset();
    const std::string a = root / "players/0/microdownloads/A/metadata/";
    const std::string b = root / "players/0/microdownloads/B/metadata/";
    // A reset loads the downloads again after onReset(), so content from them is back once the
    // record has been cleared.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"load", "micro", a, b, "reset", "micro", a, b}));
}

TEST_F(PlayerTest, MilestonesBadgesAndAchievementsReachThePlatform)
{
    NRX::CSystem::SetCurrentPlayerID(1);
    NotingPlayer player;
    // Without a milestones file the answer is false, and no message is written.
    EXPECT_FALSE(player.hasMilestone("TEMP875"));
    EXPECT_TRUE(MessageLog::take().empty());
    // The file appears after the player was built and is still found, so milestones are read when
    // asked for. The duplicate entry does no harm.
    std::filesystem::create_directories(root / "players/1");
    std::ofstream(root / "players/1/milestones.json") << R"(["TEMP875", "MANU30009", "TEMP875"])";
    EXPECT_TRUE(player.hasMilestone("TEMP875"));
    EXPECT_FALSE(player.hasMilestone("temp875"));
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(MessageLog::count(messages, "hasMilestone() for TEMP875 is true.", 1), 1u);
    // The lookup that failed on letter case logged nothing, so just the successful one left a
    // message.
    EXPECT_EQ(messages.size(), 1u);
    player.addMilestone("NEW_MATH(2010)");
    EXPECT_TRUE(player.hasMilestone("NEW_MATH(2010)"));

    player.addBadge(20);
    // Read through a new profile object, which shows that the badge reached the profile's stored
    // data and not just the player.
    EXPECT_EQ(NRX::CPlayerProfile(1).GetBadges(), std::vector<unsigned>{20});
    player.addAchievement(56);
    const std::vector<Json::Value> records = parseLogLines(TempFolder::read(root / CLogFile::kFileName));
    // Guards back() below, which must not be called on an empty list. The last record is the one
    // checked, since others may come before it.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["record"].asString(), "AchievementEarned");
    EXPECT_EQ(records.back()["achievement"].asInt(), 56);
    // Uploads go directly under the data root, not into the player's own folder.
    EXPECT_EQ(player.getUploadPath("advert.wav"), root / "upload/advert.wav");
}
