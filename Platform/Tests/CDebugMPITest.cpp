/*
 * Checks level filtering and text formatting of debug output by sending it to a temporary file and
 * reading the file back.
 */
#include "CDebugMPI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using Tovarin::Quenta::CDebugMPI;

TEST(CDebugMPI, PrintsFormattedTextUpToItsLevel)
{
    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    CDebugMPI::SetOutput(out);

    CDebugMPI debug(4);
    EXPECT_EQ(debug.GetDebugLevel(), CDebugMPI::kDefaultDebugLevel);
    // The percent sign sits in the argument, not in the format, so it must come out unchanged.
    debug.DebugOut(4, "%s|", "100% sure");
    debug.DebugOut(5, "too detailed|");
    debug.SetDebugLevel(1);
    debug.DebugOut(2, "filtered|");
    debug.DebugOut(1, "level %d|", 1);
    // Detach the stream before it is closed below, because the output setting outlives this test.
    CDebugMPI::SetOutput(nullptr);

    std::rewind(out);
    char text[128] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(text, length), "100% sure|level 1|");
}
