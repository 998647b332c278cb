/*
 * Checks the path from a string to a drawn texture: splitting into words, breaking measured widths
 * into lines, aligning the block and drawing it. The splitting and breaking steps are static
 * functions tested on plain values. The other tests load a font, and those that draw look at the
 * texture setText leaves in textures[0]. The layout test measures the words again with the font to
 * confirm the stored lines.
 */
#include "Vandrel/SceneGraph/Text.h"

#include "Vandrel/Graphics/Texture.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace Vandrel
{
// Found by argument lookup from the standard containers' comparisons.
static bool operator==(const Text::TextLine& a, const Text::TextLine& b)
{
    return a.firstWord == b.firstWord && a.endWord == b.endWord && a.width == b.width;
}
} // namespace Vandrel

namespace
{

const std::string fontPath = std::string(VANDREL_TEST_FONT_DIR) + "/DejaVuSans.ttf";
const ColorRGBA<unsigned char> white(255, 255, 255, 255);

// One case for breakLines: the word widths, the width of a space and of the plane, and the lines
// that should come out. In a line, endWord is one past its last word.
struct Lines
{
    std::vector<int> widths;
    int space;
    int width;
    std::vector<Text::TextLine> expected;
};

// Columns and rows holding any covered pixel.
struct Extent
{
    // Starts inside out, so the first covered pixel sets all four sides. A texture with no covered
    // pixel keeps right at -1, which the empty text check relies on.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

Extent coveredExtent(const Texture& texture)
{
    Extent e;
    for (int y = 0; y < texture.getHeight(); ++y)
        for (int x = 0; x < texture.getWidth(); ++x)
            if (texture.getPixel(x, y).a)
            {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

} // namespace

TEST(TextTest, FillsLinesGreedily)
{
    // In the first case 100 + 4 + 100 = 204 fits in 210, but another 4 + 60 would make 268, so the
    // third word opens a new line. With widths 10, 0, 0 and a plane of 12, the second word would
    // need 14 and moves down, where the two empty words and their space measure 4.
    const Lines cases[] = {
        {{100, 100, 60}, 4, 210, {{0, 2, 204}, {2, 3, 60}}},
        {{210}, 4, 210, {{0, 1, 210}}},    // exactly as wide as the plane
        {{50, 50}, 4, 104, {{0, 2, 104}}}, // the space counts
        {{50, 50}, 4, 103, {{0, 1, 50}, {1, 2, 50}}},
        {{}, 4, 10, {}},                              // no words, no lines
        {{10, 0, 0}, 4, 12, {{0, 1, 10}, {1, 3, 4}}}, // glyph-less words still take a space
        {{0, 0}, 4, 3, {{0, 1, 0}}},                  // only a last line of width 0 is dropped
    };
    for (const Lines& c : cases)
    {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(c.expected, Text::breakLines(c.widths, c.space, c.width));
    }
}

TEST(TextDeathTest, AWordWiderThanThePlaneIsFatal)
{
    EXPECT_DEATH(Text::breakLines({211}, 4, 210), "Cannot fit the text on the line");
    // The limit holds for a word further on as well, not just for the first.
    EXPECT_DEATH(Text::breakLines({100, 211}, 4, 210), "Cannot fit the text on the line");
}

TEST(TextTest, TokenizesOnAnyRunOfDelimiters)
{
    // Tokens are appended to what the vector already holds, so a caller that reuses it must clear
    // it.
    std::vector<std::string> tokens = {"kept"};
    Text::tokenizeString("  one  two\nthree\t\tfour \n", tokens, " \t\n");
    EXPECT_EQ((std::vector<std::string>{"kept", "one", "two", "three", "four"}), tokens);
    tokens.clear();
    Text::tokenizeString(" \n\t ", tokens, " \t\n");
    EXPECT_TRUE(tokens.empty());
}

TEST(TextTest, CursorsFollowTheAlignments)
{
    FontPtr font = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(font);
    // The plane is lower than the 40 asked for below, so the vertical cursors turn negative
    // instead of stopping at 0.
    Text text(font, 250, 34, white);
    const struct
    {
        int alignment, horizontal, vertical;
    } cases[] = {
        {0, 0, 0},
        {1, 74, -3}, // (250 - 101) / 2 and (34 - 40) / 2, truncated toward zero
        {2, 149, -6},
        {7, 74, -3}, // any other value centres
    };
    for (const auto& c : cases)
    {
        text.horizontalAlignment = text.verticalAlignment = c.alignment;
        EXPECT_EQ(c.horizontal, text.getHorizontalCursor(101)) << c.alignment;
        EXPECT_EQ(c.vertical, text.getVerticalCursor(40)) << c.alignment;
    }
}

TEST(TextTest, TexturesArePowersOfTwoShowingOnlyThePlane)
{
    FontPtr font = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(font);
    // Plane width and height, then the texture's: 250 by 20 rounds up to 256 by 32, 257 needs 512,
    // and sizes that are already powers of two, 1 included, stay as they are.
    const int sizes[][4] = {{250, 20, 256, 32}, {257, 1, 512, 1}, {1, 64, 1, 64}};
    for (const auto& size : sizes)
    {
        Text text(font, size[0], size[1], white);
        EXPECT_FALSE(text.textures[0]); // nothing until the first setText
        text.setText("");
        ASSERT_TRUE(text.textures[0]);
        EXPECT_EQ(size[2], text.textures[0]->getWidth());
        EXPECT_EQ(size[3], text.textures[0]->getHeight());
        EXPECT_EQ(PixelFormat::RGBA4444, text.textures[0]->getFormat());
        EXPECT_EQ(-1, coveredExtent(*text.textures[0]).right); // empty text: all transparent
        // Row 0 of the texture at the top-left corner of the plane.
        const tFixed* st = text.vertexBuffer->getTextureCoordinates(0);
        EXPECT_EQ(0, st[0].raw());
        EXPECT_EQ(0, st[1].raw());
    }
}

TEST(TextTest, LaysOutAndDrawsWhereTheMetricsSay)
{
    FontPtr font = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(font);
    font->spaceWidth = 4;
    const std::string words = "Seven plus five makes twelve apples in the basket";
    Text text(font, 120, 64, white);
    text.horizontalAlignment = 1;
    text.verticalAlignment = 1;
    text.setText(words);

    const std::vector<Text::TextLine>& lines = text.getLines();
    ASSERT_GE(lines.size(), 2u);
    std::vector<std::string> tokens;
    Text::tokenizeString(words, tokens, " \t\n");
    int next = 0;
    for (const Text::TextLine& line : lines)
    {
        EXPECT_EQ(next, line.firstWord);
        // Starting one space below zero cancels the space added after the last word: widths 30 and
        // 20 give -4 + 34 + 24 = 54.
        int width = -font->spaceWidth;
        for (int w = line.firstWord; w < line.endWord; ++w)
            width += font->getWidth(tokens[w]) + font->spaceWidth;
        EXPECT_EQ(width, line.width);
        EXPECT_LE(line.width, 120);
        if (line.endWord < static_cast<int>(tokens.size()))
        {
            // The next word would not have fitted.
            EXPECT_GT(line.width + font->spaceWidth + font->getWidth(tokens[line.endWord]), 120);
        }
        next = line.endWord;
    }
    // Together with the check on firstWord this proves that the lines cover each word once, in
    // order.
    EXPECT_EQ(static_cast<int>(tokens.size()), next);

    // The first line's ink starts at its centred cursor (give or take the bearing).
    const int lineHeight = font->getLineHeight();
    const int top = text.getVerticalCursor(lineHeight * static_cast<int>(lines.size()));
    // A plane one line high with just the first line's words lets its ink be measured without the
    // other lines.
    Text first(font, 120, lineHeight, white);
    first.horizontalAlignment = 1;
    std::string firstLine;
    for (int w = lines[0].firstWord; w < lines[0].endWord; ++w)
        firstLine += (w ? " " : "") + tokens[w];
    first.setText(firstLine);
    const Extent ink = coveredExtent(*first.textures[0]);
    EXPECT_NEAR(text.getHorizontalCursor(lines[0].width), ink.left, 2);
    EXPECT_NEAR(text.getHorizontalCursor(lines[0].width) + lines[0].width, ink.right, 3);
    const Extent all = coveredExtent(*text.textures[0]);
    // All the ink must lie within the block of lines, counted from the centred top.
    EXPECT_GE(all.top, top);
    EXPECT_LT(all.bottom, top + lineHeight * static_cast<int>(lines.size()));
}

TEST(TextTest, SeparatorsAndColourChangesRenderTheSame)
{
    FontPtr font = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(font);
    font->spaceWidth = 4;
    // Each variant splits into the same two words, so the drawn bytes must be equal too.
    const std::string variants[] = {"two words", "two  words", "two\nwords", " two\twords "};
    std::vector<unsigned char> reference;
    for (const std::string& variant : variants)
    {
        Text text(font, 128, 20, white);
        text.setText(variant);
        ASSERT_EQ(1u, text.getLines().size()) << variant;
        const Texture& texture = *text.textures[0];
        const std::vector<unsigned char> bytes(texture.getPixels(), texture.getPixels() + texture.byteSize);
        // The first variant supplies the reference for the rest.
        if (reference.empty())
            reference = bytes;
        EXPECT_EQ(reference, bytes) << variant;
    }

    Text text(font, 128, 20, white);
    text.setText("red");
    // Holding the old texture keeps its address in use, so the pointer comparison below cannot be
    // fooled by a new texture placed there.
    const TexturePtr before = text.textures[0];
    text.setColor(ColorRGBA<unsigned char>(255, 0, 0, 255));
    ASSERT_NE(before, text.textures[0]); // a new texture
    const Texture& red = *text.textures[0];
    int redPixels = 0;
    for (int y = 0; y < red.getHeight(); ++y)
        for (int x = 0; x < red.getWidth(); ++x)
        {
            const ColorRGBA<unsigned char> p = red.getPixel(x, y);
            // The format keeps four bits a channel, so 255 comes back as 0xf0. Partly covered edge
            // pixels are skipped.
            if (p.a == 0xf0) // full coverage, as RGBA4444 keeps it
            {
                ++redPixels;
                EXPECT_EQ(0, p.g);
                EXPECT_EQ(0xf0, p.r);
            }
        }
    // Without this the colour checks would pass even if no pixel had reached them.
    EXPECT_GT(redPixels, 5);
}
