/*
 * Moves a piece by the difference between successive touch positions. A press starts the drag and
 * remembers the touch; further presses, roll-ons and roll-offs move the piece by the change since
 * then, until a release or a lost touch ends the drag.
 */
#include "Vandrel/UI/DragUI.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(DragUI, UIBase)

namespace
{

// Half a raw extent through single precision, truncated: an odd raw width loses its
// last half unit.
std::int32_t halfOf(tFixed extent) { return static_cast<std::int32_t>(static_cast<float>(extent.raw()) * 0.5f); }

} // namespace

DragUI::DragUI(SpatialPtr released, SpatialPtr pressed)
    : UIBase(released, pressed, SpatialPtr()), draggable(true), centerOnPress(true), lastX(0), lastY(0), dragging(false)
{
    releaseAnywhere = true;
}

DragUI::~DragUI() = default;

void DragUI::onPress(int x, int y)
{
    showDownImage();
    if (draggable)
    {
        // A repeated press during a drag counts as movement and returns before pressEvent is
        // raised.
        if (dragging)
        {
            move(x, y);
            return;
        }
        dragging = true;
        lastX = x;
        lastY = y;
        if (centerOnPress)
        {
            const BoundingRectanglePtr bound = boost::dynamic_pointer_cast<BoundingRectangle>(worldBound);
            Debug::assertion(bound.get() != nullptr, "A drag piece needs a rectangle bound");
            const Vector3<tFixed>& world = worldTransform.getTranslation();
            // Puts the middle of the piece under the touch, taking its origin as the lower corner:
            // with x = 100, world.x = 40 and width 20 it moves by 100 - 40 - 10 = 50, so the
            // origin lands on 90.
            movePosition(tFixed(x) - world.x - tFixed::fromRaw(halfOf(bound->getWidth())),
                         tFixed(y) - world.y - tFixed::fromRaw(halfOf(bound->getHeight())), tFixed());
        }
    }
    pressEvent(UIEventArgs{x, y, this});
}

void DragUI::move(int x, int y)
{
    const int dx = x - lastX;
    const int dy = y - lastY;
    movePosition(tFixed(dx), tFixed(dy), tFixed());
    lastX = x;
    lastY = y;
    // The event carries the step, not the position: going from x = 100 to 103 reports 3.
    dragEvent(UIEventArgs{dx, dy, this});
}

void DragUI::onRollOn(int x, int y)
{
    if (draggable && dragging)
        move(x, y);
}

void DragUI::onRolloff(int x, int y) { onRollOn(x, y); }

void DragUI::onRelease(int x, int y)
{
    showUpImage();
    dragging = false;
    releaseEvent(UIEventArgs{x, y, this});
}

void DragUI::onTouchLost()
{
    UIBase::onTouchLost();
    dragging = false;
}

} // namespace Vandrel
