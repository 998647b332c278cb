#pragma once
// DragUI is a free drag piece: once pressed it moves by the finger's movement from
// sample to sample, wherever the finger is, and reports every step through dragEvent.
// It is released wherever the touch ends. A piece with `draggable` cleared still shows
// its pictures and fires press and release, but never moves.

#include "Vandrel/UI/UIBase.h"

namespace Vandrel
{

class DragUI;
typedef boost::shared_ptr<DragUI> DragUIPtr;

class DragUI : public UIBase
{
    VANDREL_RUNTIME_TYPE(DragUI)

public:
    DragUI(SpatialPtr released, SpatialPtr pressed);
    ~DragUI() override;

    // One drag step to the screen point; dragEvent carries the step in whole pixels.
    void move(int x, int y);

    void onPress(int x, int y) override;
    void onRelease(int x, int y) override;
    void onRollOn(int x, int y) override;
    void onRolloff(int x, int y) override;
    // The drag is over: the next press takes the piece afresh.
    void onTouchLost() override;

    UIEvent dragEvent;
    bool draggable;
    // At the start of a drag, put the piece's origin half its bound below-left of the
    // touch point; needs a rectangle world bound.
    bool centerOnPress;
    int lastX;
    int lastY;
    bool dragging;
};

} // namespace Vandrel
