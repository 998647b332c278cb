#include "Vandrel/Shell/OptionsWindow.h"

namespace Vandrel
{

namespace
{
const MenuWindow::Frame OptionsFrame = {
    "menu", "shared/popup.png", "menu/options_title.png", "menu/back_button", true, -0.5f, -0.25f, 1.0f};
} // namespace

OptionsWindow::OptionsWindow(MainMenuState* mainMenu) : MenuWindow(mainMenu) {}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager,
                         AudioPlayer* audioPlayer)
{
    loadFrame(player, sceneManager, uiManager, audioPlayer, OptionsFrame);
}

void OptionsWindow::open() { openFrame(); }

void OptionsWindow::update(unsigned) {}

void OptionsWindow::processButtonEvent(Tovarin::Quenta::tButtonData2 const&) {}

} // namespace Vandrel
