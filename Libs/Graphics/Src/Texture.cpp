/*
 * Keeps an image in one memory block, with the palette, if there is one, ahead of the pixels, and
 * reads, writes, converts and blits it. A format known only at run time selects compile-time
 * codecs in two ways: single pixels go through withFormat(), whole images through tables of member
 * functions indexed by format number. Blits are clipped to both images first and then run row by
 * row. A palettized texture can be the source of a conversion or blit, but not the target.
 * Setters, blits and convertTo() call releaseBindings() before they change the bytes.
 */
#include "Vandrel/Graphics/Texture.h"

#include "PixelCodec.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/GraphicsRenderer.h"

#include <algorithm>
#include <cstring>

namespace Vandrel
{
VANDREL_RUNTIME_TYPE_DEFINE(Texture, Object)

using PixelCodec::Codec;
using PixelCodec::Rgba8;

namespace
{
const char* const HasPalette = "Texture contains a palette";
const char* const NoPalette = "Texture does not contain a palette";

// Calls `function` with the format as a compile-time constant.
template <class Function>
void withFormat(int format, Function function)
{
    // Palettized has no case because its codec needs a palette and cannot encode. For it, as for
    // an unknown format, the function is not called at all, so callers must handle palettes
    // beforehand.
    switch (format)
    {
    case PixelFormat::RGB565: function(std::integral_constant<int, PixelFormat::RGB565>()); break;
    case PixelFormat::RGB888: function(std::integral_constant<int, PixelFormat::RGB888>()); break;
    case PixelFormat::RGBA4444: function(std::integral_constant<int, PixelFormat::RGBA4444>()); break;
    case PixelFormat::RGBA5551: function(std::integral_constant<int, PixelFormat::RGBA5551>()); break;
    case PixelFormat::RGBA8888: function(std::integral_constant<int, PixelFormat::RGBA8888>()); break;
    default: break;
    }
}

// A rectangle clipped to both images; the offsets of all images move together.
struct Clip
{
    int x, y, sourceX, sourceY, width, height;
};

// Trims a blit at all four edges. With x = -3, sourceX = 0 and width 10, dx is 3: the copy starts
// at destination column 0 and source column 3 and is 7 wide, then shrinks further if either image
// ends sooner. Width or height comes out zero or negative when nothing overlaps, so callers must
// test both before copying.
Clip clip(int x, int y, int sourceX, int sourceY, int width, int height, const Texture& destination,
          const Texture& source)
{
    // Move the origin right/down until it is inside both images.
    const int dx = std::max({0, -x, -sourceX});
    const int dy = std::max({0, -y, -sourceY});
    Clip c{x + dx, y + dy, sourceX + dx, sourceY + dy, width - dx, height - dy};
    c.width = std::min({c.width, destination.width - c.x, source.width - c.sourceX});
    c.height = std::min({c.height, destination.height - c.y, source.height - c.sourceY});
    return c;
}
} // namespace

Texture::Texture()
    : width(0), height(0), textureType(2), bytesPerPixel(0), format(PixelFormat::RGBA8888), pitch(0), byteSize(0),
      minFilter(0), magFilter(0), wrapS(1), wrapT(1), wrapR(1), store(nullptr), palette(nullptr), pixels(nullptr)
{
}

// The data must hold byteSize bytes in the layout of the store: rows without gaps and, for a
// palettized format, the palette first. It is not read when the size is zero.
Texture::Texture(int w, int h, PixelFormat::Type f, const char* data) : Texture()
{
    allocate(w, h, f, false);
    if (byteSize > 0)
        std::memcpy(store, data, size_t(byteSize));
}

// Without `fill` the block is zeroed and `value` is ignored. A nonzero fill value is written over
// the whole block, the palette included; zero needs no second pass because allocate() has already
// cleared the memory.
Texture::Texture(int w, int h, PixelFormat::Type f, bool fill, unsigned char value) : Texture()
{
    allocate(w, h, f, !fill || value == 0);
    if (fill && value != 0 && byteSize > 0)
        std::memset(store, value, size_t(byteSize));
}

Texture::~Texture()
{
    releaseBindings();
    delete[] store;
}

// Sets the size fields and creates the store. The old store is not freed here, so call this only
// on a texture that has none yet. Negative sizes count as zero. An 8 by 4 RGBA4444 image gets a
// pitch of 16 and 64 bytes. With `clear` false the contents are undefined until the caller writes
// them.
void Texture::allocate(int w, int h, PixelFormat::Type f, bool clear)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    format = f;
    bytesPerPixel = PixelFormat::bytesPerPixel(f);
    pitch = bytesPerPixel * width;
    const bool palettized = f == PixelFormat::Palettized;
    byteSize = bytesPerPixel ? height * pitch + (palettized ? PixelFormat::PaletteBytes : 0) : 0;
    store = byteSize ? (clear ? new unsigned char[size_t(byteSize)]() : new unsigned char[size_t(byteSize)]) : nullptr;
    // A non-null palette is how the other methods recognise a palettized texture. This holds even
    // for an empty image, since its block still contains the palette.
    palette = palettized ? store : nullptr;
    pixels = palettized ? store + PixelFormat::PaletteBytes : store;
}

