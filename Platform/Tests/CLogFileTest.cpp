/*
 * Tests the usage log, which appends each record as one JSON line to usage.jsonl under the current
 * data root. The log is a single shared object, so the fixture gives it a fresh folder and a
 * settable clock for each test and replaces both afterwards. The later tests cover failure:
 * records that cannot be stored go to the error output instead, and a line cut short is turned
 * into a readable note when writing goes on.
 */
#include "CLogFile.h"
#include "CDebugMPI.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"

#include "LogLines.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace LogData::Sarvo;

namespace
{
class CLogFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSystemData::Instance()->SetDataRoot(root.folder());
        // The log reads the clock through this fixture, so a test changes the time of the next
        // record by setting now.
        CLogFile::Instance()->SetClock([this] { return now; });
    }
    void TearDown() override
    {
        CSystemData::Instance()->SetDataRoot("");
        // The clock above reads this fixture: later tests of the program append too.
        CLogFile::Instance()->SetClock([] { return uint64_t(0); });
    }

    // Reads the file while the log object lives on, so it relies on each line having reached the
    // file when Append returns.
    std::vector<Json::Value> records() const { return parseLogLines(TempFolder::read(root / "usage.jsonl")); }

    TempFolder root;
    uint64_t now = 1500;
};

// While it lives, files cannot grow past `bytes`: a write past it is cut short, as on a
// full disk (the signal the system would send is ignored).
class FileSizeLimit
{
public:
    // Limit and signal handling apply to the whole process, so keep the scope of this object
    // small.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // The signal has to be ignored before the limit is lowered, since by default it ends the
        // process.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit changes; the hard one stays, which lets the destructor raise the
        // soft one again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order, so the signal stays ignored until the low limit is gone.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved;
    void (*oldHandler)(int);
};

// Returns -1 when the file cannot be examined, which no real size can equal.
off_t sizeOf(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}
} // namespace

TEST_F(CLogFileTest, AppendsEachRecordAsOneJsonLineWithItsFieldsInOrder)
{
    CLogFile* log = CLogFile::Instance();
    EXPECT_EQ(log->GetPath(), root / "usage.jsonl");
    log->Append(CActivityStart("ZAD3", "", "1.2"));
    now = 2000;
    log->Append(CCorrectAnswer(17, "y", "x"));
    log->Append(CActivityExit(-4, 5));
    log->Append(CDebugInfo(0, "100% \"quoted\"\nnext line"));
    log->Append(CTitleStart(4000123, "PN-1", "1.0.2", 1));
    log->Append(CHintRequest(3, nullptr)); // a null text is kept as an empty one
    log->Append(CActivityPause());

    const auto lines = records();
    // Seven records give seven lines although one text contains a line break, so the break must be
    // escaped inside its line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["record"], "ActivityStart");
    EXPECT_EQ(lines[0]["activity"], "ZAD3");
    EXPECT_EQ(lines[0]["text2"], "1.2");
    EXPECT_EQ(lines[0]["time"].asUInt64(), 1500u);
    EXPECT_EQ(lines[1]["record"], "CorrectAnswer");
    EXPECT_EQ(lines[1]["question"].asInt(), 17);
    EXPECT_EQ(lines[1]["text1"], "y");
    EXPECT_EQ(lines[1]["text2"], "x");
    // The time is read at each Append: the first record has 1500, those after the change 2000.
    EXPECT_EQ(lines[1]["time"].asUInt64(), 2000u);
    EXPECT_EQ(lines[2]["value"].asInt(), -4);
    EXPECT_EQ(lines[2]["reason"].asInt(), 5);
    EXPECT_EQ(lines[3]["message"], "100% \"quoted\"\nnext line");
    EXPECT_EQ(lines[4]["productId"].asUInt(), 4000123u);
    EXPECT_EQ(lines[4]["packageVersion"], "1.0.2");
    EXPECT_EQ(lines[5]["text"], "");
    EXPECT_EQ(lines[6]["record"], "ActivityPause");
    EXPECT_EQ(lines[6].size(), 2u); // record and time only
}

TEST_F(CLogFileTest, KeepsEarlierRecordsAndFollowsTheDataRoot)
{
    CLogFile::Instance()->Append(CLevelUp("2.1"));
    TempFolder other;
    CSystemData::Instance()->SetDataRoot(other.folder());
    CLogFile::Instance()->Append(CLevelDown("1.3"));
    // Going back to the first folder must add to its file, not start it anew, so LevelUp is still
    // there as the first of two lines.
    CSystemData::Instance()->SetDataRoot(root.folder());
    CLogFile::Instance()->Append(CAchievementEarned(57));

    const auto lines = records();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["record"], "LevelUp");
    EXPECT_EQ(lines[1]["achievement"].asInt(), 57);
    EXPECT_EQ(parseLogLines(TempFolder::read(other / "usage.jsonl"))[0]["level"], "1.3");
}

