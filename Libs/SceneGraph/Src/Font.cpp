/*
 * Loads font faces through FreeType and draws text into textures, caching each glyph's coverage
 * after its first use. The fonts share one FreeType library, which fromFile starts on demand and
 * the last font's destructor shuts down. Text is handled byte by byte: getGlyph finds or loads the
 * glyph, getKerningDistance adjusts the pen and drawGlyph writes the pixels.
 */
#include "Vandrel/SceneGraph/Font.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>

namespace Vandrel
{

// Guards the library handle and the font count, and also the opening and closing of faces, which
// FreeType requires to be serialised on a shared library.
std::mutex Font::libraryMutex;
FT_Library Font::library = nullptr;
int Font::fontCount = 0;

FontPtr Font::fromFile(const std::string& path, int size)
{
    FT_Face face = nullptr;
    {
        std::lock_guard<std::mutex> lock(libraryMutex);
        if (!library && FT_Init_FreeType(&library) != 0)
        {
            // Keeps the handle null after a failed start, so the next call tries again.
            library = nullptr;
            return FontPtr();
        }
        const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face);
        if (error != 0)
        {
            const std::string why = error == FT_Err_Cannot_Open_Resource ? "cannot be opened"
                                    : error == FT_Err_Unknown_File_Format
                                        ? "is not a font"
                                        : "cannot be read (FreeType error " + std::to_string(error) + ")";
            Debug::write("Font " + path + " " + why + "\n", DebugLevel::Warning);
            return FontPtr();
        }
    }
    // A width of 0 means the same as the height. The size must be set before construction, because
    // the constructor reads the scaled metrics.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    return FontPtr(new Font(face, size));
}

Font::Font(FT_Face face, int size) : face(face), size(size)
{
    {
        // fromFile has released this lock by now; holding it across the constructor call would
        // lock a std::mutex twice on one thread.
        std::lock_guard<std::mutex> lock(libraryMutex);
        ++fontCount;
    }
    // FreeType gives these in 64ths of a pixel, and the shift drops the fraction: 1000 becomes 15.
    lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    hasKerning = FT_HAS_KERNING(face);
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ' '), FT_LOAD_DEFAULT) == 0)
        spaceWidth = static_cast<int>(face->glyph->advance.x >> 6);
}

Font::~Font()
{
    std::lock_guard<std::mutex> lock(libraryMutex);
    // The face must go before the library that owns it. Clearing the handle with the last font
    // lets a later fromFile start FreeType again.
    FT_Done_Face(face);
    if (--fontCount == 0)
    {
        FT_Done_FreeType(library);
        library = nullptr;
    }
}

int Font::getFontCount()
{
    std::lock_guard<std::mutex> lock(libraryMutex);
    return fontCount;
}

bool Font::isLibraryStarted()
{
    std::lock_guard<std::mutex> lock(libraryMutex);
    return library != nullptr;
}

Font::GlyphPtr Font::getGlyph(unsigned long code) const
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = glyphs.find(code);
    if (found != glyphs.end())
        return found->second;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is FreeType's missing glyph. The null result is not cached, and callers skip the
    // character without moving the pen.
    if (index == 0)
        return GlyphPtr();
    GlyphPtr glyph = loadGlyph(index);
    glyphs[code] = glyph;
    return glyph;
}

// Called with the font's lock held. A glyph FreeType cannot load or render is
// kept empty: the slot would otherwise still hold the previous character.
Font::GlyphPtr Font::loadGlyph(unsigned index) const
{
    GlyphPtr glyph(new Glyph);
    glyph->index = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph->advance = static_cast<int>(slot->advance.x >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->left = slot->bitmap_left;
    // bitmap_top counts upwards from the baseline, so this turns it into a distance down from the
    // top of the line: ascender 12 and bitmap_top 9 give 3.
    glyph->top = ascender - slot->bitmap_top;
    glyph->width = static_cast<int>(bitmap.width);
    glyph->rows = static_cast<int>(bitmap.rows);
    glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * glyph->rows);
    // Rows in FreeType's bitmap lie pitch bytes apart, which may exceed the width, while coverage
    // is packed without gaps. That rules out one single copy.
    for (int row = 0; row < glyph->rows; ++row)
        std::memcpy(&glyph->coverage[static_cast<std::size_t>(row) * glyph->width],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph->width);
    return glyph;
}

int Font::getKerningDistance(const GlyphPtr& previous, const GlyphPtr& next) const
{
    // Either glyph is null at the start of a text or next to a character the font lacks.
    if (!hasKerning || !previous || !next)
        return 0;
    FT_Vector kerning;
    std::lock_guard<std::mutex> lock(mutex);
    if (FT_Get_Kerning(face, previous->index, next->index, FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    return static_cast<int>(kerning.x >> 6);
}

int Font::getWidth(const std::string& text) const
{
    int width = 0;
    GlyphPtr previous;
    // Unsigned matters: with a signed char, a byte above 127 would become a negative number and
    // then a huge character code.
    for (unsigned char code : text)
    {
        GlyphPtr glyph = getGlyph(code);
        if (glyph)
            width += getKerningDistance(previous, glyph) + glyph->advance;
        previous = glyph;
    }
    return width;
}

void Font::drawText(const std::string& text, const TexturePtr& target, int x, int y,
                    const ColorRGBA<unsigned char>& colour) const
{
    // Advances the pen just as getWidth adds up its total; change both loops together, or measured
    // and drawn text will differ.
    int pen = x;
    GlyphPtr previous;
    for (unsigned char code : text)
    {
        GlyphPtr glyph = getGlyph(code);
        if (glyph)
        {
            const int kerning = getKerningDistance(previous, glyph);
            drawGlyph(glyph, target, pen + kerning, y, colour);
            pen += kerning + glyph->advance;
        }
        previous = glyph;
    }
}

void Font::drawGlyph(const GlyphPtr& glyph, const TexturePtr& target, int x, int y,
                     const ColorRGBA<unsigned char>& colour) const
{
    const int x0 = x + glyph->left;
    const int y0 = y + glyph->top;
    // Clips to the target. A glyph with x0 = -3 starts at column 0 and reads its coverage from
    // index 3; one wholly outside gives an empty range.
    const int xBegin = std::max(x0, 0);
    const int yBegin = std::max(y0, 0);
    const int xEnd = std::min(x0 + glyph->width, target->getWidth());
    const int yEnd = std::min(y0 + glyph->rows, target->getHeight());
    for (int r = yBegin; r < yEnd; ++r)
    {
        const unsigned char* coverage = &glyph->coverage[static_cast<std::size_t>(r - y0) * glyph->width];
        for (int c = xBegin; c < xEnd; ++c)
        {
            const unsigned a = coverage[c - x0];
            if (a == 0)
                continue;
            // Colour is multiplied by coverage, which also becomes the alpha: a red of 200 at
            // coverage 128 is stored as 100 with alpha 128. The alpha of the given colour is not
            // used.
            target->setPixel(ColorRGBA<unsigned char>(static_cast<unsigned char>(colour.r * a / 255),
                                                      static_cast<unsigned char>(colour.g * a / 255),
                                                      static_cast<unsigned char>(colour.b * a / 255),
                                                      static_cast<unsigned char>(a)),
                             c, r);
        }
    }
}

} // namespace Vandrel
