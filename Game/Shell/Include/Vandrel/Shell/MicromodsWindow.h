#pragma once
// MicromodsWindow is the main menu's window of the micromods the child owns. For now it
// is the window's frame (background, title, back button): the micromod icons and their
// switches come with the window's own screen. The main menu opens it after the micromods
// icon's line and closes it with home.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Shell/MenuWindow.h"

namespace Vandrel
{

class MicromodsWindow : public MenuWindow
{
public:
    // `offsetX`, `offsetY`: the menu's handheld offset, for the window's on-screen keys.
    MicromodsWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY);
    ~MicromodsWindow() override;

    void load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager, AudioPlayer* audioPlayer);
    void open(bool showHelp);

    tFixed offsetX;
    tFixed offsetY;
};

} // namespace Vandrel
