/*
 * Tests loading JSON files and reading them through Value without any check beforehand. A file
 * that is missing or malformed makes Load return false, reports the problem on standard error and
 * in the usage log, and leaves a null root. Lookups that do not fit give null, and readings of the
 * wrong type give an empty result, so a chain of calls still works on such a root. The fixture
 * points the data root at its own temporary folder, which is where the usage log is written.
 */
#include "NRX/CJSonFile.h"

#include "CSystemData.h"

#include "LogLines.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

using NRX::CJSonFile;
using NRX::Value;

namespace
{
class CJSonFileTest : public ::testing::Test
{
protected:
    void SetUp() override { CSystemData::Instance()->SetDataRoot(root.folder()); }
    void TearDown() override { CSystemData::Instance()->SetDataRoot(""); }

    // Returns the full path so that it can go straight into a CJSonFile; the temporary stream
    // closes the file before the path is returned.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(root / name) << text;
        return root / name;
    }
    std::string usageLog() const { return TempFolder::read(root / "usage.jsonl"); }

    TempFolder root;
};
} // namespace

TEST_F(CJSonFileTest, AMissingFileReadsAsANullRootWithAWarningNamingIt)
{
    CJSonFile file(root / "absent.json", 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Load());
    const std::string error = testing::internal::GetCapturedStderr();
    // The slash binds tighter than the plus, so the path is joined first and the prefix is then
    // put before it.
    EXPECT_NE(error.find("warning: " + root / "absent.json"), std::string::npos) << error;
    EXPECT_NE(usageLog().find("absent.json"), std::string::npos);
    const Value& rootValue = file.GetRoot();
    EXPECT_TRUE(rootValue.isNull());
    // A key looked up on a null root gives null again, which has size 0, reads as 0 and gives an
    // empty text.
    EXPECT_FALSE(rootValue["level"].isArray());
    EXPECT_EQ(rootValue["level"].size(), 0u);
    EXPECT_EQ(rootValue["x"].asInt(), 0);
    EXPECT_EQ(rootValue["x"].asString(), "");
}

TEST_F(CJSonFileTest, AMalformedFileIsAnErrorWithItsLineAndColumnAndReadsAsNull)
{
    CJSonFile file(write("broken.json", "{\n  \"map\": [\"a\" \"b\"]\n}\n"), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Load());
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("error: " + root / "broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Line 2, Column"), std::string::npos) << error;
    bool logged = false;
    // Any record may carry the message, so the check does not depend on its position in the log.
    for (const Json::Value& record : parseLogLines(usageLog()))
        logged = logged || record["message"].asString().find("Line 2, Column") != std::string::npos;
    EXPECT_TRUE(logged) << usageLog();
    EXPECT_TRUE(file.GetRoot().isNull());
    EXPECT_EQ(file.GetRoot()["map"].size(), 0u);
}

TEST_F(CJSonFileTest, ObjectsAndArraysAreWalkedByKeyAndPositionInFileOrder)
{
    CJSonFile file(write("data.json", R"({"list": ["a", "b", "c"], "nested": {"n": 7}, "text": "x"})"), 0);
    ASSERT_TRUE(file.Load());
    const Value& top = file.GetRoot();
    EXPECT_TRUE(top.isObject());
    EXPECT_EQ(top.size(), 3u);
    const Value list = top["list"];
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    // Positions may be unsigned or signed; 3 is one past the end and -1 lies before the start, and
    // both read as null.
    EXPECT_EQ(list[0u].asString(), "a");
    EXPECT_EQ(list[2].asString(), "c");
    EXPECT_TRUE(list[3].isNull());
    EXPECT_TRUE(list[-1].isNull());
    EXPECT_EQ(top[Glib::ustring("nested")]["n"].asInt(), 7);
    // Keys of a non-object and positions of a non-array read as null; nothing is inserted.
    EXPECT_TRUE(top["text"]["key"].isNull());
    EXPECT_TRUE(top["text"][0].isNull());
    EXPECT_TRUE(top["nested"][0].isNull());
    EXPECT_TRUE(top["absent"].isNull());
    // Still 3, so looking up "absent" did not add a member.
    EXPECT_EQ(top.size(), 3u);
}

