#pragma once
// Camera describes how the perspective pass sees the scene: the part of the screen it
// covers (viewport), the viewing frustum and where it stands and looks. The renderer it
// is handed to is told at once of every viewport and frustum change and reads the
// look-at afresh for each perspective pass. The camera also turns a touch into the pick
// ray the UI hit test uses.
//
// Fields are public records for the renderer; change them through the setters so the
// renderer hears of it. Viewport and frustum values go in the order left, right, top,
// bottom everywhere; the viewport is in fractions of the screen, counted up from the
// bottom.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Matrix.h"
#include "Vandrel/Mathematics/Ray.h"
#include "Vandrel/Mathematics/Vector3.h"

namespace Vandrel
{

class GraphicsRenderer;
class Camera;
typedef boost::shared_ptr<Camera> CameraPtr;

class Camera : public Object
{
    VANDREL_RUNTIME_TYPE(Camera)

public:
    Camera();

    void setViewport(tFixed left, tFixed right, tFixed top, tFixed bottom);
    void getViewport(tFixed& left, tFixed& right, tFixed& top, tFixed& bottom) const;

    // Stores the near-plane window and the plane distances; the perspective flag and
    // the field of view stay as they were.
    void setFrustum(tFixed left, tFixed right, tFixed top, tFixed bottom, tFixed near, tFixed far);
    void getFrustum(tFixed& left, tFixed& right, tFixed& top, tFixed& bottom, tFixed& near, tFixed& far) const;

    void setPerspective(bool perspective);

    // A symmetric frustum from a vertical field of view in degrees.
    void setPerspectiveFrustum(tFixed fieldOfView, float aspectRatio, tFixed near, tFixed far);

    // Notifies nobody: the renderer reads the look-at for every perspective pass.
    void setLookAt(const Vector3<tFixed>& eye, const Vector3<tFixed>& target, const Vector3<tFixed>& up);
    void getLookAt(Vector3<tFixed>& eye, Vector3<tFixed>& target, Vector3<tFixed>& up) const;

    Vector3<tFixed> getUp() const { return up; }
    // The unit viewing direction.
    Vector3<tFixed> getDirection() const;
    // The unit right axis: viewing direction (unnormalised) cross up.
    Vector3<tFixed> getRight() const;

    // The view rotation (rows: right, true up, -direction) and the translation -eye; the
    // renderer multiplies by the rotation and then translates.
    void getLookAtMatrix(Matrix<tFixed>& rotation, Vector3<tFixed>& translation) const;

    // The pick ray from the eye through the near-plane point under the touch at pixel
    // (x, y), y counted from the top edge. The ray's screen point counts up from the
    // bottom edge, like the orthographic pass.
    void createRay(Ray<tFixed>& ray, int x, int y) const;

    tFixed viewportLeft;
    tFixed viewportRight;
    tFixed viewportTop;
    tFixed viewportBottom;
    // Set by the frustum setters; nothing reads it.
    bool perspective;
    tFixed fieldOfView;
    float aspectRatio;
    tFixed frustumLeft;
    tFixed frustumRight;
    tFixed frustumTop;
    tFixed frustumBottom;
    tFixed frustumNear;
    tFixed frustumFar;
    Vector3<tFixed> eye;
    Vector3<tFixed> target;
    Vector3<tFixed> up;
    // The renderer to notify, set by GraphicsRenderer::setCamera. Raw: the game state
    // owns both and keeps the camera no longer than its renderer.
    GraphicsRenderer* renderer;
};

} // namespace Vandrel
