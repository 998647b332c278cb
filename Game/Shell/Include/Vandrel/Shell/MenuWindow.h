#pragma once
// MenuWindow is the frame that the main menu's badges, micromods and options windows
// share: a scene node the main menu builds while it loads and keeps hidden, with a
// background and a `uiScene` holding the window's touchable elements and its back
// button. open() hands the main menu's input to the window (its `uiScene` becomes the
// UI manager's active scene, its container the key-navigation container, and the menu's
// own scene is hidden); close() hands it back and tells the main menu. A window is open
// exactly when its cull mode is CullNever; the main menu reads nothing else.

#include "Vandrel/SceneGraph/Node.h"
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
    // What a window's frame is made of: its scene, its background and title pictures
    // (moved along z by their depths) and its back button's base name, placed at `backDepth`.
    struct Frame
    {
        const char* scene;
        const char* background;
        const char* title;
        const char* backButton;
        // The background is a shared picture laid out on the tablet's screen, which the
        // window moves back by the menu's tablet margin (80, 16).
        bool sharedBackground;
        float backgroundDepth;
        float titleDepth;
        float backDepth;
    };

    explicit MenuWindow(MainMenuState* mainMenu);
    ~MenuWindow() override;

    bool isOpen() const { return cullMode == CullNever; }

    // The main menu's key handler and the back button close the window; a closed
    // window stays as it is.
    void close();

    // Raw: the main menu owns this window and releases it in its own exit.
    MainMenuState* mainMenu;
    // Raw: the run's record, owned by VozidevUdevPlayer for the whole run.
    VozidevUdevPlayer* player;
    // Raw: the main menu's UI manager and audio player, which outlive its windows.
    UIManager* uiManager;
    AudioPlayer* audioPlayer;
    NodePtr uiScene;
    UIContainerPtr iconContainer;
    NodePtr previousScene;
    ButtonPtr backButton;

protected:
    // Keeps the menu's services, registers the frame's scene and builds the frame; a
    // picture the title lacks is left out. The window starts closed.
    void loadFrame(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager,
                   AudioPlayer* audioPlayer, const Frame& frame);
    // Takes the menu's input and shows the window.
    void openFrame();

    void exitPressCallback(UIEventArgs const& args);

private:
    void addPicture(const std::string& name, const Vector3<tFixed>& move);
};

} // namespace Vandrel
