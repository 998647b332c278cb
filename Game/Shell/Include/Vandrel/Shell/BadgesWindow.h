#pragma once
// BadgesWindow is the main menu's window of the child's badges. For now it is the
// window's frame (background, title, back button) with its paging position: the badge
// icons come with the window's own screen. The main menu opens it after the badges
// icon's line, scrolls it with the direction keys and closes it with home.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Shell/MenuWindow.h"

namespace Vandrel
{

class BadgesWindow : public MenuWindow
{
public:
    // `offsetX`, `offsetY`: the menu's handheld offset, for the window's on-screen keys.
    BadgesWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY);
    ~BadgesWindow() override;

    void load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager, AudioPlayer* audioPlayer);
    void open(bool showHelp);
    // One column (three badges) back or on; at either end the limit effect.
    void scrollLeft(bool withSound);
    void scrollRight();

    // The first badge shown: 0, 3, 6, 9 or 12.
    int firstVisible;
    tFixed offsetX;
    tFixed offsetY;
};

} // namespace Vandrel
