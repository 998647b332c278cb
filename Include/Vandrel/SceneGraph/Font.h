#pragma once
// Font turns 8-bit strings into pixels: one TrueType face opened through
// FreeType at a fixed pixel size. Each byte is one character code (no Unicode
// decoding); every code is rendered once into an anti-aliased coverage bitmap
// kept in the font's glyph cache. Text planes measure words with getWidth and
// draw them into their texture with drawText.
//
// Fonts are built on loader threads while the frame thread draws with others,
// so the FreeType library handle and the live-font count are guarded by one
// class-wide lock, and a font's glyph cache and face by the font's own lock.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Mathematics/ColorRGBA.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;

namespace Vandrel
{

class Texture;
class Font;
typedef boost::shared_ptr<Font> FontPtr;

class Font : public Object
{
public:
    struct Glyph
    {
        unsigned index = 0;                  // glyph index in the face
        int left = 0;                        // pen position to the bitmap's first column
        int top = 0;                         // top of the line to the bitmap's first row
        int advance = 0;                     // pen advance in pixels
        int width = 0;                       // bitmap columns
        int rows = 0;                        // bitmap rows
        std::vector<unsigned char> coverage; // width x rows, top row first
    };
    typedef boost::shared_ptr<Glyph> GlyphPtr;

    // An empty pointer when FreeType cannot start or `path` is not a font; a font file that
    // cannot be opened or read is named in a warning.
    static FontPtr fromFile(const std::string& path, int size);

    // Takes over an opened face.
    Font(FT_Face face, int size);
    ~Font() override;

    // Width of `text` drawn on one line, kerning included.
    int getWidth(const std::string& text) const;
    // Draws with the pen starting at column x; y is the texture row of the line's top.
    void drawText(const std::string& text, const boost::shared_ptr<Texture>& target, int x, int y,
                  const ColorRGBA<unsigned char>& colour) const;

    // The cached or newly rendered glyph; empty when the face has none for `code`.
    GlyphPtr getGlyph(unsigned long code) const;
    int getKerningDistance(const GlyphPtr& previous, const GlyphPtr& next) const;
    // Writes the glyph's covered pixels, clipped to the target on every edge.
    void drawGlyph(const GlyphPtr& glyph, const boost::shared_ptr<Texture>& target, int x, int y,
                   const ColorRGBA<unsigned char>& colour) const;

    int getLineHeight() const { return lineHeight; }
    int getAscender() const { return ascender; }
    int getSize() const { return size; }
    bool getHasKerning() const { return hasKerning; }

    // Live fonts, and whether FreeType is started (for tests of the shared library).
    static int getFontCount();
    static bool isLibraryStarted();

    // Gap put between words by text planes; callers may overwrite it.
    int spaceWidth = 0;

private:
    GlyphPtr loadGlyph(unsigned index) const;

    FT_Face face;
    int lineHeight = 0;
    int ascender = 0;
    int size;
    bool hasKerning = false;

    mutable std::mutex mutex; // guards face and glyphs
    mutable std::map<unsigned long, GlyphPtr> glyphs;

    static std::mutex libraryMutex; // guards library, fontCount and face creation
    static FT_Library library;
    static int fontCount;
};

} // namespace Vandrel
