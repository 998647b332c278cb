/*
 * Runs the title-side services against a temporary data folder and checks both what they return
 * and what they leave on disk. The fixture points CSystemData at that folder before a test and
 * puts the process-wide settings back afterwards. Tests typically write input files into the
 * folder, call a service, then compare its answers, the files and the captured stderr text. Player
 * data is looked for under players/ and the player's number, so tests that use the current player
 * set it first or rely on player 0.
 */
#include "CFileUtils.h"
#include "CMilestones.h"
#include "CSystemData.h"
#include "NRX/CJSonFile.h"
#include "NRX/CMetaInfo.h"
#include "NRX/CMicroDownloads.h"
#include "NRX/CPlayerProfile.h"
#include "NRX/CSystem.h"
#include "TitleJson.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace NRX;

namespace
{
// The folder is a member, so it is deleted only after TearDown has pointed the data root
// elsewhere.
class TitleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CSystemData::Instance()->SetDataRoot(root.folder()); }
    void TearDown() override
    {
        // These settings are static and outlive the fixture. Without the reset a test that picks
        // player 2 or another locale would change what later tests in the same process start from.
        CSystemData::Instance()->SetDataRoot("");
        CSystem::SetCurrentPlayerID(0);
        CSystem::SetLocale("en-us");
        CSystem::SetCheatsEnabled(false);
    }

    static bool exists(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }
    static void write(const std::string& path, const std::string& text)
    {
        std::string folder = path.substr(0, path.rfind('/'));
        // Makes each parent in turn: for "/tmp/a/b/f.json" it calls mkdir on "/tmp", "/tmp/a" and
        // "/tmp/a/b". Starting at 1 skips the leading slash, and the failure for folders that
        // already exist is ignored.
        for (size_t at = 1; at <= folder.size(); ++at)
            if (at == folder.size() || folder[at] == '/')
                mkdir(folder.substr(0, at).c_str(), 0755);
        // The temporary stream is closed at the end of the statement, so the text can be read back
        // by the very next call.
        std::ofstream(path) << text;
    }

    TempFolder root;
};
} // namespace

TEST_F(TitleManagerTest, TheSystemAnswersWhatTheHostSet)
{
    CSystem system;
    // These first checks hold only while the defaults match what TearDown restores.
    EXPECT_EQ(system.GetLocale(), "en-us");
    EXPECT_EQ(system.GetCurrentPlayerID(), 0);
    EXPECT_FALSE(system.AreCheatsEnabled());
    CSystem::SetLocale("en-gb");
    CSystem::SetCurrentPlayerID(2);
    CSystem::SetCheatsEnabled(true);
    EXPECT_EQ(system.GetLocale(), "en-gb");
    EXPECT_EQ(system.GetCurrentPlayerID(), 2);
    EXPECT_TRUE(system.AreCheatsEnabled());
}

TEST_F(TitleManagerTest, AProfileIsKeptInThePlayersFolderAndReadAnew)
{
    {
        // This object is gone before the next one is made for the same player, so the values read
        // later cannot come from its members.
        CPlayerProfile fresh(1);
        EXPECT_EQ(fresh.GetName(), "");
        EXPECT_EQ(fresh.GetGrade(), 0);
        EXPECT_TRUE(fresh.GetBadges().empty());
        EXPECT_FALSE(exists(root / "players/1/profile.json")); // reading writes nothing
        fresh.SetName("Ada");
        fresh.SetGrade(3);
        fresh.AddBadge(20);
        // The repeated badge must be dropped; the list read back is 20, 4, which is the order of
        // adding and not sorted.
        fresh.AddBadge(20);
        fresh.AddBadge(4);
    }
    CPlayerProfile again(1);
    EXPECT_EQ(again.GetName(), "Ada");
    EXPECT_EQ(again.GetGrade(), 3);
    EXPECT_EQ(again.GetBadges(), (std::vector<unsigned>{20, 4}));
    // Player 1's changes must not show up for another player.
    EXPECT_EQ(CPlayerProfile(2).GetName(), "");
}

