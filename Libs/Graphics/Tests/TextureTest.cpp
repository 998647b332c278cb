/*
 * Checks textures in memory: sizes, packing and unpacking of pixel formats, conversion, clipped
 * and masked blits, copies and fatal misuse. Expected values are worked out by hand or come from
 * quantize(). sampleTexture() supplies the colours for the format tests, while BlitFixture paints
 * source pixels with their own coordinates, so that a blit can be read back as a list of source
 * columns and compared with span(). word() and setWord() reach the raw 16-bit storage where the
 * bit layout itself is tested.
 */
#include "Vandrel/Graphics/Texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Vandrel;
typedef ColorRGBA<unsigned char> Colour;

namespace
{
const PixelFormat::Type DirectFormats[] = {PixelFormat::RGB565, PixelFormat::RGB888, PixelFormat::RGBA4444,
                                           PixelFormat::RGBA5551, PixelFormat::RGBA8888};

// What a colour reads back as after a trip through `format`, written
// independently of the codec: kept high bits, missing alpha opaque.
Colour quantize(PixelFormat::Type format, Colour c)
{
    switch (format)
    {
    // 0xF8 keeps five bits and 0xFC six: 100 becomes 96 in red but stays 100 in green.
    case PixelFormat::RGB565: return Colour(c.r & 0xF8, c.g & 0xFC, c.b & 0xF8, 255);
    case PixelFormat::RGB888: return Colour(c.r, c.g, c.b, 255);
    case PixelFormat::RGBA4444: return Colour(c.r & 0xF0, c.g & 0xF0, c.b & 0xF0, c.a & 0xF0);
    // The single alpha bit records whether alpha is above zero, not its top bit, so 1 reads back
    // as 255.
    case PixelFormat::RGBA5551: return Colour(c.r & 0xF8, c.g & 0xF8, c.b & 0xF8, c.a ? 255 : 0);
    default: return c;
    }
}

// Several values sit at the edge of what a format keeps. Alpha 1 turns opaque in RGBA5551 but is
// lost in RGBA4444. In the last colour, 8 and 4 are the lowest steps RGB565 holds for red and
// green, and 16 is the lowest alpha for RGBA4444.
const Colour Samples[] = {Colour(200, 100, 50, 0), Colour(255, 255, 255, 255), Colour(0, 0, 0, 1),
                          Colour(17, 130, 249, 128), Colour(8, 4, 8, 16)};
const int SampleCount = int(sizeof Samples / sizeof Samples[0]);

// A 1-row texture holding the samples, or a palettized one indexing them.
TexturePtr sampleTexture(PixelFormat::Type format)
{
    TexturePtr texture(new Texture(SampleCount, 1, format, false, 0));
    for (int i = 0; i < SampleCount; ++i)
    {
        if (format == PixelFormat::Palettized)
        {
            // Indices run from 10 to 14, so none equals its column and mixing the two up would
            // show.
            texture->setPaletteEntry(Samples[i], 10 + i);
            texture->setPixel(10 + i, i, 0);
        }
        else
            texture->setPixel(Samples[i], i, 0);
    }
    return texture;
}

// Uses memcpy because pixels is a byte pointer and need not be aligned for a wider type. Rows are
// pitch bytes apart and pixels 2, so this fits the 16-bit formats only.
uint16_t word(const Texture& texture, int x, int y)
{
    uint16_t w;
    std::memcpy(&w, texture.pixels + y * texture.pitch + x * 2, 2);
    return w;
}

void setWord(Texture& texture, int x, int y, uint16_t w)
{
    std::memcpy(texture.pixels + y * texture.pitch + x * 2, &w, 2);
}
} // namespace

