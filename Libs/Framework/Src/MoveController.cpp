/*
 * Moves the controlled spatial in a straight line towards a destination node, with speeds in scene
 * units per second. The direction is fixed when it is set, not corrected on the way, and each
 * update steps the local position along it by the time since the previous one. The controller must
 * be attached to a spatial before setDestination is called, because the offset is measured from
 * that spatial.
 */
#include "Vandrel/Framework/MoveController.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/Node.h"

#include <cmath>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(MoveController, Controller)

namespace
{

const float FixedOne = 65536.0f;

// Whole scene units from one world position to another, flat on the screen plane.
Vector3<float> flatOffset(const Spatial& from, const Spatial& to)
{
    const Vector3<tFixed>& a = from.worldTransform.getTranslation();
    const Vector3<tFixed>& b = to.worldTransform.getTranslation();
    return Vector3<float>(static_cast<float>(b.x.raw() - a.x.raw()) / FixedOne,
                          static_cast<float>(b.y.raw() - a.y.raw()) / FixedOne, 0.0f);
}

Vector3<float> normalised(Vector3<float> v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector is returned as it is. A mover that already stands on its destination thus gets
    // direction zero, and the arrival test then passes at once.
    if (length != 0.0f)
        v = Vector3<float>(v.x / length, v.y / length, v.z / length);
    return v;
}

boost::shared_ptr<Spatial> spatialOwner(const Controller& controller)
{
    const boost::shared_ptr<Spatial> object = boost::dynamic_pointer_cast<Spatial>(controller.getObject());
    Debug::assertion(object != nullptr, "MoveController must be attached to a spatial");
    return object;
}

} // namespace

MoveController::MoveController() { maxTime = 10000; }

void MoveController::setDestination(boost::shared_ptr<Node> node)
{
    const boost::shared_ptr<Spatial> object = spatialOwner(*this);
    Debug::assertion(node != nullptr, "MoveController needs a destination");
    destination = node;
    direction = normalised(flatOffset(*object, *node));
}

void MoveController::setDirection(const Vector3<tFixed>& d)
{
    direction =
        normalised(Vector3<float>(static_cast<float>(d.x.raw()) / FixedOne, static_cast<float>(d.y.raw()) / FixedOne,
                                  static_cast<float>(d.z.raw()) / FixedOne));
}

Vector3<tFixed> MoveController::getDirection() const
{
    return Vector3<tFixed>(tFixed::fromRaw(static_cast<std::int32_t>(direction.x * FixedOne)),
                           tFixed::fromRaw(static_cast<std::int32_t>(direction.y * FixedOne)),
                           tFixed::fromRaw(static_cast<std::int32_t>(direction.z * FixedOne)));
}

bool MoveController::testArraival(float distanceSq, const Vector3<float>& toDestination) const
{
    // The dot product tells how far the destination still lies ahead. With direction (1, 0, 0) and
    // an offset of (-3, 0, 0) it is -3, so a long frame that jumps past the destination still
    // counts as arrival.
    const float ahead = toDestination.x * direction.x + toDestination.y * direction.y + toDestination.z * direction.z;
    return arrivalDistanceSq >= distanceSq || ahead <= 0.0f;
}

void MoveController::stop()
{
    lastUpdateTime = 0;
    Controller::stop();
}

bool MoveController::update(unsigned ms)
{
    if (!Controller::update(ms))
        return false;
    // Zero means no time is recorded yet. The first update only takes the time, or the first step
    // would span the whole clock value.
    if (lastUpdateTime == 0)
    {
        lastUpdateTime = ms;
        return true;
    }

    const boost::shared_ptr<Node> target = destination.lock();
    if (!target)
    {
        // The destination is gone: end quietly; the next play starts timing afresh.
        stop();
        return true;
    }

    const boost::shared_ptr<Spatial> object = spatialOwner(*this);
    const Vector3<float> toDestination = flatOffset(*object, *target);
    const float distanceSq = toDestination.x * toDestination.x + toDestination.y * toDestination.y;

    if (testArraival(distanceSq, toDestination))
    {
        if (repeatType == RepeatType::Repeat)
            object->setPosition(Vector3<tFixed>());
        else
            stop();
        // Raised after the reset or stop, so neither can undo what a handler does.
        arrivalEvent(object);
        return true;
    }

    const float dt = static_cast<float>(ms - lastUpdateTime) / 1000.0f;
    float v = speed;
    // The speed falls with the squared distance: with speed 100, endSpeed 20 and distanceSq at a
    // quarter of the limit it is 20 + 80 / 4 = 40.
    if (slowDownDistanceSq > 0.0f && distanceSq < slowDownDistanceSq)
        v = endSpeed + (speed - endSpeed) * distanceSq / slowDownDistanceSq;
    Vector3<tFixed> at = object->localTransform.getTranslation();
    at.x += tFixed::fromRaw(static_cast<std::int32_t>(direction.x * dt * v * FixedOne));
    at.y += tFixed::fromRaw(static_cast<std::int32_t>(direction.y * dt * v * FixedOne));
    object->setPosition(at);
    lastUpdateTime = ms;
    return true;
}

} // namespace Vandrel
