// tFixed: the engine's number. A signed 16.16 fixed-point value held in one
// 32-bit integer (1.0 is raw 0x10000), bit for bit the GLfixed of OpenGL ES 1.1,
// so positions, colours and matrices pass to the graphics library unchanged.
//
// The rounding of every operation is part of the contract: hit tests, layouts
// and animations depend on the last bit. Sums wrap; a product is the 64-bit
// product shifted right by 16; a quotient is the dividend shifted left by 32,
// divided with truncation, then shifted right by 16. Conversions from float
// and double truncate toward zero, conversion to int rounds toward minus
// infinity. The wrapping work is done in unsigned or 64-bit arithmetic so that
// no operation is undefined for any pair of raw values.
#pragma once

#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>

class tFixed
{
public:
    static constexpr int kFractionBits = 16;
    static constexpr std::int32_t kOne = 1 << kFractionBits;

    constexpr tFixed() : mRaw(0) {}
    constexpr tFixed(int value) : mRaw(wrap(static_cast<std::uint32_t>(value) << kFractionBits)) {}
    constexpr tFixed(float value) : mRaw(truncate(value * 65536.0f)) {}
    constexpr tFixed(double value) : mRaw(truncate(value * 65536.0)) {}

    static constexpr tFixed fromRaw(std::int32_t raw)
    {
        tFixed result;
        result.mRaw = raw;
        return result;
    }

    constexpr std::int32_t raw() const { return mRaw; }

    // Arithmetic shift: -1.5 becomes -2.
    explicit constexpr operator int() const { return mRaw >> kFractionBits; }
    explicit constexpr operator float() const { return static_cast<float>(mRaw) * (1.0f / 65536.0f); }
    explicit constexpr operator double() const { return static_cast<double>(mRaw) * (1.0 / 65536.0); }

    constexpr tFixed operator-() const { return fromRaw(wrap(0u - static_cast<std::uint32_t>(mRaw))); }
    constexpr tFixed operator+() const { return *this; }

    friend constexpr tFixed operator+(tFixed a, tFixed b)
    {
        return fromRaw(wrap(static_cast<std::uint32_t>(a.mRaw) + static_cast<std::uint32_t>(b.mRaw)));
    }
    friend constexpr tFixed operator-(tFixed a, tFixed b)
    {
        return fromRaw(wrap(static_cast<std::uint32_t>(a.mRaw) - static_cast<std::uint32_t>(b.mRaw)));
    }
    friend constexpr tFixed operator*(tFixed a, tFixed b)
    {
        // |a * b| <= 2^62: the 64-bit product never overflows.
        const std::int64_t product = static_cast<std::int64_t>(a.mRaw) * b.mRaw;
        return fromRaw(wrap(static_cast<std::uint64_t>(product >> kFractionBits)));
    }
    friend constexpr tFixed operator/(tFixed a, tFixed b)
    {
        if (b.mRaw == 0)
        {
            // No caller divides by zero; saturate toward the dividend's sign
            // rather than trap.
            return fromRaw(a.mRaw > 0   ? std::numeric_limits<std::int32_t>::max()
                           : a.mRaw < 0 ? std::numeric_limits<std::int32_t>::min()
                                        : 0);
        }
        const std::int64_t dividend =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(a.mRaw)) << 32);
        // -2^63 / -1 does not fit in 64 bits; its wrapped value is the dividend itself.
        const std::int64_t quotient =
            b.mRaw == -1 ? static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(dividend)) : dividend / b.mRaw;
        return fromRaw(wrap(static_cast<std::uint64_t>(quotient >> kFractionBits)));
    }

    constexpr tFixed& operator+=(tFixed b) { return *this = *this + b; }
    constexpr tFixed& operator-=(tFixed b) { return *this = *this - b; }
    constexpr tFixed& operator*=(tFixed b) { return *this = *this * b; }
    constexpr tFixed& operator/=(tFixed b) { return *this = *this / b; }

    friend constexpr bool operator==(tFixed a, tFixed b) { return a.mRaw == b.mRaw; }
    friend constexpr bool operator!=(tFixed a, tFixed b) { return a.mRaw != b.mRaw; }
    friend constexpr bool operator<(tFixed a, tFixed b) { return a.mRaw < b.mRaw; }
    friend constexpr bool operator<=(tFixed a, tFixed b) { return a.mRaw <= b.mRaw; }
    friend constexpr bool operator>(tFixed a, tFixed b) { return a.mRaw > b.mRaw; }
    friend constexpr bool operator>=(tFixed a, tFixed b) { return a.mRaw >= b.mRaw; }

    friend std::ostream& operator<<(std::ostream& out, tFixed value) { return out << static_cast<double>(value); }

private:
    // Low 32 bits as a signed value (two's complement, as on every target).
    static constexpr std::int32_t wrap(std::uint64_t bits) { return static_cast<std::int32_t>(bits); }

    // Truncation toward zero of an already scaled value. Values past the range
    // saturate and NaN gives 0: converting them directly would be undefined.
    template <typename Real>
    static constexpr std::int32_t truncate(Real scaled)
    {
        if (!(scaled == scaled))
        {
            return 0;
        }
        if (scaled >= Real(2147483648.0))
        {
            return std::numeric_limits<std::int32_t>::max();
        }
        if (scaled < Real(-2147483648.0))
        {
            return std::numeric_limits<std::int32_t>::min();
        }
        return static_cast<std::int32_t>(scaled);
    }

    std::int32_t mRaw;
};

static_assert(sizeof(tFixed) == 4, "tFixed must match GLfixed");
static_assert(std::is_standard_layout<tFixed>::value && std::is_trivially_copyable<tFixed>::value,
              "tFixed arrays are handed to the graphics library as GLfixed arrays");
