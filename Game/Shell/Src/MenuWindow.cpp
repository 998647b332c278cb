/*
 * Gives the menu's windows their common ground: the pointers they work with, helpers for adding
 * pictures, and the handover of input. A window calls attach() first, because that creates
 * uiScene, which the rest relies on. takeInput() and giveInputBack() then work as a pair around
 * the time the window is shown.
 */
#include "Vandrel/Shell/MenuWindow.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/UI/UIManager.h"

namespace Vandrel
{

namespace
{
// The tablet's screen offset, taken back off the tablet's layout.
const tFixed MarginX(80);
const tFixed MarginY(16);
} // namespace

MenuWindow::MenuWindow(MainMenuState* mainMenu)
    : mainMenu(mainMenu), player(nullptr), uiManager(nullptr), audioPlayer(nullptr)
{
}

MenuWindow::~MenuWindow() = default;

void MenuWindow::attach(VozidevUdevPlayer* player, UIManager* uiManager, AudioPlayer* audioPlayer)
{
    Debug::assertion(mainMenu != nullptr, "A menu window is loaded by the main menu, which it gets its pictures from");
    this->player = player;
    this->uiManager = uiManager;
    this->audioPlayer = audioPlayer;
    uiScene.reset(new Node());
    cullMode = CullHidden;
}

// Returns null if the title lacks the picture, so callers must check before using it.
SpritePtr MenuWindow::addPicture(Node& parent, const std::string& name, tFixed depth)
{
    SpritePtr picture = mainMenu->sceneSprite(name);
    if (picture)
    {
        picture->movePosition(tFixed(), tFixed(), depth);
        parent.addChild(picture);
    }
    return picture;
}

ButtonPtr MenuWindow::addBackButton(const std::string& baseName, tFixed x, tFixed y, tFixed z)
{
    ButtonPtr button = mainMenu->sceneButton(baseName, false);
    if (button)
    {
        place(*button, x, y, z);
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &MenuWindow::exitPressCallback);
        uiScene->addChild(button);
    }
    return button;
}

// Sets an absolute position from tablet coordinates: the back button's (327, 186) becomes (247,
// 170). shift() adds the same corrected amounts to the position the object already has.
void MenuWindow::place(Spatial& spatial, tFixed x, tFixed y, tFixed z)
{
    spatial.setPosition(x - MarginX, y - MarginY, z);
}

void MenuWindow::shift(Spatial& spatial, tFixed x, tFixed y, tFixed z)
{
    spatial.movePosition(x - MarginX, y - MarginY, z);
}

void MenuWindow::takeInput()
{
    previousScene = uiManager->activeScene;
    uiManager->setActiveUIScene(uiScene, true);
    uiManager->touchEnabled = true;
    cullMode = CullNever;
}

// The menu is told last, since windowClosed() sets the containers and flags for the scene that has
// just been made active.
void MenuWindow::giveInputBack()
{
    cullMode = CullHidden;
    uiManager->setActiveUIScene(previousScene, true);
    previousScene.reset();
    if (mainMenu)
        mainMenu->windowClosed();
}

void MenuWindow::exitPressCallback(UIEventArgs const&) { close(); }

} // namespace Vandrel