ColorRGBA<unsigned char> Texture::getPixel(int x, int y) const
{
    // Transparent black is the result when the format has no codec.
    Rgba8 c{0, 0, 0, 0};
    const unsigned char* p = pixelAt(x, y);
    if (palette)
        c = Codec<PixelFormat::Palettized>::decode(p, palette);
    else
        withFormat(format, [&](auto f) { c = Codec<decltype(f)::value>::decode(p, nullptr); });
    return ColorRGBA<unsigned char>(c.r, c.g, c.b, c.a);
}

// The colour is reduced to the precision of the format, so getPixel() may return something else:
// red 255 in RGB565 is stored as 31 and reads back as 248.
void Texture::setPixel(const ColorRGBA<unsigned char>& colour, int x, int y)
{
    Debug::assertion(!palette, HasPalette);
    releaseBindings();
    unsigned char* p = pixelAt(x, y);
    const Rgba8 c{colour.r, colour.g, colour.b, colour.a};
    withFormat(format, [&](auto f) { Codec<decltype(f)::value>::encode(p, c); });
}

// Stores a palette index rather than a colour. Only the low eight bits are kept, so 257 is stored
// as 1.
void Texture::setPixel(int index, int x, int y)
{
    Debug::assertion(palette != nullptr, NoPalette);
    releaseBindings();
    *pixelAt(x, y) = static_cast<unsigned char>(index);
}

int Texture::getPaletteIndex(int x, int y) const
{
    Debug::assertion(palette != nullptr, NoPalette);
    return *pixelAt(x, y);
}

ColorRGBA<unsigned char> Texture::getPaletteEntry(int i) const
{
    Debug::assertion(palette != nullptr, NoPalette);
    // Entries are four bytes each in the order red, green, blue, alpha, so entry 3 starts at byte
    // 12. The caller must keep the index within 0 to 255.
    const unsigned char* e = palette + 4 * i;
    return ColorRGBA<unsigned char>(e[0], e[1], e[2], e[3]);
}

// Recolours every pixel that uses this index, without touching the pixels themselves.
void Texture::setPaletteEntry(const ColorRGBA<unsigned char>& colour, int i)
{
    Debug::assertion(palette != nullptr, NoPalette);
    releaseBindings();
    unsigned char* e = palette + 4 * i;
    e[0] = colour.r;
    e[1] = colour.g;
    e[2] = colour.b;
    e[3] = colour.a;
}

// Conversion -------------------------------------------------------------

template <int From, int To>
void Texture::convertTexture(unsigned char* destination, int destinationBytesPerPixel)
{
    // Rows have no gaps in either image: one run over all pixels.
    (void)destinationBytesPerPixel;
    // The template arguments are swapped here: convertRow takes the target format first. The
    // palette is null unless the source is palettized, and only that codec reads it.
    PixelCodec::convertRow<To, From>(destination, pixels, width * height, palette);
}

// Builds the table row for one source format. Columns must follow the numeric order of the
// PixelFormat values, with Palettized first, because convertTo() indexes the table with them
// directly. A new format needs a new column here and a new row in the table.
#define VANDREL_CONVERSION_ROW(From)                                                                                   \
    {                                                                                                                  \
        nullptr, &Texture::convertTexture<From, PixelFormat::RGB565>,                                                  \
            &Texture::convertTexture<From, PixelFormat::RGB888>,                                                       \
            &Texture::convertTexture<From, PixelFormat::RGBA4444>,                                                     \
            &Texture::convertTexture<From, PixelFormat::RGBA5551>,                                                     \
            &Texture::convertTexture<From, PixelFormat::RGBA8888>                                                      \
    }

