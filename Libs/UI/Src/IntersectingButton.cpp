/*
 * Tests whether an object overlaps the button and shows the answer through the highlight. The test
 * takes the world rectangles of both and tries them in both orders, since a single order can miss
 * an overlap. A secondary highlight gives way to the main one: it is visible only while it is
 * active and the main one is off.
 */
#include "Vandrel/UI/IntersectingButton.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(IntersectingButton, UIBase)

namespace
{

// A rectangle's test box: its centre plus and minus half its extents, each half taken
// through single precision and truncated.
struct TestBox
{
    explicit TestBox(const BoundingRectangle& r)
    {
        // The sums are made in 64 bits so that a centre near the end of the 32-bit range cannot
        // overflow. A raw centre of 10 with width 5 gives half 2 and the range 8 to 12.
        const std::int64_t halfWidth = static_cast<std::int32_t>(static_cast<float>(r.getWidth().raw()) * 0.5f);
        const std::int64_t halfHeight = static_cast<std::int32_t>(static_cast<float>(r.getHeight().raw()) * 0.5f);
        left = r.center.x.raw() - halfWidth;
        right = r.center.x.raw() + halfWidth;
        bottom = r.center.y.raw() - halfHeight;
        top = r.center.y.raw() + halfHeight;
    }

    // Both ends belong to the box, so rectangles that merely touch count as overlapping.
    bool withinX(std::int64_t x) const { return x >= left && x <= right; }
    bool withinY(std::int64_t y) const { return y >= bottom && y <= top; }

    std::int64_t left, right, bottom, top;
};

BoundingRectanglePtr rectangleOf(const Spatial& spatial)
{
    // The cast gives null when the bound is of another kind, which the assertion then reports.
    BoundingRectanglePtr rectangle = boost::dynamic_pointer_cast<BoundingRectangle>(spatial.worldBound);
    Debug::assertion(rectangle.get() != nullptr, "A drop test needs rectangle bounds");
    return rectangle;
}

} // namespace

IntersectingButton::IntersectingButton(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight,
                                       SpatialPtr secondary)
    : Button(released, pressed, highlight), highlighted(false), secondaryHighlightActive(false)
{
    AddSecondaryHighlight(secondary);
}

IntersectingButton::~IntersectingButton() = default;

IntersectingButtonPtr IntersectingButton::create(SceneManager& scene, const std::string& name, bool withHighlight)
{
    SpatialPtr up, down, highlight;
    loadPictures(scene, name, withHighlight, up, down, highlight);
    return IntersectingButtonPtr(new IntersectingButton(up, down, highlight, SpatialPtr()));
}

void IntersectingButton::AddSecondaryHighlight(SpatialPtr picture) { replaceHiddenGeo(secondaryHighlight, picture); }

void IntersectingButton::ApplySecondaryHighlight()
{
    if (secondaryHighlight)
        secondaryHighlight->cullMode = secondaryHighlightActive ? CullNever : CullHidden;
}

void IntersectingButton::SetSecondaryHighlightActive(bool activeNow)
{
    if (activeNow == secondaryHighlightActive)
        return;
    secondaryHighlightActive = activeNow;
    // While the main highlight is on, the change is only stored; SetHighlightState applies it when
    // that highlight goes off.
    if (!highlighted)
        ApplySecondaryHighlight();
}

void IntersectingButton::SetHighlightState(bool on)
{
    if (on == highlighted)
        return;
    highlighted = on;
    if (on)
    {
        if (secondaryHighlight && secondaryHighlightActive)
            secondaryHighlight->cullMode = CullHidden;
        showHighlight();
    }
    else
    {
        hideHighlight();
        ApplySecondaryHighlight();
    }
}

bool IntersectingButton::Intersects(BoundingRectanglePtr a, BoundingRectanglePtr b)
{
    // A hidden button overlaps nothing, so CheckIntersection also turns its highlight off.
    if (cullMode == CullHidden)
        return false;
    Debug::assertion(a && b, "A drop test needs two rectangles");
    const TestBox boxA(*a), boxB(*b);
    // Only b's side edges are tried against a. If a spans 0 to 10 and b spans -5 to 20, neither
    // edge of b lies in a and the answer is false despite the overlap.
    if (!boxA.withinX(boxB.left) && !boxA.withinX(boxB.right))
        return false;
    // Vertically the edges of the shorter box are tried against the taller one, so one order is
    // enough in this direction.
    if (b->getHeight() >= a->getHeight())
        return boxB.withinY(boxA.bottom) || boxB.withinY(boxA.top);
    return boxA.withinY(boxB.bottom) || boxA.withinY(boxB.top);
}

bool IntersectingButton::CheckIntersection(SpatialPtr other)
{
    Debug::assertion(other.get() != nullptr, "A drop test needs an object");
    const BoundingRectanglePtr a = rectangleOf(*this);
    const BoundingRectanglePtr b = rectangleOf(*other);
    if (Intersects(a, b))
    {
        SetHighlightState(true);
        return true;
    }
    // Swapping the arguments catches an object wider than the button on both sides: in the example
    // above, 0 lies within -5 to 20.
    const bool overlapping = Intersects(b, a);
    SetHighlightState(overlapping);
    return overlapping;
}

} // namespace Vandrel
