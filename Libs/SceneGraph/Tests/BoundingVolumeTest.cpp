/*
 * Tests the rectangle, box and sphere bounds: fitting to vertices, moving, scaling, merging and
 * hit tests. Small helpers build each bound by fitting it to a few points, so computeFromVertices
 * lies beneath nearly every case. Several tests apply one change after another to the same bound,
 * so their steps depend on order and each expected value builds on the one before.
 */
#include "SceneTestSupport.h"

#include "Vandrel/SceneGraph/BoundingBox.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/BoundingSphere.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Vandrel;
using namespace SceneTestSupport;

namespace
{

// Two opposite corners are enough to fix all four edges. Equal corners give a rectangle of a
// single point.
BoundingRectanglePtr rectangle(int left, int right, int bottom, int top)
{
    BoundingRectanglePtr bound(new BoundingRectangle());
    bound->computeFromVertices(positions({Vec(left, bottom, 0), Vec(right, top, 0)}));
    return bound;
}

BoundingBoxPtr box(Vec minimum, Vec maximum)
{
    BoundingBoxPtr bound(new BoundingBox());
    bound->computeFromVertices(positions({minimum, maximum}));
    return bound;
}

// Fitting to one point sets the centre and leaves a radius of 0, so the radius is put in
// afterwards.
BoundingSpherePtr sphere(Vec center, int radius)
{
    BoundingSpherePtr bound(new BoundingSphere());
    bound->computeFromVertices(positions({center}));
    bound->radius = radius;
    return bound;
}

// Every field of a bound, as text.
std::string describe(const BoundingVolume& bound)
{
    // The text starts with the type and the base fields; the casts then add the edges or corners
    // that only a rectangle or box has. A sphere needs nothing more.
    std::ostringstream text;
    const auto vec = [&text](const Vec& v) { text << v.x << "," << v.y << "," << v.z << " "; };
    text << bound.getType().getName() << " ";
    vec(bound.center);
    text << bound.radius << " ";
    if (const BoundingRectangle* r = dynamic_cast<const BoundingRectangle*>(&bound))
        text << r->left << " " << r->right << " " << r->bottom << " " << r->top;
    if (const BoundingBox* b = dynamic_cast<const BoundingBox*>(&bound))
    {
        vec(b->minimum);
        vec(b->maximum);
        vec(b->extents);
    }
    return text.str();
}

void expectEdges(const BoundingRectangle& bound, tFixed left, tFixed right, tFixed bottom, tFixed top)
{
    EXPECT_EQ(bound.getLeft(), left);
    EXPECT_EQ(bound.getRight(), right);
    EXPECT_EQ(bound.getBottom(), bottom);
    EXPECT_EQ(bound.getTop(), top);
}

} // namespace

// Create must return a rectangle, checked by the address of its runtime type. A new box differs
// from the others in its radius, which is -1 instead of 0.
TEST(BoundingVolume, EveryBoundStartsAsAZeroRectangleExceptTheBox)
{
    BoundingVolumePtr created = BoundingVolume::Create();
    ASSERT_EQ(&created->getType(), &BoundingRectangle::RuntimeType);
    expectEdges(static_cast<BoundingRectangle&>(*created), 0, 0, 0, 0);
    EXPECT_EQ(created->center, Vec());
    EXPECT_EQ(created->radius, tFixed(0));
    EXPECT_FALSE(created->alwaysHit);
    EXPECT_EQ(BoundingBox().radius, tFixed(-1));
    EXPECT_EQ(BoundingSphere().radius, tFixed(0));
    EXPECT_TRUE(BoundingSphere::RuntimeType.isDerived(BoundingVolume::RuntimeType));
}

// The edges belong to the rectangle: 10 and 20 hit in x, 9 and 21 miss. The same rule lets a
// rectangle without area be hit at exactly its one point.
TEST(BoundingRectangle, TouchHitsOnAndInsideTheEdgesOnly)
{
    const BoundingRectanglePtr bound = rectangle(10, 20, 30, 40);
    const BoundingRectanglePtr point = rectangle(5, 5, 7, 7);
    const struct
    {
        BoundingRectanglePtr bound;
        int x, y;
        bool hit;
    } touches[] = {
        {bound, 15, 35, true},  {bound, 10, 35, true},  {bound, 20, 35, true}, {bound, 15, 30, true},
        {bound, 15, 40, true},  {bound, 10, 30, true},  {bound, 9, 35, false}, {bound, 21, 35, false},
        {bound, 15, 29, false}, {bound, 15, 41, false}, {point, 5, 7, true},   {point, 6, 7, false},
        {point, 5, 8, false},
    };
    for (const auto& touch : touches)
        EXPECT_EQ(touch.bound->isIntersecting(touchAt(touch.x, touch.y)), touch.hit) << touch.x << "," << touch.y;

    // The same point hits in the table above, so only the cleared flag can cause the miss. A
    // default ray must miss too.
    Ray<tFixed> noScreenPoint = touchAt(15, 35);
    noScreenPoint.hasScreenPoint = false;
    EXPECT_FALSE(bound->isIntersecting(noScreenPoint));
    EXPECT_FALSE(bound->isIntersecting(Ray<tFixed>()));
}