TEST_F(CJSonFileTest, ReadingsConvertNumbersAndGiveTheEmptyReadingForOtherMismatches)
{
    CJSonFile file(write("values.json", R"({"int": -7, "real": 2.9, "negReal": -2.9, "big": 5000000000,
        "huge": 1e20, "hugeNeg": -1e20, "uint": 4000000000, "text": "12", "yes": true, "none": null,
        "list": [1], "whole": 3.0})"),
                   0);
    ASSERT_TRUE(file.Load());
    const Value& v = file.GetRoot();
    struct Case
    {
        const char* key;
        int asInt;
        unsigned asUInt;
        double asDouble;
        bool asBool;
        const char* asString;
    };
    // Reals lose their fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Numbers out of range
    // stop at the nearest limit: 5000000000 gives INT_MAX and UINT_MAX, and a negative number read
    // as unsigned gives 0. 4000000000 is too large for int but fits unsigned. The text "12" is not
    // parsed as a number, true does not count as 1, and a number does not turn into text.
    const Case cases[] = {
        {"int", -7, 0u, -7.0, false, ""},
        {"real", 2, 2u, 2.9, false, ""},
        {"negReal", -2, 0u, -2.9, false, ""},
        {"big", INT_MAX, UINT_MAX, 5000000000.0, false, ""},
        {"huge", INT_MAX, UINT_MAX, 1e20, false, ""},
        {"hugeNeg", INT_MIN, 0u, -1e20, false, ""},
        {"uint", INT_MAX, 4000000000u, 4000000000.0, false, ""},
        {"text", 0, 0u, 0.0, false, "12"},
        {"yes", 0, 0u, 0.0, true, ""},
        {"none", 0, 0u, 0.0, false, ""},
        {"list", 0, 0u, 0.0, false, ""},
        {"absent", 0, 0u, 0.0, false, ""},
        {"whole", 3, 3u, 3.0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(v[c.key].asInt(), c.asInt);
        EXPECT_EQ(v[c.key].asUInt(), c.asUInt);
        EXPECT_DOUBLE_EQ(v[c.key].asDouble(), c.asDouble);
        EXPECT_EQ(v[c.key].asBool(), c.asBool);
        EXPECT_EQ(v[c.key].asString(), c.asString);
    }
    // What counts is the value, not how it is written: 3.0 is integral, 2.9 is not.
    EXPECT_TRUE(v["whole"].isIntegral());
    EXPECT_FALSE(v["real"].isIntegral());
    EXPECT_FALSE(v["text"].isIntegral());
}

TEST_F(CJSonFileTest, AnAssignedValueAndATakenNodeOutliveTheirFile)
{
    // Made from 0, the value is null and not the number zero.
    Value kept(0);
    EXPECT_TRUE(kept.isNull());
    Value node;
    {
        CJSonFile file(write("picker.json", R"({"picker": {"games": [{"name": "fill"}, {"name": "pattern"}]}})"), 0);
        ASSERT_TRUE(file.Load());
        kept = file.GetRoot()["picker"];
        // Taken from deep inside the tree; it has to stay readable after the file object ends with
        // this block.
        node = file.GetRoot()["picker"]["games"][1];
    }
    ASSERT_EQ(kept["games"].size(), 2u);
    EXPECT_EQ(kept["games"][0]["name"].asString(), "fill");
    EXPECT_EQ(node["name"].asString(), "pattern");
    // A copy made by assignment is its own: assigning it anew leaves other copies alone.
    Value other(0);
    other = kept;
    // Clears only this value; the tree assigned to other must remain whole.
    kept = Value();
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(other["games"][1]["name"].asString(), "pattern");
    // Assigning a node of one's own tree to oneself keeps the node.
    other = other["games"];
    // The source of that assignment was part of the tree being replaced, so it must survive the
    // release of the old one. The size 2 is that of the games array.
    EXPECT_EQ(other.size(), 2u);
    EXPECT_TRUE(Value(NRX::arrayValue).isArray());
    EXPECT_EQ(Value(NRX::arrayValue).size(), 0u);
}
