#include "Vandrel/SceneGraph/Font.h"

#include "Vandrel/Graphics/Texture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Vandrel;

namespace
{

const std::string fontPath = std::string(VANDREL_TEST_FONT_DIR) + "/DejaVuSans.ttf";

TexturePtr blank(int width, int height)
{
    return TexturePtr(new Texture(width, height, PixelFormat::RGBA8888, false, 0));
}

} // namespace

TEST(FontTest, TheLibraryLivesFromTheFirstFontToTheLast)
{
    ASSERT_EQ(0, Font::getFontCount());
    EXPECT_FALSE(Font::fromFile("/nonexistent/font.ttf", 14));
    {
        FontPtr first = Font::fromFile(fontPath, 14);
        FontPtr second = Font::fromFile(fontPath, 28);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(2, Font::getFontCount());
        first.reset();
        EXPECT_TRUE(Font::isLibraryStarted());
    }
    EXPECT_EQ(0, Font::getFontCount());
    EXPECT_FALSE(Font::isLibraryStarted());
    FontPtr third = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(third);
    EXPECT_TRUE(Font::isLibraryStarted());
}

TEST(FontTest, MeasuresWithAdvancesAndKerning)
{
    FontPtr font = Font::fromFile(fontPath, 28);
    ASSERT_TRUE(font);
    EXPECT_EQ(28, font->getSize());
    EXPECT_GT(font->getLineHeight(), 28);
    EXPECT_GT(font->spaceWidth, 0);
    EXPECT_EQ(0, font->getWidth(""));

    const Font::GlyphPtr a = font->getGlyph('A'), v = font->getGlyph('V');
    ASSERT_TRUE(a && v);
    EXPECT_EQ(a, font->getGlyph('A')); // cached
    const int kerning = font->getKerningDistance(a, v);
    EXPECT_EQ(a->advance + kerning + v->advance, font->getWidth("AV"));
    if (font->getHasKerning())
    {
        EXPECT_LT(kerning, 0);
    }

    // A byte without a glyph adds nothing and breaks the kerning pair around it.
    EXPECT_FALSE(font->getGlyph(1));
    EXPECT_EQ(a->advance + v->advance, font->getWidth("A\x01V"));

    // Each byte is one character code: 0xE9 is code 233, not part of a sequence.
    const Font::GlyphPtr e = font->getGlyph(0xE9);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->advance, font->getWidth("\xE9"));
    EXPECT_GT(e->rows, font->getGlyph('e')->rows); // the accent rises above the letter
}

TEST(FontTest, DrawGlyphWritesScaledColourAndClipsOnEveryEdge)
{
    FontPtr font = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(font);
    Font::GlyphPtr glyph(new Font::Glyph);
    glyph->left = 1;
    glyph->top = 2;
    glyph->width = 8;
    glyph->rows = 4;
    for (int i = 0; i < 32; ++i)
        glyph->coverage.push_back(static_cast<unsigned char>(i == 0 ? 128 : i * 8)); // every byte distinct

    const ColorRGBA<unsigned char> red(255, 0, 0, 0);
    const int size = 10;
    // Pen positions putting the bitmap across each edge, and fully inside.
    const int pens[][2] = {{-4, -3}, {size - 4, size - 4}, {3, 1}, {-1 - 8, 0}, {0, size - 2}};
    for (const auto& pen : pens)
    {
        SCOPED_TRACE(std::to_string(pen[0]) + "," + std::to_string(pen[1]));
        TexturePtr target = blank(size, size);
        font->drawGlyph(glyph, target, pen[0], pen[1], red);
        const int x0 = pen[0] + glyph->left, y0 = pen[1] + glyph->top;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const bool inside = x >= x0 && x < x0 + 8 && y >= y0 && y < y0 + 4;
                const unsigned a = inside ? glyph->coverage[(y - y0) * 8 + (x - x0)] : 0;
                const ColorRGBA<unsigned char> expected(static_cast<unsigned char>(255 * a / 255), 0, 0,
                                                        static_cast<unsigned char>(a));
                ASSERT_EQ(expected, target->getPixel(x, y)) << x << "," << y;
            }
    }

    // Coverage 128 of (255, 0, 0, 0): the colour's own alpha is not used.
    TexturePtr target = blank(4, 4);
    font->drawGlyph(glyph, target, -1, -2, red);
    EXPECT_EQ(ColorRGBA<unsigned char>(128, 0, 0, 128), target->getPixel(0, 0));
}

TEST(FontTest, DrawTextPutsEachGlyphAtThePenItMeasured)
{
    FontPtr font = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(font);
    TexturePtr whole = blank(64, 32), split = blank(64, 32);
    const ColorRGBA<unsigned char> white(255, 255, 255, 255);
    font->drawText("Hi", whole, 5, 3, white);
    font->drawText("H", split, 5, 3, white);
    font->drawText("i", split, 5 + font->getWidth("H") + font->getKerningDistance(font->getGlyph('H'), font->getGlyph('i')),
                   3, white);
    int covered = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            ASSERT_EQ(whole->getPixel(x, y), split->getPixel(x, y)) << x << "," << y;
            covered += whole->getPixel(x, y).a != 0;
        }
    EXPECT_GT(covered, 20);
}

TEST(FontTest, FontsAreSharedAcrossThreads)
{
    // A loader thread builds and measures fonts while the frame thread draws
    // with a font whose glyph cache both fill.
    FontPtr shared = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(shared);
    const std::string text = "The quick brown fox jumps over the lazy dog 0123456789";
    const int expected = Font::fromFile(fontPath, 14)->getWidth(text);

    std::vector<std::thread> threads;
    std::vector<int> widths(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round)
            {
                FontPtr own = Font::fromFile(fontPath, 10 + t);
                widths[t] = shared->getWidth(text) + (own ? 0 : 1);
                TexturePtr target(new Texture(64, 16, PixelFormat::RGBA8888, false, 0));
                shared->drawText(text, target, 0, 0, ColorRGBA<unsigned char>(255, 255, 255, 255));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int width : widths)
        EXPECT_EQ(expected, width);
    shared.reset();
    EXPECT_EQ(0, Font::getFontCount());
    EXPECT_FALSE(Font::isLibraryStarted());
}
