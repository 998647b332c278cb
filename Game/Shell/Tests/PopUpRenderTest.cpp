// A badge pop-up with its title, held in its shown place, drawn by a product screen's
// own frame on each screen model and matched against a reference image.

#include "RenderFixture.h"

#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CSystemData.h"
#include "NRX/CSystem.h"
#include "TempFolder.h"

#include <thread>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

class PopUpRenderTest : public RenderFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void SetUp() override
    {
        CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
        CSystemData::Instance()->SetDataRoot(root.folder());
        CSystemData::Instance()->SetCurrentGamePackageID("VozidevUdev");
        NRX::CSystem::SetCurrentPlayerID(0);
        openScreen(GetParam().first, GetParam().second);
        // The record of this model, whose screen offset the screen copies.
        VozidevUdevPlayer::currentPlayer.reset();
    }
    void TearDown() override
    {
        VozidevUdevPlayer::currentPlayer.reset();
        CSystemData::Instance()->SetDataRoot("");
        CSystemData::Instance()->SetCurrentGamePackageID("");
        RenderFixture::TearDown();
    }

    TempFolder root;
};

TEST_P(PopUpRenderTest, ABadgePopUpShowsItsTitle)
{
    VozidevUdevGameState screen;
    screen.enter();
    while (!screen.isLoaded())
        std::this_thread::yield();
    unsigned ms = 16;
    screen.idle(ms);
    screen.showAchievementWindow("BOUNCE-A-LOT", true, AchievementWindow::Badge);
    // Slid in by 500 ms, held until 1500 ms.
    for (ms += 16; ms < 1000; ms += 16)
        screen.idle(ms);
    const std::string name =
        "badge-pop-up-" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    expectFrameMatches(name, frameAtSwap([&screen, ms] { screen.idle(ms); }));
    screen.exit();
}

INSTANTIATE_TEST_SUITE_P(ScreenModels, PopUpRenderTest,
                         ::testing::Values(std::make_pair(480, 272), std::make_pair(320, 240)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info)
                         { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });
