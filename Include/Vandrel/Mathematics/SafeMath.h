// SafeMath: the few vector operations whose sums of products would overflow
// tFixed's 32 bits (a length of 200 already squares past 32768). They convert
// the operands to float, compute there and truncate the result back to tFixed,
// so they are slow on a processor without floating point: use them for lengths
// and normalisation, not in per-vertex loops. Results beyond the tFixed range
// saturate.
#pragma once

#include <cmath>

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Matrix.h"
#include "Vandrel/Mathematics/Vector2.h"
#include "Vandrel/Mathematics/Vector3.h"

namespace Vandrel
{

class SafeMath
{
public:
    static tFixed safeDotProduct(const Vector3<tFixed>& a, const Vector3<tFixed>& b)
    {
        return tFixed(real(a.x) * real(b.x) + real(a.y) * real(b.y) + real(a.z) * real(b.z));
    }

    static tFixed safeLengthSquared(const Vector3<tFixed>& v) { return tFixed(sumOfSquares(v)); }

    static tFixed safeLength(const Vector3<tFixed>& v) { return tFixed(root(sumOfSquares(v))); }

    static Vector3<tFixed> safeMultiply(const Vector3<tFixed>& a, Vector3<tFixed> b)
    {
        return Vector3<tFixed>(safeMultiply(a.x, b.x), safeMultiply(a.y, b.y), safeMultiply(a.z, b.z));
    }

    static tFixed safeMultiply(tFixed a, tFixed b) { return tFixed(real(a) * real(b)); }

    // Scales v to unit length in place; a zero vector stays as it is.
    static void safeNormalize(Vector3<tFixed>& v)
    {
        const float x = real(v.x), y = real(v.y), z = real(v.z);
        const float length = root(x * x + y * y + z * z);
        if (length == 0.0f)
        {
            return;
        }
        const float k = 1.0f / length;
        v = Vector3<tFixed>(tFixed(x * k), tFixed(y * k), tFixed(z * k));
    }

    static void safeNormalize(Vector2<tFixed>& v)
    {
        const float x = real(v.x), y = real(v.y);
        const float length = root(x * x + y * y);
        if (length == 0.0f)
        {
            return;
        }
        const float k = 1.0f / length;
        v = Vector2<tFixed>(tFixed(x * k), tFixed(y * k));
    }

    static Matrix<tFixed> covertFloatMatrixToFixedMatrix(const Matrix<float>& m)
    {
        Matrix<tFixed> result;
        for (unsigned i = 0; i < 16; ++i)
        {
            result[i] = tFixed(m[i]);
        }
        return result;
    }

private:
    static float real(tFixed value) { return static_cast<float>(value); }

    static float sumOfSquares(const Vector3<tFixed>& v)
    {
        const float x = real(v.x), y = real(v.y), z = real(v.z);
        return x * x + y * y + z * z;
    }

    // The square root is taken in double and narrowed back to float.
    static float root(float value) { return static_cast<float>(std::sqrt(static_cast<double>(value))); }
};

} // namespace Vandrel
