/*
 * Holds a viewport, a frustum and an eye, target and up vector, and derives view axes, a view
 * rotation and touch rays from them. The viewport and frustum setters store their values first and
 * then notify the attached renderer, which is null until GraphicsRenderer::setCamera sets it;
 * without one they only store. setLookAt sends no notice, and the axes are computed afresh from
 * the stored vectors on each call. Rays need a frustum and a look-at set beforehand.
 */
#include "Vandrel/Graphics/Camera.h"

#include "Vandrel/Graphics/GraphicsRenderer.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Mathematics/SafeMath.h"

#include <cmath>
#include <cstdint>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Camera, Object)

namespace
{

Vector3<tFixed> normalized(Vector3<tFixed> v)
{
    SafeMath::safeNormalize(v);
    return v;
}

// A fraction in single precision, truncated to a raw fixed-point value.
tFixed truncatedFraction(float value) { return tFixed::fromRaw(static_cast<std::int32_t>(value * 65536.0f)); }

} // namespace

Camera::Camera()
    : viewportLeft(0), viewportRight(1), viewportTop(1), viewportBottom(0), perspective(false), fieldOfView(0),
      aspectRatio(0.0f), frustumLeft(0), frustumRight(0), frustumTop(0), frustumBottom(0), frustumNear(0),
      frustumFar(0), renderer(nullptr)
{
}

void Camera::setViewport(tFixed left, tFixed right, tFixed top, tFixed bottom)
{
    viewportLeft = left;
    viewportRight = right;
    viewportTop = top;
    viewportBottom = bottom;
    if (renderer)
        renderer->onViewportChange();
}

void Camera::getViewport(tFixed& left, tFixed& right, tFixed& top, tFixed& bottom) const
{
    left = viewportLeft;
    right = viewportRight;
    top = viewportTop;
    bottom = viewportBottom;
}

void Camera::setFrustum(tFixed left, tFixed right, tFixed top, tFixed bottom, tFixed near, tFixed far)
{
    frustumLeft = left;
    frustumRight = right;
    frustumTop = top;
    frustumBottom = bottom;
    frustumNear = near;
    frustumFar = far;
    if (renderer)
        renderer->onFrustumChange();
}

void Camera::getFrustum(tFixed& left, tFixed& right, tFixed& top, tFixed& bottom, tFixed& near, tFixed& far) const
{
    left = frustumLeft;
    right = frustumRight;
    top = frustumTop;
    bottom = frustumBottom;
    near = frustumNear;
    far = frustumFar;
}

void Camera::setPerspective(bool value)
{
    perspective = value;
    if (renderer)
        renderer->onFrustumChange();
}

void Camera::setPerspectiveFrustum(tFixed fov, float aspect, tFixed near, tFixed far)
{
    fieldOfView = fov;
    aspectRatio = aspect;

    // Single precision throughout, so the window matches to the last raw unit.
    const float halfAngleTangent = std::tan(static_cast<float>(fov) * 3.1415927f / 360.0f);
    // fov is the full vertical angle in degrees, hence the division by 360 for half of it in
    // radians. With fov 90, near 1 and aspect 1.5, top comes to about 1 and right to about 1.5.
    const std::int32_t top = static_cast<std::int32_t>(static_cast<float>(near) * halfAngleTangent * 65536.0f);
    frustumTop = tFixed::fromRaw(top);
    frustumBottom = tFixed::fromRaw(-top);
    // The cast truncates towards zero, so left and right stay exact mirror images of each other.
    frustumLeft = truncatedFraction(aspect * (static_cast<float>(-top) / 65536.0f));
    frustumRight = truncatedFraction(aspect * (static_cast<float>(top) / 65536.0f));
    frustumNear = near;
    frustumFar = far;
    perspective = true;
    if (renderer)
        renderer->onFrustumChange();
}

void Camera::setLookAt(const Vector3<tFixed>& newEye, const Vector3<tFixed>& newTarget, const Vector3<tFixed>& newUp)
{
    eye = newEye;
    target = newTarget;
    up = newUp;
}

void Camera::getLookAt(Vector3<tFixed>& outEye, Vector3<tFixed>& outTarget, Vector3<tFixed>& outUp) const
{
    outEye = eye;
    outTarget = target;
    outUp = up;
}

Vector3<tFixed> Camera::getDirection() const { return normalized(target - eye); }

// The up vector need not have unit length or be square to the view, but it must not be parallel to
// it, or the cross product is zero.
Vector3<tFixed> Camera::getRight() const { return normalized((target - eye).cross(up)); }

void Camera::getLookAtMatrix(Matrix<tFixed>& rotation, Vector3<tFixed>& translation) const
{
    const Vector3<tFixed> f = getDirection();
    const Vector3<tFixed> s = normalized(f.cross(up));
    // Needs no normalizing, since s and f are already perpendicular unit vectors.
    const Vector3<tFixed> u = s.cross(f);

    rotation = Matrix<tFixed>::identity();
    for (unsigned c = 0; c < 3; ++c)
    {
        rotation(0, c) = s[c];
        rotation(1, c) = u[c];
        // The third row is the reversed view direction, so the camera looks down its negative z
        // axis. From eye (0, 0, 5) to the origin with up (0, 1, 0), the rotation is the identity.
        rotation(2, c) = -f[c];
    }
    // Not rotated, so the caller has to apply this translation to a point before the rotation.
    translation = -eye;
}

void Camera::createRay(Ray<tFixed>& ray, int x, int y) const
{
    const int screenWidth = ScreenSize::getWidth();
    const int screenHeight = ScreenSize::getHeight();

    const Vector3<tFixed> f = getDirection();
    const Vector3<tFixed> s = normalized(f.cross(up));
    // The downward screen axis.
    const Vector3<tFixed> d = normalized(s.cross(f) * tFixed(-1));

    // The touch as fractions of the screen, y from the top edge.
    const tFixed sx = truncatedFraction(static_cast<float>(x) / static_cast<float>(screenWidth));
    const tFixed sy = truncatedFraction(static_cast<float>(y) / static_cast<float>(screenHeight));
    const tFixed a = (tFixed(1) - sx) * frustumLeft + sx * frustumRight;
    // At the top edge sy is 0 and b is frustumBottom; as d points down, a negative bottom moves
    // the origin up. On a 320 high screen with bottom -1 and top 1, y = 80 gives b = -0.5, half a
    // unit up.
    const tFixed b = (tFixed(1) - sy) * frustumBottom + sy * frustumTop;

    // The ray starts on the near plane and not at the eye, and runs away from the eye through that
    // point.
    ray.origin = eye + f * frustumNear + s * a + d * b;
    ray.direction = normalized(ray.origin - eye);
    ray.screenX = x;
    // Stored from the lower edge, while the incoming y counts from the upper one: y = 80 of 320
    // becomes 240.
    ray.screenY = screenHeight - y;
    ray.hasScreenPoint = true;
}

} // namespace Vandrel
