/*
 * Checks the vector, matrix, quaternion, colour and ray value types together: zero defaults,
 * component arithmetic, column-major storage, matrix composition and index checks. Most cases use
 * whole numbers or exact binary fractions, so results compare with plain equality; the rounding
 * cases use raw -1 to show that each product is rounded before the sum.
 */
#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Matrix.h"
#include "Vandrel/Mathematics/Quaternion.h"
#include "Vandrel/Mathematics/Ray.h"
#include "Vandrel/Mathematics/Vector2.h"
#include "Vandrel/Mathematics/Vector3.h"

#include <gtest/gtest.h>

namespace
{

using Vandrel::Matrix;
using Vandrel::Vector3;
using Vec = Vector3<tFixed>;
using Mat = Matrix<tFixed>;

// Rotation of 90 degrees about z, then translation by (tx, ty, tz).
Mat turnedAndMoved(int tx, int ty, int tz)
{
    // A new matrix is all zero, so only the nonzero elements are set, including the bottom-right 1
    // that lets translations take effect.
    Mat m;
    m(0, 1) = -1;
    m(1, 0) = 1;
    m(2, 2) = 1;
    m(3, 3) = 1;
    m(0, 3) = tx;
    m(1, 3) = ty;
    m(2, 3) = tz;
    return m;
}

Mat moved(int tx, int ty, int tz)
{
    // Elements 12 to 14 are the top three rows of the last column, the same places turnedAndMoved
    // reaches by row and column, so the product test relies on both forms of access agreeing.
    Mat m = Mat::identity();
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
    return m;
}

TEST(VectorMatrixTest, NewValuesAreZeroAndRayHasNoScreenPoint)
{
    EXPECT_EQ(Vec(), Vec(0, 0, 0));
    EXPECT_EQ(Vandrel::Vector2<tFixed>(), Vandrel::Vector2<tFixed>(0, 0));
    EXPECT_EQ(Vandrel::ColorRGBA<unsigned char>(), Vandrel::ColorRGBA<unsigned char>(0, 0, 0, 0));
    EXPECT_EQ(Vandrel::Quaternion<tFixed>(), Vandrel::Quaternion<tFixed>(0, 0, 0, 0));
    for (unsigned i = 0; i < 16; ++i)
    {
        EXPECT_EQ(Mat()[i], tFixed(0));
    }
    const Vandrel::Ray<tFixed> ray;
    EXPECT_FALSE(ray.hasScreenPoint);
    EXPECT_EQ(ray.origin, Vec());
    EXPECT_EQ(ray.direction, Vec());
}

TEST(VectorMatrixTest, ComponentArithmeticRoundsEachProduct)
{
    const Vec a(1, 2, 3);
    const Vec b(tFixed(-0.5), 4, tFixed(0.25));
    EXPECT_EQ(a[0], tFixed(1));
    EXPECT_EQ(a[2], tFixed(3));
    EXPECT_EQ(a + b, Vec(tFixed(0.5), 6, tFixed(3.25)));
    EXPECT_EQ(a - b, Vec(tFixed(1.5), -2, tFixed(2.75)));
    EXPECT_EQ(-a * 2, Vec(-2, -4, -6));
    // The terms are -0.5 + 8 + 0.75.
    EXPECT_EQ(a.dot(b), tFixed(8.25));
    // (2,3,4) x (5,6,7) = (-3, 6, -3); x cross y = z.
    EXPECT_EQ(Vec(2, 3, 4).cross(Vec(5, 6, 7)), Vec(-3, 6, -3));
    EXPECT_EQ(Vec(1, 0, 0).cross(Vec(0, 1, 0)), Vec(0, 0, 1));
    // Each product rounds down on its own: two halves of the smallest value sum to -2, not -1.
    const Vec tiny(tFixed::fromRaw(-1), tFixed::fromRaw(-1), 0);
    EXPECT_EQ(tiny.dot(Vec(tFixed(0.5), tFixed(0.5), 0)).raw(), -2);
}

TEST(VectorMatrixTest, ElementsAreColumnMajor)
{
    Mat m;
    m(1, 3) = 7;
    EXPECT_EQ(m[13], tFixed(7)); // row 1, column 3: the y translation
    m(3, 1) = 5;
    EXPECT_EQ(m[7], tFixed(5));
    EXPECT_EQ(m.data()[13], tFixed(7));
}

TEST(VectorMatrixTest, ProductComposesRightToLeft)
{
    const Mat parent = turnedAndMoved(10, 20, 0);
    const Mat child = moved(1, 0, 0);
    // The child's offset is turned by the parent: (1, 0) becomes (0, 1).
    EXPECT_EQ(parent * child, turnedAndMoved(10, 21, 0));
    // In this order the offset is applied after the turn, so it simply adds to x: 10 + 1 = 11.
    EXPECT_EQ(child * parent, turnedAndMoved(11, 20, 0));
    // The child moves the point to (3, 0, 5), the parent turns that to (0, 3, 5) and then adds
    // (10, 20, 0).
    EXPECT_EQ((parent * child).transformPoint(Vec(2, 0, 5)), Vec(10, 23, 5));
    EXPECT_EQ(Mat::identity() * parent, parent);
}

TEST(VectorMatrixTest, ProductIncludesBottomRowAndRoundsEachTerm)
{
    Mat projective = Mat::identity();
    projective(3, 2) = -1; // w' = -z, as in a perspective matrix
    projective(3, 3) = 0;
    // Row (0, 0, -1, 0) times column (0, 0, 5, 1) is -5; a product that assumed a bottom row of
    // (0, 0, 0, 1) would give 1.
    EXPECT_EQ((projective * moved(0, 0, 5))(3, 3), tFixed(-5));

    Mat a;
    a(0, 0) = tFixed::fromRaw(-1);
    a(0, 1) = tFixed::fromRaw(-1);
    Mat b;
    b(0, 0) = tFixed(0.5);
    b(1, 0) = tFixed(0.5);
    // Each term, raw -1 times 0.5, rounds down to -1 before the sum; rounding the sum once would
    // give -1.
    EXPECT_EQ((a * b)(0, 0).raw(), -2);
}

TEST(VectorMatrixDeathTest, IndicesOutOfRangeAbortInEveryBuild)
{
    // The patterns match the text of the checked expression, so rewording a check in a header
    // breaks them. The parentheses are escaped because the pattern is a regular expression.
    const Vec v(1, 2, 3);
    EXPECT_DEATH(v[3], "Assertion `i < 3' failed");
    Mat m;
    EXPECT_DEATH(m(4, 0), "Assertion `\\(row < 4\\) && \\(col < 4\\)' failed");
    EXPECT_DEATH(m(0, 4), "\\(row < 4\\) && \\(col < 4\\)");
    EXPECT_DEATH(m[16], "Assertion `index < 16' failed");
    const Vandrel::Vector2<tFixed> flat(1, 2);
    EXPECT_DEATH(flat[2], "Assertion `i < 2' failed");
}

} // namespace
