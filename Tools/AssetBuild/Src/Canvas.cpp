/*
 * Stores pixels row by row, four bytes each; fill and paste go through set, and blend reads with
 * get before writing.
 */
#include "Canvas.h"

#include <algorithm>

namespace AssetBuild
{

Canvas::Canvas(int width, int height)
    : width(width), height(height), data(static_cast<std::size_t>(width) * height * 4, 0)
{
}

// Coordinates must lie on the canvas: neither get nor set clips, unlike fill.
Color Canvas::get(int x, int y) const
{
    const std::uint8_t* p = &data[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color{p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, const Color& color)
{
    std::uint8_t* p = &data[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Canvas::fill(int x, int y, int w, int h, const Color& color)
{
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
        for (int column = std::max(x, 0); column < std::min(x + w, width); ++column)
            set(column, row, color);
}

void Canvas::blend(int x, int y, const Color& src)
{
    const Color dst = get(x, y);
    const int keep = 255 - src.a;
    // Straight-alpha destination: premultiply, add, then divide back out.
    const int outA = src.a + dst.a * keep / 255;
    // Leaves early because the channels are divided by outA below.
    if (outA == 0)
    {
        set(x, y, Color{0, 0, 0, 0});
        return;
    }
    // Half-covered red {128, 0, 0, 128} over opaque white keeps 127 of the white, giving {255,
    // 127, 127, 255}. The cap at 255 absorbs what integer rounding can push over.
    auto channel = [&](int s, int d)
    {
        const int premultiplied = s + d * dst.a / 255 * keep / 255;
        return static_cast<std::uint8_t>(std::min(255, premultiplied * 255 / outA));
    };
    set(x, y,
        Color{channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), static_cast<std::uint8_t>(outA)});
}

void Canvas::paste(const Canvas& source, int x, int y, bool turned)
{
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx)
        {
            // With a source 3 rows high, the top row lands in column x + 2 and runs downwards. The
            // target needs room for height by width pixels.
            const int dx = turned ? x + source.height - 1 - sy : x + sx;
            const int dy = turned ? y + sx : y + sy;
            set(dx, dy, source.get(sx, sy));
        }
}

} // namespace AssetBuild
