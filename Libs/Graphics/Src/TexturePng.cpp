// PNG reading and writing of textures, through libpng.

#include "Vandrel/Graphics/Texture.h"

#include "FileAtomic.h"
#include "Vandrel/Foundation/Debug.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Vandrel
{
namespace
{
// What a read owns; kept outside the function that arms the error jump,
// so nothing with a destructor is skipped by the jump.
struct PngRead
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<Texture> texture;
    std::unique_ptr<png_bytep[]> rows;
    // Makes the texture the rows are read into.
    std::unique_ptr<Texture> (*create)(int width, int height, PixelFormat::Type format) = nullptr;
};

// libpng reports through these, with the file's path as its error pointer: every
// message names the file. An error then returns to the jump the caller armed.
void reportPng(png_structp png, png_const_charp kind, png_const_charp message)
{
    const std::string& path = *static_cast<const std::string*>(png_get_error_ptr(png));
    Debug::write(std::string("PNG ") + kind + " in " + path + ": " + message + "\n", DebugLevel::Warning);
}

void pngError(png_structp png, png_const_charp message)
{
    reportPng(png, "error", message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp png, png_const_charp message) { reportPng(png, "warning", message); }

PixelFormat::Type formatOfColourType(int colourType)
{
    switch (colourType)
    {
    case PNG_COLOR_TYPE_PALETTE: return PixelFormat::Palettized;
    case PNG_COLOR_TYPE_RGB: return PixelFormat::RGB888;
    case PNG_COLOR_TYPE_RGB_ALPHA: return PixelFormat::RGBA8888;
    default: break;
    }
    Debug::assertion(false, "Unsupported image type");
    return PixelFormat::RGBA8888;
}

std::unique_ptr<png_bytep[]> rowTable(unsigned char* pixels, int height, int pitch)
{
    std::unique_ptr<png_bytep[]> rows(new png_bytep[size_t(height > 0 ? height : 1)]);
    for (int i = 0; i < height; ++i)
        rows[i] = pixels + size_t(i) * size_t(pitch);
    return rows;
}

// Fills `read.texture` from the open file; false on a library error.
bool readImage(PngRead& read, FILE* file)
{
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    // A file is refused at its header or chunk length before libpng allocates for it:
    // no side above the largest texture the engine reads, no chunk above a few megabytes.
    png_set_user_limits(read.png, Texture::MaxPngSide, Texture::MaxPngSide);
    png_set_chunk_malloc_max(read.png, Texture::MaxPngChunkBytes);
    // A texture needs only the header, palette and image data (tRNS is read but not
    // used). The other chunks are skipped unread: libpng's handlers of text, palette
    // suggestions and calibration chunks allocate their declared length before the
    // limit above refuses them, so a few bytes of file could cost a gigabyte.
    png_set_keep_unknown_chunks(read.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_init_io(read.png, file);
    png_read_info(read.png, read.info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(read.png, read.info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    const PixelFormat::Type format = formatOfColourType(colourType);
    if (bitDepth == 16)
        png_set_strip_16(read.png);
    if (format == PixelFormat::Palettized)
        png_set_packing(read.png);
    png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);

    read.texture = read.create(int(width), int(height), format);
    if (format == PixelFormat::Palettized)
    {
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(read.png, read.info, &entries, &count))
            for (int i = 0; i < count && i < 256; ++i)
            {
                unsigned char* e = read.texture->palette + 4 * i;
                e[0] = entries[i].red;
                e[1] = entries[i].green;
                e[2] = entries[i].blue;
                e[3] = 255;
            }
    }
    read.rows = rowTable(read.texture->pixels, read.texture->height, read.texture->pitch);
    png_read_image(read.png, read.rows.get());
    return true;
}

struct PngWrite
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<png_bytep[]> rows;
};

// Writes `texture` to the open file; false on a library error.
bool writeImage(PngWrite& write, FILE* file, Texture& texture, int colourType)
{
    if (setjmp(png_jmpbuf(write.png)))
        return false;
    png_init_io(write.png, file);
    png_set_IHDR(write.png, write.info, png_uint_32(texture.width), png_uint_32(texture.height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (texture.palette)
    {
        png_color entries[256];
        png_byte alpha[256];
        int alphaCount = 0;
        for (int i = 0; i < 256; ++i)
        {
            const unsigned char* e = texture.palette + 4 * i;
            entries[i] = png_color{e[0], e[1], e[2]};
            alpha[i] = e[3];
            if (e[3] != 255)
                alphaCount = i + 1;
        }
        png_set_PLTE(write.png, write.info, entries, 256);
        if (alphaCount)
            png_set_tRNS(write.png, write.info, alpha, alphaCount, nullptr);
    }
    png_write_info(write.png, write.info);
    write.rows = rowTable(texture.pixels, texture.height, texture.pitch);
    png_write_image(write.png, write.rows.get());
    png_write_end(write.png, nullptr);
    return true;
}
} // namespace

Texture* Texture::loadPng(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    PngRead read;
    // Every row is read over, so only the palette needs clearing.
    read.create = [](int width, int height, PixelFormat::Type format)
    {
        std::unique_ptr<Texture> texture(new Texture());
        texture->allocate(width, height, format, false);
        if (texture->palette)
            std::memset(texture->palette, 0, PixelFormat::PaletteBytes);
        return texture;
    };
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path), pngError, pngWarning);
    if (read.png)
        read.info = png_create_info_struct(read.png);
    const bool ok = read.info && readImage(read, file);
    if (read.png)
        png_destroy_read_struct(&read.png, read.info ? &read.info : nullptr, nullptr);
    std::fclose(file);
    return ok ? read.texture.release() : nullptr;
}

TexturePtr Texture::fromFile(const std::string& path)
{
    TexturePtr texture(loadPng(path));
    if (!texture || path.find("credits_text") != std::string::npos)
        return texture;
    // Most images are kept at 16 bits per pixel to halve their graphics memory.
    if (texture->bytesPerPixel == 4)
        texture->convertTo(PixelFormat::RGBA4444);
    else if (texture->bytesPerPixel == 3)
        texture->convertTo(PixelFormat::RGBA5551);
    return texture;
}

void Texture::savePng(const std::string& path)
{
    int colourType = PNG_COLOR_TYPE_PALETTE;
    switch (format)
    {
    case PixelFormat::Palettized: colourType = PNG_COLOR_TYPE_PALETTE; break;
    case PixelFormat::RGB888: colourType = PNG_COLOR_TYPE_RGB; break;
    case PixelFormat::RGBA8888: colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    default: Debug::assertion(false, "Unsupported image type"); return;
    }
    const std::string failure = "Could not save file " + path + "\n";
    FILE* file = fopenAtomic(path.c_str(), "wb");
    if (!file)
    {
        Debug::write(failure, DebugLevel::Warning);
        return;
    }
    PngWrite write;
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string*>(&path), pngError, pngWarning);
    if (write.png)
        write.info = png_create_info_struct(write.png);
    const bool ok = write.info && writeImage(write, file, *this, colourType);
    if (write.png)
        png_destroy_write_struct(&write.png, write.info ? &write.info : nullptr);
    // Only a complete file replaces the old one.
    bool saved = false;
    if (ok)
        saved = fcloseAtomic(file) == 0;
    else
        fabandonAtomic(file);
    if (!saved)
        Debug::write(failure, DebugLevel::Warning);
}
} // namespace Vandrel
