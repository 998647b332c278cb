/*
 * Makes a button follow the finger at the offset at which it was grabbed, and remembers where it
 * stood before its first drag so that it can be sent back. Press, roll-on and roll-off all move
 * it; release and lost touch end the drag and leave it where it is.
 */
#include "Vandrel/UI/DraggableButton.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(DraggableButton, UIBase)

DraggableButton::DraggableButton(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight)
    : Button(released, pressed, highlight), grabOffsetX(0), grabOffsetY(0), dragZ(0.0f), dragging(false),
      draggable(true), homeSaved(false)
{
    releaseAnywhere = true;
}

DraggableButton::~DraggableButton() = default;

DraggableButtonPtr DraggableButton::create(SceneManager& scene, const std::string& name, bool withHighlight)
{
    SpatialPtr up, down, highlight;
    loadPictures(scene, name, withHighlight, up, down, highlight);
    return DraggableButtonPtr(new DraggableButton(up, down, highlight));
}

void DraggableButton::onPress(int x, int y)
{
    if (!draggable)
        return;
    if (!dragging)
    {
        const Vector3<tFixed>& local = localTransform.getTranslation();
        // Saved once only, so later drags do not replace the home position.
        if (!homeSaved)
        {
            homePosition = local;
            homeSaved = true;
        }
        // The shift drops the fraction: with local.x = 40.75 and a touch at 50 the offset is 50 -
        // 40 = 10, and the button snaps to 40.
        grabOffsetX = x - (local.x.raw() >> 16);
        grabOffsetY = y - (local.y.raw() >> 16);
        // Lifted 0.1 above wherever it is now, so every drag lifts it a little more.
        dragZ = static_cast<float>(static_cast<std::int64_t>(local.z.raw()) + 6553) * (1.0f / 65536.0f);
        dragging = true;
    }
    followFinger(x, y);
    Button::onPress(x, y);
}

void DraggableButton::followFinger(int x, int y)
{
    setPosition(tFixed(x - grabOffsetX), tFixed(y - grabOffsetY),
                tFixed::fromRaw(static_cast<std::int32_t>(static_cast<double>(dragZ) * 65536.0)));
}

void DraggableButton::onRolloff(int x, int y)
{
    if (dragging)
        followFinger(x, y);
}

void DraggableButton::onRollOn(int x, int y) { onRolloff(x, y); }

void DraggableButton::onRelease(int x, int y)
{
    // A release with no drag under way changes no picture and raises no event.
    if (!dragging)
        return;
    dragging = false;
    Button::onRelease(x, y);
}

void DraggableButton::onTouchLost()
{
    Button::onTouchLost();
    dragging = false;
}

void DraggableButton::ResetPosition()
{
    // A button that was never dragged takes its present place as home, so this first call does not
    // move it.
    if (!homeSaved)
    {
        homePosition = localTransform.getTranslation();
        homeSaved = true;
    }
    setPosition(homePosition);
}

} // namespace Vandrel
