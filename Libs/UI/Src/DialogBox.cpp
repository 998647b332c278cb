/*
 * Builds a yes/no popup from shared sprites and turns the release of a button into a result. Each
 * button's release event leads to a handler that stores its answer and closes the dialog, which
 * reports the answer and then hides itself. Before it can take input, setAsActive has to hand the
 * dialog and its button container to a UI manager.
 */
#include "Vandrel/UI/DialogBox.h"

#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/UI/UIManager.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(DialogBox, Node)

namespace
{

const tFixed InFront = tFixed::fromRaw(0x1999);    // 0.1: panel and title over the scene
const tFixed JustBehind = tFixed::fromRaw(-655);   // about -0.01: highlight under its button
const tFixed ButtonLift = tFixed::fromRaw(0x8000); // 0.5: buttons over the panel

SpritePtr loadShared(SceneManager& scene, const std::string& name)
{
    return scene.spriteManager.getSprite(name, PixelFormat::RGBA4444, false);
}

} // namespace

DialogBox::DialogBox(DialogBoxType::Type dialogType, SceneManager& scene)
    : result(0), type(dialogType), sceneManager(scene)
{
    initialize();
}

DialogBox::~DialogBox()
{
    // A UI manager may still hold a button (touched, or through the container) after the
    // dialog goes; its release must not call back into this dialog.
    for (const ButtonPtr& button : {yesButton, noButton})
        if (button)
        {
            // Clearing removes every listener of these two events, including those added from
            // outside the dialog.
            button->releaseEvent.clear();
            button->highlightEvent.clear();
        }
}

// The highlight is a child of the button, so it moves with it and starts hidden. Its depth in the
// dialog is 0.5 - 0.01 = 0.49, under the button but still well over the panel at 0.1.
ButtonPtr DialogBox::buildButton(const std::string& name, void (DialogBox::*onRelease)(const UIEventArgs&),
                                 SpritePtr& highlight)
{
    ButtonPtr button = Button::create(sceneManager, name, false);
    button->releaseEvent += UIBase::UIEvent::fromMethod(this, onRelease);
    button->highlightEvent += UIBase::BoolEvent::fromMethod(this, &DialogBox::onHighlightButton);
    highlight = loadShared(sceneManager, name + "_highlight.png");
    highlight->movePosition(tFixed(), tFixed(), JustBehind);
    highlight->cullMode = CullHidden;
    button->addChild(highlight);
    button->movePosition(tFixed(), tFixed(), ButtonLift);
    addChild(button);
    return button;
}

void DialogBox::initialize()
{
    result = 0;
    sceneManager.addSceneInfo("shared");
    SpritePtr panel = loadShared(sceneManager, "shared/popup.png");
    panel->movePosition(tFixed(), tFixed(), InFront);
    addChild(panel);
    SpritePtr title = loadShared(sceneManager, "shared/quit_title.png");
    title->movePosition(tFixed(10), tFixed(), InFront);
    addChild(title);
    yesButton = buildButton("shared/popup_yes", &DialogBox::onYesButton, yesHighlight);
    noButton = buildButton("shared/popup_no", &DialogBox::onNoButton, noHighlight);
    container.reset(new UIContainer(2));
    container->addUI(yesButton);
    container->addUI(noButton);
}

// Besides switching scene and container, this zeroes three masks on the manager; onClose does not
// put their former values back.
void DialogBox::setAsActive(UIManager& manager, bool hidePrevious)
{
    manager.setActiveUIScene(getSharedPointer(), hidePrevious);
    manager.setActiveHighlightContainer(container);
    manager.selectMask = 0;
    manager.nextMask = 0;
    manager.prevMask = 0;
}

void DialogBox::onYesButton(const UIEventArgs&)
{
    result = DialogEventArgs::Yes;
    onClose();
}

void DialogBox::onNoButton(const UIEventArgs&)
{
    result = DialogEventArgs::No;
    onClose();
}

void DialogBox::onCancelButton(const UIEventArgs&)
{
    result = DialogEventArgs::Cancel;
    onClose();
}

void DialogBox::onClose()
{
    // Listeners run while the dialog is still visible. It must outlive them, because cullMode is
    // written after they return, and for the same reason a listener that shows the dialog again is
    // overruled.
    closedEvent(DialogEventArgs{result});
    cullMode = CullHidden;
}

// Both buttons report through this one event, so a listener learns the state but not which button
// it belongs to.
void DialogBox::onHighlightButton(bool highlighted) { highlightEvent(highlighted); }

} // namespace Vandrel
