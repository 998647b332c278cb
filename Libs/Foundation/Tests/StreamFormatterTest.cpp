/*
 * Defines the format language shared by String, Console and StreamFormatter: a field is an index,
 * a colon and a type letter in braces, and arguments are used up in the order the fields appear.
 * The tests go from finished text to parsed fields, then to console output, and end with format
 * strings that abort the program.
 */
#include "Vandrel/Foundation/Console.h"
#include "Vandrel/Foundation/String.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

using namespace Vandrel;

TEST(StreamFormatterTest, FormatsFieldsInOrderOfAppearance)
{
    // Text between the type letter and the closing brace is skipped, so {0:Nabc} prints 42 alone,
    // and surplus arguments are dropped. 0x141 keeps 0x41, the letter A, and 2.9 as an integer is
    // cut to 2, not rounded.
    const std::pair<std::string, std::string> cases[] = {
        {String::format("{0:N} of {1:N}", 3, 7), "3 of 7"},
        {String::format("{1:N} of {0:N}", 3, 7), "3 of 7"}, // the index does not pick
        {String::format("{0:C}{0:C}", 'O', 'K'), "OK"},
        {String::format("{0:C}", 0x141), "A"}, // the low byte
        {String::format("{9:N}", -5), "-5"},
        {String::format("{12:F}", 2.5), "2.5"},
        {String::format("{0:F}", 1.0 / 3), "0.333333"},
        {String::format("{0:Nabc}!", 42), "42!"},
        {String::format("{0:N}", 4000000000u), "4000000000"},
        {String::format("{0:N} {1:F}", 2.9, 2), "2 2"}, // converted to what the field asks
        {String::format("no } fields here"), "no } fields here"},
        {String::format(""), ""},
        {String::format("{0:N} extra", 1, 2), "1 extra"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, c.first);

    std::ostringstream stream;
    // A floating field follows the stream's own settings, so two fixed decimals turn 3.14159 into
    // 3.14.
    stream << std::fixed << std::setprecision(2);
    StreamFormatter::format(stream, "pi {0:F}", 3.14159);
    EXPECT_EQ("pi 3.14", stream.str());
}

TEST(StreamFormatterTest, FieldTable)
{
    // The index may have several digits and ends at the first other character, so {1x:N} still has
    // index 1.
    const struct
    {
        const char* field;
        int index;
        int type;
    } cases[] = {
        {"{0:C}", 0, StreamFormatter::Character},  {"{9:N}", 9, StreamFormatter::Integer},
        {"{12:F}", 12, StreamFormatter::Floating}, {"{0:Nabc}", 0, StreamFormatter::Integer},
        {"{1x:N}", 1, StreamFormatter::Integer},
    };
    for (const auto& c : cases)
    {
        const StreamFormatter::Field field = StreamFormatter::getType(c.field);
        EXPECT_EQ(c.index, field.index) << c.field;
        EXPECT_EQ(c.type, field.type) << c.field;
    }
}

TEST(StreamFormatterTest, ConsoleWritesLines)
{
    testing::internal::CaptureStdout();
    // Leaves the line open, so the next call continues and ends it.
    Console::write("{0:N} of ", 3);
    Console::writeLine("{0:N}", 7);
    EXPECT_EQ("3 of 7\n", testing::internal::GetCapturedStdout());
}

TEST(StreamFormatterDeathTest, InvalidFieldsAreFatal)
{
    // All rows are formatted with one argument. The type is the character after the colon, so
    // {0N:} fails on its closing brace as an invalid type, while {0Nx} has no colon at all.
    const struct
    {
        const char* format;
        const char* message;
    } cases[] = {
        {"{0C}", "Format string not valid"},
        {"open {0:N", "Format string not valid"},
        {"{0:N} of {1:N}", "Format string not valid"}, // one argument for two fields
        {"{0Nx}", "Missing type specifier, no semicolon found"},
        {"{a:N}", "Index not found"},
        {"{0:X}", "Invalid type specified"},
        {"{0N:}", "Invalid type specified"},
    };
    for (const auto& c : cases)
        EXPECT_DEATH(String::format(c.format, 1), c.message) << c.format;
}
