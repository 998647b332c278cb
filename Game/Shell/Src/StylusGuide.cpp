/*
 * Shows a stylus that glides to a target, taps and disappears, to demonstrate a move to the
 * player. build() has to come first and makes a hidden node carrying the picture and a
 * MoveController. Glides and placeAt() make the node visible, hide() sends it back to its rest
 * place, and release() drops everything. Point targets go through a hidden waypoint node, since
 * the controller heads for nodes.
 */
#include "Vandrel/Shell/StylusGuide.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Shell/ScreenBasics.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <memory>

namespace Vandrel
{

const float StylusGuide::kPace = 80.0f;
const float StylusGuide::kEndPace = 50.0f;

StylusGuide::StylusGuide() = default;

void StylusGuide::build(const SpritePtr& picture, const Vector3<tFixed>& pictureOffset, const Vector3<tFixed>& rest,
                        const NodePtr& parent)
{
    stylus = boost::make_shared<Node>();
    if (picture)
    {
        picture->movePosition(pictureOffset);
        stylus->addChild(picture);
    }
    restPlace = rest;
    stylus->setPosition(rest);
    glide = boost::make_shared<MoveController>();
    glide->speed = kPace;
    glide->endSpeed = kEndPace;
    stylus->addController(glide);
    stylus->cullMode = Spatial::CullHidden;
    if (parent)
        parent->addChild(stylus);
    // An old waypoint hangs under the former parent, so the next point target makes a new one.
    waypoint.reset();
}

void StylusGuide::release()
{
    stylus.reset();
    glide.reset();
    waypoint.reset();
}

NodePtr StylusGuide::destinationOf(const StylusTarget& target)
{
    if (!target.isPoint())
        return target.node;
    Node* parent = dynamic_cast<Node*>(stylus->getParent());
    if (!parent)
    {
        Debug::write("StylusGuide: a stylus outside the scene cannot head for a point\n", DebugLevel::Warning);
        return NodePtr();
    }
    // One waypoint serves all points. It is a sibling of the stylus, so target.point is read in
    // the coordinates of the stylus's parent.
    if (!waypoint)
    {
        waypoint = boost::make_shared<Node>();
        waypoint->cullMode = Spatial::CullHidden;
        parent->addChild(waypoint);
    }
    waypoint->setPosition(target.point);
    // Its world place is read as the glide starts, before the scene's next update.
    waypoint->update(0);
    return waypoint;
}

void StylusGuide::start(const NodePtr& destination, float pace, float endPace, ArrivalEvent::BaseDelegate* arrival)
{
    // Takes ownership at once, so the delegate is deleted on the early return below and handed to
    // the event otherwise.
    std::unique_ptr<ArrivalEvent::BaseDelegate> owned(arrival);
    if (!stylus || !destination)
        return;
    glide->speed = pace;
    glide->endSpeed = endPace;
    // Drops the arrival of an earlier glide, which would otherwise be called when this one ends.
    glide->arrivalEvent.clear();
    if (owned)
        glide->arrivalEvent += owned.release();
    glide->setDestination(destination);
    glide->play();
    stylus->cullMode = Spatial::CullNever;
}

void StylusGuide::glideTo(const StylusTarget& target, ArrivalEvent::BaseDelegate* arrival)
{
    // Tested before destinationOf(), which uses the stylus for point targets. The delegate is
    // deleted because the caller has given it away.
    if (!stylus)
    {
        delete arrival;
        return;
    }
    start(destinationOf(target), kPace, kEndPace, arrival);
}

void StylusGuide::glideTo(const StylusTarget& target, unsigned ms, ArrivalEvent::BaseDelegate* arrival)
{
    if (!stylus)
    {
        delete arrival;
        return;
    }
    const NodePtr destination = destinationOf(target);
    if (!destination)
    {
        delete arrival;
        return;
    }
    const Vector3<tFixed>& from = stylus->worldTransform.getTranslation();
    const Vector3<tFixed>& to = destination->worldTransform.getTranslation();
    const float dx = float(to.x) - float(from.x);
    const float dy = float(to.y) - float(from.y);
    // Depth is left out of the distance. The pace is in units per second: 120 units in 1500 ms
    // give 80, and 0 ms counts as 1 ms.
    const float distance = std::sqrt(dx * dx + dy * dy);
    // No time at all is the fastest glide that still takes one frame's step.
    const float pace = ms == 0 ? distance * 1000.0f : distance * 1000.0f / float(ms);
    // Equal start and end paces keep the speed even, which the requested duration relies on.
    start(destination, pace, pace, arrival);
}

void StylusGuide::placeAt(const StylusTarget& target)
{
    if (!stylus || target.isNone())
        return;
    // A node's local position is taken as it is, so it fits when the node and the stylus share the
    // same parent space. The stylus keeps its own depth.
    const Vector3<tFixed> place = target.isPoint() ? target.point : target.node->localTransform.getTranslation();
    stylus->setPosition(place.x, place.y, stylus->localTransform.getTranslation().z);
    stylus->cullMode = Spatial::CullNever;
}

void StylusGuide::tap(const std::vector<SpatialPtr>& pressedLook)
{
    for (const SpatialPtr& look : pressedLook)
        show(look, true);
}

void StylusGuide::setShown(bool shown) { show(stylus, shown); }

void StylusGuide::hide()
{
    if (!stylus)
        return;
    stylus->cullMode = Spatial::CullHidden;
    stylus->setPosition(restPlace);
    glide->stop();
}

bool StylusGuide::isShown() const { return stylus && stylus->cullMode != Spatial::CullHidden; }

bool StylusGuide::isGliding() const { return glide && glide->isPlaying(); }

} // namespace Vandrel