TEST_F(TitleManagerTest, ABrokenProfileIsKeptAsBadAndReadAsNew)
{
    write(root / "players/0/profile.json", "{\"name\": \"Bo\", ");
    // The complaint is expected by the time the constructor returns, so capturing starts before
    // the profile is made.
    testing::internal::CaptureStderr();
    CPlayerProfile profile(0);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("profile.json"), std::string::npos) << error;
    EXPECT_EQ(profile.GetName(), "");
    // The copy must hold the original bytes, cut-off text included, so nothing the player had is
    // lost.
    EXPECT_EQ(TempFolder::read(root / "players/0/profile.json.bad"), "{\"name\": \"Bo\", ");
    EXPECT_NE(TempFolder::read(root / "usage.jsonl").find("profile.json"), std::string::npos);
}

// Each bad file read is kept beside the earlier ones, never over them.
TEST_F(TitleManagerTest, EveryBadProfileOrMilestoneFileGetsItsOwnNumberedCopy)
{
    // The texts mix input that does not parse with JSON of the wrong kind: an array where a
    // profile object belongs, an object or a bare number where the milestone list belongs. Both
    // sorts must be treated as bad files.
    const struct
    {
        const char* file;
        const char* texts[3];
        std::function<void()> read;
    } cases[] = {
        {"profile.json", {"{\"name\": ", "[1, 2]", "nonsense"}, [] { CPlayerProfile profile(0); }},
        {"milestones.json", {"{\"a\": 1}", "[\"TEMP", "7"}, [] { CMilestones::Instance()->Get(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string path = root / ("players/0/" + std::string(c.file));
        testing::internal::CaptureStderr();
        for (const char* text : c.texts)
        {
            // The file is put back before each read, so the three reads meet three different bad
            // files and must leave three copies.
            write(path, text);
            c.read();
        }
        const std::string error = testing::internal::GetCapturedStderr();
        // The first copy has no number and the second is ".bad.2", so texts[0] to texts[2] map to
        // ".bad", ".bad.2" and ".bad.3".
        EXPECT_EQ(TempFolder::read(path + ".bad"), c.texts[0]);
        EXPECT_EQ(TempFolder::read(path + ".bad.2"), c.texts[1]);
        EXPECT_EQ(TempFolder::read(path + ".bad.3"), c.texts[2]);
        EXPECT_NE(error.find("kept as " + path + ".bad.3"), std::string::npos) << error;
    }
}

TEST_F(TitleManagerTest, AProfileThatIsAFolderIsNamedAsOne)
{
    // This makes the parents as well, and leaves a folder at the very path where the profile file
    // is expected.
    std::filesystem::create_directories(root / "players/0/profile.json");
    testing::internal::CaptureStderr();
    CPlayerProfile profile(0);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("profile.json: a folder, not a file"), std::string::npos) << error;
    // The folder must be told apart from a malformed file, so the JSON message must not appear
    // too.
    EXPECT_EQ(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_EQ(profile.GetName(), "");
}

namespace
{
// A value `levels` deep: arrays around a number.
std::string nested(unsigned levels) { return std::string(levels - 1, '[') + "7" + std::string(levels - 1, ']'); }

// An empty list gives an empty string, which is the result expected below when a milestone file is
// refused.
std::string joined(const std::vector<Glib::ustring>& names)
{
    std::string text;
    for (const Glib::ustring& name : names)
        text += (text.empty() ? "" : ",") + std::string(name);
    return text;
}

// What the game reads from a title data file or a micro-download's metadata: its "index", or
// "empty".
std::string indexIn(const std::string& path)
{
    // A null root after loading stands for a refused file; otherwise the number in "index" shows
    // that the content was read.
    CJSonFile file(path, 0);
    file.Load();
    return file.GetRoot().isNull() ? "empty" : std::to_string(file.GetRoot()["index"].asInt());
}
} // namespace

// Every reader of a file a player, a download or the title hands the game: a file nested
// one level past the limit is refused as any malformed file is, with the same message and
// fallback (a player's file kept as ".bad"), and the game goes on; at the limit it reads.
TEST_F(TitleManagerTest, EveryReaderRefusesAFileNestedPastTheLimitAndReadsOneAtIt)
{
    // Each row subtracts the levels its own wrapping uses. At 1000 levels the profile's object and
    // its badges array take two, so nested(998) supplies the rest, while the other three files
    // have one wrapper and use levels - 1.
    const struct
    {
        const char* file;
        // The file's text holding its known content and a value nested to make the whole `levels` deep.
        std::function<std::string(unsigned levels)> text;
        std::function<std::string()> read; // what the game makes of it
        const char* atTheLimit;
        const char* pastIt;
        bool keptAsBad;
    } readers[] = {
        {"players/0/profile.json",
         [](unsigned levels) { return R"({"name": "Bo", "grade": 2, "badges": [4, )" + nested(levels - 2) + "]}"; },
         []
         {
             // At the limit the badges array holds 4 and the nested value, yet the expected count
             // is 1, so the entry that is not a number is skipped. A refused file gives an empty
             // name and two zeros, hence " 0 0".
             CPlayerProfile profile(0);
             const std::vector<unsigned> badges = profile.GetBadges();
             return std::string(profile.GetName()) + " " + std::to_string(profile.GetGrade()) + " " +
                    std::to_string(badges.size());
         },
         "Bo 2 1", " 0 0", true},
        {"players/0/milestones.json", [](unsigned levels) { return R"(["TEMP875", )" + nested(levels - 1) + "]"; },
         [] { return joined(CMilestones::Instance()->Get()); }, "TEMP875", "", true},
        {"players/0/microdownloads/zad_pack/metadata/download.json",
         [](unsigned levels) { return R"({"type": "Micromod", "index": 2, "notes": )" + nested(levels - 1) + "}"; },
         [] { return indexIn(std::string(CMicroDownloads(0).GetList().at(0)) + "metadata/download.json"); }, "2",
         "empty", false},
        {"title/data/ZOZ_MC_1.1.json",
         [](unsigned levels) { return R"({"index": 5, "level": )" + nested(levels - 1) + "}"; },
         [] { return indexIn(CSystemData::Instance()->GetDataRoot() + "title/data/ZOZ_MC_1.1.json"); }, "5", "empty",
         false},
    };
    for (const auto& reader : readers)
    {
        const std::string path = root / reader.file;
        // The order matters: the file at the limit is read first, when no ".bad" copy may exist,
        // and the deeper one then overwrites it.
        for (const unsigned levels : {TitleJson::kMostLevels, TitleJson::kMostLevels + 1})
        {
            SCOPED_TRACE(reader.file + (" " + std::to_string(levels) + " deep"));
            const bool past = levels > TitleJson::kMostLevels;
            write(path, reader.text(levels));
            testing::internal::CaptureStderr();
            EXPECT_EQ(reader.read(), past ? reader.pastIt : reader.atTheLimit);
            const std::string error = testing::internal::GetCapturedStderr();
            const size_t refused = error.find(path + ": not valid JSON: values nested more than 1000 levels deep");
            EXPECT_EQ(refused != std::string::npos, past) << error;
            // Only the two player files are set aside as ".bad"; the download metadata and title
            // data files are refused without a copy.
            EXPECT_EQ(error.find("kept as " + path + ".bad") != std::string::npos, past && reader.keptAsBad) << error;
            EXPECT_EQ(exists(path + ".bad"), past && reader.keptAsBad);
            if (past && reader.keptAsBad)
            {
                // The text is built again from the same level count, so it equals what was written
                // to the file.
                EXPECT_EQ(TempFolder::read(path + ".bad"), reader.text(levels));
            }
        }
    }
}

// A list holding a value nested to the limit is written back whole when a milestone is added.
TEST_F(TitleManagerTest, MilestonesNestedToTheLimitAreWrittenBackWhole)
{
    // The surrounding list takes one level itself, so the inner value gets one less than the
    // limit.
    const std::string deep = nested(TitleJson::kMostLevels - 1);
    write(root / "players/0/milestones.json", "[" + deep + "]");
    CMilestones::Instance()->Add("TEMP875");
    // The nested value is left out of the answer because it is not a milestone name, but it must
    // survive in the file.
    EXPECT_EQ(CMilestones::Instance()->Get(), std::vector<Glib::ustring>{"TEMP875"});
    Json::Value written, expected;
    std::string errors;
    ASSERT_TRUE(TitleJson::parse(TempFolder::read(root / "players/0/milestones.json"), written, errors)) << errors;
    ASSERT_TRUE(TitleJson::parse("[" + deep + ", \"TEMP875\"]", expected, errors)) << errors;
    // Parsed values are compared and not text, so the layout of the written file does not matter.
    EXPECT_TRUE(written == expected);
}

TEST_F(TitleManagerTest, MilestonesAreAddedOnceInOrderForTheCurrentPlayer)
{
    CSystem::SetCurrentPlayerID(2);
    // One pointer serves the whole test: its answers must follow the current player at each call,
    // as the switch to player 1 at the end shows.
    CMilestones* milestones = CMilestones::Instance();
    EXPECT_TRUE(milestones->Get().empty());
    milestones->Add("MANU30009");
    milestones->Add("TEMP875");
    // Adding a name again must neither repeat it nor move it, so "MANU30009" stays first.
    milestones->Add("MANU30009");
    EXPECT_EQ(milestones->Get(), (std::vector<Glib::ustring>{"MANU30009", "TEMP875"}));
    EXPECT_NE(TempFolder::read(root / "players/2/milestones.json").find("TEMP875"), std::string::npos);
    CSystem::SetCurrentPlayerID(1);
    EXPECT_TRUE(milestones->Get().empty());
}

TEST_F(TitleManagerTest, APlayerWithoutAProfileKeepsEverythingInMemory)
{
    // Nothing may be written for player 5, so even the players folder must not appear, yet
    // milestones and the grade can still be read back.
    CSystem::SetCurrentPlayerID(5);
    CMilestones::Instance()->Add("TEMP875");
    EXPECT_EQ(CMilestones::Instance()->Get(), (std::vector<Glib::ustring>{"TEMP875"}));
    // The grade is set and read through two separate temporary objects, so it has to be held
    // somewhere outside them.
    CPlayerProfile(5).SetGrade(4);
    EXPECT_EQ(CPlayerProfile(5).GetGrade(), 4);
    EXPECT_FALSE(exists(root / "players"));
    std::string error;
    EXPECT_FALSE(CMicroDownloads::Install(5, root / "anything", error));
    EXPECT_TRUE(CMicroDownloads(5).GetList().empty());
}

TEST_F(TitleManagerTest, InstalledMicroDownloadsAreListedInNameOrder)
{
    // The packs are made and installed with zad_pack first, so a list that starts with robo_zad
    // shows sorting by name and not by order of installing.
    write(root / "source/zad_pack/metadata/download.json", R"({"type": "Micromod", "index": 2})");
    write(root / "source/robo_zad/metadata/download.json", R"({"type": "Micromod", "index": 6})");
    write(root / "source/empty/readme.txt", "no metadata");
    std::string error;
    // One source path ends with a slash and the next does not; both must install, and both listed
    // folders end with a slash.
    EXPECT_TRUE(CMicroDownloads::Install(0, root / "source/zad_pack/", error)) << error;
    EXPECT_TRUE(CMicroDownloads::Install(0, root / "source/robo_zad", error)) << error;
    // A folder without metadata/download.json is refused, and the message must name the file that
    // was wanted.
    EXPECT_FALSE(CMicroDownloads::Install(0, root / "source/empty", error));
    EXPECT_NE(error.find("download.json"), std::string::npos);
    const std::vector<Glib::ustring> list = CMicroDownloads(0).GetList();
    EXPECT_EQ(list, (std::vector<Glib::ustring>{root / "players/0/microdownloads/robo_zad/",
                                                root / "players/0/microdownloads/zad_pack/"}));
    EXPECT_EQ(TempFolder::read(std::string(list[1]) + "metadata/download.json"), R"({"type": "Micromod", "index": 2})");
    // The installs went to player 0, so player 1's list stays empty.
    EXPECT_TRUE(CMicroDownloads(1).GetList().empty());
}

TEST_F(TitleManagerTest, MetaInfoComesFromTheTitleFolderOrIsEmptyWithAMessage)
{
    write(root / "title/meta.json", R"({"productId": 4000123, "partNumber": "PN-1", "packageVersion": "1.0.2"})");
    CMetaInfo meta(root / "title/");
    EXPECT_EQ(meta.GetProductId(), 4000123u);
    EXPECT_EQ(meta.GetPartNumber(), "PN-1");
    EXPECT_EQ(meta.GetPackageVersion(), "1.0.2");

    testing::internal::CaptureStderr();
    // A missing meta.json is reported on stderr while the object is made, and the getters then
    // answer 0 and empty strings.
    CMetaInfo missing(root / "elsewhere/");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("elsewhere/meta.json"), std::string::npos);
    EXPECT_EQ(missing.GetProductId(), 0u);
    EXPECT_EQ(missing.GetPartNumber(), "");
    EXPECT_EQ(missing.GetPackageVersion(), "");
}

TEST_F(TitleManagerTest, RecursiveRmRemovesOneFileOrEmptyFolderAndNeverATree)
{
    write(root / "file.wav", "x");
    write(root / "tree/inner/file.txt", "x");
    mkdir((root / "empty").c_str(), 0755);
    // `removed` is the expected return value and `existsAfter` the expected state on disk. They
    // are separate because a path that was already missing counts as removed, while a refused path
    // must still be there.
    struct Case
    {
        std::string path;
        bool removed;
        bool existsAfter;
    };
    // The refusals are a folder with contents, a relative path and an empty path.
    const Case cases[] = {
        {root / "file.wav", true, false}, {root / "empty", true, false},        {root / "missing.wav", true, false},
        {root / "tree", false, true},     {"tree/inner/file.txt", false, true}, {"", false, false},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CFileUtils::RecursiveRm(c.path), c.removed);
        if (!c.path.empty())
        {
            // The relative case is looked up under the temporary folder, where the file really is,
            // to show that it was left alone. The empty path names nothing to look up.
            EXPECT_EQ(exists(c.path[0] == '/' ? c.path : root / c.path), c.existsAfter);
        }
    }
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("relative path \"tree/inner/file.txt\""), std::string::npos) << error;
    EXPECT_TRUE(exists(root / "tree/inner/file.txt"));
}

TEST_F(TitleManagerTest, ProfileAndMilestonesReachTheNextProcess)
{
    // EXPECT_EXIT runs this in a child process, so nothing it keeps in memory reaches the parent.
    // Leaving through std::exit skips TearDown and the fixture's destructor, so the shared folder
    // is still there for the parent to read.
    auto writeInAnotherProcess = []
    {
        CSystem::SetCurrentPlayerID(2);
        CPlayerProfile(2).SetName("Bo");
        CMilestones::Instance()->Add("NEW_MATH(2010)");
        std::exit(0);
    };
    EXPECT_EXIT(writeInAnotherProcess(), testing::ExitedWithCode(0), "");
    // The child's choice of player does not carry over, so it is made again here.
    CSystem::SetCurrentPlayerID(2);
    EXPECT_EQ(CPlayerProfile(2).GetName(), "Bo");
    EXPECT_EQ(CMilestones::Instance()->Get(), std::vector<Glib::ustring>{"NEW_MATH(2010)"});
}
