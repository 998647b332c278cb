#include "CSystemData.h"

#include <gtest/gtest.h>

TEST(CSystemData, TitlePathAlwaysEndsWithASeparator)
{
    CSystemData* data = CSystemData::Instance();
    data->SetCurrentTitlePath("/games/title");
    EXPECT_EQ(data->GetCurrentTitlePath(), "/games/title/");
    data->SetCurrentTitlePath("/games/other/");
    EXPECT_EQ(data->GetCurrentTitlePath(), "/games/other/");
    data->SetCurrentTitlePath("");
    EXPECT_EQ(data->GetCurrentTitlePath(), "");
}
