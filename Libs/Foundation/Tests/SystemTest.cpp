#include "Vandrel/Foundation/System.h"

#include "CSystemData.h"

#include <gtest/gtest.h>

using Vandrel::System;

TEST(SystemTest, TitlePathFollowsThePlatform)
{
    CSystemData::Instance()->SetCurrentTitlePath("");
    EXPECT_EQ("", System::getPath());

    CSystemData::Instance()->SetCurrentTitlePath("/titles/VozidevUdev");
    EXPECT_EQ("/titles/VozidevUdev/", System::getPath());

    // A host that opens another title (a second bench in one test program) reads its files.
    CSystemData::Instance()->SetCurrentTitlePath("/elsewhere/");
    EXPECT_EQ("/elsewhere/", System::getPath());

    CSystemData::Instance()->SetCurrentTitlePath("");
}
