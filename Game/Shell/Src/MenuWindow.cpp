#include "Vandrel/Shell/MenuWindow.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/UI/UIManager.h"

namespace Vandrel
{

MenuWindow::MenuWindow(MainMenuState* mainMenu)
    : mainMenu(mainMenu), player(nullptr), uiManager(nullptr), audioPlayer(nullptr)
{
}

MenuWindow::~MenuWindow() = default;

void MenuWindow::loadFrame(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager,
                           AudioPlayer* audioPlayer, const Frame& frame)
{
    Debug::assertion(mainMenu != nullptr, "A menu window is loaded by the main menu, which it gets its pictures from");
    this->player = player;
    this->uiManager = uiManager;
    this->audioPlayer = audioPlayer;
    sceneManager.addSceneInfo(frame.scene);

    const tFixed shiftX = frame.sharedBackground ? tFixed(-80) : tFixed();
    const tFixed shiftY = frame.sharedBackground ? tFixed(-16) : tFixed();
    addPicture(frame.background, Vector3<tFixed>(shiftX, shiftY, tFixed(frame.backgroundDepth)));
    addPicture(frame.title, Vector3<tFixed>(tFixed(), tFixed(), tFixed(frame.titleDepth)));

    uiScene.reset(new Node());
    iconContainer.reset(new UIContainer(0));
    addChild(uiScene);
    backButton = mainMenu->sceneButton(frame.backButton, false);
    if (backButton)
    {
        backButton->setPosition(tFixed(), tFixed(), tFixed(frame.backDepth));
        backButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &MenuWindow::exitPressCallback);
        uiScene->addChild(backButton);
    }
    cullMode = CullHidden;
}

void MenuWindow::addPicture(const std::string& name, const Vector3<tFixed>& move)
{
    if (SpritePtr picture = mainMenu->sceneSprite(name))
    {
        picture->movePosition(move);
        addChild(picture);
    }
}

void MenuWindow::openFrame()
{
    previousScene = uiManager->activeScene;
    uiManager->setActiveUIScene(uiScene, true);
    uiManager->setActiveHighlightContainer(iconContainer);
    uiManager->touchEnabled = true;
    cullMode = CullNever;
}

void MenuWindow::close()
{
    // Closing twice would hand the menu an empty scene and switch its touch off.
    if (!isOpen())
        return;
    audioPlayer->stopSpeech();
    audioPlayer->playSfx(BaseAudio::Select, nullptr, 80);
    cullMode = CullHidden;
    uiManager->setActiveUIScene(previousScene, true);
    previousScene.reset();
    if (mainMenu)
        mainMenu->windowClosed();
}

void MenuWindow::exitPressCallback(UIEventArgs const&) { close(); }

} // namespace Vandrel
