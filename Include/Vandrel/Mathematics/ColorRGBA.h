// ColorRGBA: a colour as four channels r, g, b, a in this order. Over
// unsigned char 255 is full (texture pixels, palettes, text); over tFixed 1.0 is
// full (materials, lights, lines). data() hands the channels to the graphics
// library in that order. A new colour is zero: transparent black.
#pragma once

namespace Vandrel
{

template <typename T>
struct ColorRGBA
{
    T r;
    T g;
    T b;
    T a;

    constexpr ColorRGBA() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA(T r_, T g_, T b_, T a_) : r(r_), g(g_), b(b_), a(a_) {}

    // The four channels lie side by side, as the graphics library reads them.
    T* data()
    {
        static_assert(sizeof(ColorRGBA) == 4 * sizeof(T), "channels must be packed");
        return &r;
    }
    const T* data() const
    {
        static_assert(sizeof(ColorRGBA) == 4 * sizeof(T), "channels must be packed");
        return &r;
    }

    constexpr bool operator==(const ColorRGBA& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    constexpr bool operator!=(const ColorRGBA& c) const { return !(*this == c); }
};

} // namespace Vandrel
