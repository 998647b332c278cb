// The bounded reader of the binary asset files: values as the asset build lays them
// out, and reads that meet the end take nothing.

#include "Vandrel/Foundation/BinaryReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using Vandrel::BinaryReader;

TEST(BinaryReaderTest, ReadsNamesAndLittleEndianIntegersInTurn)
{
    const std::string longName(255, 'n');
    // A name is a length byte followed by its characters, and an integer is four bytes with the
    // lowest first: 0x78 0x56 0x34 0x12 reads as 0x12345678, and 0xFE 0xFF 0xFF 0xFF as -2. The
    // lone 0 is an empty name, and the final 255 heads the long name appended next, the greatest
    // length that one byte can state.
    std::vector<std::uint8_t> bytes = {3, 'a', '/', 'b', 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0, 255};
    bytes.insert(bytes.end(), longName.begin(), longName.end());
    BinaryReader read(bytes);
    std::string name;
    std::int32_t value = 0;
    ASSERT_TRUE(read.getName(name));
    EXPECT_EQ("a/b", name);
    ASSERT_TRUE(read.getInt(value));
    EXPECT_EQ(0x12345678, value);
    ASSERT_TRUE(read.getInt(value));
    EXPECT_EQ(-2, value);
    ASSERT_TRUE(read.getName(name));
    EXPECT_EQ("", name);
    ASSERT_TRUE(read.getName(name));
    EXPECT_EQ(longName, name);
    EXPECT_TRUE(read.atEnd());
    // Starts with a known value, so a failed read that still wrote to its output would show.
    std::uint8_t byte = 7;
    EXPECT_FALSE(read.getByte(byte));
    EXPECT_EQ(7, byte);
}

TEST(BinaryReaderTest, AReadThatDoesNotFitTakesNothing)
{
    const struct
    {
        std::vector<std::uint8_t> bytes;
        bool name; // read as a name, else as an integer
        const char* what;
    } cases[] = {
        {{}, false, "an integer from nothing"},      {{1, 2, 3}, false, "an integer from three bytes"},
        {{}, true, "a name from nothing"},           {{4, 'a', 'b', 'c'}, true, "a name one byte short"},
        {{255}, true, "a long name's length alone"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both outputs are seeded and checked in each case, whichever of the two reads runs.
        std::string name = "kept";
        std::int32_t value = 9;
        BinaryReader read(c.bytes);
        EXPECT_FALSE(c.name ? read.getName(name) : read.getInt(value));
        EXPECT_EQ(9, value);
        EXPECT_EQ("kept", name);
        EXPECT_EQ(c.bytes.size(), read.left()); // nothing was taken
    }
}

TEST(BinaryReaderTest, CountsAreWeighedAgainstTheBytesLeft)
{
    // 115 bytes: three records of 29 take 87 and leave 28, one byte short of a fourth.
    BinaryReader read(std::vector<std::uint8_t>(29 * 3 + 28));
    EXPECT_TRUE(read.canHold(3, 29));
    EXPECT_FALSE(read.canHold(4, 29));
    // This count times 29 does not fit in 32 bits, so a check that multiplied in that width could
    // wrap and accept it.
    EXPECT_FALSE(read.canHold(0x7FFFFFFF, 29));
    EXPECT_TRUE(read.canHold(0, 29));
    // A negative count passes as well: canHold limits a count from above only.
    EXPECT_TRUE(read.canHold(-5, 29));
}

TEST(BinaryReaderTest, TakesAWholeStreamAndRefusesOneThatFails)
{
    std::vector<std::uint8_t> big(10000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    std::istringstream whole(std::string(big.begin(), big.end()));
    BinaryReader read(whole);
    EXPECT_TRUE(read.isReadable());
    EXPECT_EQ(big.size(), read.left());
    std::uint8_t byte;
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(read.getByte(byte));
    // The third byte has index 2, and 2 * 7 is 14.
    EXPECT_EQ(14, byte);

    // A folder opens as a file but cannot be read.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "binary-reader-folder.tex";
    std::filesystem::create_directories(folder);
    std::ifstream stream(folder, std::ios::binary);
    ASSERT_TRUE(stream.is_open());
    BinaryReader unreadable(stream);
    // The failed reader is also empty, so atEnd alone cannot tell it from an empty file;
    // isReadable can.
    EXPECT_FALSE(unreadable.isReadable());
    EXPECT_TRUE(unreadable.atEnd());
    std::filesystem::remove(folder);
}
