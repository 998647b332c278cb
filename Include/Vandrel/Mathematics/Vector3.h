// Vector3: a three-component value (x, y, z) for positions, directions and
// scale factors. Arithmetic is component-wise in the component type, so over
// tFixed each product rounds on its own and sums wrap; SafeMath has the sums of
// squares that would overflow. A new vector is zero.
#pragma once

#include "Vandrel/Mathematics/Check.h"

namespace Vandrel
{

template <typename T>
struct Vector3
{
    T x;
    T y;
    T z;

    constexpr Vector3() : x(0), y(0), z(0) {}
    constexpr Vector3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}

    constexpr T operator[](unsigned i) const
    {
        VANDREL_CHECK(i < 3);
        return i == 0 ? x : i == 1 ? y : z;
    }

    constexpr Vector3 operator-() const { return Vector3(-x, -y, -z); }
    constexpr Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    constexpr Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    constexpr Vector3 operator*(T s) const { return Vector3(x * s, y * s, z * s); }
    friend constexpr Vector3 operator*(T s, const Vector3& v) { return v * s; }

    constexpr Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    constexpr Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
    constexpr Vector3& operator*=(T s) { return *this = *this * s; }

    // Summed x term first, then y, then z.
    constexpr T dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }

    // this x v = (y·v.z − z·v.y, z·v.x − x·v.z, x·v.y − y·v.x).
    constexpr Vector3 cross(const Vector3& v) const
    {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }

    constexpr bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vector3& v) const { return !(*this == v); }
};

} // namespace Vandrel
