#pragma once
// UIBase is the touchable element: a scene node that owns up to three pictures (released,
// pressed, highlight) as its first children and answers the UI manager's touch and
// navigation calls. Concrete widgets decide what a press, release or roll means; this
// class supplies the picture swaps, the highlight, the pressed flag, whether the element
// can be touched at all, and the kind of bound it is hit-tested with.
//
// Pictures are shown and hidden through their cull mode only. Extra pictures start
// hidden. Screens subscribe to the events and set tag, instructionSpeech and
// releaseAnywhere themselves.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <cstdint>
#include <string>

namespace Vandrel
{

class UIBase;
typedef boost::shared_ptr<UIBase> UIBasePtr;

class UIBase : public Node
{
    VANDREL_RUNTIME_TYPE(UIBase)

public:
    typedef Event<void, UIEventArgs const&> UIEvent;
    typedef Event<void, bool> BoolEvent;

    // Any picture may be empty. The pressed and highlight pictures start hidden.
    UIBase(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight);
    ~UIBase() override;

    // The bodies of onPress and onRelease keep the pressed flag; widgets call them.
    virtual void onPress(int x, int y) = 0;
    virtual void onRelease(int x, int y) = 0;
    virtual void onRollOn(int x, int y) = 0;
    virtual void onRolloff(int x, int y) = 0;
    // The touch that pressed the element ended unseen (no release will come): it shows
    // its released picture and forgets the press, firing nothing.
    virtual void onTouchLost();
    virtual void onHighlight();
    virtual void onUnHighlight();
    virtual void onSelect();

    // Touchable: not hidden by its own cull mode, and `active`.
    bool isActive() const;

    // Swap between the released and the pressed picture; only with both present.
    void showDownImage();
    void showUpImage();
    // Show or hide the highlight picture if any; the event fires either way.
    void showHighlight();
    void hideHighlight();

    // Replace one picture; passing the stored one changes nothing.
    void setReleasedGeo(SpatialPtr geo);
    void setPressedGeo(SpatialPtr geo);
    void setHighlightGeo(SpatialPtr geo);

    // Bounds only merge with bounds of their own kind: take the released picture's kind.
    void determineBoundingShape();

    UIEvent pressEvent;
    UIEvent releaseEvent;
    UIEvent rollOnEvent;
    UIEvent rollOffEvent;
    BoolEvent highlightEvent;
    // The owner's own value (an answer, an index); the toolkit never reads it.
    std::int32_t tag;
    SpatialPtr releasedGeo;
    SpatialPtr pressedGeo;
    SpatialPtr highlightGeo;
    // Played by the instruction tour for this element.
    std::string instructionSpeech;
    bool pressed;
    bool active;
    // The UI manager releases this element wherever the touch ends.
    bool releaseAnywhere;

protected:
    // Swaps `stored` for `geo` among the children; a new picture starts hidden.
    void replaceHiddenGeo(SpatialPtr& stored, SpatialPtr geo);
};

} // namespace Vandrel
