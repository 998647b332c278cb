/*
 * Swaps a button's released and pressed pictures as a touch presses, leaves, re-enters or releases
 * it, and raises the matching event. The picture changes before the event is raised, so a listener
 * finds the button already in its new look. Press and release then continue into the base class,
 * while rolling on or off stops at the event.
 */
#include "Vandrel/UI/Button.h"

#include "Vandrel/Framework/SceneManager.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Button, UIBase)

Button::Button(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight) : UIBase(released, pressed, highlight) {}

Button::~Button() = default;

SpatialPtr Button::loadPicture(SceneManager& scene, const std::string& name)
{
    return scene.spriteManager.getSprite(name, PixelFormat::RGBA4444, false);
}

// Without withHighlight the highlight argument is left untouched, so callers pass in an empty
// pointer to get a button without one.
void Button::loadPictures(SceneManager& scene, const std::string& name, bool withHighlight, SpatialPtr& up,
                          SpatialPtr& down, SpatialPtr& highlight)
{
    up = loadPicture(scene, name + "_up.png");
    down = loadPicture(scene, name + "_down.png");
    if (withHighlight)
        highlight = loadPicture(scene, name + "_hi.png");
}

ButtonPtr Button::create(SceneManager& scene, const std::string& name, bool withHighlight)
{
    SpatialPtr up, down, highlight;
    loadPictures(scene, name, withHighlight, up, down, highlight);
    ButtonPtr button(new Button(up, down, highlight));
    button->setName(name);
    return button;
}

void Button::onPress(int x, int y)
{
    showDownImage();
    pressEvent(UIEventArgs{x, y, this});
    UIBase::onPress(x, y);
}

void Button::onRelease(int x, int y)
{
    showUpImage();
    releaseEvent(UIEventArgs{x, y, this});
    UIBase::onRelease(x, y);
}

void Button::onRollOn(int x, int y)
{
    showDownImage();
    rollOnEvent(UIEventArgs{x, y, this});
}

void Button::onRolloff(int x, int y)
{
    showUpImage();
    rollOffEvent(UIEventArgs{x, y, this});
}

// Goes straight to the release path with no press before it; listeners receive -1, -1 as the
// position.
void Button::onSelect() { onRelease(-1, -1); }

} // namespace Vandrel
