// The player record's three save files, read back with the dump tool and byte for
// byte; damaged files; micro-downloads; badges and achievements.

#include "PlayerFixture.h"

#include "NRX/CMicroDownloads.h"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/resource.h>

using namespace Vandrel;
namespace fs = std::filesystem;

namespace
{
// Tests save a record through VozidevUdevPlayer, look at or change the raw bytes in folder(), then
// load a new record and compare. The helpers work on whole files held as strings, so a test can
// spoil one field by its offset and leave every other byte as the game wrote it.
class PlayerRecord : public PlayerFixture
{
protected:
    static std::string bytes(const std::string& path) { return TempFolder::read(path); }
    static void overwrite(const std::string& path, const std::string& data)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a load right after it finds the whole file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    }
    // Puts a 32-bit value at a byte offset, lowest byte first: 43 becomes 2b 00 00 00. The string
    // is a copy, so the caller's data stays as it was. The offset must leave room for four bytes,
    // since indexing does not make the string longer.
    static std::string withWord(std::string data, size_t offset, int32_t value)
    {
        // The value is made unsigned before the shift, so that a negative one such as -5 gives its
        // two's complement bytes.
        for (int i = 0; i < 4; ++i)
            data[offset + i] = char(uint32_t(value) >> (8 * i));
        return data;
    }
    // Gives the bits of a float as they lie in the file. Copying the bytes avoids both a
    // conversion to a whole number, which would turn 0.25 into 0, and reading the float through a
    // pointer of another type.
    static uint32_t floatBits(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }

    // A child with some progress, one badge and one micromod owned but switched off.
    void saveAChild()
    {
        // Each value differs from what a new record holds, so a test can tell a part that was kept
        // from one started anew. The stars, levels and scores go to data.bin, the badge to
        // achievements.bin and the micromod's state to micromods.bin.
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        p->starCount = 7;
        p->setGameSublevel(1, 1, 2);
        p->highScore[2][4] = 1300;
        p->previousScores[0][1][1] = 0.75f;
        p->setTutorialPlayed(Tutorials::Type(34), true);
        p->unlockBadge(BadgeName::GameMaster);
        p->micromodState[MicromodName::TigsLab] = MicromodName::Off;
        p->save();
    }

    // Installs for whichever player is current, so a test that wants another one must call
    // usePlayer first. The assertion leaves only this helper when it fails; the test calling it
    // goes on.
    void installMicroDownload(const std::string& name, const std::string& json)
    {
        const std::string source = root / ("source/" + name);
        fs::create_directories(source + "/metadata");
        // The temporary stream closes here, before Install reads the folder.
        std::ofstream(source + "/metadata/download.json") << json;
        std::string error;
        ASSERT_TRUE(NRX::CMicroDownloads::Install(NRX::CSystem().GetCurrentPlayerID(), source, error)) << error;
    }

    // Lists regular files only, by their path below the root and sorted, so two listings can be
    // compared directly. An empty folder does not show up, so a test that cares about folders must
    // look for them itself.
    std::vector<std::string> files() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root.folder()))
            if (entry.is_regular_file())
                found.push_back(entry.path().string().substr(root.folder().size()));
        std::sort(found.begin(), found.end());
        return found;
    }
};
} // namespace

TEST_F(PlayerRecord, AFirstStartWritesThreeVersion43FilesOfTheirSizes)
{
    usePlayer(0, 1); // grade 2
    loaded()->save();
    int status = -1;
    const Json::Value out = dump(status);
    EXPECT_EQ(status, 0);
    const std::pair<const char*, size_t> sizes[] = {{"data.bin", 828}, {"micromods.bin", 40}, {"achievements.bin", 60}};
    for (const auto& file : sizes)
    {
        SCOPED_TRACE(file.first);
        const std::string data = bytes(folder() + file.first);
        ASSERT_EQ(data.size(), file.second);
        // The length is given because a string built from the literal alone would end at the first
        // zero byte. 0x2b is 43, the version, stored lowest byte first.
        EXPECT_EQ(data.substr(0, 4), std::string("\x2b\0\0\0", 4));
        EXPECT_EQ(out[file.first]["status"].asString(), "good");
    }
    const Json::Value& progress = out["data.bin"]["fields"];
    EXPECT_EQ(progress["dataVersion"].asInt(), 43);
    EXPECT_EQ(progress["reserved4"].asInt(), 25);
    EXPECT_EQ(progress["reserved5"].asInt(), 1);
    EXPECT_EQ(progress["levelsGrade"].asInt(), 2);
    EXPECT_EQ(progress["gameLevel"][1][2].asInt(), 2);
    EXPECT_EQ(progress["gameLevel"][2][1].asInt(), 0);
    EXPECT_EQ(progress["changeItLevel"].asInt(), 1);
    EXPECT_EQ(progress["previousScores"][6][2][1].asDouble(), -1.0);
    // A new record already holds the first two upgrades, in state 2; the other four start at 0.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(progress["upgradeState"][i].asInt(), i < 2 ? 2 : 0) << i;
    // State 2 means not owned, which is where every micromod starts without its micro-download.
    // State 0 is switched on and 1 is switched off.
    EXPECT_EQ(out["micromods.bin"]["fields"]["storedMicromodState"][8].asInt(), 2);
    EXPECT_EQ(out["achievements.bin"]["fields"]["badges"].size(), 20u);
    EXPECT_EQ(MessageLog::count(MessageLog::take(), "", 2), 0u);
}

