/*
 * Checks Font against a real DejaVuSans face: loading, measuring, glyph caching, drawing into an
 * RGBA texture and use from several threads. Expected values come from the font's own numbers
 * (advances, kerning, a second drawing) or from a hand-made glyph, so the tests do not depend on
 * how FreeType rasterises a letter. The font count and the library state are shared by the whole
 * process, so a FontPtr that outlived its test would upset the tests that expect a count of zero.
 * The broken font needed by one test is made by patching the bytes of the real one in a temporary
 * file.
 */
#include "Vandrel/SceneGraph/Font.h"
#include "../../Graphics/Tests/GraphicsTestSupport.h"

#include "Vandrel/Graphics/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <unistd.h>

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
    // An assertion rather than an expectation: a font left alive by an earlier test would make the
    // later counts meaningless.
    ASSERT_EQ(0, Font::getFontCount());
    // The failed load comes first, so the count of 2 below also shows that it left nothing
    // counted.
    EXPECT_FALSE(Font::fromFile("/nonexistent/font.ttf", 14));
    {
        FontPtr first = Font::fromFile(fontPath, 14);
        FontPtr second = Font::fromFile(fontPath, 28);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(2, Font::getFontCount());
        // With one of two fonts gone the library has to stay up, because the second still depends
        // on it.
        first.reset();
        EXPECT_TRUE(Font::isLibraryStarted());
    }
    EXPECT_EQ(0, Font::getFontCount());
    EXPECT_FALSE(Font::isLibraryStarted());
    // Loading again after a full shutdown shows that the library can be started more than once in
    // a process.
    FontPtr third = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(third);
    EXPECT_TRUE(Font::isLibraryStarted());
}

TEST(FontTest, AFontThatCannotBeUsedIsNamedInAWarning)
{
    // The process id keeps test processes that run side by side from sharing the file.
    const std::string notAFont = testing::TempDir() + "not-a-font-" + std::to_string(::getpid()) + ".ttf";
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before a font is read from it.
    std::ofstream(notAFont) << "plain text";
    const struct
    {
        std::string path;
        const char* why;
    } cases[] = {{"/nonexistent/font.ttf", "cannot be opened"}, {notAFont, "is not a font"}};
    for (const auto& c : cases)
    {
        // Emptied for each case, since the comparison below wants exactly one message and would
        // also see those of the case before.
        GraphicsTestSupport::MessageLog::instance().clear();
        EXPECT_FALSE(Font::fromFile(c.path, 14)) << c.path;
        EXPECT_EQ(GraphicsTestSupport::MessageLog::instance().messages,
                  std::vector<std::string>{"Font " + c.path + " " + c.why + "\n"});
    }
    std::remove(notAFont.c_str());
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
    // The sign is only checked when the face reports kerning; the sum above holds for whatever
    // distance was returned.
    if (font->getHasKerning())
    {
        EXPECT_LT(kerning, 0);
    }

    // A byte without a glyph adds nothing and breaks the kerning pair around it.
    EXPECT_FALSE(font->getGlyph(1));
    // The \x01 escape ends at V because V is no hex digit; a letter from A to F there would be
    // read as part of the number.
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
    // Stored row by row, 8 bytes to a row: 128, 8, 16 and so on up to 248. Column 2 of row 1 is
    // index 10 and holds 80, so a wrong row stride or a skipped column shows up as a wrong pixel.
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
                // The colour is scaled by the coverage and the coverage itself becomes the alpha:
                // for 80 the pixel is (80, 0, 0, 80).
                const ColorRGBA<unsigned char> expected(static_cast<unsigned char>(255 * a / 255), 0, 0,
                                                        static_cast<unsigned char>(a));
                ASSERT_EQ(expected, target->getPixel(x, y)) << x << "," << y;
            }
    }

    // Coverage 128 of (255, 0, 0, 0): the colour's own alpha is not used.
    TexturePtr target = blank(4, 4);
    // Pen (-1, -2) cancels the glyph's offset of (1, 2), so its first coverage byte lands on pixel
    // (0, 0).
    font->drawGlyph(glyph, target, -1, -2, red);
    EXPECT_EQ(ColorRGBA<unsigned char>(128, 0, 0, 128), target->getPixel(0, 0));
}

