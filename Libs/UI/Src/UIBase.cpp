/*
 * Gives a node up to three pictures, released, pressed and highlighted, and switches between them
 * by changing their cull modes rather than the child list. The released picture also decides the
 * kind of bound that touches are tested against. The press, release and highlight handlers keep
 * the state and the pictures up to date.
 */
#include "Vandrel/UI/UIBase.h"

#include "Vandrel/SceneGraph/BoundingBox.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/BoundingSphere.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(UIBase, Node)

UIBase::UIBase(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight)
    : tag(0), releasedGeo(released), pressedGeo(pressed), highlightGeo(highlight), pressed(false), active(true),
      releaseAnywhere(false)
{
    if (releasedGeo)
        addChild(releasedGeo);
    if (pressedGeo)
    {
        addChild(pressedGeo);
        pressedGeo->cullMode = CullHidden;
    }
    if (highlightGeo)
    {
        addChild(highlightGeo);
        highlightGeo->cullMode = CullHidden;
    }
    determineBoundingShape();
}

UIBase::~UIBase() = default;

void UIBase::onPress(int, int) { pressed = true; }

void UIBase::onRelease(int, int) { pressed = false; }

// Ends a touch without calling onRelease(), so whatever a release would trigger does not happen.
void UIBase::onTouchLost()
{
    showUpImage();
    pressed = false;
}

void UIBase::onHighlight() { showHighlight(); }

void UIBase::onUnHighlight() { hideHighlight(); }

void UIBase::onSelect() {}

bool UIBase::isActive() const { return cullMode != CullHidden && active; }

void UIBase::showDownImage()
{
    // With either picture missing nothing is switched, so a lone released picture stays visible
    // while pressed.
    if (!releasedGeo || !pressedGeo)
        return;
    pressedGeo->cullMode = CullNever;
    releasedGeo->cullMode = CullHidden;
}

void UIBase::showUpImage()
{
    if (!releasedGeo || !pressedGeo)
        return;
    pressedGeo->cullMode = CullHidden;
    releasedGeo->cullMode = CullNever;
}

void UIBase::showHighlight()
{
    if (highlightGeo)
        highlightGeo->cullMode = CullNever;
    // Raised even when there is no highlight picture.
    highlightEvent(true);
}

void UIBase::hideHighlight()
{
    if (highlightGeo)
        highlightGeo->cullMode = CullHidden;
    highlightEvent(false);
}

void UIBase::setReleasedGeo(SpatialPtr geo)
{
    if (geo == releasedGeo)
        return;
    removeChild(releasedGeo);
    releasedGeo = geo;
    // An empty picture leaves the element with its previous bound.
    if (!releasedGeo)
        return;
    determineBoundingShape();
    addChild(releasedGeo);
}

void UIBase::setPressedGeo(SpatialPtr geo) { replaceHiddenGeo(pressedGeo, geo); }

void UIBase::setHighlightGeo(SpatialPtr geo) { replaceHiddenGeo(highlightGeo, geo); }

// `stored` refers to the member itself, so the caller's picture is replaced in place. The new
// picture starts hidden even if the old one was showing, and appears at the next press or
// highlight.
void UIBase::replaceHiddenGeo(SpatialPtr& stored, SpatialPtr geo)
{
    if (geo == stored)
        return;
    removeChild(stored);
    stored = geo;
    if (!stored)
        return;
    addChild(stored);
    stored->cullMode = CullHidden;
}

void UIBase::determineBoundingShape()
{
    if (!releasedGeo)
        return;
    // Copies the kind of the released picture's bound, not its size; an unknown kind keeps the
    // current bound.
    const BoundingVolume& bound = *releasedGeo->worldBound;
    if (bound.isDerived(BoundingRectangle::RuntimeType))
        worldBound.reset(new BoundingRectangle());
    else if (bound.isDerived(BoundingSphere::RuntimeType))
        worldBound.reset(new BoundingSphere());
    else if (bound.isDerived(BoundingBox::RuntimeType))
        worldBound.reset(new BoundingBox());
    else
        return;
    // The new bound gets its extent at the next update.
    setBoundCurrent(false);
}

} // namespace Vandrel
