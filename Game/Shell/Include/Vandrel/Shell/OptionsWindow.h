#pragma once
// OptionsWindow is the main menu's options pop-up. For now it is the window's frame (the
// pop-up background, title and back button): erasing the game and the credits come with
// the window's own screen. The main menu opens it after the options icon's line, runs
// it every frame and hands it every key while it is open.

#include "Vandrel/Shell/MenuWindow.h"

#include "CButtonEventQueue.h"

namespace Vandrel
{

class OptionsWindow : public MenuWindow
{
public:
    explicit OptionsWindow(MainMenuState* mainMenu);
    ~OptionsWindow() override;

    void load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager, AudioPlayer* audioPlayer);
    void open();
    void update(unsigned ms);
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& event);
};

} // namespace Vandrel
