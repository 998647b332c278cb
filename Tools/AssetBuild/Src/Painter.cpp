/*
 * Makes a picture of a given size from one of two sources: a PNG in the art folder that bears the
 * picture's name, or else SVG, which is the caller's own or is built from the Look. Label text is
 * drawn with a font over the SVG result only; a PNG is returned as it stands. Fonts are cached by
 * size in the object, so labels drawn later reuse those already opened.
 */
#include "Painter.h"

#include "SvgRenderer.h"

#include "Vandrel/Graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace AssetBuild
{

namespace
{
const int LargestLabel = 28;
const int SmallestLabel = 6;
} // namespace

Painter::Painter(const std::string& fontPath) : fontPath(fontPath) {}

Vandrel::FontPtr Painter::fontOfSize(int size)
{
    // `font` refers to the cache's own slot, so the assignment below also stores it. If opening
    // fails the slot stays empty and a later call tries again.
    Vandrel::FontPtr& font = fonts[size];
    if (!font)
    {
        font = Vandrel::Font::fromFile(fontPath, size);
        if (!font)
            throw AssetError(fontPath + ": cannot be opened as a font");
    }
    return font;
}

namespace
{

// Alpha goes in a separate opacity attribute, as the "#rrggbb" form has no room for it: 128 gives
// "0.502". The leading space lets the result be appended inside an open tag.
std::string colour(const char* attribute, const Color& color)
{
    char text[64];
    std::snprintf(text, sizeof text, " %s=\"#%02x%02x%02x\" %s-opacity=\"%.3f\"", attribute, color.r, color.g, color.b,
                  attribute, color.a / 255.0);
    return text;
}

} // namespace

namespace
{

// A pen lying from the lower-left corner, where its tip is, to the upper-right: the
// pointer a demonstration moves over the buttons, touching the spot without hiding it.
std::string penSvg(int width, int height, const Look& look)
{
    // The pen runs from (1, height - 1) to (width - 1, 1), one pixel inside both corners, hence
    // the 2 taken off each side.
    const double length = std::hypot(width - 2.0, height - 2.0);
    const double thick = std::min(width, height) * 0.36;
    // SVG's y axis points down and positive angles turn clockwise, so the minus sign lifts the
    // pen. A 50x50 picture gives -45 degrees.
    const double angle = -std::atan2(height - 2.0, width - 2.0) * 180 / 3.14159265358979;
    const double t = look.hasOutline ? look.outlineWidth : 0;
    char text[1024];
    // In the turned coordinates x runs along the pen from its tip: a cone up to 22% of the length,
    // its dark point up to 8%, and the barrel from 22% to 92%. The point's half width of 0.18
    // matches the cone's at 8% (0.5 * 0.08 / 0.22). The last tag is left open for the colours
    // added below.
    std::snprintf(text, sizeof text,
                  "<g transform=\"translate(1 %d) rotate(%.2f)\">"
                  "<path d=\"M0 0 L%.2f %.2f L%.2f %.2f Z\" fill=\"#f2d7a6\"/>"
                  "<path d=\"M0 0 L%.2f %.2f L%.2f %.2f Z\" fill=\"#303030\"/>"
                  "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\"",
                  height - 1, angle, length * 0.22, -thick / 2, length * 0.22, thick / 2, length * 0.08, -thick * 0.18,
                  length * 0.08, thick * 0.18, length * 0.22, -thick / 2, length * 0.7, thick, thick / 3);
    std::string svg = text + colour("fill", look.fill);
    if (t > 0)
        svg += colour("stroke", look.outline) + " stroke-width=\"" + std::to_string(static_cast<int>(t)) + "\"";
    return svg + "/></g>";
}

} // namespace

// The layers are stacked in order: fill, checker, shapes, outline, so the outline covers what
// reaches the edge. The label is not part of the SVG; draw adds it. A pen returns early and takes
// neither checker nor shapes.
std::string Painter::lookSvg(int width, int height, const Look& look)
{
    if (look.shape == "pen")
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\">" + penSvg(width, height, look) + "</svg>";
    const int cell = look.checkerCell;
    const int t = look.hasOutline ? look.outlineWidth : 0;
    // A quarter of the shorter side: 80x40 gets a radius of 10.
    const int radius = look.shape == "round" ? std::min(width, height) / 4 : 0;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\">";
    const std::string corner = " rx=\"" + std::to_string(radius) + "\"";
    const std::string whole = "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    svg += "<rect " + whole + corner + colour("fill", look.fill) + "/>";
    if (cell > 0)
    {
        const std::string c = std::to_string(cell);
        // The tile is two cells wide and high with two squares painted: for a cell of 8, at (8, 0)
        // and (0, 8) in a 16x16 tile. The other two stay empty, so the fill shows through.
        svg += "<defs><pattern id=\"checker\" width=\"" + std::to_string(2 * cell) + "\" height=\"" +
               std::to_string(2 * cell) + "\" patternUnits=\"userSpaceOnUse\"><rect x=\"" + c + "\" width=\"" + c +
               "\" height=\"" + c + "\"" + colour("fill", look.checker) + "/><rect y=\"" + c + "\" width=\"" + c +
               "\" height=\"" + c + "\"" + colour("fill", look.checker) + "/></pattern></defs><rect " + whole + corner +
               " fill=\"url(#checker)\"/>";
    }
    svg += look.shapes;
    if (t > 0)
    {
        // The stroke's middle runs half its width in, so all of it lies on the picture.
        char frame[160];
        // An 80x40 round box with a 4-pixel outline gets a frame at (2, 2) of 76x36 with radius 8,
        // whose outer edge again has the fill's radius of 10. The max keeps a square box, with
        // radius 0, from getting a negative one.
        std::snprintf(frame, sizeof frame,
                      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%d\" height=\"%d\" rx=\"%d\" fill=\"none\" "
                      "stroke-width=\"%d\"",
                      t / 2.0, t / 2.0, width - t, height - t, std::max(0, radius - t / 2), t);
        svg += frame + colour("stroke", look.outline) + "/>";
    }
    return svg + "</svg>";
}

// With an empty name no art file is looked for, and the empty SVG makes the look itself be drawn.
Canvas Painter::draw(int width, int height, const Look& look) { return draw("", width, height, look, ""); }

// An art file wins over both `svg` and the look, and gets no label.
Canvas Painter::draw(const std::string& name, int width, int height, const Look& look, const std::string& svg)
{
    if (!artFolder.empty() && !name.empty())
    {
        const std::filesystem::path art = std::filesystem::path(artFolder) / name;
        if (std::filesystem::exists(art))
        {
            const std::unique_ptr<Vandrel::Texture> file(Vandrel::Texture::loadPng(art.string()));
            if (!file)
                throw AssetError(art.string() + ": cannot be read as a PNG picture");
            Canvas picture(file->getWidth(), file->getHeight());
            for (int y = 0; y < picture.getHeight(); ++y)
                for (int x = 0; x < picture.getWidth(); ++x)
                {
                    const Vandrel::ColorRGBA<unsigned char> p = file->getPixel(x, y);
                    picture.set(x, y, Color{p.r, p.g, p.b, p.a});
                }
            // Art is not scaled, so its size must match exactly.
            if (picture.getWidth() != width || picture.getHeight() != height)
                throw AssetError(art.string() + ": is " + std::to_string(picture.getWidth()) + "x" +
                                 std::to_string(picture.getHeight()) + ", but \"" + name + "\" is drawn at " +
                                 std::to_string(width) + "x" + std::to_string(height));
            return picture;
        }
    }
    Canvas canvas = SvgRenderer::render(svg.empty() ? lookSvg(width, height, look) : svg, width, height,
                                        name.empty() ? "look" : name);
    // The extra pixel keeps the text off the outline: with an outline of 2 on a picture 100 wide,
    // the inset is 3 and the text has 94 pixels of room.
    if (!look.label.empty())
        drawLabel(canvas, look, (look.hasOutline ? look.outlineWidth : 0) + 1);
    return canvas;
}

void Painter::drawLabel(Canvas& canvas, const Look& look, int inset)
{
    std::vector<std::string> lines;
    std::istringstream text(look.label);
    // A line break at the end adds no line, but an empty line in the middle is kept and takes up
    // its height.
    for (std::string line; std::getline(text, line, '\n');)
        lines.push_back(line);
    // A picture smaller than its insets would give zero or less, so the room is held at 1.
    const int room = std::max(1, canvas.getWidth() - 2 * inset);
    const int tall = std::max(1, canvas.getHeight() - 2 * inset);

    // The largest size whose lines fit; the smallest is used clipped otherwise.
    Vandrel::FontPtr font;
    std::vector<int> widths;
    // `font` and `widths` outlive the loop and belong to the last size tried, which the drawing
    // below relies on. That is why the widths are cleared for each size.
    for (int size = LargestLabel; size >= SmallestLabel; --size)
    {
        font = fontOfSize(size);
        widths.clear();
        int widest = 0;
        for (const std::string& line : lines)
        {
            widths.push_back(font->getWidth(line));
            widest = std::max(widest, widths.back());
        }
        if (widest <= room && font->getLineHeight() * static_cast<int>(lines.size()) <= tall)
            break;
    }

    // Glyphs are drawn as premultiplied coverage on a transparent layer, then
    // blended over the fill.
    const Vandrel::TexturePtr layer(
        new Vandrel::Texture(canvas.getWidth(), canvas.getHeight(), Vandrel::PixelFormat::RGBA8888, false, 0));
    // The text is drawn opaque; the label's own alpha is applied once, in the blend below.
    const Vandrel::ColorRGBA<unsigned char> colour(look.labelColor.r, look.labelColor.g, look.labelColor.b, 255);
    const int lineHeight = font->getLineHeight();
    // Centres the block of lines: two lines of 15 in a height of 40 start at 5, before the shift.
    int y = (canvas.getHeight() - lineHeight * static_cast<int>(lines.size())) / 2 + look.labelShiftY;
    for (std::size_t i = 0; i < lines.size(); ++i, y += lineHeight)
        font->drawText(lines[i], layer, (canvas.getWidth() - widths[i]) / 2, y, colour);

    const int alpha = look.labelColor.a;
    for (int row = 0; row < canvas.getHeight(); ++row)
        for (int column = 0; column < canvas.getWidth(); ++column)
        {
            const Vandrel::ColorRGBA<unsigned char> p = layer->getPixel(column, row);
            if (p.a == 0)
                continue;
            // Premultiplied colour must shrink along with its alpha, so all four channels are
            // scaled. White at half coverage (128 in each channel) with a label alpha of 128
            // becomes 64 in each.
            canvas.blend(
                column, row,
                Color{static_cast<std::uint8_t>(p.r * alpha / 255), static_cast<std::uint8_t>(p.g * alpha / 255),
                      static_cast<std::uint8_t>(p.b * alpha / 255), static_cast<std::uint8_t>(p.a * alpha / 255)});
        }
}

} // namespace AssetBuild