TEST_F(PlayerRecord, WhatTheGameWritesReadsBackByteForByte)
{
    saveAChild();
    // The three files are kept from the first save, so that the save after the reload has
    // something to be compared with.
    const std::string progress = bytes(folder() + "data.bin");
    const std::string micromods = bytes(folder() + "micromods.bin");
    const std::string achievements = bytes(folder() + "achievements.bin");
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    EXPECT_EQ(p->starCount, 7);
    EXPECT_EQ(p->gameSublevel[1][1], 2);
    EXPECT_EQ(p->highScore[2][4], 1300);
    EXPECT_EQ(p->getHighScore(2, 4), 1300);
    EXPECT_EQ(p->previousScores[0][1][1], 0.75f);
    EXPECT_TRUE(p->getTutorialPlayed(Tutorials::Type(34)));
    EXPECT_TRUE(p->hasBadge(BadgeName::GameMaster));
    EXPECT_EQ(p->storedMicromodState[MicromodName::TigsLab], 1);
    EXPECT_FALSE(p->hasMicromod(MicromodName::TigsLab)); // owned only through its micro-download
    // No micro-download is installed, so the load reads 1 into storedMicromodState but leaves
    // micromodState as not owned. A save writes micromodState; without this line micromods.bin
    // would get 2 where the first save wrote 1, and the byte comparison below would fail.
    p->micromodState[MicromodName::TigsLab] = MicromodName::Off;
    p->save();
    EXPECT_EQ(bytes(folder() + "data.bin"), progress);
    EXPECT_EQ(bytes(folder() + "micromods.bin"), micromods);
    EXPECT_EQ(bytes(folder() + "achievements.bin"), achievements);
    int status = -1;
    EXPECT_EQ(dump(status)["data.bin"]["fields"]["starCount"].asInt(), 7);
    EXPECT_EQ(status, 0);
}

