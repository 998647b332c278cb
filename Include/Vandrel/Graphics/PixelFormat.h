#pragma once
// The six pixel encodings a texture can hold. The 16-bit formats are one native
// 16-bit word per pixel (the OpenGL ES packed layouts, uploaded unchanged); the
// byte formats store their channels in the order of their names. A palettized
// pixel is an index into the texture's 256-entry RGBA palette.

namespace Vandrel
{
namespace PixelFormat
{
enum Type
{
    Palettized = 0,
    RGB565 = 1,
    RGB888 = 2,
    RGBA4444 = 3,
    RGBA5551 = 4,
    RGBA8888 = 5
};

enum
{
    Count = 6
};

// Bytes one pixel takes; 0 for a value that is not a format.
constexpr int bytesPerPixel(int format)
{
    constexpr int sizes[Count] = {1, 2, 3, 2, 2, 4};
    return format >= 0 && format < Count ? sizes[format] : 0;
}

// Bytes of a palette: 256 entries of R, G, B, A.
constexpr int PaletteBytes = 1024;
} // namespace PixelFormat
} // namespace Vandrel