// Runs one rectangle through fit, move, scale, merge and copy, so each block starts from the edges
// the previous one left.
TEST(BoundingRectangle, FitsMovesScalesAndMergesKeepingItsEdgesInOrder)
{
    BoundingRectanglePtr bound(new BoundingRectangle());
    // The extremes come from different vertices: -5 and 4 from the second, 3 and -1 from the
    // first. z plays no part, so the centre has z 0.
    bound->computeFromVertices(positions({Vec(3, -1, 9), Vec(-5, 4, 2), Vec(1, 2, -7)}));
    expectEdges(*bound, -5, 3, -1, 4);
    EXPECT_EQ(bound->center, Vec(-1, tFixed(1.5), 0));
    EXPECT_EQ(bound->getWidth(), tFixed(8));
    EXPECT_EQ(bound->getHeight(), tFixed(5));

    // z moves the centre only.
    bound->translateBy(Vec(10, 1, 6));
    expectEdges(*bound, 5, 13, 0, 5);
    EXPECT_EQ(bound->center, Vec(9, tFixed(2.5), 6));

    // About the centre; a mirroring factor leaves the edges in order.
    bound->scaleBy(Vec(-2, tFixed(0.5), 100));
    // The half width 4 times 2 gives 9 - 8 = 1 and 9 + 8 = 17; the half height 2.5 times 0.5 gives
    // 2.5 - 1.25 = 1.25 and 3.75. The z factor of 100 does not move the centre's z.
    expectEdges(*bound, 1, 17, tFixed(1.25), tFixed(3.75));
    EXPECT_EQ(bound->center, Vec(9, tFixed(2.5), 6));

    bound->growToContain(rectangle(-4, 2, 2, 10));
    // Each edge takes the outer of the two values: left and top come from the added rectangle,
    // right and bottom stay.
    expectEdges(*bound, -4, 17, tFixed(1.25), 10);
    // The centre follows the merged edges, z back in the plane.
    EXPECT_EQ(bound->center, Vec(tFixed(6.5), tFixed(5.625), 0));

    BoundingRectanglePtr copy(new BoundingRectangle());
    copy->copyData(bound);
    expectEdges(*copy, -4, 17, tFixed(1.25), 10);
    EXPECT_EQ(copy->center, bound->center);
}

// Tries the six ordered pairs of different kinds. A mismatched copy or merge must leave the target
// as it was, without failing.
TEST(BoundingVolume, BoundsOfAnotherKindAreIgnored)
{
    const BoundingVolumePtr kinds[] = {rectangle(1, 2, 3, 4), box(Vec(1, 2, 3), Vec(4, 5, 6)), sphere(Vec(7, 8, 9), 3)};
    for (const BoundingVolumePtr& target : kinds)
        for (const BoundingVolumePtr& other : kinds)
        {
            if (other == target)
                continue;
            // Taken anew for each pair, so a change is reported against the pair that caused it.
            const std::string before = describe(*target);
            target->copyData(other);
            target->growToContain(other);
            EXPECT_EQ(describe(*target), before) << " <- " << other->getType().getName();
        }
}

// Follows one box through merge, move and scale, checking that centre, corners and extents stay
// consistent.
TEST(BoundingBox, FitsAndScalesAboutItsCentre)
{
    BoundingBoxPtr bound = box(Vec(-2, 0, 4), Vec(6, 2, 8));
    bound->growToContain(box(Vec(0, -2, 5), Vec(1, 1, 6)));
    // Only the added box's y of -2 lies outside, so that is the one corner value that changes.
    EXPECT_EQ(bound->minimum, Vec(-2, -2, 4));
    EXPECT_EQ(bound->maximum, Vec(6, 2, 8));
    EXPECT_EQ(bound->center, Vec(2, 0, 6));
    EXPECT_EQ(bound->extents, Vec(4, 2, 2));

    bound->translateBy(Vec(1, 1, 1));
    EXPECT_EQ(bound->minimum, Vec(-1, -1, 5));
    EXPECT_EQ(bound->center, Vec(3, 1, 7));

    // A mirroring factor swaps the corners on its axis: boxes are not reordered.
    bound->scaleBy(Vec(-1, 2, 1));
    // Corners are centre minus and plus extents. In x the extent 4 becomes -4, so the minimum is 3
    // + 4 = 7 and the maximum 3 - 4 = -1.
    EXPECT_EQ(bound->extents, Vec(-4, 4, 2));
    EXPECT_EQ(bound->minimum, Vec(7, -3, 5));
    EXPECT_EQ(bound->maximum, Vec(-1, 5, 9));
}