TEST(TextureTest, SizesFollowTheFormat)
{
    struct Case
    {
        PixelFormat::Type format;
        // byteSize is height x pitch plus any palette: 2 x 3 + 1024 = 1030 for Palettized, whose
        // 256 entries of 4 bytes come first and push the pixels to offset 1024. RGB888 rows stay
        // at 9 bytes, without padding to a multiple of four.
        int bytesPerPixel, pitch, byteSize, pixelsOffset;
    } cases[] = {
        {PixelFormat::Palettized, 1, 3, 1030, 1024}, {PixelFormat::RGB565, 2, 6, 12, 0},
        {PixelFormat::RGB888, 3, 9, 18, 0},          {PixelFormat::RGBA4444, 2, 6, 12, 0},
        {PixelFormat::RGBA5551, 2, 6, 12, 0},        {PixelFormat::RGBA8888, 4, 12, 24, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        Texture texture(3, 2, c.format, false, 0);
        EXPECT_EQ(c.bytesPerPixel, texture.bytesPerPixel);
        EXPECT_EQ(c.pitch, texture.pitch);
        EXPECT_EQ(c.byteSize, texture.byteSize);
        EXPECT_EQ(texture.store + c.pixelsOffset, texture.pixels);
        EXPECT_EQ(c.format == PixelFormat::Palettized ? texture.store : nullptr, texture.palette);
        EXPECT_EQ(2, texture.textureType);
        EXPECT_EQ(std::vector<unsigned char>(c.byteSize, 0),
                  std::vector<unsigned char>(texture.store, texture.store + c.byteSize))
            << "an unfilled texture starts transparent";
    }
    // A value that names no format has a pixel size of zero, so no store is allocated even though
    // a fill is asked for.
    Texture invalid(3, 2, PixelFormat::Type(9), true, 1);
    EXPECT_EQ(0, invalid.bytesPerPixel);
    EXPECT_EQ(0, invalid.byteSize);
    EXPECT_EQ(nullptr, invalid.store);

    Texture empty;
    EXPECT_EQ(0, empty.width);
    EXPECT_EQ(nullptr, empty.store);
    EXPECT_EQ(1, empty.wrapS);
}

TEST(TextureTest, FillAndDataConstructorsCoverThePalette)
{
    // The fill byte goes into the whole store, palette included: entry 255 is 7 in all four
    // channels and the pixels are index 7.
    Texture filled(2, 2, PixelFormat::Palettized, true, 7);
    EXPECT_EQ(Colour(7, 7, 7, 7), filled.getPaletteEntry(255));
    EXPECT_EQ(7, filled.getPaletteIndex(1, 1));

    std::vector<char> data(1024 + 4, 0);
    // Entry 3 starts at byte 12, with red first and alpha at byte 15. Pixel (1, 1) is the fourth
    // index, at 1024 + 3, and selects that entry.
    data[4 * 3 + 0] = 9;
    data[4 * 3 + 3] = 99;
    data[1024 + 3] = 3;
    Texture fromData(2, 2, PixelFormat::Palettized, data.data());
    EXPECT_EQ(Colour(9, 0, 0, 99), fromData.getPixel(1, 1));
}

TEST(TextureTest, DecodesEachFormat)
{
    struct Case
    {
        PixelFormat::Type format;
        // Red sits in the highest bits. 0xC630 is the nibbles 12, 6, 3 and 0, each times 16;
        // 0xCB0C splits into 25, 12 and 6, each times 8, and a clear alpha bit. Low bits are not
        // filled in on decoding, so a channel of all ones reads as 240, 248 or 252 instead of 255.
        uint16_t word;
        Colour expected;
    } cases[] = {
        {PixelFormat::RGBA4444, 0xFFFF, Colour(240, 240, 240, 240)},
        {PixelFormat::RGBA4444, 0xC630, Colour(192, 96, 48, 0)},
        {PixelFormat::RGB565, 0xFFFF, Colour(248, 252, 248, 255)},
        {PixelFormat::RGB565, 0xC986, Colour(200, 48, 48, 255)},
        {PixelFormat::RGBA5551, 0xCB0C, Colour(200, 96, 48, 0)},
        {PixelFormat::RGBA5551, 0x0001, Colour(0, 0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.word);
        Texture texture(1, 1, c.format, false, 0);
        setWord(texture, 0, 0, c.word);
        EXPECT_EQ(c.expected, texture.getPixel(0, 0));
    }
    const char rgb[] = {1, 2, 3};
    EXPECT_EQ(Colour(1, 2, 3, 255), Texture(1, 1, PixelFormat::RGB888, rgb).getPixel(0, 0));
    const char rgba[] = {1, 2, 3, 4};
    EXPECT_EQ(Colour(1, 2, 3, 4), Texture(1, 1, PixelFormat::RGBA8888, rgba).getPixel(0, 0));
}

TEST(TextureTest, EncodesTheWordLayouts)
{
    struct Case
    {
        PixelFormat::Type format;
        Colour colour;
        // Channels are cut, not rounded: 100 >> 3 = 12 and 50 >> 4 = 3. RGB565 gives green six
        // bits, so there 100 >> 2 = 25.
        uint16_t expected;
    } cases[] = {
        // 5551: red 25, green 12, blue 6; any alpha above zero sets the bit.
        {PixelFormat::RGBA5551, Colour(200, 100, 50, 0), (25 << 11) | (12 << 6) | (6 << 1) | 0},
        {PixelFormat::RGBA5551, Colour(200, 100, 50, 1), (25 << 11) | (12 << 6) | (6 << 1) | 1},
        {PixelFormat::RGBA4444, Colour(200, 100, 50, 0), (12 << 12) | (6 << 8) | (3 << 4) | 0},
        {PixelFormat::RGB565, Colour(200, 100, 50, 0), (25 << 11) | (25 << 5) | 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        Texture texture(2, 1, c.format, false, 0);
        texture.setPixel(c.colour, 1, 0);
        EXPECT_EQ(c.expected, word(texture, 1, 0));
        EXPECT_EQ(0, word(texture, 0, 0)) << "only the addressed pixel is written";

        Texture wide(1, 1, PixelFormat::RGBA8888, false, 0);
        wide.setPixel(c.colour, 0, 0);
        wide.convertTo(c.format);
        EXPECT_EQ(c.expected, word(wide, 0, 0)) << "conversion packs like setPixel";
    }
}

// Every conversion and every blit pair carries real pixels through decode and encode.
TEST(TextureTest, AllFormatPairsConvertAndBlit)
{
    const PixelFormat::Type sources[] = {PixelFormat::Palettized, PixelFormat::RGB565,   PixelFormat::RGB888,
                                         PixelFormat::RGBA4444,   PixelFormat::RGBA5551, PixelFormat::RGBA8888};
    for (PixelFormat::Type from : sources)
        for (PixelFormat::Type to : DirectFormats)
        {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            TexturePtr source = sampleTexture(from);
            // Worked out from what the source reads back as, since its own format may already have
            // dropped bits, and before convertTo changes the source in place.
            std::vector<Colour> expected;
            for (int i = 0; i < SampleCount; ++i)
                expected.push_back(quantize(to, source->getPixel(i, 0)));

            TexturePtr blitted(new Texture(SampleCount, 1, to, false, 0));
            // Zero width and height ask for the whole source.
            blitted->blitTexture(source, 0, 0, 0, 0, 0, 0);
            for (int i = 0; i < SampleCount; ++i)
                EXPECT_EQ(expected[i], blitted->getPixel(i, 0)) << "blit, pixel " << i;

            source->convertTo(to);
            EXPECT_EQ(to, source->format);
            EXPECT_EQ(PixelFormat::bytesPerPixel(to) * SampleCount, source->pitch);
            // With one row byteSize equals pitch; for a palettized source this also shows that the
            // 1024 palette bytes are gone.
            EXPECT_EQ(source->pitch, source->byteSize);
            for (int i = 0; i < SampleCount; ++i)
                EXPECT_EQ(expected[i], source->getPixel(i, 0)) << "convertTo, pixel " << i;
        }
}

TEST(TextureTest, EqualFormatBlitsCopyBytes)
{
    for (PixelFormat::Type format : DirectFormats)
    {
        TexturePtr source = sampleTexture(format);
        // The byte 0xAB occurs in none of the encoded samples, so a byte the blit skipped would be
        // noticed.
        TexturePtr destination(new Texture(SampleCount, 1, format, true, 0xAB));
        destination->blitTexture(source, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(0, std::memcmp(source->pixels, destination->pixels, size_t(source->byteSize))) << format;
    }
}

namespace
{
// A source whose pixel (x, y) is (x, y, 7, 255), blitted into a zeroed destination.
struct BlitFixture
{
    TexturePtr source;
    TexturePtr destination;

    // Coordinates are stored in colour bytes, so a source side above 256 would make columns
    // repeat.
    BlitFixture(int sourceSize, int destinationSize)
        : source(new Texture(sourceSize, sourceSize, PixelFormat::RGBA8888, false, 0)),
          destination(new Texture(destinationSize, destinationSize, PixelFormat::RGBA8888, false, 0))
    {
        for (int y = 0; y < sourceSize; ++y)
            for (int x = 0; x < sourceSize; ++x)
                source->setPixel(Colour(x, y, 7, 255), x, y);
    }

    // Destination columns written in `row`, as source column numbers (-1: untouched).
    std::vector<int> columns(int row) const
    {
        std::vector<int> result;
        for (int x = 0; x < destination->width; ++x)
        {
            Colour c = destination->getPixel(x, row);
            // Blue 7 marks a copied pixel, as the destination starts at zero; red then names the
            // source column.
            result.push_back(c.b == 7 ? c.r : -1);
        }
        return result;
    }
};

// Builds the list columns() should return: -1 except for count numbers upwards from firstSource.
// span(20, 7, 0, 2) holds 0 and 1 at positions 7 and 8. The sum at + count must not exceed width.
std::vector<int> span(int width, int at, int firstSource, int count)
{
    std::vector<int> result(width, -1);
    for (int i = 0; i < count; ++i)
        result[at + i] = firstSource + i;
    return result;
}
} // namespace

TEST(TextureBlitTest, ClipsToBothTextures)
{
    struct Case
    {
        const char* name;
        // Clipping one rectangle moves the other along. At x = -3 three columns fall off, so
        // source column 3 lands on column 0 and 7 remain. With x = 5, sourceX = -2 and width 4,
        // columns 5 and 6 have no source, which leaves source columns 0 and 1 at 7 and 8.
        int x, y, sourceX, sourceY, width, height;
        int at, firstSource, count; // expected columns in row max(y, 0)
        int rows;
    } cases[] = {
        {"left edge", -3, 0, 0, 0, 10, 10, 0, 3, 7, 10},
        {"right edge", 15, 0, 0, 0, 10, 10, 15, 0, 5, 10},
        {"whole source", 2, 0, 0, 0, 0, 0, 2, 0, 10, 10},
        {"past the source's right edge", 0, 0, 6, 0, 8, 2, 0, 6, 4, 2},
        {"negative source origin", 5, 0, -2, 0, 4, 1, 7, 0, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlitFixture f(10, 20);
        f.destination->blitTexture(f.source, c.x, c.y, c.sourceX, c.sourceY, c.width, c.height);
        const int top = std::max(c.y, 0);
        EXPECT_EQ(span(20, c.at, c.firstSource, c.count), f.columns(top));
        // Green holds the source row. Since y and sourceY are 0 in every case, that number equals
        // the destination row.
        EXPECT_EQ(top + c.rows - 1, f.destination->getPixel(c.at, top + c.rows - 1).g);
        EXPECT_EQ(std::vector<int>(20, -1), f.columns(top + c.rows)) << "no row past the rectangle";
    }
    BlitFixture outside(10, 20);
    // Column 20 is the first one past the destination, so nothing is left to copy.
    outside.destination->blitTexture(outside.source, 20, 0, 0, 0, 0, 0);
    EXPECT_EQ(std::vector<int>(20, -1), outside.columns(0));
}

TEST(TextureBlitTest, SmallRectangleChangesOnlyItsPixels)
{
    // Fill bytes 0x11 and 0xFF make the words 0x1111 and 0xFFFF, so a write outside the 2 x 2
    // block at (1, 1) would show in the ring around it.
    TexturePtr destination(new Texture(4, 4, PixelFormat::RGBA4444, true, 0x11));
    TexturePtr source(new Texture(2, 2, PixelFormat::RGBA4444, true, 0xFF));
    destination->blitTexture(source, 1, 1, 0, 0, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ((x == 1 || x == 2) && (y == 1 || y == 2) ? 0xFFFF : 0x1111, word(*destination, x, y))
                << x << "," << y;
}

TEST(TextureBlitTest, MaskPassesOnlyOpaquePixels)
{
    for (PixelFormat::Type sourceFormat : {PixelFormat::Palettized, PixelFormat::RGB888})
    {
        SCOPED_TRACE(sourceFormat);
        TexturePtr source = sampleTexture(sourceFormat);
        // The mask also sets the size of the rectangle, here 3 x 1, copied from source column 1 to
        // destination column 1. Its black pixels pass and its white one does not, because alpha
        // decides and only 255 lets a pixel through.
        TexturePtr mask(new Texture(3, 1, PixelFormat::RGBA8888, false, 0));
        mask->setPixel(Colour(0, 0, 0, 255), 0, 0);
        mask->setPixel(Colour(255, 255, 255, 254), 1, 0);
        mask->setPixel(Colour(0, 0, 0, 255), 2, 0);
        TexturePtr destination(new Texture(4, 1, PixelFormat::RGBA8888, true, 9));
        destination->blitTexture(source, mask, 1, 0, 1, 0);
        EXPECT_EQ(Colour(9, 9, 9, 9), destination->getPixel(0, 0));
        EXPECT_EQ(quantize(PixelFormat::RGBA8888, source->getPixel(1, 0)), destination->getPixel(1, 0));
        EXPECT_EQ(Colour(9, 9, 9, 9), destination->getPixel(2, 0)) << "alpha 254 keeps the destination";
        EXPECT_EQ(source->getPixel(3, 0).r, destination->getPixel(3, 0).r);
    }
}

TEST(TextureBlitTest, MaskClipsAtTheLeftEdge)
{
    BlitFixture f(10, 20);
    TexturePtr mask(new Texture(8, 8, PixelFormat::RGBA8888, false, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            mask->setPixel(Colour(0, 0, 0, x >= 2 && x != 4 ? 255 : 0), x, y);
    // The two columns cut off on the left advance mask and source together: mask column 2 meets
    // source column 1 + 2 = 3 at destination column 0.
    f.destination->blitTexture(f.source, mask, -2, 0, 1, 0);
    // Mask columns 2-7 land on columns 0-5 with source columns 3-8; mask column 4 is clear.
    std::vector<int> expected = span(20, 0, 3, 6);
    expected[2] = -1;
    // Row 7 is the mask's last, so row 8 has to stay untouched although the source has more rows.
    EXPECT_EQ(expected, f.columns(7));
    EXPECT_EQ(std::vector<int>(20, -1), f.columns(8));
}

TEST(TextureTest, CopiesKeepPaletteAndClipRectangles)
{
    TexturePtr palettized = sampleTexture(PixelFormat::Palettized);
    TexturePtr whole = palettized->copy();
    // byteSize takes in the palette, so its entries are compared along with the indices.
    EXPECT_EQ(0, std::memcmp(palettized->store, whole->store, size_t(palettized->byteSize)));
    EXPECT_EQ(whole->store + 1024, whole->pixels);

    BlitFixture f(10, 1);
    // A zero size stands for the source's own 10 x 10. From (2, 3) only 8 columns and 7 rows
    // overlap, so the last copied pixel is (7, 6), taken from source (9, 9).
    TexturePtr part = f.source->copy(2, 3, 0, 0);
    ASSERT_EQ(10, part->width);
    ASSERT_EQ(10, part->height);
    EXPECT_EQ(Colour(2, 3, 7, 255), part->getPixel(0, 0));
    EXPECT_EQ(Colour(9, 9, 7, 255), part->getPixel(7, 6));
    EXPECT_EQ(Colour(0, 0, 0, 0), part->getPixel(8, 6)) << "outside the source stays transparent";
    EXPECT_EQ(Colour(0, 0, 0, 0), part->getPixel(0, 7));

    Texture unowned(3, 3, PixelFormat::RGB888, true, 5);
    EXPECT_EQ(Colour(5, 5, 5, 255), unowned.copy(1, 1, 1, 1)->getPixel(0, 0)) << "no shared pointer needed";

    // Column 10 is just past the source: the copy keeps the size asked for and stays transparent.
    TexturePtr beyond = f.source->copy(10, 0, 5, 5);
    EXPECT_EQ(5, beyond->width);
    EXPECT_EQ(Colour(0, 0, 0, 0), beyond->getPixel(0, 0));

    // From (-2, -1) a 4 x 4 rectangle overlaps 2 columns and 3 rows of the source. A blit with a
    // negative source origin shifts its target instead, as the clipping cases show.
    TexturePtr negative = f.source->copy(-2, -1, 4, 4);
    EXPECT_EQ(Colour(0, 0, 7, 255), negative->getPixel(0, 0)) << "clipped pixels land top-left";
    EXPECT_EQ(Colour(1, 2, 7, 255), negative->getPixel(1, 2));
    EXPECT_EQ(Colour(0, 0, 0, 0), negative->getPixel(2, 0));
}

TEST(TextureDeathTest, PaletteAndFormatMisuseIsFatal)
{
    TexturePtr palettized(new Texture(2, 2, PixelFormat::Palettized, false, 0));
    TexturePtr direct(new Texture(2, 2, PixelFormat::RGBA8888, false, 0));
    TexturePtr rgb(new Texture(2, 2, PixelFormat::RGB888, false, 0));
    // setPixel is overloaded: a colour is for direct formats, an int index for palettized ones,
    // and the wrong one is fatal. Each death happens in a child process, so the textures stay
    // usable for the next line.
    EXPECT_DEATH(palettized->setPixel(Colour(1, 2, 3, 4), 0, 0), "Texture contains a palette");
    EXPECT_DEATH(palettized->blitTexture(direct, 0, 0, 0, 0, 0, 0), "Texture contains a palette");
    EXPECT_DEATH(direct->setPixel(3, 0, 0), "Texture does not contain a palette");
    EXPECT_DEATH(direct->getPaletteIndex(0, 0), "Texture does not contain a palette");
    EXPECT_DEATH(direct->getPaletteEntry(0), "Texture does not contain a palette");
    EXPECT_DEATH(direct->setPaletteEntry(Colour(), 0), "Texture does not contain a palette");
    EXPECT_DEATH(direct->convertTo(PixelFormat::Palettized), "Converting to a palettized texture is not supported");
    // The palettized source is not the reason, as MaskPassesOnlyOpaquePixels blits one through a
    // mask; the RGB888 mask has no alpha to test.
    EXPECT_DEATH(direct->blitTexture(palettized, rgb, 0, 0, 0, 0), "Mask doesn't contain an alpha channel");
}
