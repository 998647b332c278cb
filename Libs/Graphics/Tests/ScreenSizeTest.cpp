/*
 * Checks that the screen size is read from the display at the first query, logged then, and
 * answered from a stored copy until reset() discards it.
 */
#include "GraphicsTestSupport.h"

#include "Vandrel/Graphics/ScreenSize.h"

#include "CDisplayMPI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vandrel;
using Tovarin::Quenta::CDisplayMPI;

TEST(ScreenSize, AsksTheDisplayOnceAndLogsTheSizeUntilReset)
{
    GraphicsTestSupport::MessageLog* log = &GraphicsTestSupport::MessageLog::instance();
    ScreenSize::reset();
    log->clear();

    EXPECT_EQ(ScreenSize::getHeight(), 272);
    EXPECT_EQ(ScreenSize::getWidth(), 480);
    EXPECT_EQ(log->messages, (std::vector<std::string>{"DISPLAY SCREEN HEIGHT: 272", "DISPLAY SCREEN WIDTH: 480"}));

    // The size is kept for the run: a later change of the display is not seen.
    CDisplayMPI::SetScreenSize(320, 240);
    EXPECT_EQ(ScreenSize::getWidth(), 480);
    EXPECT_EQ(ScreenSize::getHeight(), 272);
    EXPECT_EQ(log->messages.size(), 2u);

    ScreenSize::reset();
    EXPECT_EQ(ScreenSize::getWidth(), 320);
    EXPECT_EQ(ScreenSize::getHeight(), 240);
    EXPECT_EQ(log->messages.size(), 4u);
    // Width was asked for first this time, yet height is logged first: either getter fetches and
    // logs both sizes together.
    EXPECT_EQ(log->messages[2], "DISPLAY SCREEN HEIGHT: 240");

    // The display and the stored size are process-wide, so the 480 x 272 this test began with is
    // put back for later ones.
    CDisplayMPI::SetScreenSize(480, 272);
    ScreenSize::reset();
}