// A box behind the origin must miss although the infinite line would cross it, while an origin
// inside hits. Touching a face counts as a hit.
TEST(BoundingBox, RayTestIsARayNotALine)
{
    // For this box the diagonal ray from (-5, -3.5) passes y = 0.5 at x = -1 and hits. The one
    // from (-5, 0) has already reached y = 4 there and misses.
    const BoundingBoxPtr bound = box(Vec(-1, -1, -1), Vec(1, 1, 1));
    const struct
    {
        const char* what;
        Vec origin, direction;
        bool hit;
    } rays[] = {
        {"towards it", Vec(-5, 0, 0), Vec(1, 0, 0), true},
        {"away from it", Vec(-5, 0, 0), Vec(-1, 0, 0), false},
        {"beside it", Vec(-5, 2, 0), Vec(1, 0, 0), false},
        {"grazing an edge", Vec(-5, 1, 0), Vec(1, 0, 0), true},
        {"from inside, any way", Vec(tFixed(0.5), 0, 0), Vec(0, 0, 1), true},
        {"diagonally through", Vec(-5, -5, 0), Vec(tFixed(0.7071), tFixed(0.7071), 0), true},
        {"diagonally off the centre", Vec(-5, tFixed(-3.5), 0), Vec(tFixed(0.7071), tFixed(0.7071), 0), true},
        {"diagonally wide", Vec(-5, 0, 0), Vec(tFixed(0.7071), tFixed(0.7071), 0), false},
    };
    for (const auto& r : rays)
        EXPECT_EQ(bound->isIntersecting(ray(r.origin, r.direction)), r.hit) << r.what;
}

// Covers fitting, merging, scaling and the ray test. Merging keeps the centre and only lets the
// radius grow.
TEST(BoundingSphere, FitsGrowsAndTestsRays)
{
    BoundingSpherePtr one(new BoundingSphere());
    one->computeFromVertices(positions({Vec(3, 4, 5)}));
    EXPECT_EQ(one->center, Vec(3, 4, 5));
    EXPECT_EQ(one->radius, tFixed(0));

    BoundingSpherePtr fitted(new BoundingSphere());
    fitted->computeFromVertices(positions({Vec(0, 0, 0), Vec(6, 8, 0)}));
    // The centre is midway between the points, and half their distance of 10 is the radius.
    EXPECT_EQ(fitted->center, Vec(3, 4, 0));
    EXPECT_EQ(fitted->radius, tFixed(5));

    fitted->growToContain(sphere(Vec(3, 14, 0), 2));
    EXPECT_EQ(fitted->center, Vec(3, 4, 0));
    // The added centre is 10 away and its radius is 2, so 12 reaches its far side. The next sphere
    // reaches only 1 + 1 = 2 and changes nothing.
    EXPECT_EQ(fitted->radius, tFixed(12));
    fitted->growToContain(sphere(Vec(3, 5, 0), 1));
    EXPECT_EQ(fitted->radius, tFixed(12));
    fitted->scaleBy(Vec(tFixed(0.5), 9, 9));
    // The radius follows the x factor alone: 12 times 0.5 is 6, despite the factors of 9 in y and
    // z.
    EXPECT_EQ(fitted->radius, tFixed(6));

    const BoundingSpherePtr bound = sphere(Vec(0, 0, 0), 2);
    const struct
    {
        const char* what;
        Vec origin, direction;
        bool hit;
    } rays[] = {
        {"towards it", Vec(-5, 0, 0), Vec(1, 0, 0), true},
        {"from inside, pointing away", Vec(1, 0, 0), Vec(1, 0, 0), true},
        {"from outside, pointing away", Vec(-5, 0, 0), Vec(-1, 0, 0), false},
        {"tangent", Vec(-5, 2, 0), Vec(1, 0, 0), true},
        {"beside it", Vec(-5, 3, 0), Vec(1, 0, 0), false},
    };
    for (const auto& r : rays)
        EXPECT_EQ(bound->isIntersecting(ray(r.origin, r.direction)), r.hit) << r.what;
}

// EXPECT_DEATH runs the call in a child process, which must end with this message on its error
// output. An assertion that merely logged and returned would fail the test.
TEST(BoundingVolumeDeathTest, FittingToNoVerticesIsFatal)
{
    BoundingRectangle bound;
    EXPECT_DEATH(bound.computeFromVertices(VertexBufferPtr()), "Cannot fit a bound to no vertices");
}