TEST_F(PlayerRecord, DamagedFilesAreKeptAsideAndOnlyTheirPartStartsAnew)
{
    struct Case
    {
        // One row damages one file. A null damage function stands for removing the file, and the
        // three flags say which parts must still hold the child's values after the load.
        const char* name;
        const char* file; // the file damaged
        std::function<std::string(const std::string&)> damage;
        bool progressKept, badgesKept, micromodsKept;
        const char* dumped;  // the damaged file's status in the dump
        const char* bad;     // the file kept aside, or ""
        const char* message; // in the usage log, or "" for none
    };
    // The truncated and the oversize file keep version 43 at the front, so only their size gives
    // them away. A level out of range is different: offset 176 + 4 * 3 = 188 is gameLevel[1][0],
    // and its 9 is brought down to 3 while the rest of the file is kept. A missing file is treated
    // as a new start, with nothing kept aside and nothing logged.
    const Case cases[] = {
        {"missing", "data.bin", nullptr, false, true, true, "missing", "", ""},
        {"version 42", "data.bin", [](const std::string& d) { return withWord(d, 0, 42); }, false, true, true,
         "wrong version", "data.bin.bad", "is wrong version (its version is 42, not 43)"},
        {"truncated with 43", "data.bin", [](const std::string& d) { return d.substr(0, 100); }, false, true, true,
         "wrong size", "data.bin.bad", "is wrong size (it is 100 bytes, not 828)"},
        {"oversize", "data.bin", [](const std::string& d) { return d + "x"; }, false, true, true, "wrong size",
         "data.bin.bad", "is wrong size (it is longer than 828 bytes)"},
        {"a level out of range", "data.bin", [](const std::string& d) { return withWord(d, 176 + 4 * 3, 9); }, true,
         true, true, "good", "", "data.bin: values out of range were brought within range (1)"},
        {"bad achievements", "achievements.bin", [](const std::string& d) { return withWord(d, 0, 7); }, true, false,
         true, "wrong version", "achievements.bin.bad", "achievements.bin is wrong version"},
        {"missing achievements", "achievements.bin", nullptr, true, false, true, "missing", "", ""},
        {"short micromods", "micromods.bin", [](const std::string& d) { return d.substr(0, 39); }, true, true, false,
         "wrong size", "micromods.bin.bad", "micromods.bin is wrong size"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the damage and any ".bad" file of the case before, which would otherwise upset
        // the checks for this one.
        fs::remove_all(root / "players");
        saveAChild();
        // The child's recorded advert outlives any file started anew.
        std::ofstream(folder() + "posterAudio.wav") << "advert";
        // The usage log goes on growing from case to case. Its length is taken after the child is
        // saved, so only records added from here on are counted.
        const size_t logStart = usageLog().size();
        const std::string path = folder() + c.file;
        const std::string original = bytes(path);
        if (c.damage)
            overwrite(path, c.damage(original));
        else
            fs::remove(path);
        // The damaged bytes are read before the load, because the load moves a bad file to its
        // ".bad" name and the comparison below needs them.
        const std::string damaged = c.damage ? bytes(path) : "";
        int status = -1;
        // The dump has to run before the load too, while the damaged file is still in its place.
        const Json::Value before = dump(status);
        // A level out of range still passes the dump with status 0 and "good"; it is the load that
        // corrects such a value and logs it.
        EXPECT_EQ(status, std::string(c.dumped) == "good" ? 0 : 1); // only good files pass
        EXPECT_EQ(before[c.file]["status"].asString(), c.dumped);
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        EXPECT_EQ(p->starCount, c.progressKept ? 7 : 0);
        EXPECT_EQ(p->highScore[2][4], c.progressKept ? 1300 : 0);
        EXPECT_EQ(p->hasBadge(BadgeName::GameMaster), c.badgesKept);
        // The state is 1, switched off, when the file was kept and 2, not owned, when the
        // micromods started anew.
        EXPECT_EQ(p->storedMicromodState[MicromodName::TigsLab], c.micromodsKept ? 1 : 2);
        if (std::string(c.name) == "a level out of range")
        {
            EXPECT_EQ(p->gameLevel[1][0], 3);
        }
        EXPECT_EQ(bytes(folder() + "posterAudio.wav"), "advert");
        if (*c.bad)
            EXPECT_EQ(bytes(folder() + c.bad), damaged);
        else
            EXPECT_FALSE(fs::exists(path + ".bad"));
        std::vector<std::string> logged;
        const std::vector<Json::Value> log = usageLog();
        for (size_t i = logStart; i < log.size(); ++i)
            if (log[i]["record"].asString() == "DebugInfo")
                logged.push_back(log[i]["message"].asString());
        // One damaged file gives exactly one message, so a fault in one file must not be reported
        // again for the other two.
        ASSERT_EQ(logged.size(), *c.message ? 1u : 0u);
        if (*c.message)
        {
            EXPECT_NE(logged[0].find(c.message), std::string::npos) << logged[0];
        }
        // Whatever was damaged, the next save must leave three files that the dump accepts.
        p->save();
        dump(status);
        EXPECT_EQ(status, 0);
    }
}

TEST_F(PlayerRecord, ASaveThatCannotBeWrittenLeavesTheOldFilesIntact)
{
    saveAChild();
    const std::string progress = bytes(folder() + "data.bin");
    const std::string achievements = bytes(folder() + "achievements.bin");
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    p->starCount = 50;
    // A disk that takes no more than 16 bytes of a file (the child's standard error
    // too): the child's exit status says whether the failure was reported.
    const std::string expected = "Cannot save " + folder() + "data.bin: File too large; the old file stays";
    auto saveOnAFullDisk = [&]
    {
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored the write fails with "File too large" instead, and the save gets the
        // chance to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Sixteen bytes is less than any of the three files needs (828, 40 and 60), so none of
        // them can be written whole.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Empties the log, so that the count below covers the messages of this save alone.
        MessageLog::take();
        p->save();
        std::exit(MessageLog::count(MessageLog::take(), expected, 2) == 1 ? 0 : 1);
    };
    // The lambda runs in a child process, so the limit and the ignored signal never reach the
    // other tests. The files on disk are shared with the child, which is why the parent can check
    // afterwards that they are unchanged.
    EXPECT_EXIT(saveOnAFullDisk(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(bytes(folder() + "data.bin"), progress);
    EXPECT_EQ(bytes(folder() + "achievements.bin"), achievements);

    // The second way to fail is a folder that does not exist. Three messages are expected, so a
    // file that cannot be saved does not stop the tries for the others.
    p->localDataPath = root / "no/such/folder/";
    MessageLog::take();
    p->save();
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(MessageLog::count(messages, "Cannot save " + root / "no/such/folder/micromods.bin", 2), 1u);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(bytes(folder() + "data.bin"), progress);
}

// The files' layout, written here byte by byte: a value at each field's offset (the
// first, a middle and the last entry of each array) is read into that field, and a save
// writes the same bytes back.
TEST_F(PlayerRecord, EveryFieldIsReadFromAndWrittenToItsOwnOffset)
{
    usePlayer(0, 2); // grade 3, the grade the levels below were set for
    typedef VozidevUdevPlayer P;
    struct Field
    {
        const char* file;
        size_t offset;
        int width; // 1 or 4 bytes
        // The bits as they lie in the file, while the value below is the number expected in the
        // member. The two differ only for floats: 0.25 is stored as 0x3e800000. The fractions used
        // here are exact in binary, so they can be compared for equality.
        uint32_t raw;
        std::function<double(const P&)> member;
        double value;
    };
    // Offsets follow from the array sizes: optionUnlocked starts at 420 with eight entries a row,
    // so [4][5] is at 420 + 4 * (4 * 8 + 5) = 568. The 35 tutorial bytes end at 766, so one byte
    // of padding comes before starCount at 768. Every value must be one the load accepts
    // unchanged, or the save could not give the same bytes back.
    const Field fields[] = {
        {"data.bin", 0, 4, 43, [](const P& p) { return p.dataVersion; }, 43},
        {"data.bin", 4, 1, 7, [](const P& p) { return p.reserved4; }, 7},
        {"data.bin", 5, 1, 9, [](const P& p) { return p.reserved5; }, 9},
        {"data.bin", 8, 4, floatBits(0.25f), [](const P& p) { return p.previousScores[0][0][0]; }, 0.25},
        {"data.bin", 48, 4, floatBits(0.5f), [](const P& p) { return p.previousScores[1][2][0]; }, 0.5},
        {"data.bin", 172, 4, floatBits(0.75f), [](const P& p) { return p.previousScores[6][2][1]; }, 0.75},
        {"data.bin", 176, 4, 1, [](const P& p) { return p.gameLevel[0][0]; }, 1},
        {"data.bin", 196, 4, 3, [](const P& p) { return p.gameLevel[1][2]; }, 3},
        {"data.bin", 256, 4, 2, [](const P& p) { return p.gameLevel[6][2]; }, 2},
        {"data.bin", 260, 4, 5, [](const P& p) { return p.gameSublevel[0][0]; }, 5},
        {"data.bin", 280, 4, 4, [](const P& p) { return p.gameSublevel[1][2]; }, 4},
        {"data.bin", 340, 4, 3, [](const P& p) { return p.gameSublevel[6][2]; }, 3},
        {"data.bin", 344, 4, 3, [](const P& p) { return p.changeItLevel; }, 3},
        {"data.bin", 348, 4, 2, [](const P& p) { return p.changeItSublevel; }, 2},
        // The game writes as many right rounds as rounds.
        {"data.bin", 352, 4, 2, [](const P& p) { return p.changeItCorrectRounds; }, 2},
        {"data.bin", 356, 4, 2, [](const P& p) { return p.changeItRounds; }, 2},
        {"data.bin", 360, 4, 100, [](const P& p) { return p.highScore[0][0]; }, 100},
        {"data.bin", 392, 4, 1300, [](const P& p) { return p.highScore[1][3]; }, 1300},
        {"data.bin", 416, 4, 70000, [](const P& p) { return p.highScore[2][4]; }, 70000},
        {"data.bin", 420, 4, 1, [](const P& p) { return p.optionUnlocked[0][0]; }, 1},
        {"data.bin", 568, 4, 2, [](const P& p) { return p.optionUnlocked[4][5]; }, 2},
        {"data.bin", 704, 4, 1, [](const P& p) { return p.optionUnlocked[8][7]; }, 1},
        {"data.bin", 708, 4, 2, [](const P& p) { return p.upgradeState[0]; }, 2},
        {"data.bin", 716, 4, 2, [](const P& p) { return p.upgradeState[2]; }, 2},
        {"data.bin", 728, 4, 2, [](const P& p) { return p.upgradeState[5]; }, 2},
        {"data.bin", 732, 1, 1, [](const P& p) { return p.tutorialPlayed[0]; }, 1},
        {"data.bin", 749, 1, 1, [](const P& p) { return p.tutorialPlayed[17]; }, 1},
        {"data.bin", 766, 1, 1, [](const P& p) { return p.tutorialPlayed[34]; }, 1},
        {"data.bin", 768, 4, 42, [](const P& p) { return p.starCount; }, 42},
        {"data.bin", 772, 4, 1, [](const P& p) { return p.zozPatternCount; }, 1},
        {"data.bin", 776, 4, 2, [](const P& p) { return p.zadFillCount; }, 2},
        {"data.bin", 780, 4, 3, [](const P& p) { return p.labelPickCount; }, 3},
        {"data.bin", 784, 4, 4, [](const P& p) { return p.perfectPosterCount; }, 4},
        {"data.bin", 788, 4, 5, [](const P& p) { return p.changeNoMistakeCount; }, 5},
        {"data.bin", 792, 4, 6, [](const P& p) { return p.storeOutroCount; }, 6},
        {"data.bin", 796, 4, 0x1f, [](const P& p) { return p.upgradesBought; }, 0x1f},
        {"data.bin", 800, 4, 77, [](const P& p) { return p.coinsEarned; }, 77},
        {"data.bin", 804, 4, 8, [](const P& p) { return p.kidPlayCount[0]; }, 8},
        {"data.bin", 812, 4, 9, [](const P& p) { return p.kidPlayCount[2]; }, 9},
        {"data.bin", 816, 1, 1, [](const P& p) { return p.milestoneReached[0]; }, 1},
        {"data.bin", 820, 1, 1, [](const P& p) { return p.milestoneReached[4]; }, 1},
        {"data.bin", 824, 4, 3, [](const P& p) { return p.levelsGrade; }, 3},
        {"micromods.bin", 0, 4, 43, [](const P& p) { return p.micromodVersion; }, 43},
        {"micromods.bin", 4, 4, 1, [](const P& p) { return p.storedMicromodState[0]; }, 1},
        {"micromods.bin", 20, 4, 0, [](const P& p) { return p.storedMicromodState[4]; }, 0},
        {"micromods.bin", 36, 4, 1, [](const P& p) { return p.storedMicromodState[8]; }, 1},
        {"achievements.bin", 0, 4, 43, [](const P& p) { return p.achievementsVersion; }, 43},
        {"achievements.bin", 4, 1, 1, [](const P& p) { return p.badges[0]; }, 1},
        {"achievements.bin", 23, 1, 1, [](const P& p) { return p.badges[19]; }, 1},
        {"achievements.bin", 24, 1, 1, [](const P& p) { return p.achievements[0]; }, 1},
        {"achievements.bin", 40, 1, 1, [](const P& p) { return p.achievements[16]; }, 1},
        {"achievements.bin", 59, 1, 1, [](const P& p) { return p.achievements[35]; }, 1},
    };
    // The micromods not listed above are not owned.
    std::map<std::string, std::string> written = {
        {"data.bin", std::string(828, '\0')},
        {"micromods.bin", std::string(40, '\0')},
        {"achievements.bin", std::string(60, '\0')},
    };
    // Entries 0, 4 and 8 are in the table above, so the loop leaves out 0 and 8 and gives 4 its 0.
    // The others must be 2, because a zero left there would mean owned and switched on.
    for (int m = 1; m < 8; ++m)
        written["micromods.bin"] = withWord(written["micromods.bin"], 4 + 4 * m, m == 4 ? 0 : 2);
    // Runs after the files were filled with zeros, so a field not in the table is 0 and padding is
    // 0 as well. One-byte fields write only their lowest byte.
    for (const Field& f : fields)
        for (int i = 0; i < f.width; ++i)
            written[f.file][f.offset + i] = char(f.raw >> (8 * i));
    // Nothing has been saved yet, so the folder may not exist, and the streams below would not
    // create it.
    fs::create_directories(folder());
    for (const auto& file : written)
        overwrite(folder() + file.first, file.second);

    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    EXPECT_EQ(MessageLog::count(MessageLog::take(), "", DebugLevel::Error), 0u);
    for (const Field& f : fields)
        EXPECT_EQ(f.member(*p), f.value) << f.file << " at " << f.offset;
    // Owned micromods come back through their micro-downloads, in the states saved.
    for (int m = 0; m < MicromodName::Count; ++m)
        p->micromodState[m] = p->storedMicromodState[m];
    // Writes out what the load read. Any byte that differs means that a field went to another
    // offset or that padding was not written as zero.
    p->save();
    for (const auto& file : written)
        EXPECT_EQ(bytes(folder() + file.first), file.second) << file.first;

    // A load keeps the change counters only as a pair of equal values, so their offsets are
    // told apart by a save of two different ones.
    p->changeItCorrectRounds = 1;
    p->changeItRounds = 2;
    p->save();
    EXPECT_EQ(bytes(folder() + "data.bin"), withWord(withWord(written["data.bin"], 352, 1), 356, 2));
}

// A save cut short leaves "<file>.tmpXXXXXX" behind; the next load removes those of the
// files it owns and nothing else.
TEST_F(PlayerRecord, TheNextLoadRemovesTheTemporaryFilesOfCutShortSaves)
{
    saveAChild();
    // A leftover is one of the three file names, then ".tmp" and exactly six letters or digits.
    const std::string leftovers[] = {"data.bin.tmpAb12Cd", "data.bin.tmpZZZZZZ", "micromods.bin.tmp0a9Qx1",
                                     "achievements.bin.tmpqwerty"};
    // Each of these misses the pattern in one way: no ending, five characters, seven characters, a
    // file that is not one of the three, and a character that is neither letter nor digit.
    const std::string others[] = {"data.bin.tmp", "data.bin.tmpAb12C", "data.bin.tmpAb12Cde",
                                  "posterAudio.wav.tmpAb12Cd", "data.bin.tmp-b12Cd"};
    for (const std::string& name : leftovers)
        overwrite(folder() + name, "cut short");
    for (const std::string& name : others)
        overwrite(folder() + name, "someone else's");
    const std::string profileLeftover = root / "players/0/profile.json.tmpK7m2Pq";
    overwrite(profileLeftover, "{\"na");

    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(folder() + name)) << name;
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(folder() + name)) << name;
    EXPECT_FALSE(fs::exists(profileLeftover)) << "the title manager's own file";
    EXPECT_EQ(p->starCount, 7);
}

// Only a bad "micromods.bin" starts the micromods anew: with any other file bad or
// missing, a micromod the child switched off stays off and a kid pack's options, seen
// already, are not new again.
TEST_F(PlayerRecord, AGoodMicromodsFileKeepsTheChildsSwitchesWhateverBecameOfTheOthers)
{
    // The index ties a micro-download to its entry in micromodState: 5 for TigsLab and 2 for
    // ZadPack.
    installMicroDownload("tigs_lab", R"({"type": "Micromod", "name": "tigs_lab", "index": 5})");
    installMicroDownload("zad_pack", R"({"type": "Micromod", "name": "zad_pack", "index": 2})");
    const struct
    {
        const char* file;
        bool remove; // else its version is spoilt
        bool progressKept;
    } cases[] = {
        {"data.bin", true, false},
        {"data.bin", false, false},
        {"achievements.bin", true, true},
        {"achievements.bin", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + (c.remove ? " missing" : " bad"));
        // Removes only the record's own folder. The installed micro-downloads have to survive,
        // since the first load of every round must find them again.
        fs::remove_all(folder());
        {
            std::unique_ptr<VozidevUdevPlayer> p = loaded();
            // State 1 is an option unlocked but not yet shown, 2 one that has been seen. The
            // assertion makes sure that each round begins with a new option.
            ASSERT_EQ(p->optionUnlocked[3][7], 1);
            p->optionUnlocked[3][7] = 2; // the picker has shown it
            p->toggleMicroDownload(MicromodName::TigsLab);
            p->starCount = 5;
            p->save();
        }
        const std::string path = folder() + c.file;
        if (c.remove)
            fs::remove(path);
        else
            overwrite(path, withWord(bytes(path), 0, 42));
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        EXPECT_EQ(p->starCount, c.progressKept ? 5 : 0);
        EXPECT_EQ(p->micromodState[MicromodName::TigsLab], MicromodName::Off);
        EXPECT_EQ(p->micromodState[MicromodName::ZadPack], MicromodName::On);
        EXPECT_EQ(p->optionUnlocked[3][7], 2);
        // This option was never shown. With data.bin kept it is still 1, as saved. With data.bin
        // started anew it comes back as 2, because micromods.bin says the pack was owned before
        // and its options must not be announced a second time.
        EXPECT_EQ(p->optionUnlocked[4][0], c.progressKept ? 1 : 2);
    }
}

TEST_F(PlayerRecord, TheMemoryOnlySlotWritesNothing)
{
    const std::vector<std::string> before = files();
    usePlayer(5, 2);
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    // Player 5 has no slot of its own on disk and is given slot 3, the one kept in memory only.
    EXPECT_EQ(p->playerSlot, 3);
    EXPECT_EQ(p->grade, 3);
    // Unlocking normally writes to disk at once, so the unlocks are tried here as well as save and
    // reset.
    EXPECT_TRUE(p->unlockBadge(BadgeName::PlushPals));
    EXPECT_TRUE(p->unlockAchievement(AchievementName::Type(3), false));
    p->unlockMilestone(MilestoneName::Temp875);
    p->save();
    p->reset();
    p->save();
    std::vector<std::string> expected = before;
    expected.push_back("usage.jsonl"); // the achievement's record
    std::sort(expected.begin(), expected.end());
    // An earlier step may already have created the usage log, and then it is in the listing twice;
    // unique removes the second entry, which works because the list was just sorted.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(files(), expected);
    EXPECT_FALSE(fs::exists(root / "players/5")) << "no folder either";
    EXPECT_TRUE(p->hasBadge(BadgeName::PlushPals)); // a reset keeps badges
}

// The coin popup's round counters as the game writes them: at most two rounds, all of
// them right at the first try (a wrong answer clears both); anything else in a good file
// is brought in, a pair that differs to none.
TEST_F(PlayerRecord, ChangeMakingCountersOutOfRangeAreBroughtIn)
{
    // Both counters are first held within 0 to 2, then compared. 7 and 7 become 2 and 2, which is
    // two changes. 1 and 2 are in range but differ, so both are cleared and that counts as one. 0
    // and 3 count as two: the 3 becomes 2, then the pair is cleared. -1 and -5 both become 0 and
    // so agree, which leaves two.
    const struct
    {
        int32_t correct, rounds;
        int32_t correctRead, roundsRead;
        int changed;
    } cases[] = {
        {2, 2, 2, 2, 0}, {1, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, {7, 7, 2, 2, 2},   {INT32_MAX, INT32_MAX, 2, 2, 2},
        {1, 2, 0, 0, 1}, {0, 2, 0, 0, 1}, {2, 1, 0, 0, 1}, {-1, -5, 0, 0, 2}, {0, 3, 0, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.correct) + " of " + std::to_string(c.rounds));
        fs::remove_all(root / "players");
        saveAChild();
        const std::string path = folder() + "data.bin";
        // 352 and 356 are the offsets of changeItCorrectRounds and changeItRounds.
        overwrite(path, withWord(withWord(bytes(path), 352, c.correct), 356, c.rounds));
        const size_t logStart = usageLog().size();
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        EXPECT_EQ(p->changeItCorrectRounds, c.correctRead);
        EXPECT_EQ(p->changeItRounds, c.roundsRead);
        EXPECT_EQ(p->starCount, 7);
        std::vector<std::string> logged;
        const std::vector<Json::Value> log = usageLog();
        for (size_t i = logStart; i < log.size(); ++i)
            if (log[i]["record"].asString() == "DebugInfo")
                logged.push_back(log[i]["message"].asString());
        if (c.changed == 0)
            EXPECT_TRUE(logged.empty());
        else
        {
            // All the changes in a file are reported in one message that carries their number, not
            // in one message each.
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(
                logged[0].find("values out of range were brought within range (" + std::to_string(c.changed) + ")"),
                std::string::npos)
                << logged[0];
        }
    }
}

TEST_F(PlayerRecord, ResetKeepsWhatWasEarnedAndRemovesOnlyTheAdvert)
{
    saveAChild();
    std::ofstream(folder() + "posterAudio.wav") << "advert";
    std::ofstream(folder() + "other.wav") << "kept";
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    p->upgradeState[5] = 2;
    p->upgradeState[3] = 2;
    p->milestoneReached[4] = 1;
    p->unlockAchievement(AchievementName::Type(5), false);
    p->reset();
    EXPECT_EQ(p->starCount, 0);
    EXPECT_EQ(p->gameSublevel[1][1], 0);
    // Entries 0 and 1 are the two upgrades a new record starts with. Entry 5 outlasts the reset,
    // while entry 3, also set to 2 above, goes back to 0.
    EXPECT_EQ(std::vector<int>(p->upgradeState, p->upgradeState + 6), (std::vector<int>{2, 2, 0, 0, 0, 2}));
    EXPECT_EQ(p->milestoneReached[4], 1);
    EXPECT_TRUE(p->hasBadge(BadgeName::GameMaster));
    EXPECT_TRUE(p->hasAchievement(AchievementName::Type(5)));
    EXPECT_FALSE(fs::exists(folder() + "posterAudio.wav"));
    EXPECT_TRUE(fs::exists(folder() + "other.wav"));
}

TEST_F(PlayerRecord, ZadsPackUnlocksItsOptionsOnceAcrossASaveAndReload)
{
    installMicroDownload("zad_pack", R"({"type": "Micromod", "name": "zad_pack", "index": 2})");
    {
        std::unique_ptr<VozidevUdevPlayer> p = loaded();
        // The load reports the pack once.
        EXPECT_EQ(MessageLog::count(MessageLog::take(), "zad_pack", 1), 1u);
        EXPECT_EQ(p->optionUnlocked[3][7], 1);
        EXPECT_EQ(p->optionUnlocked[4][0], 1);
        EXPECT_EQ(p->optionUnlocked[5][7], 1);
        EXPECT_EQ(p->optionUnlocked[0][7], 0);
        EXPECT_TRUE(p->hasMicromod(MicromodName::ZadPack));
        // A pack found for the first time starts switched on, which is state 0.
        EXPECT_EQ(p->micromodState[MicromodName::ZadPack], 0);
        EXPECT_FALSE(p->hasMicromod(MicromodName::RudPack));
        p->optionUnlocked[3][7] = 2; // the picker has shown it
        // Switches the owned pack from 0 to 1. The same call for RudPack has to leave its 2 alone,
        // or a child could gain a micromod by switching it.
        p->toggleMicroDownload(MicromodName::ZadPack);
        p->toggleMicroDownload(MicromodName::RudPack); // not owned: stays so
        EXPECT_EQ(p->micromodState[MicromodName::RudPack], 2);
        p->save();
    }
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    // The pack is still installed at this second load, but it was owned already, so an option that
    // has been seen is not set back to 1.
    EXPECT_EQ(p->optionUnlocked[3][7], 2);
    EXPECT_EQ(p->micromodState[MicromodName::ZadPack], 1); // switched off, as saved
}

TEST_F(PlayerRecord, AMicroDownloadWithABadIndexIsIgnored)
{
    installMicroDownload("a", R"({"type": "Micromod", "name": "a", "index": 9})");
    installMicroDownload("b", R"({"type": "Micromod", "name": "b", "index": "2"})");
    installMicroDownload("c", R"({"type": "Micromod", "name": "c", "index": 2.5})");
    installMicroDownload("d", R"({"type": "Micromod", "name": "d", "index": -1})");
    installMicroDownload("e", R"({"type": "Micromod", "name": "e"})");
    // The index is valid here but the type is not "Micromod", so this one is passed over without a
    // message; six are installed and five are reported.
    installMicroDownload("f", R"({"type": "Poster", "index": 2})");
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    EXPECT_EQ(MessageLog::count(MessageLog::take(), "\"index\" must be a whole number from 0 to 8", 2), 5u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(p->micromodState[i], 2) << i;
    // Two of the downloads carry a 2, the pack's index, one as a string and one under another
    // type. Neither may unlock the pack's options.
    EXPECT_EQ(p->optionUnlocked[3][7], 0);
}

TEST_F(PlayerRecord, ABadgeIsEarnedOnceAndAForcedAchievementIsLoggedEachTime)
{
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    EXPECT_TRUE(p->unlockBadge(BadgeName::UltimateBadge));
    // Earning a badge saves at once, with no call to save. The badges start after the four bytes
    // of the version, so badge 19 is byte 23.
    EXPECT_EQ(bytes(folder() + "achievements.bin")[4 + 19], 1);
    // With the file gone, a second unlock that wrote anything would bring it back, which makes an
    // unwanted save visible.
    fs::remove(folder() + "achievements.bin");
    EXPECT_FALSE(p->unlockBadge(BadgeName::UltimateBadge));
    EXPECT_FALSE(fs::exists(folder() + "achievements.bin"));
    // The profile numbers badges from 1, so badge 19 is recorded as 20, and only once although it
    // was unlocked twice.
    EXPECT_EQ(NRX::CPlayerProfile(0).GetBadges(), std::vector<unsigned>{20});
    EXPECT_EQ(p->getBadgeName(BadgeName::UltimateBadge), "THE ULTIMATE BADGE");
    EXPECT_EQ(p->getBadgeName(BadgeName::Type(20)), "");
    EXPECT_FALSE(p->hasAllBadges());
    // Sets the other nineteen directly, without a save for each; badge 19 was earned above.
    for (int badge = 0; badge < 19; ++badge)
        p->badges[badge] = 1;
    EXPECT_TRUE(p->hasAllBadges());

    EXPECT_TRUE(p->unlockAchievement(AchievementName::Type(1), true));
    EXPECT_TRUE(p->unlockAchievement(AchievementName::Type(1), true));
    // Without the force flag an achievement already earned returns false and is not logged, so
    // three calls leave two records.
    EXPECT_FALSE(p->unlockAchievement(AchievementName::Type(1), false));
    int earned = 0;
    for (const Json::Value& record : usageLog())
        if (record["record"].asString() == "AchievementEarned")
        {
            // The logged number is not the index: entry 1 is logged as 22.
            EXPECT_EQ(record["achievement"].asInt(), 22);
            ++earned;
        }
    EXPECT_EQ(earned, 2);
    // Achievements follow the version and the twenty badges, 4 + 20 = 24, so entry 1 is byte 25.
    EXPECT_EQ(bytes(folder() + "achievements.bin")[24 + 1], 1);
}

TEST_F(PlayerRecord, IndicesOutOfRangeEndTheProgram)
{
    std::unique_ptr<VozidevUdevPlayer> p = loaded();
    // Most rows use the first index past the end, such as badge 20 of 0 to 19 or tutorial 35 of 0
    // to 34, so a check that is off by one is caught; the -1 tries the lower end. The calls are
    // wrapped in functions so that none of them runs while the table is built.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { p->hasBadge(BadgeName::Type(20)); }, "Invalid badge"},
        {[&] { p->unlockAchievement(AchievementName::Type(36), true); }, "Invalid achievement"},
        {[&] { p->hasMicromod(MicromodName::Type(9)); }, "Invalid micromod"},
        {[&] { p->toggleMicroDownload(MicromodName::Type(-1)); }, "Invalid micromod"},
        {[&] { p->setTutorialPlayed(Tutorials::Type(35), true); }, "index is out of range"},
        {[&] { p->setKidPlayCount(GameCharacter::Type(3), 1); }, "CHARACTER OUT OF RANGE"},
        {[&] { p->getCharacterAnimation(3); }, "anim index out of bounds"},
        {[&] { p->getMilestoneString(MilestoneName::Type(5)); }, "Invalid milestone"},
        {[&] { p->setGameLevel(7, 0, 0); }, "game level cell out of range"},
    };
    // Each call ends a child process of its own, so the record here is untouched and the next row
    // can still run.
    for (const auto& c : cases)
        EXPECT_DEATH(c.first(), c.second);
}

TEST_F(PlayerRecord, TheRunHasOneRecord)
{
    // The player is chosen before the first call, because the record made by that call takes its
    // slot from the current player.
    usePlayer(2, 3);
    VozidevUdevPlayer* first = VozidevUdevPlayer::getCurrentPlayerData();
    EXPECT_EQ(VozidevUdevPlayer::getCurrentPlayerData(), first);
    EXPECT_EQ(first->playerSlot, 2);
    EXPECT_EQ(first->dataVersion, 43);
    EXPECT_EQ(first->playingChapter, 3);
    EXPECT_EQ(first->upgradeChoice, 5);
    // The record is shared by the whole run, so it is dropped here to let a later test start with
    // its own. The pointer held above must not be used after this.
    VozidevUdevPlayer::currentPlayer.reset();
}
