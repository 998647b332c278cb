#include "LogRecordFinder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace
{
class LogRecordFinderTest : public testing::Test
{
protected:
    void append(const std::string& text)
    {
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << text;
    }
    ~LogRecordFinderTest() override { std::filesystem::remove(path); }

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("records-" + std::to_string(getpid()) + "-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl"))
                                 .string();
    LogRecordFinder finder{path};
    std::map<std::string, std::string> found;
};

TEST_F(LogRecordFinderTest, FindsEachMatchingRecordOnceInTheLogsOrder)
{
    EXPECT_FALSE(finder.find("DebugInfo", {}, found)) << "no log yet";
    append("{\"record\":\"RunStart\",\"seed\":5,\"time\":0}\n"
           "{\"code\":3,\"message\":\"fill question asked\",\"record\":\"DebugInfo\",\"time\":16}\n"
           "{\"code\":0,\"message\":\"other\",\"record\":\"DebugInfo\",\"time\":32}\n"
           "{\"code\":5,\"message\":\"fill question asked\",\"record\":\"DebugInfo\",\"time\":48}\n");
    const LogRecordFinder::Fields asked = {{"message", "fill question asked"}};
    ASSERT_TRUE(finder.find("DebugInfo", asked, found));
    EXPECT_EQ(found["code"], "3");
    EXPECT_EQ(found["time"], "16");
    ASSERT_TRUE(finder.find("DebugInfo", asked, found));
    EXPECT_EQ(found["code"], "5");
    EXPECT_FALSE(finder.find("DebugInfo", asked, found)) << "each record is found once";
    // The record skipped over by the last find is gone with it; numbers match by their text.
    EXPECT_FALSE(finder.find("DebugInfo", {{"code", "0"}}, found));
    EXPECT_FALSE(finder.find("RunStart", {}, found));

    // A record still being written is found once its line is whole.
    append("{\"code\":2,\"message\":\"fill question asked\",\"rec");
    EXPECT_FALSE(finder.find("DebugInfo", asked, found));
    append("ord\":\"DebugInfo\",\"time\":64}\n");
    ASSERT_TRUE(finder.find("DebugInfo", {{"message", "fill question asked"}, {"code", "2"}}, found));
    EXPECT_EQ(found["time"], "64");
}

// Text that is not JSON, or a line nested past the reader's limit, as a damaged log may hold.
TEST_F(LogRecordFinderTest, ABrokenLineIsPassedOver)
{
    const unsigned tooDeep = 1001; // one level past the reader's limit
    append("not json\n" + std::string(tooDeep, '[') + std::string(tooDeep, ']') + "\n");
    append("{\"record\":\"LevelUp\",\"level\":\"1.2\"}\n");
    ASSERT_TRUE(finder.find("LevelUp", {{"level", "1.2"}}, found));
    EXPECT_EQ(found["level"], "1.2");
}
} // namespace
