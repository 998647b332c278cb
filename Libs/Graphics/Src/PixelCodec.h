#pragma once
// Per-format decode and encode of single pixels and whole rows, resolved at
// compile time so that row loops carry no format test. Private to the
// graphics library: textures, blits and PNG loading share it.

#include "Vandrel/Graphics/PixelFormat.h"

#include <cstdint>
#include <cstring>

namespace Vandrel
{
namespace PixelCodec
{
struct Rgba8
{
    uint8_t r, g, b, a;
};

inline uint16_t loadWord(const uint8_t* p)
{
    uint16_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline void storeWord(uint8_t* p, uint16_t word) { std::memcpy(p, &word, sizeof word); }

// Sub-byte fields are placed at the top of the byte, low bits zero.
template <int Format>
struct Codec;

template <>
struct Codec<PixelFormat::Palettized>
{
    static Rgba8 decode(const uint8_t* p, const uint8_t* palette)
    {
        const uint8_t* e = palette + 4 * p[0];
        return Rgba8{e[0], e[1], e[2], e[3]};
    }
};

template <>
struct Codec<PixelFormat::RGB565>
{
    static Rgba8 decode(const uint8_t* p, const uint8_t*)
    {
        const unsigned h = loadWord(p);
        return Rgba8{uint8_t((h >> 11) << 3), uint8_t(((h >> 5) & 63) << 2), uint8_t((h & 31) << 3), 255};
    }
    static void encode(uint8_t* p, Rgba8 c)
    {
        storeWord(p, uint16_t(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)));
    }
};

template <>
struct Codec<PixelFormat::RGB888>
{
    static Rgba8 decode(const uint8_t* p, const uint8_t*) { return Rgba8{p[0], p[1], p[2], 255}; }
    static void encode(uint8_t* p, Rgba8 c)
    {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
};

template <>
struct Codec<PixelFormat::RGBA4444>
{
    static Rgba8 decode(const uint8_t* p, const uint8_t*)
    {
        const unsigned h = loadWord(p);
        return Rgba8{uint8_t((h >> 12) << 4), uint8_t(((h >> 8) & 15) << 4), uint8_t(((h >> 4) & 15) << 4),
                     uint8_t((h & 15) << 4)};
    }
    static void encode(uint8_t* p, Rgba8 c)
    {
        storeWord(p, uint16_t(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4)));
    }
};

template <>
struct Codec<PixelFormat::RGBA5551>
{
    static Rgba8 decode(const uint8_t* p, const uint8_t*)
    {
        const unsigned h = loadWord(p);
        return Rgba8{uint8_t((h >> 11) << 3), uint8_t(((h >> 6) & 31) << 3), uint8_t(((h >> 1) & 31) << 3),
                     uint8_t((h & 1) ? 255 : 0)};
    }
    // Any alpha above zero counts as opaque.
    static void encode(uint8_t* p, Rgba8 c)
    {
        storeWord(p, uint16_t(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (c.a != 0)));
    }
};

template <>
struct Codec<PixelFormat::RGBA8888>
{
    static Rgba8 decode(const uint8_t* p, const uint8_t*) { return Rgba8{p[0], p[1], p[2], p[3]}; }
    static void encode(uint8_t* p, Rgba8 c)
    {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

// Converts `count` pixels; equal formats copy their bytes unchanged.
template <int To, int From>
inline void convertRow(uint8_t* destination, const uint8_t* source, int count, const uint8_t* palette)
{
    constexpr int toBytes = PixelFormat::bytesPerPixel(To);
    constexpr int fromBytes = PixelFormat::bytesPerPixel(From);
    if constexpr (To == From)
    {
        std::memcpy(destination, source, size_t(count) * toBytes);
        return;
    }
    for (int i = 0; i < count; ++i)
        Codec<To>::encode(destination + i * toBytes, Codec<From>::decode(source + i * fromBytes, palette));
}

// As convertRow, but only where the RGBA8888 mask pixel is fully opaque.
template <int To, int From>
inline void convertRowMasked(uint8_t* destination, const uint8_t* source, const uint8_t* mask, int count,
                             const uint8_t* palette)
{
    constexpr int toBytes = PixelFormat::bytesPerPixel(To);
    constexpr int fromBytes = PixelFormat::bytesPerPixel(From);
    for (int i = 0; i < count; ++i)
        if (mask[4 * i + 3] == 255)
            Codec<To>::encode(destination + i * toBytes, Codec<From>::decode(source + i * fromBytes, palette));
}
} // namespace PixelCodec
} // namespace Vandrel
