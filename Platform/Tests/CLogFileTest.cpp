#include "CLogFile.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"

#include "LogLines.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace LogData::Sarvo;

namespace
{
class CLogFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSystemData::Instance()->SetDataRoot(root.folder());
        CLogFile::Instance()->SetClock([this] { return now; });
    }
    void TearDown() override
    {
        CSystemData::Instance()->SetDataRoot("");
        // The clock above reads this fixture: later tests of the program append too.
        CLogFile::Instance()->SetClock([] { return uint64_t(0); });
    }

    std::vector<Json::Value> records() const { return parseLogLines(TempFolder::read(root / "usage.jsonl")); }

    TempFolder root;
    uint64_t now = 1500;
};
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
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["record"], "ActivityStart");
    EXPECT_EQ(lines[0]["activity"], "ZAD3");
    EXPECT_EQ(lines[0]["text2"], "1.2");
    EXPECT_EQ(lines[0]["time"].asUInt64(), 1500u);
    EXPECT_EQ(lines[1]["record"], "CorrectAnswer");
    EXPECT_EQ(lines[1]["question"].asInt(), 17);
    EXPECT_EQ(lines[1]["text1"], "y");
    EXPECT_EQ(lines[1]["text2"], "x");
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
    EXPECT_NE(err.find("\"name\":\"no root\""), std::string::npos) << err;

    CSystemData::Instance()->SetDataRoot(root / "missing/folder");
    testing::internal::CaptureStderr();
    CLogFile::Instance()->Append(CGameAreaStart("lost?"));
    CLogFile::Instance()->Append(CGameAreaExit());
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot open"), std::string::npos) << err;
    EXPECT_NE(err.find("\"name\":\"lost?\""), std::string::npos) << err;
    EXPECT_NE(err.find("GameAreaExit"), std::string::npos) << err;
}