// [current format][new format]; a palettized target is refused before lookup.
// Palettized sources convert through their palette, so a palette atlas can become a sprite format.
const Texture::ConversionMethod Texture::conversionMethods[PixelFormat::Count][PixelFormat::Count] = {
    VANDREL_CONVERSION_ROW(PixelFormat::Palettized), VANDREL_CONVERSION_ROW(PixelFormat::RGB565),
    VANDREL_CONVERSION_ROW(PixelFormat::RGB888),     VANDREL_CONVERSION_ROW(PixelFormat::RGBA4444),
    VANDREL_CONVERSION_ROW(PixelFormat::RGBA5551),   VANDREL_CONVERSION_ROW(PixelFormat::RGBA8888),
};
#undef VANDREL_CONVERSION_ROW

// Replaces the store with one in the new format. The dimensions stay the same, while pitch and
// byte size follow the new pixel size. Pointers to the old pixels or palette are invalid
// afterwards, except when the format is already right and nothing happens.
void Texture::convertTo(PixelFormat::Type newFormat)
{
    if (newFormat == format)
        return;
    Debug::assertion(newFormat != PixelFormat::Palettized, "Converting to a palettized texture is not supported");
    const int newBytes = PixelFormat::bytesPerPixel(newFormat);
    Debug::assertion(newBytes > 0 && bytesPerPixel > 0, "Invalid pixel format");
    const ConversionMethod convert = conversionMethods[int(format)][int(newFormat)];
    releaseBindings();
    const int newSize = width * height * newBytes;
    unsigned char* converted = newSize ? new unsigned char[size_t(newSize)] : nullptr;
    // The fields must still describe the old image here, since the conversion reads pixels,
    // palette, width and height from this object.
    if (newSize)
        (this->*convert)(converted, newBytes);
    delete[] store; // the palette lives in the same block
    store = pixels = converted;
    palette = nullptr;
    format = newFormat;
    bytesPerPixel = newBytes;
    pitch = width * newBytes;
    byteSize = newSize;
}

// Copies ----------------------------------------------------------------

TexturePtr Texture::copy()
{
    // Only the image is duplicated; filters and wrap modes in the result are the constructor's
    // defaults.
    TexturePtr result(new Texture());
    result->allocate(width, height, format, false); // every byte is copied over
    // The block includes the palette, so this one copy carries it along.
    if (byteSize > 0)
        std::memcpy(result->store, store, size_t(byteSize));
    return result;
}

// Returns a new w by h texture in the same format, where a zero size means the full width or
// height of this one. The source must not be palettized, because blit() asserts against a
// palettized target. On a texture 10 wide, x = 8 and w = 5 give a clipped width of 2; the other
// three columns stay zero.
TexturePtr Texture::copy(int x, int y, int w, int h)
{
    if (w == 0)
        w = width;
    if (h == 0)
        h = height;
    const int sourceX = std::max(x, 0);
    const int sourceY = std::max(y, 0);
    const int clippedWidth = std::min(width, x + w) - sourceX;
    const int clippedHeight = std::min(height, y + h) - sourceY;
    // Zeroed only where the rectangle leaves part of the copy uncovered.
    TexturePtr result(new Texture());
    result->allocate(w, h, format, clippedWidth != w || clippedHeight != h);
    // An empty overlap must not reach blit(), which would take a zero size to mean the whole
    // source.
    if (clippedWidth > 0 && clippedHeight > 0)
        result->blit(*this, 0, 0, sourceX, sourceY, clippedWidth, clippedHeight);
    return result;
}

// Blits -----------------------------------------------------------------

template <int Destination, int Source>
void Texture::blitTextureRoutine(const Texture& source, int x, int y, int sourceX, int sourceY, int w, int h)
{
    // Works by rows because the rectangle may be narrower than either image, and the two pitches
    // may differ. This object is the destination.
    for (int row = 0; row < h; ++row)
        PixelCodec::convertRow<Destination, Source>(pixelAt(x, y + row), source.pixelAt(sourceX, sourceY + row), w,
                                                    source.palette);
}

template <int Destination, int Source>
void Texture::blitTextureMaskRoutine(const Texture& source, const Texture& mask, int x, int y, int sourceX, int sourceY,
                                     int maskX, int maskY, int w, int h)
{
    // Mask pixels are tested for an alpha of exactly 255. At 254 the destination pixel keeps its
    // old value; nothing is blended.
    for (int row = 0; row < h; ++row)
        PixelCodec::convertRowMasked<Destination, Source>(pixelAt(x, y + row), source.pixelAt(sourceX, sourceY + row),
                                                          mask.pixelAt(maskX, maskY + row), w, source.palette);
}

