#include "CDisplayMPI.h"

#include <gtest/gtest.h>

using Tovarin::Quenta::CDisplayMPI;

TEST(CDisplayMPI, ReportsTheTabletScreenUntilTheHostChoosesAnother)
{
    CDisplayMPI display;
    EXPECT_EQ(display.GetScreenStats().width, 480);
    EXPECT_EQ(display.GetScreenStats().height, 272);

    CDisplayMPI::SetScreenSize(320, 240);
    EXPECT_EQ(CDisplayMPI().GetScreenStats().width, 320);
    EXPECT_EQ(display.GetScreenStats().height, 240);

    CDisplayMPI::SetScreenSize(65535, 1);
    EXPECT_EQ(display.GetScreenStats().width, 65535);
    EXPECT_EQ(display.GetScreenStats().height, 1);

    CDisplayMPI::SetScreenSize(CDisplayMPI::kDefaultWidth, CDisplayMPI::kDefaultHeight);
}
