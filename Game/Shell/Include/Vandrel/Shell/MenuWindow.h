#pragma once
// MenuWindow is the frame that the main menu's badges, micromods and options windows
// share: a scene node the main menu builds while it loads and keeps hidden, with a
// `uiScene` holding the window's touchable elements and its back button. takeInput()
// hands the main menu's input to the window (its `uiScene` becomes the UI manager's
// active scene and the menu's own scene is hidden); giveInputBack() hands it back and
// tells the main menu. A window is open exactly when its cull mode is CullNever; the
// main menu reads nothing else.
//
// The windows are laid out on the tablet's screen, as the shared pop-up and dialog
// pictures are, while the menu's root is moved by the device's screen offset: place()
// takes the tablet's margin back off, so a window shows where the tablet's layout puts
// it on the tablet and fits the handheld's screen on the handheld.

#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIContainer.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <string>

namespace Vandrel
{

class AudioPlayer;
class MainMenuState;
class SceneManager;
class UIManager;
class VozidevUdevPlayer;

class MenuWindow : public Node
{
public:
    explicit MenuWindow(MainMenuState* mainMenu);
    ~MenuWindow() override;

    bool isOpen() const { return cullMode == CullNever; }

    // Hides the window and gives the input back (each window says when).
    virtual void close() = 0;

    // Raw: the main menu owns this window and releases it in its own exit.
    MainMenuState* mainMenu;
    // Raw: the run's record, owned by VozidevUdevPlayer for the whole run.
    VozidevUdevPlayer* player;
    // Raw: the main menu's UI manager and audio player, which outlive its windows.
    UIManager* uiManager;
    AudioPlayer* audioPlayer;
    NodePtr uiScene;
    NodePtr previousScene;
    ButtonPtr backButton;

protected:
    // Keeps the menu's services and makes the empty `uiScene` (each window adds it in its
    // place among its children); the window starts closed.
    void attach(VozidevUdevPlayer* player, UIManager* uiManager, AudioPlayer* audioPlayer);
    // A picture of the title moved along z into `parent`, or nothing when the title lacks it.
    SpritePtr addPicture(Node& parent, const std::string& name, tFixed depth);
    // The back button at (x, y, z) of the tablet's layout, closing the window; empty when
    // the title lacks its pictures.
    ButtonPtr addBackButton(const std::string& baseName, tFixed x, tFixed y, tFixed z);
    // Puts `spatial` at (x, y, z) of the tablet's layout.
    static void place(Spatial& spatial, tFixed x, tFixed y, tFixed z);
    // Moves `spatial` by (x, y, z) of the tablet's layout from where its picture puts it.
    static void shift(Spatial& spatial, tFixed x, tFixed y, tFixed z);

    // Saves the menu's scene and makes `uiScene` the touch scene, hiding the menu's.
    void takeInput();
    // Hides the window, shows the saved scene again and tells the main menu.
    void giveInputBack();

    void exitPressCallback(UIEventArgs const& args);
};

} // namespace Vandrel
