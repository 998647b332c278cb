#pragma once
// StylusGuide moves the stylus picture with which demonstrations and hints show the
// child what to touch. It glides to a target (a node or a point) at its own pace or over
// a given time and taps there: the touched button's pressed look shows and the
// arrival's delegate runs. It can also jump to a target, be shown or hidden where it is,
// and be put away: stopped, back at its rest place and hidden. A screen builds it with
// its scene on the loader thread; everything else runs on the frame thread.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/Shell/StylusTarget.h"

#include <vector>

namespace Vandrel
{

class StylusGuide
{
public:
    typedef Event<void, const boost::shared_ptr<Object>> ArrivalEvent;

    // The glide's pace in scene units a second, easing towards the end pace near a target.
    static const float kPace;
    static const float kEndPace;

    StylusGuide();

    // A hidden stylus at `rest` under `parent`, holding `picture` (none: an empty node)
    // moved by `pictureOffset`, so that the picture's tip lands where the node goes.
    void build(const SpritePtr& picture, const Vector3<tFixed>& pictureOffset, const Vector3<tFixed>& rest,
               const NodePtr& parent);
    void release();
    bool isBuilt() const { return stylus != nullptr; }

    // Shows the stylus and glides it towards `target` at its pace, or over `ms`
    // milliseconds; `arrival` (owned; may be null) runs when it gets there. A glide
    // replaces the one before it, and its arrival. A target of nowhere does nothing.
    void glideTo(const StylusTarget& target, ArrivalEvent::BaseDelegate* arrival = nullptr);
    void glideTo(const StylusTarget& target, unsigned ms, ArrivalEvent::BaseDelegate* arrival = nullptr);
    // Shows the stylus at the target's x and y at once; its depth stays.
    void placeAt(const StylusTarget& target);
    // The stylus presses where it stands: the pressed look of what it touches shows.
    void tap(const std::vector<SpatialPtr>& pressedLook);
    void setShown(bool shown);
    // Stopped, back at its rest place and hidden.
    void hide();

    bool isShown() const;
    bool isGliding() const;
    const NodePtr& node() const { return stylus; }
    const MoveControllerPtr& mover() const { return glide; }

private:
    // The node a glide heads for: the target's own, or a waypoint placed at its point.
    NodePtr destinationOf(const StylusTarget& target);
    void start(const NodePtr& destination, float pace, float endPace, ArrivalEvent::BaseDelegate* arrival);

    NodePtr stylus;
    MoveControllerPtr glide;
    // An empty node beside the stylus that point glides head for, made on first use.
    NodePtr waypoint;
    Vector3<tFixed> restPlace;
};

} // namespace Vandrel
