/*
 * Checks that SafeMath computes in float and truncates toward zero only when converting back to
 * tFixed. The cases use operands whose squares leave the tFixed range or vanish below its smallest
 * step, and results that saturate instead of wrapping.
 */
#include "Vandrel/Mathematics/SafeMath.h"

#include <gtest/gtest.h>

namespace
{

using Vandrel::SafeMath;
using Vec = Vandrel::Vector3<tFixed>;
using Vec2 = Vandrel::Vector2<tFixed>;

tFixed raw(std::int32_t value) { return tFixed::fromRaw(value); }

TEST(SafeMathTest, NormalizeTruncatesEachComponent)
{
    // 0.6 and 0.8 truncated: raw 39321 and 52428, also where x*x+y*y overflows tFixed.
    for (int scale : {1, 100})
    {
        Vec v(3 * scale, 4 * scale, 0);
        SafeMath::safeNormalize(v);
        EXPECT_EQ(v, Vec(raw(39321), raw(52428), 0)) << scale;

        Vec2 flat(3 * scale, -4 * scale);
        SafeMath::safeNormalize(flat);
        EXPECT_EQ(flat, Vec2(raw(39321), raw(-52428))) << scale;
    }
    Vec zero;
    SafeMath::safeNormalize(zero);
    EXPECT_EQ(zero, Vec());
    Vec2 zeroFlat;
    SafeMath::safeNormalize(zeroFlat);
    EXPECT_EQ(zeroFlat, Vec2());
    // Too short to square in tFixed (raw 1 squared is 0), still normalised.
    Vec tiny(raw(1), 0, 0);
    // Raw 1 is 2^-16; its square, 2^-32, survives in float, so the length is 2^-16, the scale
    // 65536 and the result exactly 1.
    SafeMath::safeNormalize(tiny);
    EXPECT_EQ(tiny, Vec(1, 0, 0));
}

TEST(SafeMathTest, SumsOfSquaresBeyondTheFixedRange)
{
    const Vec far(300, 400, 0);
    // The sum 250000 stays in float until the root is taken, so 500 is exact, while the squared
    // length below saturates.
    EXPECT_EQ(SafeMath::safeLength(far), tFixed(500));
    EXPECT_EQ(SafeMath::safeLengthSquared(Vec(3, 4, 0)), tFixed(25));
    EXPECT_EQ(SafeMath::safeLengthSquared(far), raw(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(SafeMath::safeDotProduct(Vec(100, 200, 0), Vec(100, -100, 3)), tFixed(-10000));
    // The product is minus half a raw unit, which truncates to 0 where the tFixed product would
    // round down to -1.
    EXPECT_EQ(SafeMath::safeDotProduct(Vec(tFixed(0.5), 0, 0), Vec(raw(-1), 0, 0)), tFixed(0));
    EXPECT_EQ(SafeMath::safeMultiply(tFixed(-0.5), raw(1)), tFixed(0)); // toward zero, unlike a*b
    EXPECT_EQ(SafeMath::safeMultiply(Vec(2, 3, 4), Vec(tFixed(0.5), -1, 0)), Vec(1, -3, 0));
}

TEST(SafeMathTest, FloatMatrixKeepsPositionsAndTruncates)
{
    Vandrel::Matrix<float> m;
    m[0] = 0.1f;
    m[13] = -1.5f;
    m[15] = 1.0f;
    m[7] = -0.1f;
    const Vandrel::Matrix<tFixed> fixed = SafeMath::covertFloatMatrixToFixedMatrix(m);
    EXPECT_EQ(fixed[0], raw(6553));
    // Row 1, column 3 is element 3 * 4 + 1 = 13, set above by its flat index.
    EXPECT_EQ(fixed(1, 3), tFixed(-1.5));
    EXPECT_EQ(fixed[15], tFixed(1));
    EXPECT_EQ(fixed[7], raw(-6553));
    EXPECT_EQ(fixed[4], tFixed(0));
}

} // namespace
