#pragma once
// An image in main memory in one of six pixel formats: what the renderer uploads,
// what sprites, text and billboards show, and what fonts draw glyphs into. Row 0
// is the top row. Palette (for a palettized texture) and pixels share one
// allocation, `store`, so the renderer uploads from one pointer.
//
// Every operation that changes pixels, palette or format first drops the copies
// renderers hold, so the next bind uploads the image again. Coordinates and
// palette indices are not checked: callers keep them inside the image and 0-255.
// Whole-image work picks its per-format routine once, from six-by-six tables.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Graphics/Binding.h"
#include "Vandrel/Graphics/PixelFormat.h"
#include "Vandrel/Mathematics/ColorRGBA.h"

#include <cstdint>
#include <string>

namespace Vandrel
{
class GraphicsRenderer;
class Texture;
typedef boost::shared_ptr<Texture> TexturePtr;

class Texture : public Object, public Binding<GraphicsRenderer>
{
    VANDREL_RUNTIME_TYPE(Texture)

public:
    // An empty 0 x 0 texture without a store.
    Texture();
    // Copies `byteSize` bytes from `data` (for a palettized texture, the palette first).
    Texture(int width, int height, PixelFormat::Type format, const char* data);
    // Every byte of the store, palette included, set to `value` when `fill`; zero otherwise.
    Texture(int width, int height, PixelFormat::Type format, bool fill, unsigned char value);
    ~Texture() override;

    ColorRGBA<unsigned char> getPixel(int x, int y) const;
    void setPixel(const ColorRGBA<unsigned char>& colour, int x, int y);
    void setPixel(int index, int x, int y);
    int getPaletteIndex(int x, int y) const;
    ColorRGBA<unsigned char> getPaletteEntry(int i) const;
    void setPaletteEntry(const ColorRGBA<unsigned char>& colour, int i);

    // Re-encodes every pixel; a palettized texture converts through its palette, and
    // converting to the palettized format is fatal.
    void convertTo(PixelFormat::Type format);

    // A copy of the whole store, palette included, without renderer copies.
    TexturePtr copy();
    // The rectangle clipped to this texture, in its top-left corner of a
    // zeroed w x h texture (0 stands for the full width or height).
    TexturePtr copy(int x, int y, int w, int h);

    // Copies a rectangle of `source` to (x, y), converting formats; the
    // rectangle is clipped to both textures. Width or height 0 means the source's.
    void blitTexture(TexturePtr source, int x, int y, int sourceX, int sourceY, int width, int height);
    // As above with the mask's size, writing only where the RGBA8888 mask is fully opaque.
    void blitTexture(TexturePtr source, TexturePtr mask, int x, int y, int sourceX, int sourceY);

    // Loads a PNG and reduces RGBA to RGBA4444 and RGB to RGBA5551 (paths holding
    // "credits_text" keep full depth); empty when the file cannot be read.
    static TexturePtr fromFile(const std::string& path);
    // A PNG as RGB888, RGBA8888 or palettized; null when unreadable. The caller owns it.
    // A file that libpng refuses (corrupt, truncated, a side above MaxPngSide pixels, an
    // ancillary chunk above MaxPngChunkBytes) gives null with a warning naming it.
    static Texture* loadPng(const std::string& path);
    static constexpr int MaxPngSide = 4096;
    static constexpr int MaxPngChunkBytes = 8 * 1024 * 1024;
    // Replaces `path` atomically; on failure the old file stays and a warning is written.
    void savePng(const std::string& path);
    void save(const std::string& path) { savePng(path); }
    static int getImageFormat(const std::string& path);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    PixelFormat::Type getFormat() const { return format; }
    unsigned char* getPixels() { return pixels; }
    const unsigned char* getPixels() const { return pixels; }
    const unsigned char* getPalette() const { return palette; }

    std::int32_t width;
    std::int32_t height;
    std::int32_t textureType;
    std::int32_t bytesPerPixel;
    PixelFormat::Type format;
    std::int32_t pitch;
    std::int32_t byteSize;
    std::int32_t minFilter;
    std::int32_t magFilter;
    std::int32_t wrapS;
    std::int32_t wrapT;
    std::int32_t wrapR;
    unsigned char* store;
    unsigned char* palette;
    unsigned char* pixels;

private:
    typedef void (Texture::*ConversionMethod)(unsigned char* destination, int destinationBytesPerPixel);
    typedef void (Texture::*BlitMethod)(const Texture& source, int x, int y, int sourceX, int sourceY, int width,
                                        int height);
    typedef void (Texture::*BlitMaskMethod)(const Texture& source, const Texture& mask, int x, int y, int sourceX,
                                            int sourceY, int maskX, int maskY, int width, int height);

    static const ConversionMethod conversionMethods[PixelFormat::Count][PixelFormat::Count];
    static const BlitMethod blitMethods[PixelFormat::Count][PixelFormat::Count];
    static const BlitMaskMethod blitMaskMethods[PixelFormat::Count][PixelFormat::Count];

    template <int From, int To>
    void convertTexture(unsigned char* destination, int destinationBytesPerPixel);
    template <int Destination, int Source>
    void blitTextureRoutine(const Texture& source, int x, int y, int sourceX, int sourceY, int width, int height);
    template <int Destination, int Source>
    void blitTextureMaskRoutine(const Texture& source, const Texture& mask, int x, int y, int sourceX, int sourceY,
                                int maskX, int maskY, int width, int height);

    // The plain blit; copy() uses it on textures no shared pointer owns.
    void blit(const Texture& source, int x, int y, int sourceX, int sourceY, int width, int height);
    // Sizes and allocates the store; `clear` zeroes it.
    void allocate(int width, int height, PixelFormat::Type format, bool clear);
    unsigned char* pixelAt(int x, int y) { return pixels + y * pitch + x * bytesPerPixel; }
    const unsigned char* pixelAt(int x, int y) const { return pixels + y * pitch + x * bytesPerPixel; }
};
} // namespace Vandrel
