#include "Vandrel/Shell/MicromodsWindow.h"

namespace Vandrel
{

namespace
{
const MenuWindow::Frame MicromodsFrame = {
    "micromods", "micromods/bg.png", "micromods/Micromods.png", "micromods/back_button", false, 0.5f, 0.5f, 1.0f};
} // namespace

MicromodsWindow::MicromodsWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY)
    : MenuWindow(mainMenu), offsetX(offsetX), offsetY(offsetY)
{
}

MicromodsWindow::~MicromodsWindow() = default;

void MicromodsWindow::load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager,
                           AudioPlayer* audioPlayer)
{
    loadFrame(player, sceneManager, uiManager, audioPlayer, MicromodsFrame);
}

void MicromodsWindow::open(bool) { openFrame(); }

} // namespace Vandrel
