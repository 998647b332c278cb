#pragma once
// IntersectingButton is a drop target: a button whose highlight lights while the
// bounding rectangle of a dragged object overlaps its own, with a second highlight a
// screen can switch on as a hint; the hint shows only while the primary highlight is
// off. Its run-time type derives from UIBase's record, not Button's.

#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/UI/Button.h"

namespace Vandrel
{

class IntersectingButton;
typedef boost::shared_ptr<IntersectingButton> IntersectingButtonPtr;

class IntersectingButton : public Button
{
    VANDREL_RUNTIME_TYPE(IntersectingButton)

public:
    IntersectingButton(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight, SpatialPtr secondary);
    ~IntersectingButton() override;

    // No secondary highlight.
    static IntersectingButtonPtr create(SceneManager& scene, const std::string& name, bool withHighlight);

    void AddSecondaryHighlight(SpatialPtr picture);
    SpatialPtr GetSecondaryHighlight() const { return secondaryHighlight; }
    void SetSecondaryHighlightActive(bool active);
    void ApplySecondaryHighlight();
    // Acts (and fires highlightEvent) only on a change.
    void SetHighlightState(bool on);

    // Whether b's test box meets a's. One-sided in x: false when b is wider than a and
    // covers it on both sides; CheckIntersection tries both orders. False while hidden.
    bool Intersects(BoundingRectanglePtr a, BoundingRectanglePtr b);
    // Tests `other`'s world rectangle against this button's, lights the highlight
    // accordingly and returns the result.
    bool CheckIntersection(SpatialPtr other);

    bool highlighted;
    bool secondaryHighlightActive;
    SpatialPtr secondaryHighlight;
};

} // namespace Vandrel
