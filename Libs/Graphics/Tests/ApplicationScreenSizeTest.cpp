/*
 * Checks that Application keeps the display's size after the first query, logs each dimension once
 * and asks again after resetScreenSize(). The display size and the kept size both outlive a test,
 * so this one resets first and puts 480 by 272 back at the end.
 */
#include "GraphicsTestSupport.h"

#include "Vandrel/Framework/Application.h"

#include "CDisplayMPI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vandrel;
using Tovarin::Quenta::CDisplayMPI;

TEST(ApplicationScreenSize, AsksTheDisplayOnceAndLogsTheSizeUntilReset)
{
    GraphicsTestSupport::MessageLog* log = &GraphicsTestSupport::MessageLog::instance();
    Application::resetScreenSize();
    log->clear();

    EXPECT_EQ(Application::getScreenHeight(), 272);
    EXPECT_EQ(Application::getScreenWidth(), 480);
    EXPECT_EQ(log->messages, (std::vector<std::string>{"DISPLAY SCREEN HEIGHT: 272", "DISPLAY SCREEN WIDTH: 480"}));

    // The size is kept for the run: a later change of the display is not seen.
    CDisplayMPI::SetScreenSize(320, 240);
    EXPECT_EQ(Application::getScreenWidth(), 480);
    EXPECT_EQ(Application::getScreenHeight(), 272);
    EXPECT_EQ(log->messages.size(), 2u);

    Application::resetScreenSize();
    // The width is asked for first here, yet index 2 holds the height: the first query of either
    // dimension fetches both, height first.
    EXPECT_EQ(Application::getScreenWidth(), 320);
    EXPECT_EQ(Application::getScreenHeight(), 240);
    EXPECT_EQ(log->messages.size(), 4u);
    EXPECT_EQ(log->messages[2], "DISPLAY SCREEN HEIGHT: 240");

    CDisplayMPI::SetScreenSize(480, 272);
    Application::resetScreenSize();
}
