// The framework's JSON data helpers over files written on the spot.

#include "Vandrel/Framework/JSONMapData.h"
#include "Vandrel/Framework/JSONNumberAudio.h"

#include "MessageLog.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace Vandrel;

namespace
{
// Runs the JSON map and number-audio loaders over small documents written to a temporary folder,
// then checks what they hold, what they answer and what they log. A test passes its JSON text to
// write(), hands the returned path to loadFile() and queries the loaded object. As write() reuses
// one file name, a document has to be loaded before the next one replaces it. The message log is
// shared between tests, so setup drains it first.
class JSONDataTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageLog::take(); }

    std::string write(const std::string& text)
    {
        // The stream is a temporary, so the text is flushed and the file closed at the end of the
        // next statement, before the caller gets the path.
        const std::string path = folder / "data.json";
        std::ofstream(path) << text;
        return path;
    }

    TempFolder folder;
};

// Row 0 says 0..19 as "n<k>", row 1 the tens "t<k>", row 2 the hundreds "h<k>".
const char* const kNumbers = R"({"and": "and", "numbers": [
    ["n0","n1","n2","n3","n4","n5","n6","n7","n8","n9","n10","n11","n12","n13","n14","n15","n16","n17","n18","n19"],
    ["t20","t30","t40","t50","t60","t70","t80","t90"],
    ["h100","h200","h300","h400","h500","h600","h700","h800","h900"]]})";

std::vector<std::string> say(const JSONNumberAudio& audio, int number)
{
    // The entry put in first proves that getNumberAudio() appends to the list and leaves earlier
    // entries alone; it is taken off again so that callers compare just the number's own files.
    std::vector<std::string> out{"before"};
    audio.getNumberAudio(number, out);
    out.erase(out.begin());
    return out;
}
} // namespace

TEST_F(JSONDataTest, AMapKeepsPairsInFileOrderAndTheFirstEqualKeyWins)
{
    JSONMapData map;
    map.loadFile(write(R"({"map": ["a", "1", "b", "x", "a", "2"], "other": 5})"));
    EXPECT_EQ(map.entries, (std::vector<std::string>{"a", "1", "b", "x", "a", "2"}));
    EXPECT_TRUE(map.isKey("a"));
    EXPECT_FALSE(map.isKey("A"));
    EXPECT_FALSE(map.isKey("1")); // values are not keys
    EXPECT_EQ(map.getKeyValue("a"), "1");
    EXPECT_EQ(map.getKeyValue("zz"), "");
    // Checks membership, not an exact value, because the sequence of rand() differs between C
    // libraries. "2" is allowed although getKeyValue("a") can't reach it: the draw is over the
    // stored pairs.
    for (unsigned seed = 1; seed < 20; ++seed)
    {
        std::srand(seed);
        const std::string value = map.getRandomValue();
        EXPECT_TRUE(value == "1" || value == "x" || value == "2") << value;
    }
    map.loadFile(write(R"({"map": ["c", "3"]})"));
    EXPECT_EQ(map.entries.size(), 8u); // a second load appends
}

TEST_F(JSONDataTest, EmptyOddAndMissingMapsLoadWhatTheyCan)
{
    JSONMapData empty;
    empty.loadFile(write(R"({"map": []})"));
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_EQ(empty.getRandomValue(), "");

    JSONMapData odd;
    // The last string has no value to pair with, so it is dropped with one message that quotes it,
    // and entries keeps an even length.
    odd.loadFile(write(R"({"map": ["a", "1", "dangling"]})"));
    EXPECT_EQ(odd.entries, (std::vector<std::string>{"a", "1"}));
    EXPECT_FALSE(odd.isKey("dangling"));
    EXPECT_EQ(MessageLog::count(MessageLog::take(), "\"dangling\""), 1u);

    JSONMapData missing;
    // Keeps the report on the absent file out of the test output. The capture must be ended before
    // another one can begin.
    testing::internal::CaptureStderr();
    missing.loadFile(folder / "absent.json");
    missing.loadFile(write(R"({"map": "not a list"})"));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(missing.entries.empty());
    // "map" names the list in the JSON document and must not turn into a key.
    EXPECT_EQ(missing.getKeyValue("map"), "");
}

TEST_F(JSONDataTest, NumbersAreSaidFromTheirTables)
{
    JSONNumberAudio audio;
    audio.loadFile(write(kNumbers));
    EXPECT_EQ(audio.getAndAudio(), "and");
    typedef std::vector<std::string> Files;
    // Below 20 a single name from row 0 is enough. 45 takes the tens entry for 40 and then "n5",
    // while 40 alone adds no "n0". In 342 the hundreds come first, then "and", then 42 said as
    // "t40", "n2"; 300 has no remainder and so no "and". 1000 is beyond the tables and says
    // nothing.
    const std::pair<int, Files> cases[] = {
        {0, {"n0"}},
        {7, {"n7"}},
        {19, {"n19"}},
        {20, {"t20"}},
        {40, {"t40"}},
        {45, {"t40", "n5"}},
        {99, {"t90", "n9"}},
        {100, {"h100"}},
        {110, {"h100", "and", "n10"}},
        {300, {"h300"}},
        {305, {"h300", "and", "n5"}},
        {310, {"h300", "and", "n10"}},
        {342, {"h300", "and", "t40", "n2"}},
        {999, {"h900", "and", "t90", "n9"}},
        {1000, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(say(audio, c.first), c.second) << c.first;

    // An empty "and" is left out altogether and adds no empty name to the list.
    audio.andAudio.clear();
    EXPECT_EQ(say(audio, 305), (Files{"h300", "n5"}));
}

TEST_F(JSONDataTest, ANegativeNumberOrAShortTableSaysWhatItCanWithAMessage)
{
    JSONNumberAudio audio;
    // Row 0 stops at 5, row 1 holds just 20, and both the hundreds row and the "and" entry are
    // absent.
    audio.loadFile(write(R"({"numbers": [["n0","n1","n2","n3","n4","n5"], ["t20"]]})"));
    EXPECT_EQ(audio.getAndAudio(), "");
    // Drops anything logged while loading, so the counts below belong to the four numbers said
    // next.
    MessageLog::take();
    EXPECT_EQ(say(audio, -3), std::vector<std::string>{});
    EXPECT_EQ(say(audio, 25), (std::vector<std::string>{"t20", "n5"}));
    EXPECT_EQ(say(audio, 37), std::vector<std::string>{});
    // The missing hundreds entry is skipped and the rest is still said.
    EXPECT_EQ(say(audio, 305), (std::vector<std::string>{"n5"}));
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(MessageLog::count(messages, "negative number -3"), 1u);
    // 37 lacks both its tens and its units entry, and each gap is reported with the whole number.
    // 305 lacks just the hundreds.
    EXPECT_EQ(MessageLog::count(messages, "no file for 37"), 2u);
    EXPECT_EQ(MessageLog::count(messages, "no file for 305"), 1u);

    JSONNumberAudio none;
    testing::internal::CaptureStderr();
    none.loadFile(folder / "absent.json");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(none.numberTables.empty());
    EXPECT_EQ(none.getAndAudio(), "");
}
