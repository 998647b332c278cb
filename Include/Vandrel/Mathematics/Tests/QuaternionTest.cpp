#include "Vandrel/Mathematics/Quaternion.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace
{

using Quat = Vandrel::Quaternion<tFixed>;

tFixed raw(std::int32_t value) { return tFixed::fromRaw(value); }

void expectNear(const Quat& actual, const Quat& expected, int units)
{
    EXPECT_LE(std::abs(actual.w.raw() - expected.w.raw()), units) << actual.w << " vs " << expected.w;
    EXPECT_LE(std::abs(actual.x.raw() - expected.x.raw()), units) << actual.x << " vs " << expected.x;
    EXPECT_LE(std::abs(actual.y.raw() - expected.y.raw()), units) << actual.y << " vs " << expected.y;
    EXPECT_LE(std::abs(actual.z.raw() - expected.z.raw()), units) << actual.z << " vs " << expected.z;
}

TEST(QuaternionTest, HamiltonProduct)
{
    const struct
    {
        Quat a, b, expected;
    } cases[] = {
        {Quat(0, 1, 0, 0), Quat(0, 0, 1, 0), Quat(0, 0, 0, 1)},  // i j = k
        {Quat(0, 0, 1, 0), Quat(0, 1, 0, 0), Quat(0, 0, 0, -1)}, // j i = -k
        {Quat(1, 2, 3, 4), Quat(5, 6, 7, 8), Quat(-60, 12, 30, 24)},
        {Quat(1, 0, 0, 0), Quat(5, 6, 7, 8), Quat(5, 6, 7, 8)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.a * c.b, c.expected);
    }
}

TEST(QuaternionTest, EulerAboutZTruncatesSineAndCosineSeparately)
{
    const Quat q(tFixed(0), tFixed(0), tFixed(90));
    EXPECT_EQ(q.x, tFixed(0));
    EXPECT_EQ(q.y, tFixed(0));
    EXPECT_EQ(q.w.raw(), q.z.raw() + 1);
    EXPECT_NEAR(static_cast<double>(q.w), 0.70710678, 2.0 / 65536);
    // Exactly: the half angle, 45 degrees, is raw 51471 in radians once the float product
    // is truncated, and its cosine and sine truncate to 46341 and 46340.
    EXPECT_EQ(q, Quat(raw(46341), 0, 0, raw(46340)));

    EXPECT_EQ(Quat(tFixed(0), tFixed(0), tFixed(0)), Quat(1, 0, 0, 0));
    // Turning by 180 degrees about z twice is a full turn: -1 up to rounding.
    const Quat half(tFixed(0), tFixed(0), tFixed(180));
    expectNear(half * half, Quat(-1, 0, 0, 0), 2);
    // About x alone the rotation sits in x; about x then y the parts mix as qx qy.
    const Quat aboutX(tFixed(90), tFixed(0), tFixed(0));
    expectNear(aboutX, Quat(tFixed(0.70710678), tFixed(0.70710678), 0, 0), 2);
    const Quat aboutY(tFixed(0), tFixed(90), tFixed(0));
    expectNear(Quat(tFixed(90), tFixed(90), tFixed(0)), aboutX * aboutY, 2);
}

TEST(QuaternionTest, InverseIsConjugateOverNorm)
{
    EXPECT_EQ(Quat().inverse(), Quat());
    EXPECT_EQ(Quat(2, 0, 0, 0).inverse(), Quat(tFixed(0.5), 0, 0, 0));
    // The sign goes on before the product: (-raw 1) * 0.5 rounds to -1, not 0.
    EXPECT_EQ(Quat(raw(92682), raw(1), 0, 0).inverse(), Quat(raw(46341), raw(-1), 0, 0));

    // A unit quaternion gives its conjugate.
    const tFixed half(0.5);
    EXPECT_EQ(Quat(half, half, -half, half).inverse(), Quat(half, -half, half, -half));
    // The Euler rotation is a few units off unit length, and so is its inverse.
    const Quat turn(tFixed(0), tFixed(0), tFixed(90));
    expectNear(turn.inverse(), Quat(turn.w, -turn.x, -turn.y, -turn.z), 2);
    // Its norm is raw 65534, so the inverse comes out a unit or two long.
    EXPECT_EQ(turn.inverse(), Quat(raw(46342), 0, 0, raw(-46342)));
    expectNear(turn * turn.inverse(), Quat(1, 0, 0, 0), 2);
}

} // namespace
