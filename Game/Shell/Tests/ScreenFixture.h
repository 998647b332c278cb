#pragma once
// A product screen running in a headless application of either screen model: the
// virtual clock, the built title, and a player record in a data root of the test's own.
// Frames step the clock and call Update, as the launcher does; loading keeps in step
// with the frames, as in a scripted run.

#include "PlayerFixture.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Graphics/ScreenSize.h"

#include "CAppManager.h"
#include "CDisplayMPI.h"
#include "CHostStateReport.h"
#include "CKernelMPI.h"
#include "HostDisplay.h"

class ScreenFixture : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Screens find the title's folders when they are made.
        CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
        Tovarin::Quenta::CKernelMPI::EnableVirtualClock();
        CHostStateReport::SetLoadingInStep(true);
        CAppManager::Instance()->Reset();
    }
    void TearDown() override
    {
        if (app)
            app->Exit();
        app.reset();
        Vandrel::VozidevUdevPlayer::currentPlayer.reset();
        PlayerFixture::TearDown();
    }

    // The application on a screen of this size, with `state` as its only screen, run to
    // its first update.
    void start(Vandrel::GameState* state, int width, int height)
    {
        Tovarin::Quenta::CDisplayMPI::SetScreenSize(uint16_t(width), uint16_t(height));
        Vandrel::ScreenSize::reset();
        ASSERT_TRUE(HostDisplay::Instance()->open(HostDisplay::Settings::headless(width, height)))
            << HostDisplay::Instance()->getError();
        app = CreateApp(nullptr);
        app->Enter();
        Vandrel::Application::PushGameState(state);
        runToUpdate(*state);
    }

    // The record of this screen model; made before the screens that copy its offset.
    void useModel(int width, int height)
    {
        Tovarin::Quenta::CDisplayMPI::SetScreenSize(uint16_t(width), uint16_t(height));
        Vandrel::ScreenSize::reset();
        Vandrel::VozidevUdevPlayer::currentPlayer.reset();
        Vandrel::VozidevUdevPlayer::getCurrentPlayerData();
    }

    void frame(unsigned stepMs = 16)
    {
        Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(stepMs);
        app->Update();
    }

    // Frames until `state` has run its first update.
    void runToUpdate(Vandrel::GameState& state)
    {
        for (int i = 0; i < 10 && !state.hasBegun(); ++i)
            frame();
        ASSERT_TRUE(state.hasBegun());
        frame();
    }

    Vandrel::VozidevUdevPlayer& player() { return *Vandrel::VozidevUdevPlayer::getCurrentPlayerData(); }
    Vandrel::GameStateHandler& handler() { return *Vandrel::Application::theApplication->getStateHandler(); }

    boost::shared_ptr<CAppInterface> app;
};
