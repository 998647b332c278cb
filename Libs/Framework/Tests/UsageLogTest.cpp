// The usage records the framework writes, read back from the log file as a parent's
// tools would, and the two trace listeners.

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/DebugMPITraceListener.h"
#include "Vandrel/Framework/GameAreaLogEvent.h"
#include "Vandrel/Framework/GameLogEvent.h"
#include "Vandrel/Framework/TitleLogEvent.h"
#include "Vandrel/Framework/ZQPorrineDebugTraceListener.h"

#include "CDebugMPI.h"
#include "CLogFile.h"
#include "CSystemData.h"
#include "LogLines.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Vandrel;

namespace
{
// Points the data root at a temporary folder of its own for each test, so the log read back holds
// only what that test wrote.
class UsageLog : public ::testing::Test
{
protected:
    void SetUp() override { CSystemData::Instance()->SetDataRoot(folder.folder()); }

    // Each record as "<type> <field>,<field>,...", fields in log order without the time.
    std::vector<std::string> records() const
    {
        std::vector<std::string> lines;
        for (const Json::Value& record : parseLogLines(TempFolder::read(folder / CLogFile::kFileName)))
        {
            std::string line = record["record"].asString();
            std::string separator = " ";
            // JsonCpp returns member names sorted, so the expected strings list fields
            // alphabetically: flags, packageVersion, partNumber, productId.
            for (const std::string& key : record.getMemberNames())
                if (key != "record" && key != "time")
                {
                    // asString also turns numbers into text, so a numeric reason reads "reason=5".
                    // A record without further fields stays a bare type such as "GameExit".
                    line += separator + key + "=" + record[key].asString();
                    separator = ",";
                }
            lines.push_back(line);
        }
        return lines;
    }

    TempFolder folder;
};
} // namespace

TEST_F(UsageLog, AnActivityWritesItsStartAtOnceAndOneExitWithTheReasonItEndedFor)
{
    {
        // No exit is called here: the destructor writes the ActivityExit itself, with reason 5 and
        // the untouched exit value 0.
        ActivityLogEvent dropped("ZAD3", "", "1.2");
    }
    {
        ActivityLogEvent finished("ZOZ1", "", "2.1");
        // The value goes out with the exit record, so it has to be set before exit. The later Quit
        // and the destructor add nothing, which leaves one record with reason 1 and value 4.
        finished.exitValue = 4;
        finished.exit(ExitReason::Completed);
        finished.exit(ExitReason::Quit);
    }
    EXPECT_EQ(records(), (std::vector<std::string>{
                             "ActivityStart activity=ZAD3,text1=,text2=1.2",
                             "ActivityExit reason=5,value=0",
                             "ActivityStart activity=ZOZ1,text1=,text2=2.1",
                             "ActivityExit reason=1,value=4",
                         }));
}

TEST_F(UsageLog, AnswersHintsAndLevelsAreWrittenAtOnceEvenAfterTheExit)
{
    ActivityLogEvent activity("ZAD3", "", "1.2");
    // Set after the start record, the number still reaches the three answers and the hint; level
    // and pause records carry no question.
    activity.questionID = 17;
    activity.exit(ExitReason::Completed);
    // The arguments come out swapped: the first, "x", is logged as text2 and the second, "y", as
    // text1.
    activity.correctAnswer("x", "y");
    activity.semiCorrectAnswer("p", "q");
    activity.wrongAnswer("a", "b");
    activity.requestHint("hint");
    activity.levelUp("2.1");
    activity.levelDown("1.3");
    ActivityLogEvent::pauseEvent();
    ActivityLogEvent::unpauseEvent();
    const std::vector<std::string> lines = records();
    // Skips the first two records, the start and the exit, to leave the eight written after the
    // exit.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              (std::vector<std::string>{
                  "CorrectAnswer question=17,text1=y,text2=x",
                  "SemiCorrectAnswer question=17,text1=q,text2=p",
                  "WrongAnswer question=17,text1=b,text2=a",
                  "HintRequest question=17,text=hint",
                  "LevelUp level=2.1",
                  "LevelDown level=1.3",
                  "ActivityPause",
                  "ActivityUnpause",
              }));
}

