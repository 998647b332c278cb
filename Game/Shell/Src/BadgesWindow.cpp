#include "Vandrel/Shell/BadgesWindow.h"

#include "Vandrel/Framework/AudioPlayer.h"

namespace Vandrel
{

namespace
{
const MenuWindow::Frame BadgesFrame = {
    "badges", "badges/bg.png", "badges/Badges.png", "badges/back_button", false, 0.5f, 0.5f, 1.0f};
const int LastPage = 12;
} // namespace

BadgesWindow::BadgesWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY)
    : MenuWindow(mainMenu), firstVisible(0), offsetX(offsetX), offsetY(offsetY)
{
}

BadgesWindow::~BadgesWindow() = default;

void BadgesWindow::load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager,
                        AudioPlayer* audioPlayer)
{
    loadFrame(player, sceneManager, uiManager, audioPlayer, BadgesFrame);
}

void BadgesWindow::open(bool)
{
    openFrame();
    // Every opening starts on the first page, silently.
    while (firstVisible > 0)
        scrollLeft(false);
}

void BadgesWindow::scrollLeft(bool withSound)
{
    audioPlayer->stopSpeech();
    if (firstVisible > 0)
    {
        if (withSound)
            audioPlayer->playSpeech("h_SX_SelectSfx_6.ogg");
        firstVisible -= 3;
    }
    else if (withSound)
        audioPlayer->playSfx(BaseAudio::LimitReached, nullptr, 80);
}

void BadgesWindow::scrollRight()
{
    audioPlayer->stopSpeech();
    if (firstVisible >= LastPage)
    {
        audioPlayer->playSfx(BaseAudio::LimitReached, nullptr, 80);
        return;
    }
    audioPlayer->playSpeech("h_SX_SelectSfx_6.ogg");
    firstVisible += 3;
}

} // namespace Vandrel
