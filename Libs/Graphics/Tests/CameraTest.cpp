/*
 * Compares the fixed-point Camera with reference values worked out in double precision: its
 * defaults, the notifications it sends to a linked renderer, its perspective window, look-at
 * matrix and pick rays. The matrix and ray tests share makeScreenCamera() and the axes derived
 * from the same eye, target and up vector, so those must be changed together. Pick rays also
 * depend on the process-wide screen size, which the fixture resets before and after each test.
 */
#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/ScreenSize.h"

#include "SilentRenderer.h"

#include "CDisplayMPI.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vandrel;

namespace
{

// A back end that only counts the camera's notifications.
class NotifiedRenderer : public GraphicsTestSupport::SilentRenderer
{
public:
    int viewportChanges = 0;
    int frustumChanges = 0;

    void onViewportChange() override { ++viewportChanges; }
    void onFrustumChange() override { ++frustumChanges; }
};

// Plain double arithmetic for the expected values, kept apart from Vector3 so that an error in the
// fixed-point code cannot cancel itself out in a comparison.
struct Vec
{
    double x, y, z;
    Vec operator+(Vec v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vec operator-(Vec v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vec operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec cross(Vec v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    // Divides by the length, so the vector must not be zero.
    Vec unit() const
    {
        const double length = std::sqrt(x * x + y * y + z * z);
        return {x / length, y / length, z / length};
    }
};

void expectNear(const Vector3<tFixed>& actual, Vec expected, double tolerance)
{
    EXPECT_NEAR(double(actual.x), expected.x, tolerance);
    EXPECT_NEAR(double(actual.y), expected.y, tolerance);
    EXPECT_NEAR(double(actual.z), expected.z, tolerance);
}

// The camera every screen starts with.
CameraPtr makeScreenCamera()
{
    CameraPtr camera(new Camera);
    camera->setViewport(0, 1, 1, 0);
    camera->setPerspectiveFrustum(45, 4.0f / 3.0f, 10, 1500);
    camera->setLookAt(Vector3<tFixed>(-960, -190, 70), Vector3<tFixed>(0, 0, 20), Vector3<tFixed>(0, 0, 1));
    return camera;
}

// These constants are initialised from top to bottom and use the ones above them, so their order
// must stay. Forward is (960, 190, -50) scaled to length 1. Right cross forward needs no unit(),
// because the two are perpendicular unit vectors.
const Vec screenEye{-960, -190, 70};
const Vec screenForward = (Vec{0, 0, 20} - screenEye).unit();
const Vec screenRight = screenForward.cross(Vec{0, 0, 1}).unit();
const Vec screenUp = screenRight.cross(screenForward);

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override { ScreenSize::reset(); }
    // A test may have changed the display, so the display is set back first and the kept size
    // dropped after it; the next query then reads 480 by 272.
    void TearDown() override
    {
        Tovarin::Quenta::CDisplayMPI::SetScreenSize(480, 272);
        ScreenSize::reset();
    }
};

} // namespace

TEST_F(CameraTest, NewCameraCoversTheScreenAndKnowsNoFrustumOrLookAt)
{
    Camera camera;
    tFixed left, right, top, bottom, near, far;
    camera.getViewport(left, right, top, bottom);
    EXPECT_EQ(left, tFixed(0));
    EXPECT_EQ(right, tFixed(1));
    EXPECT_EQ(top, tFixed(1));
    EXPECT_EQ(bottom, tFixed(0));
    camera.getFrustum(left, right, top, bottom, near, far);
    for (tFixed value : {left, right, top, bottom, near, far})
        EXPECT_EQ(value, tFixed(0));
    // Filled with ones so that the zeros found below must have been written by getLookAt().
    Vector3<tFixed> eye(1, 1, 1), target(1, 1, 1), up(1, 1, 1);
    camera.getLookAt(eye, target, up);
    EXPECT_EQ(eye, Vector3<tFixed>());
    EXPECT_EQ(target, Vector3<tFixed>());
    EXPECT_EQ(up, Vector3<tFixed>());
    EXPECT_EQ(camera.renderer, nullptr);
    EXPECT_EQ(camera.getType().getName(), "Vandrel.Camera");

    // Without a renderer the setters only store.
    camera.setViewport(tFixed(0.25), tFixed(0.75), 1, 0);
    camera.setFrustum(-1, 1, 1, -1, 1, 100);
    camera.setPerspective(true);
    camera.getViewport(left, right, top, bottom);
    EXPECT_EQ(left, tFixed(0.25));
    EXPECT_EQ(right, tFixed(0.75));
}

TEST_F(CameraTest, LinkedRendererHearsOfViewportAndFrustumChangesButNotOfLookAt)
{
    NotifiedRenderer renderer;
    CameraPtr camera(new Camera);
    renderer.setCamera(camera);
    ASSERT_EQ(camera->renderer, &renderer);
    // Linking the camera already notifies the renderer, so the counters start again from zero.
    renderer.viewportChanges = renderer.frustumChanges = 0;

    camera->setViewport(0, 1, 1, 0);
    EXPECT_EQ(renderer.viewportChanges, 1);
    EXPECT_EQ(renderer.frustumChanges, 0);

    camera->setFrustum(-1, 1, 1, -1, 1, 100);
    camera->setPerspective(false);
    camera->setPerspectiveFrustum(45, 1.0f, 1, 100);
    // One notification for each of the three setters: setPerspectiveFrustum() changes the window,
    // the flag and the angle but reports once.
    EXPECT_EQ(renderer.frustumChanges, 3);

    camera->setLookAt(Vector3<tFixed>(0, 0, 10), Vector3<tFixed>(), Vector3<tFixed>(0, 1, 0));
    EXPECT_EQ(renderer.viewportChanges, 1);
    EXPECT_EQ(renderer.frustumChanges, 3);
}

TEST_F(CameraTest, PerspectiveFrustumOfTheScreenCamera)
{
    CameraPtr camera = makeScreenCamera();
    // Half of the 45 degree angle gives half the height: 10 * tan(22.5 degrees) is about 4.142,
    // and 4/3 of that gives half the width, about 5.523. One raw step of tFixed is 1/65536; the
    // width may be off by two because it takes a further multiplication.
    const double top = 10 * std::tan(22.5 * M_PI / 180.0);
    EXPECT_NEAR(double(camera->frustumTop), top, 1.0 / 65536);
    EXPECT_EQ(camera->frustumBottom, -camera->frustumTop);
    EXPECT_NEAR(double(camera->frustumRight), top * 4 / 3, 2.0 / 65536);
    EXPECT_EQ(camera->frustumLeft, -camera->frustumRight);
    EXPECT_EQ(camera->frustumNear, tFixed(10));
    EXPECT_EQ(camera->frustumFar, tFixed(1500));
    EXPECT_TRUE(camera->perspective);
    EXPECT_EQ(camera->fieldOfView, tFixed(45));
    EXPECT_EQ(camera->aspectRatio, 4.0f / 3.0f);

    // An explicit window keeps the perspective flag and the field of view.
    camera->setFrustum(-2, 2, 1, -1, 5, 50);
    EXPECT_TRUE(camera->perspective);
    EXPECT_EQ(camera->fieldOfView, tFixed(45));
    EXPECT_EQ(camera->frustumLeft, tFixed(-2));
    EXPECT_EQ(camera->frustumFar, tFixed(50));
}

TEST_F(CameraTest, LookAtMatrixRowsAreRightUpAndBackward)
{
    Matrix<tFixed> rotation;
    Vector3<tFixed> translation;

    Camera straight;
    // Looking from +z at the origin with y up is the case where camera and world axes agree, so
    // the rotation must be exactly the identity.
    straight.setLookAt(Vector3<tFixed>(0, 0, 10), Vector3<tFixed>(), Vector3<tFixed>(0, 1, 0));
    straight.getLookAtMatrix(rotation, translation);
    EXPECT_EQ(rotation, Matrix<tFixed>::identity());
    EXPECT_EQ(translation, Vector3<tFixed>(0, 0, -10));

    CameraPtr camera = makeScreenCamera();
    camera->getLookAtMatrix(rotation, translation);
    const Vec rows[3] = {screenRight, screenUp, screenForward * -1.0};
    for (unsigned r = 0; r < 3; ++r)
    {
        SCOPED_TRACE(r);
        // Column-major: row r of column c is element c * 4 + r.
        EXPECT_NEAR(double(rotation[0 * 4 + r]), rows[r].x, 1e-4);
        EXPECT_NEAR(double(rotation[1 * 4 + r]), rows[r].y, 1e-4);
        EXPECT_NEAR(double(rotation[2 * 4 + r]), rows[r].z, 1e-4);
        EXPECT_EQ(rotation(r, 3), tFixed(0));
        EXPECT_EQ(rotation(3, r), tFixed(0));
    }
    EXPECT_EQ(rotation(3, 3), tFixed(1));
    // The translation is the negated eye in world axes, not turned by the rotation, so whoever
    // uses the pair has to translate first and rotate second.
    EXPECT_EQ(translation, Vector3<tFixed>(960, 190, -70));
    expectNear(camera->getDirection(), screenForward, 1e-4);
    expectNear(camera->getRight(), screenRight, 1e-4);
    // This is the vector given to setLookAt(), not the tilted screenUp that forms the second
    // matrix row.
    EXPECT_EQ(camera->getUp(), Vector3<tFixed>(0, 0, 1));
}

TEST_F(CameraTest, PickRayGoesThroughTheNearPlanePointUnderTheTouch)
{
    const double top = 10 * std::tan(22.5 * M_PI / 180.0), right = top * 4 / 3;
    // Touches count y downwards from the top, the ray's screenY upwards from the bottom. For (120,
    // 204), screenY is 272 - 204 = 68, a quarter of the height; x is a quarter of the width as
    // well, so the point lies halfway from the centre to the left and bottom edges.
    const struct
    {
        int x, y;
        int screenY;
        double across, upward; // where on the near window, from its centre
    } touches[] = {
        {240, 136, 136, 0, 0},      // centre: along the viewing direction
        {0, 0, 272, -right, top},   // top-left corner of the screen and of the window
        {480, 272, 0, right, -top}, // bottom-right
        {480, 0, 272, right, top},  // top-right
        {120, 204, 68, -right / 2, -top / 2},
    };

    CameraPtr camera = makeScreenCamera();
    for (const auto& touch : touches)
    {
        SCOPED_TRACE(::testing::Message() << touch.x << "," << touch.y);
        Ray<tFixed> ray;
        camera->createRay(ray, touch.x, touch.y);
        const Vec nearPoint = screenEye + screenForward * 10 + screenRight * touch.across + screenUp * touch.upward;
        // The origin has coordinates in the hundreds and gets a wider tolerance than the
        // direction, which has length 1.
        expectNear(ray.origin, nearPoint, 2e-3);
        expectNear(ray.direction, (nearPoint - screenEye).unit(), 1e-4);
        EXPECT_EQ(ray.screenX, touch.x);
        EXPECT_EQ(ray.screenY, touch.screenY);
        EXPECT_TRUE(ray.hasScreenPoint);
    }
}

TEST_F(CameraTest, PickRayUsesTheDisplaysScreenSize)
{
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(320, 240);
    // The reset has to follow the change of the display, or the ray would still be computed for
    // the size kept before.
    ScreenSize::reset();
    CameraPtr camera = makeScreenCamera();

    Ray<tFixed> centre, corner;
    camera->createRay(centre, 160, 120);
    // The top-right corner of a 320 by 240 screen must hit the same window corner as (480, 0) does
    // at 480 by 272, since the window comes from the camera's own 4/3 ratio.
    camera->createRay(corner, 320, 0);
    expectNear(centre.direction, screenForward, 1e-4);
    EXPECT_EQ(centre.screenY, 120);
    EXPECT_EQ(corner.screenY, 240);
    const double top = 10 * std::tan(22.5 * M_PI / 180.0);
    expectNear(corner.origin, screenEye + screenForward * 10 + screenRight * (top * 4 / 3) + screenUp * top, 2e-3);
}
