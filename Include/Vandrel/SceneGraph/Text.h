#pragma once
// Text shows a string inside a fixed rectangle of the scene: a plane of the
// given pixel size whose texture is the string rendered with a Font, broken
// into lines at word boundaries (blanks, tabs and line feeds all just separate
// words) to fit the width, and aligned horizontally and vertically. Every
// setText or setColor renders the whole string again into a new texture, so
// callers change text only when its content changes.
//
// A word wider than the plane cannot be laid out: that is fatal ("Cannot fit
// the text on the line"); screens size their planes for their strings.

#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <string>
#include <vector>

namespace Vandrel
{

class Text;
typedef boost::shared_ptr<Text> TextPtr;

class Text : public Plane
{
public:
    struct TextLine
    {
        int firstWord;
        int endWord; // one past the last word
        int width;   // word widths plus the font's space width between them
    };

    // `width` and `height` in pixels, at least 1 each.
    Text(FontPtr font, int width, int height, const ColorRGBA<unsigned char>& color);
    ~Text() override;

    void setText(const std::string& text);
    void setColor(const ColorRGBA<unsigned char>& color);
    // Lays the current string out and renders it into a new texture.
    void createTexture();

    // x of a line's start and y of the first line's top inside the plane.
    int getHorizontalCursor(int lineWidth) const;
    int getVerticalCursor(int textHeight) const;

    // Appends every maximal run of characters not among `delimiters`.
    static void tokenizeString(const std::string& str, std::vector<std::string>& tokens, const std::string& delimiters);
    // Fills lines greedily with words of the given widths; fatal for a word
    // wider than `width`.
    static std::vector<TextLine> breakLines(const std::vector<int>& wordWidths, int spaceWidth, int width);

    const std::string& getText() const { return text; }
    const FontPtr& getFont() const { return font; }
    const std::vector<TextLine>& getLines() const { return lines; } // of the last rebuild
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getTextureWidth() const { return textureWidth; }
    int getTextureHeight() const { return textureHeight; }

    // 0 left/top, 1 centre, 2 right/bottom, anything else centres; read at the next rebuild.
    int horizontalAlignment = 0;
    int verticalAlignment = 0;

private:
    static int cursor(int alignment, int room, int used);

    FontPtr font;
    std::string text;
    int width;
    int height;
    int textureWidth;
    int textureHeight;
    ColorRGBA<unsigned char> color;
    std::vector<TextLine> lines;
};

} // namespace Vandrel
