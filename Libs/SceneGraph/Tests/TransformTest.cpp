#include "Vandrel/SceneGraph/Transform.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace
{

using Vandrel::Transform;
using Vec = Vandrel::Vector3<tFixed>;
using Quat = Vandrel::Quaternion<tFixed>;
using Mat = Vandrel::Matrix<tFixed>;

tFixed raw(std::int32_t value) { return tFixed::fromRaw(value); }

const Quat kIdentityRotation(1, 0, 0, 0);

Quat turnAboutZ(int degrees) { return Quat(tFixed(0), tFixed(0), tFixed(degrees)); }

Transform placed(const Vec& position, const Quat& rotation = kIdentityRotation)
{
    Transform t;
    t.setRotation(rotation);
    t.setPosition(position);
    return t;
}

void expectFlags(const Transform& t, bool identity, bool uniform, bool rs)
{
    EXPECT_EQ(t.isIdentity(), identity);
    EXPECT_EQ(t.isUniformScale(), uniform);
    EXPECT_EQ(t.isRSMatrix(), rs);
}

TEST(TransformTest, FlagsFollowTheSetters)
{
    Transform t;
    expectFlags(t, true, true, true);
    EXPECT_EQ(t.getMatrix(), Mat::identity());

    t.setPosition(Vec()); // identity values still clear the flag
    expectFlags(t, false, true, true);
    t.setScale(Vec(2, 2, 2)); // equal factors are still not "uniform"
    expectFlags(t, false, false, true);
    t.setUniformScale(2);
    expectFlags(t, false, true, true);
    EXPECT_EQ(t.getUniformScale(), tFixed(2));

    t.setMatrix(Mat::identity());
    expectFlags(t, false, false, false);
    t.makeIdentity();
    expectFlags(t, true, true, true);
    EXPECT_EQ(t.getScale(), Vec(1, 1, 1));
}

TEST(TransformTest, MatrixIsScaleThenRotationThenTranslation)
{
    // (0.5, 0.5, 0.5, 0.5) turns x to y, y to z and z to x, exactly in 16.16.
    const tFixed half(0.5);
    Transform t = placed(Vec(5, 6, 7), Quat(half, half, half, half));
    t.setScale(Vec(2, 3, 4));
    Mat expected;
    expected(1, 0) = 2;
    expected(2, 1) = 3;
    expected(0, 2) = 4;
    expected(0, 3) = 5;
    expected(1, 3) = 6;
    expected(2, 3) = 7;
    expected(3, 3) = 1;
    EXPECT_EQ(t.getMatrix(), expected);
    EXPECT_EQ(t.getMatrix().transformPoint(Vec(1, 1, 1)), Vec(9, 8, 10));

    // A quarter turn about z with scale (2, 1, 1): column 0 is (0, 2, 0) and column 1
    // is (-1, 0, 0), a few units off where the turn's sine and cosine were truncated.
    Transform turned = placed(Vec(), turnAboutZ(90));
    turned.setScale(Vec(2, 1, 1));
    const Mat& m = turned.getMatrix();
    EXPECT_EQ(Vec(m(0, 0), m(1, 0), m(2, 0)), Vec(raw(6), tFixed(2) - raw(4), 0));
    EXPECT_EQ(Vec(m(0, 1), m(1, 1), m(2, 1)), Vec(tFixed(-1) + raw(2), raw(3), 0));
}

TEST(TransformTest, UniformParentComposesThePartsSeparately)
{
    const Transform parent = placed(Vec(10, 20, 0), turnAboutZ(90));
    // The child's offset is turned a quarter turn. The turn is (46341, 0, 0, 46340) raw,
    // a little short of unit length, and its inverse (46342, 0, 0, -46342) a little long;
    // with every product rounded down, the error grows with the offset: one unit for
    // (1, 0, 0), eight for (5, 5, 0).
    const struct
    {
        Vec offset;
        Vec expected;
    } cases[] = {
        {Vec(1, 0, 0), Vec(tFixed(10) - raw(1), tFixed(21) + raw(1), 0)},
        {Vec(5, 5, 0), Vec(tFixed(5) - raw(2), tFixed(25) + raw(8), 0)},
    };
    for (const auto& c : cases)
    {
        const Transform result = parent * placed(c.offset);
        EXPECT_EQ(result.getTranslation(), c.expected);
        EXPECT_EQ(result.getRotation(), parent.getRotation());
        expectFlags(result, false, true, true);
    }

    Transform scaledParent;
    scaledParent.setUniformScale(2);
    Transform child = placed(Vec(1, 0, 0));
    child.setUniformScale(3);
    const Transform scaled = scaledParent * child;
    EXPECT_EQ(scaled.getTranslation(), Vec(2, 0, 0));
    EXPECT_EQ(scaled.getUniformScale(), tFixed(6));
    expectFlags(scaled, false, true, true);
    EXPECT_EQ(scaled.getMatrix().transformPoint(Vec(1, 0, 0)), Vec(8, 0, 0));

    // A child with separate factors keeps them, multiplied.
    Transform stretched;
    stretched.setScale(Vec(1, 2, 3));
    EXPECT_EQ((scaledParent * stretched).getScale(), Vec(2, 4, 6));
    EXPECT_FALSE((scaledParent * stretched).isUniformScale());
}

TEST(TransformTest, OtherParentsComposeAsMatrixProduct)
{
    Transform parent = placed(Vec(10, 20, 0));
    parent.setScale(Vec(2, 3, 1));
    const Transform child = placed(Vec(1, 1, 0), turnAboutZ(90));
    const Transform result = parent * child;
    EXPECT_EQ(result.getTranslation(), Vec(12, 23, 0));
    EXPECT_EQ(result.getRotation(), kIdentityRotation);
    EXPECT_EQ(result.getScale(), Vec(1, 1, 1));
    expectFlags(result, false, false, false);
    EXPECT_EQ(result.getMatrix(), parent.getMatrix() * child.getMatrix());
}

TEST(TransformTest, IdentityFlagMakesCompositionACopy)
{
    // A child in matrix form whose stale parts show which path was taken.
    Transform child = placed(Vec(1, 2, 3), turnAboutZ(30));
    child.setScale(Vec(2, 2, 2));
    Mat whole = Mat::identity();
    whole(0, 3) = 4;
    child.setMatrix(whole);

    const Transform copied = Transform() * child;
    EXPECT_EQ(copied.getRotation(), child.getRotation());
    EXPECT_EQ(copied.getScale(), child.getScale());
    EXPECT_EQ(copied.getMatrix(), child.getMatrix());
    expectFlags(copied, false, false, false);

    const Transform parent = placed(Vec(10, 0, 0));
    const Transform same = parent * Transform();
    EXPECT_EQ(same.getMatrix(), parent.getMatrix());
    expectFlags(same, false, true, true);

    const Transform atOrigin = placed(Vec());
    const Transform multiplied = atOrigin * child;
    EXPECT_EQ(multiplied.getRotation(), kIdentityRotation);
    EXPECT_EQ(multiplied.getScale(), Vec(1, 1, 1));
    EXPECT_EQ(multiplied.getMatrix(), whole);
}

TEST(TransformTest, InverseNegatesTranslationAndInvertsRotationAndScale)
{
    const tFixed half(0.5);
    Transform t = placed(Vec(1, -2, 3), Quat(half, half, -half, half));
    t.setUniformScale(4);
    const Transform inverse = t.getInverse();
    EXPECT_EQ(inverse.getRotation(), Quat(half, -half, half, -half));
    EXPECT_EQ(inverse.getTranslation(), Vec(-1, 2, -3));
    EXPECT_EQ(inverse.getUniformScale(), tFixed(0.25));

    t.setScale(Vec(2, tFixed(0.5), -8));
    EXPECT_EQ(t.getInverse().getScale(), Vec(tFixed(0.5), 2, tFixed(-0.125)));
    EXPECT_FALSE(t.getInverse().isUniformScale());

    // Read from the stored parts even in matrix form; a zero factor saturates.
    t.setMatrix(Mat());
    const Transform fromParts = t.getInverse();
    EXPECT_EQ(fromParts.getScale().y, tFixed(2));
    EXPECT_EQ(fromParts.getTranslation(), Vec());
    t.makeIdentity();
    t.setScale(Vec(0, 1, 1));
    EXPECT_EQ(t.getInverse().getScale().x, raw(std::numeric_limits<std::int32_t>::max()));
}

TEST(TransformDeathTest, SettersOnAWholeMatrixAbortWithTheirMessage)
{
    Transform whole;
    whole.setMatrix(Mat::identity());
    EXPECT_DEATH(whole.setRotation(kIdentityRotation), "Rotation and scaling not separate");
    EXPECT_DEATH(whole.setScale(Vec(1, 1, 1)), "Rotation and scaling are not separate");
    EXPECT_DEATH(whole.setUniformScale(1), "Rotation and scaling are not separate");

    Transform stretched;
    stretched.setScale(Vec(2, 2, 2));
    EXPECT_DEATH(stretched.getUniformScale(), "Transform is not uniform scale");

    // setPosition has no such check, and makeIdentity makes the parts separate again.
    whole.setPosition(Vec(1, 0, 0));
    whole.makeIdentity();
    whole.setRotation(turnAboutZ(90));
    whole.setScale(Vec(2, 1, 1));
    EXPECT_TRUE(whole.isRSMatrix());
}

} // namespace
