// Quaternion: a rotation as (w, x, y, z), w the scalar part. Over tFixed every
// product rounds on its own and sums wrap; nothing is normalised behind the
// caller's back. A new quaternion is all zero: the identity rotation is
// (1, 0, 0, 0) and code that wants it says so.
#pragma once

#include <cmath>
#include <type_traits>

#include "Vandrel/Mathematics/Fixed.h"

namespace Vandrel
{

template <typename T>
struct Quaternion
{
    T w;
    T x;
    T y;
    T z;

    constexpr Quaternion() : w(0), x(0), y(0), z(0) {}
    constexpr Quaternion(T w_, T x_, T y_, T z_) : w(w_), x(x_), y(y_), z(z_) {}

    // The rotation by the angles (degrees) about x, y and z: qx * qy * qz, so
    // the rotation about x is applied last to a vector. Sine and cosine are
    // truncated separately, so the result may be a unit or so off unit length.
    Quaternion(T angleX, T angleY, T angleZ)
    {
        static_assert(std::is_same<T, tFixed>::value, "Euler angles are built over tFixed only");
        tFixed cx, sx, cy, sy, cz, sz;
        halfAngle(angleX, cx, sx);
        halfAngle(angleY, cy, sy);
        halfAngle(angleZ, cz, sz);
        w = cz * (cx * cy) - sz * (sx * sy);
        x = sz * (cx * sy) + cz * (sx * cy);
        y = cz * (cx * sy) - sz * (sx * cy);
        z = cz * (sx * sy) + sz * (cx * cy);
    }

    // The Hamilton product this * q.
    constexpr Quaternion operator*(const Quaternion& q) const
    {
        return Quaternion(w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                          w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w);
    }

    // The conjugate divided by the squared norm; zero when the norm is not
    // positive (a zero quaternion, or a norm that wrapped).
    constexpr Quaternion inverse() const
    {
        const T norm = w * w + x * x + y * y + z * z;
        if (!(norm > T(0)))
        {
            return Quaternion();
        }
        const T reciprocal = T(1) / norm;
        return Quaternion(w * reciprocal, (-x) * reciprocal, (-y) * reciprocal, (-z) * reciprocal);
    }

    constexpr bool operator==(const Quaternion& q) const { return w == q.w && x == q.x && y == q.y && z == q.z; }
    constexpr bool operator!=(const Quaternion& q) const { return !(*this == q); }

private:
    // Cosine and sine of half the angle, through a radian value that is itself
    // truncated to tFixed first.
    static void halfAngle(tFixed degrees, tFixed& cosine, tFixed& sine)
    {
        const tFixed half = degrees * tFixed(0.5);
        const tFixed radians =
            tFixed::fromRaw(static_cast<std::int32_t>(static_cast<float>(half.raw()) * 0.0174532924f));
        cosine = tFixed(std::cos(static_cast<double>(radians)));
        sine = tFixed(std::sin(static_cast<double>(radians)));
    }
};

} // namespace Vandrel