TEST_F(CLogFileTest, WithoutAUsableFileTheRecordsGoToStandardError)
{
    CSystemData::Instance()->SetDataRoot("");
    testing::internal::CaptureStderr();
    CLogFile::Instance()->Append(CGameStart("no root"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no data root is set"), std::string::npos) << err;
    // Besides the reason, the record itself is printed, so its content is not lost.
    EXPECT_NE(err.find("\"name\":\"no root\""), std::string::npos) << err;

    // This folder is not created, so the log cannot be opened in it.
    CSystemData::Instance()->SetDataRoot(root / "missing/folder");
    testing::internal::CaptureStderr();
    CLogFile::Instance()->Append(CGameAreaStart("lost?"));
    CLogFile::Instance()->Append(CGameAreaExit());
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot open"), std::string::npos) << err;
    EXPECT_NE(err.find("\"name\":\"lost?\""), std::string::npos) << err;
    // The second record must be printed too, not just the one that met the failure first.
    EXPECT_NE(err.find("GameAreaExit"), std::string::npos) << err;
}

TEST_F(CLogFileTest, ARecordCutShortIsMovedIntoANoteWhenTheLogIsOpened)
{
    const std::string whole = "{\"record\":\"LevelUp\",\"level\":\"2.1\",\"time\":7}\n";
    const struct
    {
        const char* name;
        std::string before;
        std::string cut; // what the note keeps of the cut record; empty when nothing is cut
    } cases[] = {
        {"whole lines", whole, ""},
        {"cut after a whole line", whole + "{\"record\":\"HintRe", "{\"record\":\"HintRe"},
        {"cut first line", "{\"reco", "{\"reco"},
        {"cut inside a character", whole + "{\"text\":\"caf\xC3", "{\"text\":\"caf"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder other; // a new path, so the log is opened afresh
        CSystemData::Instance()->SetDataRoot(other.folder());
        // The temporary stream is closed at the end of this statement, so the prepared text is in
        // the file before Append opens it.
        std::ofstream(other / "usage.jsonl", std::ios::binary) << c.before;
        testing::internal::CaptureStderr();
        CLogFile::Instance()->Append(CAchievementEarned(3));
        const std::string err = testing::internal::GetCapturedStderr();

        const auto lines = parseLogLines(TempFolder::read(other / "usage.jsonl"));
        // 1 when the file began with the whole record, otherwise 0; it is also the index of the
        // note, if there is one.
        const size_t kept = c.before.compare(0, whole.size(), whole) == 0 ? 1 : 0;
        // The new record adds one line and a note one more: "cut after a whole line" gives 1 + 2 =
        // 3 lines, "whole lines" gives 1 + 1 = 2.
        ASSERT_EQ(lines.size(), kept + (c.cut.empty() ? 1 : 2));
        if (kept)
        {
            EXPECT_EQ(lines[0]["level"], "2.1");
        }
        if (!c.cut.empty())
        {
            const std::string message = lines[kept]["message"].asString();
            EXPECT_EQ(lines[kept]["record"], "DebugInfo");
            EXPECT_NE(message.find("cut short"), std::string::npos) << message;
            // The note ends with the cut text, so its tail is compared at exactly that length.
            EXPECT_EQ(message.substr(message.size() - c.cut.size()), c.cut);
            EXPECT_NE(err.find("Usage log: " + (other / "usage.jsonl") + " ended in a record cut short"),
                      std::string::npos)
                << err;
        }
        EXPECT_EQ(lines.back()["achievement"].asInt(), 3);
    }
}

TEST_F(CLogFileTest, AFullDiskLeavesAtMostACutLastLineThatTheNextRecordRepairs)
{
    CLogFile* log = CLogFile::Instance();
    log->Append(CLevelUp("2.1"));
    const off_t before = sizeOf(root / "usage.jsonl");
    // The host's messages go to memory: a captured standard error would be a file, cut too.
    char* text = nullptr;
    size_t length = 0;
    // The stream sets text and length only when flushed or closed, and the buffer then belongs to
    // the caller; hence the close before both are read and the free after.
    FILE* messages = open_memstream(&text, &length);
    ASSERT_NE(messages, nullptr);
    Tovarin::Quenta::CDebugMPI::SetOutput(messages);
    {
        // Leaves room for 10 more bytes, far fewer than the next record needs. The block ends the
        // limit before anything else is written.
        FileSizeLimit full(before + 10);
        log->Append(CGameStart("a name too long for the space left"));
    }
    // Detach the stream before closing it, so that no later message is written to a closed one.
    Tovarin::Quenta::CDebugMPI::SetOutput(nullptr);
    std::fclose(messages);
    const std::string err(text, length);
    std::free(text);
    EXPECT_NE(err.find("Usage log: cannot write " + (root / "usage.jsonl")), std::string::npos) << err;
    EXPECT_NE(err.find("\"name\":\"a name too long for the space left\""), std::string::npos) << err;
    EXPECT_TRUE(log->HasFailed());
    // The 10 bytes that fitted stay behind as an unfinished last line.
    EXPECT_EQ(sizeOf(root / "usage.jsonl"), before + 10);

    now = 3000;
    testing::internal::CaptureStderr();
    log->Append(CLevelDown("1.3"));
    testing::internal::GetCapturedStderr();
    const auto lines = records();
    // The whole first record, the note made from the 10 bytes, and the new record; the name that
    // did not fit appears only in the messages.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["level"], "2.1");
    EXPECT_EQ(lines[1]["record"], "DebugInfo");
    // The note carries the time of the repair, not that of the failed write.
    EXPECT_EQ(lines[1]["time"].asUInt64(), 3000u);
    EXPECT_NE(lines[1]["message"].asString().find("cut short"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2]["level"], "1.3");
}