// One row of a blit table: the destination is fixed and the source varies in PixelFormat order.
// Unlike the conversion rows, the diagonal is in use, as blits between equal formats are common.
#define VANDREL_BLIT_ROW(Routine, Destination)                                                                         \
    {                                                                                                                  \
        &Texture::Routine<Destination, PixelFormat::Palettized>, &Texture::Routine<Destination, PixelFormat::RGB565>,  \
            &Texture::Routine<Destination, PixelFormat::RGB888>,                                                       \
            &Texture::Routine<Destination, PixelFormat::RGBA4444>,                                                     \
            &Texture::Routine<Destination, PixelFormat::RGBA5551>,                                                     \
            &Texture::Routine<Destination, PixelFormat::RGBA8888>                                                      \
    }

// The first row is null because a palettized destination has no encoder.
#define VANDREL_BLIT_TABLE(Routine)                                                                                    \
    {                                                                                                                  \
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, VANDREL_BLIT_ROW(Routine, PixelFormat::RGB565),        \
            VANDREL_BLIT_ROW(Routine, PixelFormat::RGB888), VANDREL_BLIT_ROW(Routine, PixelFormat::RGBA4444),          \
            VANDREL_BLIT_ROW(Routine, PixelFormat::RGBA5551), VANDREL_BLIT_ROW(Routine, PixelFormat::RGBA8888)         \
    }

// [destination format][source format]; a palettized destination is refused before lookup.
const Texture::BlitMethod Texture::blitMethods[PixelFormat::Count][PixelFormat::Count] =
    VANDREL_BLIT_TABLE(blitTextureRoutine);
const Texture::BlitMaskMethod Texture::blitMaskMethods[PixelFormat::Count][PixelFormat::Count] =
    VANDREL_BLIT_TABLE(blitTextureMaskRoutine);
#undef VANDREL_BLIT_TABLE
#undef VANDREL_BLIT_ROW

void Texture::blitTexture(TexturePtr source, int x, int y, int sourceX, int sourceY, int w, int h)
{
    blit(*source, x, y, sourceX, sourceY, w, h);
}

// A zero width or height means that of the whole source, before clipping. Rows of equal formats
// are copied with memcpy, so source and destination areas must not overlap within one texture.
void Texture::blit(const Texture& source, int x, int y, int sourceX, int sourceY, int w, int h)
{
    Debug::assertion(!palette, HasPalette);
    releaseBindings();
    if (w == 0)
        w = source.width;
    if (h == 0)
        h = source.height;
    const Clip c = clip(x, y, sourceX, sourceY, w, h, *this, source);
    if (c.width <= 0 || c.height <= 0 || !bytesPerPixel || !source.bytesPerPixel)
        return;
    const BlitMethod method = blitMethods[format][source.format];
    (this->*method)(source, c.x, c.y, c.sourceX, c.sourceY, c.width, c.height);
}

// The rectangle takes its size from the mask, whose top-left corner lies at (x, y) in the
// destination and (sourceX, sourceY) in the source.
void Texture::blitTexture(TexturePtr source, TexturePtr mask, int x, int y, int sourceX, int sourceY)
{
    Debug::assertion(!palette, HasPalette);
    Debug::assertion(mask->bytesPerPixel == 4, "Mask doesn't contain an alpha channel");
    releaseBindings();
    // The mask moves with the source: clip against the source, then the mask.
    Clip c = clip(x, y, sourceX, sourceY, mask->width, mask->height, *this, *source);
    // The distance the clip moved the origin is also the offset into the mask: x = -3 is moved to
    // 0, so reading starts at mask column 3.
    const int maskX = c.x - x;
    const int maskY = c.y - y;
    c.width = std::min(c.width, mask->width - maskX);
    c.height = std::min(c.height, mask->height - maskY);
    if (c.width <= 0 || c.height <= 0 || !bytesPerPixel || !source->bytesPerPixel)
        return;
    const BlitMaskMethod method = blitMaskMethods[format][source->format];
    (this->*method)(*source, *mask, c.x, c.y, c.sourceX, c.sourceY, maskX, maskY, c.width, c.height);
}

int Texture::getImageFormat(const std::string&) { return 0; }
} // namespace Vandrel
