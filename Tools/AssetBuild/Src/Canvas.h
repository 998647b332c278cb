#pragma once
// Canvas is the asset build's drawing surface: 8-bit RGBA pixels, row 0 at the
// top, with the few operations placeholders need (rectangles, source-over
// blending of premultiplied coverage, quarter-turn copies into an atlas).

#include "Manifest.h"

#include <cstdint>
#include <vector>

namespace AssetBuild
{

class Canvas
{
public:
    Canvas(int width, int height); // transparent black

    int getWidth() const { return width; }
    int getHeight() const { return height; }

    Color get(int x, int y) const;
    void set(int x, int y, const Color& color);
    // Fills the part of the rectangle that lies on the canvas.
    void fill(int x, int y, int w, int h, const Color& color);
    // Draws a premultiplied colour over the pixel (source over).
    void blend(int x, int y, const Color& premultiplied);

    // Copies `source` with its top-left corner at (x, y); turned, it is copied a
    // quarter-turn clockwise, so its top edge runs down the right edge.
    void paste(const Canvas& source, int x, int y, bool turned);

    const std::vector<std::uint8_t>& pixels() const { return data; }

private:
    int width;
    int height;
    std::vector<std::uint8_t> data;
};

} // namespace AssetBuild
