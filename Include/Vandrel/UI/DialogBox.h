#pragma once
// DialogBox is the modal yes/no popup: a panel, a title, a yes and a no button built
// from the shared picture set, and a navigation container of the two buttons. The owner
// keeps it hidden in its scene, shows it and calls setAsActive when it needs an answer,
// and restores its own touch scene, container and button masks in its closedEvent
// handler. Closing fires closedEvent with the answer, then hides the dialog.
//
// The yes and no highlight pictures are children of their buttons but not the buttons'
// own highlight pictures: navigation only fires highlightEvent, which the owner uses (for
// instance to make yesHighlight or noHighlight blink).

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/DialogBoxType.h"
#include "Vandrel/UI/DialogEventArgs.h"
#include "Vandrel/UI/UIContainer.h"

namespace Vandrel
{

class SceneManager;
class UIManager;
class DialogBox;
typedef boost::shared_ptr<DialogBox> DialogBoxPtr;

class DialogBox : public Node
{
    VANDREL_RUNTIME_TYPE(DialogBox)

public:
    DialogBox(DialogBoxType::Type type, SceneManager& sceneManager);
    // Also lets go of the delegates it put on its buttons, which others may still hold.
    ~DialogBox() override;

    void initialize();
    // The manager's touch scene and navigation container become the dialog's, and its
    // three button masks 0. Needs the dialog to be owned by a shared pointer.
    void setAsActive(UIManager& manager, bool hidePrevious);

    void onYesButton(const UIEventArgs& args);
    void onNoButton(const UIEventArgs& args);
    void onCancelButton(const UIEventArgs& args);
    void onClose();
    void onHighlightButton(bool highlighted);

    Event<void, DialogEventArgs const&> closedEvent;
    Event<void, bool> highlightEvent;
    ButtonPtr noButton;
    ButtonPtr yesButton;
    SpritePtr noHighlight;
    SpritePtr yesHighlight;
    UIContainerPtr container;
    int result;
    DialogBoxType::Type type;
    // The screen's scene manager, which outlives the screen's dialogs.
    SceneManager& sceneManager;

private:
    ButtonPtr buildButton(const std::string& name, void (DialogBox::*onRelease)(const UIEventArgs&),
                          SpritePtr& highlight);
};

} // namespace Vandrel
