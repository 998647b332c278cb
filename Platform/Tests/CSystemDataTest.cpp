/*
 * Checks the paths, package ID and widget names kept by the CSystemData that Instance() returns.
 * What a case sets stays set for the next one, so the second case ends by putting back empty
 * values, and the third needs that empty data root. TempFolder gives the folder work a root of its
 * own.
 */
#include "CSystemData.h"

#include <gtest/gtest.h>

TEST(CSystemData, TitlePathAlwaysEndsWithASeparator)
{
    CSystemData* data = CSystemData::Instance();
    data->SetCurrentTitlePath("/games/title");
    EXPECT_EQ(data->GetCurrentTitlePath(), "/games/title/");
    data->SetCurrentTitlePath("/games/other/");
    EXPECT_EQ(data->GetCurrentTitlePath(), "/games/other/");
    // An empty path stays empty; with a separator added it would become "/", the root of the file
    // system.
    data->SetCurrentTitlePath("");
    EXPECT_EQ(data->GetCurrentTitlePath(), "");
}

#include "TempFolder.h"

#include <sys/stat.h>

TEST(CSystemData, PlayerFoldersLiveUnderTheDataRoot)
{
    TempFolder root;
    CSystemData* data = CSystemData::Instance();
    data->SetDataRoot(root.folder());
    data->SetCurrentGamePackageID("Package");
    EXPECT_EQ(data->GetCurrentGamePackageID(), "Package");

    // Player 2 and "Package" each become a folder level below players/ in the data root.
    const Glib::ustring player = data->GetLocalDataPath(2, data->GetCurrentGamePackageID());
    EXPECT_EQ(player, root / "players/2/Package/");
    struct stat info;
    EXPECT_EQ(stat(player.c_str(), &info), 0); // made, so saves can go straight in
    EXPECT_EQ(data->GetUploadDataPath("advert.wav"), root / "upload/advert.wav");
    EXPECT_EQ(data->GetBaseTutorialPath(), root / "tutorials/");
    data->SetBaseTutorialPath("/opt/tutorials");
    EXPECT_EQ(data->GetBaseTutorialPath(), "/opt/tutorials/");

    EXPECT_EQ(data->FindWidget("CameraWidget"), "");
    data->SetWidget("CameraWidget", "/widgets/camera");
    EXPECT_EQ(data->FindWidget("CameraWidget"), "/widgets/camera");
    EXPECT_TRUE(data->IsWidgetPath("/widgets/camera"));
    // An empty path takes the widget away: the lookup then answers as for a name never set.
    data->SetWidget("CameraWidget", "");
    EXPECT_EQ(data->FindWidget("CameraWidget"), "");

    data->SetBaseTutorialPath("");
    data->SetCurrentGamePackageID("");
    data->SetDataRoot("");
}

TEST(CSystemData, WithoutADataRootNothingIsMade)
{
    testing::internal::CaptureStderr();
    const Glib::ustring path = CSystemData::Instance()->GetLocalDataPath(0, "Package");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no data root"), std::string::npos);
    EXPECT_EQ(path, "players/0/Package/");
    struct stat info;
    // The path is relative here, so a folder made by mistake would appear in the working
    // directory.
    EXPECT_NE(stat("players", &info), 0);
}