namespace
{

// Reads a big-endian number of up to four bytes, as font files store them: 01 02 gives 258. The
// cast to unsigned char matters where char is signed, as a byte like 0x80 would otherwise set all
// the higher bits. The caller keeps at + size within the bytes.
unsigned readBig(const std::vector<char>& bytes, std::size_t at, int size)
{
    unsigned value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A copy of the font whose outline of `code` claims more contours than its
// data holds, so that FreeType refuses to load that one glyph.
std::string fontWithBrokenGlyph(unsigned long code)
{
    std::ifstream in(fontPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // A private FreeType instance serves only to turn the character code into a glyph index, which
    // is what the loca table is ordered by. It is closed again before the patched file is written.
    FT_Library library;
    FT_Face face;
    EXPECT_EQ(0, FT_Init_FreeType(&library));
    EXPECT_EQ(0, FT_New_Face(library, fontPath.c_str(), 0, &face));
    const unsigned index = FT_Get_Char_Index(face, code);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::size_t head = 0, loca = 0, glyf = 0;
    // The table count sits at byte 4, and 16-byte records follow from byte 12, each with its tag
    // first and its file offset 8 bytes in. Record 2 therefore starts at 44 and has its offset at
    // 52.
    for (unsigned t = 0, tables = readBig(bytes, 4, 2); t < tables; ++t)
    {
        const std::size_t record = 12 + 16 * t;
        const std::string tag(&bytes[record], 4);
        const std::size_t offset = readBig(bytes, record + 8, 4);
        if (tag == "head")
            head = offset;
        else if (tag == "loca")
            loca = offset;
        else if (tag == "glyf")
            glyf = offset;
    }
    // This field of the head table tells how loca stores its entries: four bytes each, or two
    // bytes holding half the offset. In the short form glyph 10 is read at loca + 20, and a stored
    // 300 means 600 bytes into glyf.
    const bool longOffsets = readBig(bytes, head + 50, 2) != 0;
    const std::size_t glyph =
        glyf + (longOffsets ? readBig(bytes, loca + 4 * index, 4) : 2 * readBig(bytes, loca + 2 * index, 2));
    // The contour count opens the glyph's data. The top bit stays clear, since a negative count
    // would mark a composite glyph instead.
    bytes[glyph] = 0x7f; // number of contours: 32767
    bytes[glyph + 1] = 0x00;

    // The caller removes this file when it is done with the font.
    const std::string path = ::testing::TempDir() + "broken-glyph-" + std::to_string(::getpid()) + ".ttf";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

TEST(FontTest, AGlyphFreeTypeCannotLoadIsCachedEmpty)
{
    const std::string path = fontWithBrokenGlyph('B');
    FontPtr font = Font::fromFile(path, 28);
    ASSERT_TRUE(font);
    // 'A' leaves its bitmap in FreeType's glyph slot; 'B' must not inherit it.
    const Font::GlyphPtr a = font->getGlyph('A');
    ASSERT_TRUE(a);
    ASSERT_GT(a->width, 0);
    const Font::GlyphPtr b = font->getGlyph('B');
    ASSERT_TRUE(b);
    EXPECT_EQ(0, b->width);
    EXPECT_EQ(0, b->rows);
    EXPECT_EQ(0, b->advance);
    EXPECT_TRUE(b->coverage.empty());
    EXPECT_EQ(b, font->getGlyph('B')); // cached, not retried
    // The empty glyph adds neither advance nor kerning, so the text measures as 'A' alone.
    EXPECT_EQ(a->advance, font->getWidth("AB"));
    font.reset();
    std::remove(path.c_str());
}

TEST(FontTest, DrawTextPutsEachGlyphAtThePenItMeasured)
{
    FontPtr font = Font::fromFile(fontPath, 14);
    ASSERT_TRUE(font);
    TexturePtr whole = blank(64, 32), split = blank(64, 32);
    const ColorRGBA<unsigned char> white(255, 255, 255, 255);
    font->drawText("Hi", whole, 5, 3, white);
    font->drawText("H", split, 5, 3, white);
    // The second pen is worked out by hand: the start, plus the width of "H", plus the kerning
    // towards 'i'. Equal textures mean drawText() moves its pen by the same sum.
    font->drawText("i", split,
                   5 + font->getWidth("H") + font->getKerningDistance(font->getGlyph('H'), font->getGlyph('i')), 3,
                   white);
    // Two blank textures would compare equal as well, so the covered pixels are counted to prove
    // that something was drawn.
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
    // Measured with a separate font that is gone at the end of the statement, so the shared font's
    // cache has not been filled when the threads start and they compete to fill it.
    const int expected = Font::fromFile(fontPath, 14)->getWidth(text);

    std::vector<std::thread> threads;
    std::vector<int> widths(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 5; ++round)
                {
                    FontPtr own = Font::fromFile(fontPath, 10 + t);
                    // Each thread writes its own element of a vector sized beforehand, so no lock
                    // is needed. A font that failed to load adds 1, which the main thread then
                    // sees as a wrong width.
                    widths[t] = shared->getWidth(text) + (own ? 0 : 1);
                    TexturePtr target(new Texture(64, 16, PixelFormat::RGBA8888, false, 0));
                    shared->drawText(text, target, 0, 0, ColorRGBA<unsigned char>(255, 255, 255, 255));
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    for (int width : widths)
        EXPECT_EQ(expected, width);
    // The threads are joined and their own fonts gone, so this was the last font and the library
    // must stop with it.
    shared.reset();
    EXPECT_EQ(0, Font::getFontCount());
    EXPECT_FALSE(Font::isLibraryStarted());
}
