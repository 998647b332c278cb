/*
 * Paints a picture in layers, each over the one before: the fill, the checker cells, the outline
 * bands and last the label. draw() passes drawLabel() the inset the outline left, and drawLabel()
 * tries font sizes downwards until the lines fit, renders them on a layer of their own and blends
 * that onto the canvas. Fonts come from fontOfSize(), which keeps each opened size in the object,
 * so pictures drawn by one Placeholder share them.
 */
#include "Placeholder.h"

#include "Vandrel/Graphics/Texture.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace AssetBuild
{

namespace
{
const int LargestLabel = 28;
const int SmallestLabel = 6;
} // namespace

Placeholder::Placeholder(const std::string& fontPath) : fontPath(fontPath) {}

Vandrel::FontPtr Placeholder::fontOfSize(int size)
{
    // operator[] adds a null entry for a new size and the reference fills it in place. An entry
    // left null by a failed load is tried again on the next call.
    Vandrel::FontPtr& font = fonts[size];
    if (!font)
    {
        font = Vandrel::Font::fromFile(fontPath, size);
        if (!font)
            throw AssetError(fontPath + ": cannot be opened as a font");
    }
    return font;
}

Canvas Placeholder::draw(int width, int height, const Look& look)
{
    Canvas canvas(width, height);
    canvas.fill(0, 0, width, height, look.fill);
    // A cell of 0 or less means no pattern, which also keeps the divisions below from dividing by
    // zero. With cells of 4, pixel (5, 1) gives 1 + 0, odd, and takes the checker colour; (5, 5)
    // gives 2 and keeps the fill.
    if (look.checkerCell > 0)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x / look.checkerCell + y / look.checkerCell) % 2)
                    canvas.set(x, y, look.checker);
    int inset = 0;
    if (look.hasOutline)
    {
        const int t = look.outlineWidth;
        canvas.fill(0, 0, width, t, look.outline);
        canvas.fill(0, height - t, width, t, look.outline);
        canvas.fill(0, 0, t, height, look.outline);
        canvas.fill(width - t, 0, t, height, look.outline);
        inset = t;
    }
    // The extra pixel is a margin between a label that fits and the outline, or the picture's edge
    // when there is none.
    if (!look.label.empty())
        drawLabel(canvas, look, inset + 1);
    return canvas;
}

void Placeholder::drawLabel(Canvas& canvas, const Look& look, int inset)
{
    std::vector<std::string> lines;
    std::istringstream text(look.label);
    // An empty line between two line feeds keeps its place, while a line feed at the very end adds
    // no line.
    for (std::string line; std::getline(text, line, '\n');)
        lines.push_back(line);
    const int room = std::max(1, canvas.getWidth() - 2 * inset);
    const int tall = std::max(1, canvas.getHeight() - 2 * inset);

    // The largest size whose lines fit; the smallest is used clipped otherwise.
    Vandrel::FontPtr font;
    std::vector<int> widths;
    for (int size = LargestLabel; size >= SmallestLabel; --size)
    {
        font = fontOfSize(size);
        // Refilled for each size, so after the loop the widths belong to the font that was kept.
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
    // Drawn opaque here; the label's own alpha is applied once, in the blend below.
    const Vandrel::ColorRGBA<unsigned char> colour(look.labelColor.r, look.labelColor.g, look.labelColor.b, 255);
    const int lineHeight = font->getLineHeight();
    // Two lines of 20 in a height of 64 start at 12. Lines too tall for the picture give a
    // negative start, which cuts them at top and bottom.
    int y = (canvas.getHeight() - lineHeight * static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i, y += lineHeight)
        font->drawText(lines[i], layer, (canvas.getWidth() - widths[i]) / 2, y, colour);

    const int alpha = look.labelColor.a;
    for (int row = 0; row < canvas.getHeight(); ++row)
        for (int column = 0; column < canvas.getWidth(); ++column)
        {
            const Vandrel::ColorRGBA<unsigned char> p = layer->getPixel(column, row);
            if (p.a == 0)
                continue;
            // Scaling all four channels by the same alpha keeps the colour premultiplied: at alpha
            // 128 a channel of 200 becomes 100.
            canvas.blend(
                column, row,
                Color{static_cast<std::uint8_t>(p.r * alpha / 255), static_cast<std::uint8_t>(p.g * alpha / 255),
                      static_cast<std::uint8_t>(p.b * alpha / 255), static_cast<std::uint8_t>(p.a * alpha / 255)});
        }
}

} // namespace AssetBuild
