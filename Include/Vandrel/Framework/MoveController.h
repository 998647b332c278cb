#pragma once
// MoveController glides the object it is attached to in a straight line towards a
// destination node at `speed` scene units per second, optionally slowing towards
// `endSpeed` inside a zone round the destination, and fires arrivalEvent when the
// object is within the arrival distance or has passed the destination. The heading is
// fixed when the destination is set. Distances are measured between world positions
// and steps are added to the local position, so the object should sit under a parent
// without scale or rotation. The destination is held weakly: if it goes away the
// movement ends without an event.

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>

namespace Vandrel
{

class Node;
class MoveController;
typedef boost::shared_ptr<MoveController> MoveControllerPtr;

class MoveController : public Controller
{
    VANDREL_RUNTIME_TYPE(MoveController)

public:
    MoveController();

    // Heads for `node` from the object's current world position; fatal for an empty
    // node or an owner that is not a spatial.
    void setDestination(boost::shared_ptr<Node> node);
    void setDirection(const Vector3<tFixed>& d);
    Vector3<tFixed> getDirection() const;
    // Arrived: within arrivalDistanceSq, or the destination is no longer ahead.
    bool testArraival(float distanceSq, const Vector3<float>& toDestination) const;

    void stop() override;
    bool update(unsigned ms) override;

    Event<void, const boost::shared_ptr<Object>> arrivalEvent;
    boost::weak_ptr<Node> destination;
    Vector3<float> direction;
    float slowDownDistanceSq = 0.0f;
    float arrivalDistanceSq = 0.0f;
    float speed = 0.0f;
    float endSpeed = 1.0f;
    std::uint32_t lastUpdateTime = 0; // 0: no step yet
};

} // namespace Vandrel
