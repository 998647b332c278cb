/*
 * Checks PNG loading and saving through real files in a scratch folder. A test describes an image
 * as a PngFixture, write() turns it into a file, and loadPng() or fromFile() reads it back for
 * comparison of format, pitch and pixels; damaged files are built byte by byte instead. Failures
 * are judged by the shared MessageLog, which SetUp() empties before each test. To watch memory,
 * libpng's read structures are routed through a counting allocator whose state is the global
 * pngMemory, reset before each measured load.
 */
#include "GraphicsTestSupport.h"
#include "TempFolder.h"
#include "Vandrel/Graphics/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <unistd.h>
#include <zlib.h>

using namespace Vandrel;
using namespace GraphicsTestSupport;
typedef ColorRGBA<unsigned char> Colour;

namespace
{
class TexturePngTest : public testing::Test
{
protected:
    // The log is one object shared by the tests, so messages from an earlier one would otherwise
    // be counted here.
    void SetUp() override
    {
        folder = scratch.folder();
        MessageLog::instance().clear();
    }

    // The full path returned is also the text that error messages are expected to quote.
    std::string write(const std::string& name, const PngFixture& fixture)
    {
        writePng(folder + name, fixture);
        return folder + name;
    }

    // Names starting with a dot are left out, which drops the . and .. entries. A folder that
    // cannot be opened gives an empty list. readdir promises no order, so a comparison with more
    // than one name would need sorting.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder.c_str()))
        {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.')
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        return names;
    }

    TempFolder scratch;
    std::string folder; // the scratch folder, ending with a separator
};

// A 4 x 2 palette image of `depth` bits per index: pixel (x, y) has index (x + 2y) mod 2^depth.
PngFixture paletteImage(int depth)
{
    PngFixture fixture;
    fixture.width = 4;
    fixture.height = 2;
    fixture.colourType = PNG_COLOR_TYPE_PALETTE;
    fixture.bitDepth = depth;
    // Gives 2, 4, 16 or 256 colours. Entry i is (16i, 255 - i, i), with red wrapping modulo 256:
    // entry 17 has red 272 - 256 = 16.
    const int colours = 1 << depth;
    for (int i = 0; i < colours; ++i)
        fixture.palette.push_back(png_color{png_byte(i * 16), png_byte(255 - i), png_byte(i)});
    // Rows are padded to whole bytes: four 1-bit pixels take (4 + 7) / 8 = 1 byte, four 4-bit
    // pixels (16 + 7) / 8 = 2.
    const int rowBytes = (4 * depth + 7) / 8;
    for (int y = 0; y < 2; ++y)
    {
        std::vector<unsigned char> row(rowBytes, 0);
        for (int x = 0; x < 4; ++x)
        {
            const int index = (x + 2 * y) % colours;
            const int bit = x * depth;
            // PNG packs the leftmost pixel into the highest bits. At depth 2, pixel 1 has bit = 2
            // and shifts by 8 - 2 - 2 = 4, filling bits 5 and 4. The row must start zeroed because
            // indices are ORed in.
            row[bit / 8] |= index << (8 - depth - bit % 8);
        }
        fixture.rows.insert(fixture.rows.end(), row.begin(), row.end());
    }
    return fixture;
}
} // namespace

TEST_F(TexturePngTest, PaletteImagesWidenToOneIndexPerPixel)
{
    for (int depth : {1, 2, 4, 8})
    {
        SCOPED_TRACE(depth);
        PngFixture fixture = paletteImage(depth);
        fixture.transparency = {0, 10}; // ignored: palette alpha is always opaque
        // loadPng returns a bare pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<Texture> texture(Texture::loadPng(write("palette.png", fixture)));
        ASSERT_TRUE(texture);
        EXPECT_EQ(PixelFormat::Palettized, texture->format);
        // Four pixels take four bytes at every file depth, since the packed indices have been
        // spread to a byte each.
        EXPECT_EQ(4, texture->pitch);
        const int colours = 1 << depth;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ((x + 2 * y) % colours, texture->getPaletteIndex(x, y));
        EXPECT_EQ(Colour(16, 254, 1, 255), texture->getPaletteEntry(1));
        EXPECT_EQ(Colour(0, 255, 0, 255), texture->getPaletteEntry(0));
        if (colours < 256)
        {
            EXPECT_EQ(Colour(0, 0, 0, 0), texture->getPaletteEntry(colours)) << "entries past the file's are zero";
        }
    }
}

