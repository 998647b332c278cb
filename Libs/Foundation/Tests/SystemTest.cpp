#include "Vandrel/Foundation/System.h"

#include "CSystemData.h"

#include <gtest/gtest.h>

using Vandrel::System;

TEST(SystemTest, TitlePathIsAskedUntilKnownThenCached)
{
    CSystemData::Instance()->SetCurrentTitlePath("");
    EXPECT_EQ("", System::getPath());

    CSystemData::Instance()->SetCurrentTitlePath("/titles/VozidevUdev");
    EXPECT_EQ("/titles/VozidevUdev/", System::getPath());

    CSystemData::Instance()->SetCurrentTitlePath("/elsewhere/");
    EXPECT_EQ("/titles/VozidevUdev/", System::getPath());
}
