// Vector2: a two-component value (x, y), used for screen and texture
// positions and sizes. Arithmetic is component-wise in the component type, so
// over tFixed each product rounds on its own. A new vector is zero.
#pragma once

#include "Vandrel/Mathematics/Check.h"

namespace Vandrel
{

template <typename T>
struct Vector2
{
    T x;
    T y;

    constexpr Vector2() : x(0), y(0) {}
    constexpr Vector2(T x_, T y_) : x(x_), y(y_) {}

    constexpr T operator[](unsigned i) const
    {
        VANDREL_CHECK(i < 2);
        return i == 0 ? x : y;
    }

    constexpr Vector2 operator-() const { return Vector2(-x, -y); }
    constexpr Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    constexpr Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    constexpr Vector2 operator*(T s) const { return Vector2(x * s, y * s); }
    friend constexpr Vector2 operator*(T s, const Vector2& v) { return v * s; }

    constexpr Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
    constexpr Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
    constexpr Vector2& operator*=(T s) { return *this = *this * s; }

    constexpr T dot(const Vector2& v) const { return x * v.x + y * v.y; }

    constexpr bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(const Vector2& v) const { return !(*this == v); }
};

} // namespace Vandrel