TEST_F(TexturePngTest, ColourImagesKeepTheirChannels)
{
    struct Case
    {
        const char* name;
        int colourType, bitDepth;
        bool interlaced;
        PixelFormat::Type format;
        // Three pixels without row padding: 3 x 4 = 12 bytes for RGBA, 3 x 3 = 9 for RGB, whatever
        // the depth in the file.
        int pitch;
    } cases[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PixelFormat::RGBA8888, 12},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, PixelFormat::RGB888, 9},
        {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, PixelFormat::RGBA8888, 12},
        {"rgb 16-bit", PNG_COLOR_TYPE_RGB, 16, false, PixelFormat::RGB888, 9},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, PixelFormat::RGBA8888, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int channels = c.colourType == PNG_COLOR_TYPE_RGB ? 3 : 4;
        // Each sample takes one byte or two. PNG stores the high byte first, so b == 0 writes the
        // value, and the 0x5A after it must leave no trace in the result.
        const int bytes = c.bitDepth / 8;
        PngFixture fixture;
        fixture.width = 3;
        fixture.height = 2;
        fixture.colourType = c.colourType;
        fixture.bitDepth = c.bitDepth;
        fixture.interlaced = c.interlaced;
        // Channel k of pixel (x, y) is 40x + 100y + 10k; 16-bit samples carry it in the high byte.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                for (int k = 0; k < channels; ++k)
                    for (int b = 0; b < bytes; ++b)
                        fixture.rows.push_back(b == 0 ? 40 * x + 100 * y + 10 * k : 0x5A);
        std::unique_ptr<Texture> texture(Texture::loadPng(write("image.png", fixture)));
        ASSERT_TRUE(texture);
        EXPECT_EQ(c.format, texture->format);
        EXPECT_EQ(c.pitch, texture->pitch);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
            {
                // The largest sample is 80 + 100 + 30 = 210, so nothing wraps in a byte. An RGB
                // file has no fourth channel and reads as alpha 255.
                const int v = 40 * x + 100 * y;
                EXPECT_EQ(Colour(v, v + 10, v + 20, channels == 4 ? v + 30 : 255), texture->getPixel(x, y))
                    << x << "," << y;
            }
    }
}