TEST_F(UsageLog, GamesAndGameAreasRecordTheirNameAndAnExitWithoutReason)
{
    {
        GameLogEvent game("Store");
        GameAreaLogEvent area("Shelf");
        // The area's exit is written here, so its destructor adds none. The game has no explicit
        // exit and, declared first, is destroyed last, which puts GameExit at the end.
        area.exit(ExitReason::Quit);
    }
    EXPECT_EQ(records(), (std::vector<std::string>{"GameStart name=Store", "GameAreaStart name=Shelf", "GameAreaExit",
                                                   "GameExit"}));
}

TEST_F(UsageLog, TheTitleStartsWithItsMetadataAndExitsWithOneUnlessLeftWithoutAQuit)
{
    TempFolder title;
    ASSERT_TRUE(TempFolder::write(title / "meta.json",
                                  R"({"productId": 4000123, "partNumber": "PN-1", "packageVersion": "1.0.2"})"));
    CSystemData::Instance()->SetCurrentTitlePath(title.folder());
    {
        TitleLogEvent quitFromMenu;
        quitFromMenu.exit(ExitReason::Completed);
    }
    {
        TitleLogEvent quitDialog;
        quitDialog.exit(ExitReason::Quit);
        // The second exit writes nothing, so this title too leaves a single TitleExit. Quit and
        // Completed both come out as reason 1, while the dropped title below gets 3.
        quitDialog.exit(ExitReason::Completed);
    }
    {
        TitleLogEvent dropped;
    }
    CSystemData::Instance()->SetCurrentTitlePath("");
    const std::string start = "TitleStart flags=1,packageVersion=1.0.2,partNumber=PN-1,productId=4000123";
    EXPECT_EQ(records(), (std::vector<std::string>{start, "TitleExit reason=1", start, "TitleExit reason=1", start,
                                                   "TitleExit reason=3"}));
}

TEST_F(UsageLog, ATitleWithoutMetadataSaysSoAndStillLogsItsStartWithEmptyFields)
{
    TempFolder title;
    CSystemData::Instance()->SetCurrentTitlePath(title.folder());
    testing::internal::CaptureStderr();
    {
        TitleLogEvent event;
    }
    testing::internal::GetCapturedStderr();
    CSystemData::Instance()->SetCurrentTitlePath("");
    const std::vector<std::string> lines = records();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("DebugInfo ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(title / "meta.json"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "TitleStart flags=1,packageVersion=,partNumber=,productId=0");
    EXPECT_EQ(lines[2], "TitleExit reason=3");
}

TEST_F(UsageLog, ThePlatformListenerRecordsTheMessagesOfItsMaskAsDebugInformation)
{
    ZQPorrineDebugTraceListener listener(DebugLevel::Error);
    listener.write("An error: 100% sure", DebugLevel::Error);
    // Information lies outside the Error mask, so one record is expected, not two. The percent
    // sign in the first message must come through as plain text.
    listener.write("Information", DebugLevel::Information);
    EXPECT_EQ(records(), std::vector<std::string>{"DebugInfo code=0,message=An error: 100% sure"});
}

TEST(DebugMPITraceListener, PrintsEveryMessageVerbatimAtTheDevicesLevelFour)
{
    for (unsigned level : {DebugLevel::Information, DebugLevel::Error, DebugLevel::Warning, DebugLevel::Trace})
        EXPECT_EQ(DebugMPITraceListener::convertDebugLevel(level), 4u) << level;

    FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    Tovarin::Quenta::CDebugMPI::SetOutput(output);
    DebugMPITraceListener listener(DebugLevel::Error);
    // Used as a printf format, this text would read arguments that do not exist, and %n would even
    // write through one. Getting it back unchanged shows that it is passed as data.
    listener.write("%s %d %n 100%", DebugLevel::Error);
    listener.write("not for this mask", DebugLevel::Warning);
    Tovarin::Quenta::CDebugMPI::SetOutput(nullptr);
    // C requires a reposition between writing and reading on one stream, and the read must start
    // at the first byte.
    std::rewind(output);
    // Zero-filled and read one byte short, the buffer stays terminated and can be streamed into a
    // failure message.
    char text[256] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, output);
    std::fclose(output);
    EXPECT_EQ(std::string(text, length).find("%s %d %n 100%"), 0u) << text;
    EXPECT_EQ(std::string(text, length).find("not for this mask"), std::string::npos);
}
