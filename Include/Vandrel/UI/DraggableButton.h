#pragma once
// DraggableButton is a button picked up where it is touched: it follows the finger 0.1
// above the depth it had when the drag began, keeps the touched spot under the finger,
// and stays where it is dropped until ResetPosition sends it back to where it was first
// picked up. Each drag lifts it 0.1 further; screens that drop it back call
// ResetPosition. Its run-time type derives from UIBase's record, not Button's.

#include "Vandrel/UI/Button.h"

namespace Vandrel
{

class DraggableButton;
typedef boost::shared_ptr<DraggableButton> DraggableButtonPtr;

class DraggableButton : public Button
{
    VANDREL_RUNTIME_TYPE(DraggableButton)

public:
    DraggableButton(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight);
    ~DraggableButton() override;

    static DraggableButtonPtr create(SceneManager& scene, const std::string& name, bool withHighlight);

    // Back to the position saved before the first drag (saving the current one if none).
    void ResetPosition();

    void onPress(int x, int y) override;
    void onRelease(int x, int y) override;
    void onRollOn(int x, int y) override;
    void onRolloff(int x, int y) override;
    // The drag is over where it stands: the next press grabs the button afresh.
    void onTouchLost() override;

    int grabOffsetX;
    int grabOffsetY;
    float dragZ;
    Vector3<tFixed> homePosition;
    bool dragging;
    bool draggable;
    bool homeSaved;

private:
    void followFinger(int x, int y);
};

} // namespace Vandrel