TEST_F(TexturePngTest, UnreadableFilesGiveNullAndLibraryErrorsNameTheFile)
{
    // Cut to half its bytes, this file keeps a valid start and fails while being read, whereas the
    // text file below has no PNG signature at all.
    const std::string truncated = write("truncated.png", rgbaGradient(64, 64));
    const std::string bytes = readFile(truncated);
    {
        FILE* file = std::fopen(truncated.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
        std::fclose(file);
    }
    const std::string notPng = folder + "text.png";
    {
        FILE* file = std::fopen(notPng.c_str(), "wb");
        std::fputs("not an image at all", file);
        std::fclose(file);
    }
    // A missing file is the caller's to report (the texture cache names its misses).
    EXPECT_EQ(nullptr, Texture::loadPng(folder + "missing.png"));
    EXPECT_FALSE(Texture::fromFile(folder + "missing.png"));
    EXPECT_TRUE(MessageLog::instance().messages.empty());

    for (const std::string& path : {truncated, notPng})
    {
        SCOPED_TRACE(path);
        MessageLog::instance().clear();
        EXPECT_EQ(nullptr, Texture::loadPng(path));
        // A copy, because fromFile below can add to the same log. Only the last message is
        // checked, so others may come before it.
        const std::vector<std::string> messages = MessageLog::instance().messages;
        ASSERT_FALSE(messages.empty());
        // find() returning 0 means that the message starts with this text, not merely contains it.
        EXPECT_EQ(0u, messages.back().find("PNG error in " + path + ": ")) << messages.back();
        EXPECT_FALSE(Texture::fromFile(path));
    }
}

namespace
{
// Appends one PNG chunk: big-endian length, type, data, then a CRC over type and data. The length
// is a separate argument, so a caller can declare more than it supplies, while the checksum covers
// what is really there. With 13 bytes of data a chunk takes 4 + 4 + 13 + 4 = 25 bytes.
void appendChunk(std::string& file, const char* type, std::uint32_t declaredLength, const std::string& data)
{
    const auto bigEndian = [&file](std::uint32_t value)
    {
        // Shifts of 24, 16, 8 and 0 emit the top byte first, whatever the byte order of the
        // machine.
        for (int shift = 24; shift >= 0; shift -= 8)
            file += char((value >> shift) & 0xFF);
    };
    bigEndian(declaredLength);
    const std::string typed = type + data;
    file += typed;
    bigEndian(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}
} // namespace

TEST_F(TexturePngTest, OversizedFilesAreRefusedAtTheirHeaderWithTheFileNamed)
{
    // 57 bytes: a 1 x 1 image, then a text chunk declaring 1 GiB of which 16 bytes follow.
    std::string bomb("\x89PNG\r\n\x1a\n", 8);
    // The explicit length 13 keeps the zero bytes, which would otherwise end the literal. The data
    // holds width 1, height 1, 8 bits per sample and colour type 6, which is RGBA.
    appendChunk(bomb, "IHDR", 13, std::string("\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 13));
    // The length bytes read big-endian as 0x40000000, or 2^30. No checksum follows, as the file
    // ends inside the data it declares.
    bomb += std::string("\x40\0\0\0tEXt", 8) + std::string(16, 'a');
    // Signature 8, header chunk 25, length and type 8, text 16.
    ASSERT_EQ(57u, bomb.size());
    const std::string textBomb = folder + "text_bomb.png";
    {
        FILE* file = std::fopen(textBomb.c_str(), "wb");
        std::fwrite(bomb.data(), 1, bomb.size(), file);
        std::fclose(file);
    }
    PngFixture wide;
    // One past the limit, in a single row: the width alone breaks the rule and the file stays
    // small.
    wide.width = Texture::MaxPngSide + 1;
    wide.height = 1;
    wide.colourType = PNG_COLOR_TYPE_RGB;
    wide.rows.assign(size_t(wide.width) * 3, 7);
    const std::string widePath = write("wide.png", wide);

    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {
        {textBomb, "tEXt: chunk data is too large"},
        {widePath, "Image width exceeds user limit in IHDR"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        MessageLog::instance().clear();
        EXPECT_EQ(nullptr, Texture::loadPng(c.path));
        const std::vector<std::string> messages = MessageLog::instance().messages;
        ASSERT_FALSE(messages.empty());
        // The first message has to carry both path and reason; later ones, if any, are not looked
        // at.
        EXPECT_NE(std::string::npos, messages.front().find(c.path)) << messages.front();
        EXPECT_NE(std::string::npos, messages.front().find(c.reason)) << messages.front();
    }

    // The largest side still reads.
    PngFixture widest = wide;
    widest.width = Texture::MaxPngSide;
    widest.rows.resize(size_t(widest.width) * 3);
    std::unique_ptr<Texture> read(Texture::loadPng(write("widest.png", widest)));
    ASSERT_TRUE(read);
    EXPECT_EQ(Texture::MaxPngSide, read->width);
}

namespace
{
// The test binary links with --wrap=png_create_read_struct, so every read structure the
// loader makes takes its memory from here. Live bytes are counted per read; while a limit
// is set, a request above it is refused (never made) and noted.
struct PngMemory
{
    // Bytes handed out and not yet freed, without the size headers.
    std::size_t live = 0;
    std::size_t peak = 0;
    std::size_t limit = 0; // 0: no limit
    bool refused = false;
};
PngMemory pngMemory;

const std::size_t kSizeHeader = 16; // keeps the block as aligned as malloc's

// Stores the requested size in front of the block, so that countedFree can find it from the
// pointer alone. A request for 100 bytes allocates 116, raises live by 100 and returns the address
// 16 bytes in. Null, given at the limit or when malloc fails, is how libpng learns that memory ran
// out.
png_voidp countedMalloc(png_structp, png_alloc_size_t bytes)
{
    if (pngMemory.limit && pngMemory.live + bytes > pngMemory.limit)
    {
        pngMemory.refused = true;
        return nullptr;
    }
    unsigned char* block = static_cast<unsigned char*>(std::malloc(bytes + kSizeHeader));
    if (!block)
        return nullptr;
    std::memcpy(block, &bytes, sizeof bytes);
    pngMemory.live += bytes;
    pngMemory.peak = std::max(pngMemory.peak, pngMemory.live);
    return block + kSizeHeader;
}

// Steps back over the header to find both the size to subtract and the address malloc gave. Apart
// from null, it may only be given pointers that came from countedMalloc.
void countedFree(png_structp, png_voidp pointer)
{
    if (!pointer)
        return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - kSizeHeader;
    png_alloc_size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    pngMemory.live -= bytes;
    std::free(block);
}
} // namespace

// The linker sends calls of png_create_read_struct here by symbol name, so the name must stay
// unmangled. Forwarding to png_create_read_struct_2, which is not wrapped, installs the allocator
// without coming back here. The memory pointer is null because the callbacks use the global
// pngMemory.
extern "C" png_structp __wrap_png_create_read_struct(png_const_charp version, png_voidp errorPointer,
                                                     png_error_ptr error, png_error_ptr warning)
{
    return png_create_read_struct_2(version, errorPointer, error, warning, nullptr, countedMalloc, countedFree);
}

TEST_F(TexturePngTest, ChunksATextureNeedsNotAreSkippedWithoutTheirDeclaredMemory)
{
    // 57 bytes each: a 1 x 1 image, then a chunk declaring 1 GiB of which 16 bytes follow.
    const std::size_t limit = 4 * 1024 * 1024;
    for (const char* kind : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL"})
    {
        SCOPED_TRACE(kind);
        std::string bomb("\x89PNG\r\n\x1a\n", 8);
        appendChunk(bomb, "IHDR", 13, std::string("\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 13));
        // 0x3ffffff0 is 1073741808 bytes, about 256 times the limit, so a request for the declared
        // length would be refused and noted.
        bomb += std::string("\x3f\xff\xff\xf0", 4) + kind + std::string(16, 'a');
        ASSERT_EQ(57u, bomb.size());
        const std::string path = folder + kind + ".png";
        {
            FILE* file = std::fopen(path.c_str(), "wb");
            std::fwrite(bomb.data(), 1, bomb.size(), file);
            std::fclose(file);
        }
        MessageLog::instance().clear();
        // Starts the counts from zero for this chunk kind; the limit then applies only during the
        // load.
        pngMemory = PngMemory();
        pngMemory.limit = limit;
        EXPECT_EQ(nullptr, Texture::loadPng(path));
        pngMemory.limit = 0;
        // The load returns null either way; this tells a file that ends early from a request that
        // was refused.
        EXPECT_FALSE(pngMemory.refused) << "libpng asked for more than " << limit << " bytes";
        EXPECT_LT(pngMemory.peak, limit);
        // A zero peak would mean that the wrapper was not linked in, and the checks around this
        // one would pass without measuring anything.
        EXPECT_GT(pngMemory.peak, 0u) << "the read went through the counting allocator";
        EXPECT_EQ(0u, pngMemory.live) << "everything the read took is given back";
        const std::vector<std::string> messages = MessageLog::instance().messages;
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(0u, messages.back().find("PNG error in " + path + ": ")) << messages.back();
    }

    // An ordinary image with a text chunk still reads.
    const std::string tagged = write("tagged.png", rgbaGradient(3, 2));
    std::string bytes = readFile(tagged);
    std::string text;
    // Seven letters, a zero and five letters make the 13 bytes, so here the declared length is
    // true.
    appendChunk(text, "tEXt", 13, std::string("Comment\0hello", 13));
    bytes.insert(33, text); // after the signature and the header chunk
    {
        FILE* file = std::fopen(tagged.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    std::unique_ptr<Texture> read(Texture::loadPng(tagged));
    ASSERT_TRUE(read);
    EXPECT_EQ(Colour(80, 60, 3, 253), read->getPixel(2, 1));
}

// fromFile packs RGBA to RGBA4444 and RGB to RGBA5551. A name containing credits_text, at the
// front or further in, keeps 8 bits a channel, and palette images stay as they are.
TEST_F(TexturePngTest, FromFileReducesDepthExceptCreditsText)
{
    PngFixture rgb;
    rgb.width = 1;
    rgb.height = 1;
    rgb.colourType = PNG_COLOR_TYPE_RGB;
    rgb.rows = {200, 100, 50};
    PngFixture rgba = rgbaGradient(2, 1);
    struct Case
    {
        std::string name;
        // Bound by brace initialization, so the temporary paletteImage(4) lives as long as cases.
        // If Case had a constructor taking the fixture, the reference would dangle.
        const PngFixture& fixture;
        PixelFormat::Type format;
    } cases[] = {
        {"photo.png", rgba, PixelFormat::RGBA4444},
        {"photo_rgb.png", rgb, PixelFormat::RGBA5551},
        {"menu_credits_text.png", rgba, PixelFormat::RGBA8888},
        {"credits_text_rgb.png", rgb, PixelFormat::RGB888},
        {"palette.png", paletteImage(4), PixelFormat::Palettized},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TexturePtr texture = Texture::fromFile(write(c.name, c.fixture));
        ASSERT_TRUE(texture);
        EXPECT_EQ(c.format, texture->format);
        // The pointer returned has to be the one the texture knows itself by.
        EXPECT_EQ(texture, texture->getSharedPointer());
    }
    // RGBA5551 keeps the top five bits of a colour: 100 reads back as 96 and 50 as 48, while 200
    // is already a multiple of 8.
    EXPECT_EQ(Colour(200, 96, 48, 255), Texture::fromFile(folder + "photo_rgb.png")->getPixel(0, 0));
    // RGBA4444 keeps the top four bits, so values are multiples of 16 and the highest alpha is
    // 240.
    EXPECT_EQ(Colour(32, 0, 0, 240), Texture::fromFile(folder + "photo.png")->getPixel(1, 0));
}

TEST_F(TexturePngTest, SaveRoundTripsEveryWritableFormat)
{
    TexturePtr rgba(Texture::loadPng(write("rgba.png", rgbaGradient(5, 3))));
    TexturePtr rgb(new Texture(3, 2, PixelFormat::RGB888, false, 0));
    // The 18 bytes run from 0 to 17 x 13 = 221 and all differ, so a swapped channel or row would
    // show.
    for (int i = 0; i < rgb->byteSize; ++i)
        rgb->store[i] = (unsigned char)(i * 13);
    TexturePtr palettized(Texture::loadPng(write("palette.png", paletteImage(8))));
    palettized->setPaletteEntry(Colour(1, 2, 3, 128), 200);
    palettized->setPixel(200, 3, 1);

    for (const TexturePtr& original : {rgba, rgb, palettized})
    {
        SCOPED_TRACE(original->format);
        const std::string path = folder + "saved.png";
        original->save(path);
        std::unique_ptr<Texture> back(Texture::loadPng(path));
        ASSERT_TRUE(back);
        EXPECT_EQ(original->format, back->format);
        EXPECT_EQ(original->width, back->width);
        EXPECT_EQ(original->height, back->height);
        // Compares pixel bytes only; for the palette image these are the indices, since pixels
        // lies after the palette.
        EXPECT_EQ(0, std::memcmp(original->pixels, back->pixels, size_t(original->height * original->pitch)));
        if (original->palette)
        {
            EXPECT_EQ(Colour(1, 2, 3, 255), back->getPaletteEntry(200))
                << "the palette is written; alpha reads as opaque";
            EXPECT_EQ(original->getPaletteEntry(5), back->getPaletteEntry(5));
        }
    }
    EXPECT_TRUE(MessageLog::instance().messages.empty());
}

TEST_F(TexturePngTest, FailedSaveKeepsTheOldFile)
{
    const std::string path = write("keep.png", rgbaGradient(4, 4));
    const std::string before = readFile(path);

    // libpng refuses a zero-sized image after the file has been opened.
    Texture empty(0, 3, PixelFormat::RGBA8888, false, 0);
    empty.savePng(path);
    EXPECT_EQ(before, readFile(path));
    EXPECT_EQ(std::vector<std::string>{"keep.png"}, files()) << "no temporary file is left behind";
    const std::vector<std::string> messages = MessageLog::instance().messages;
    // An ASSERT, because size() - 2 below would wrap around with fewer messages.
    ASSERT_GE(messages.size(), 2u);
    // libpng's own reasons first, each naming the file.
    for (size_t i = 0; i + 1 < messages.size(); ++i)
        EXPECT_EQ(0u, messages[i].find("PNG ")) << messages[i];
    EXPECT_EQ(0u, messages[messages.size() - 2].find("PNG error in " + path + ": ")) << messages[messages.size() - 2];
    EXPECT_EQ("Could not save file " + path + "\n", messages.back());

    MessageLog::instance().clear();
    const std::string nowhere = folder + "no/such/folder/out.png";
    // Without the folder the file cannot be opened, so no libpng message comes before the general
    // one.
    Texture(2, 2, PixelFormat::RGBA8888, false, 0).savePng(nowhere);
    EXPECT_EQ(std::vector<std::string>{"Could not save file " + nowhere + "\n"}, MessageLog::instance().messages);
}

TEST_F(TexturePngTest, UnsupportedImageTypesAreFatal)
{
    PngFixture grey;
    grey.width = 2;
    grey.height = 1;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    grey.rows = {0, 255};
    const std::string greyPath = write("grey.png", grey);
    PngFixture greyAlpha = grey;
    greyAlpha.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.rows = {0, 255, 255, 0};
    const std::string greyAlphaPath = write("grey_alpha.png", greyAlpha);

    // EXPECT_DEATH runs its statement in a child process and matches the error output, so the test
    // itself goes on. The files are written beforehand, in the parent.
    EXPECT_DEATH(Texture::loadPng(greyPath), "Unsupported image type");
    EXPECT_DEATH(Texture::fromFile(greyAlphaPath), "Unsupported image type");
    // Saving ends the same way for RGBA4444, which is not among the formats savePng can write.
    EXPECT_DEATH(Texture(2, 2, PixelFormat::RGBA4444, false, 0).savePng(folder + "out.png"), "Unsupported image type");
}
