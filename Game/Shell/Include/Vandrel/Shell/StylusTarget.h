#pragma once
// StylusTarget is where a demonstration's stylus points: a node of the scene (followed
// by its world position when the glide starts), a point in the stylus's parent, or
// nowhere (the stylus stays where it is).

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/SceneGraph/Node.h"

namespace Vandrel
{

class StylusTarget
{
public:
    StylusTarget() = default;
    // An empty node points nowhere.
    StylusTarget(const NodePtr& node) : node(node), pointGiven(false) {}
    static StylusTarget at(const Vector3<tFixed>& point)
    {
        StylusTarget target;
        target.point = point;
        target.pointGiven = true;
        return target;
    }

    bool isNone() const { return !node && !pointGiven; }
    bool isPoint() const { return pointGiven; }

    NodePtr node;
    Vector3<tFixed> point;

private:
    bool pointGiven = false;
};

} // namespace Vandrel
