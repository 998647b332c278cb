/*
 * Lays out a string as word-wrapped, aligned lines and draws it into a texture shown on a plane.
 * The constructor fixes the plane and a power-of-two texture size but draws no text; setText and
 * setColor each store their value and rebuild everything through createTexture. That splits the
 * text into words, measures them with the font, has breakLines group them by index and draws them
 * one by one into a fresh texture.
 */
#include "Vandrel/SceneGraph/Text.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/Texture.h"

namespace Vandrel
{

namespace
{

// Doubles from 1 until n fits: 100 gives 128, 128 stays 128, and anything below 2 gives 1. n must
// not exceed 2^30, the largest power of two an int holds.
int powerOfTwoAtLeast(int n)
{
    int power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

tFixed halfOf(int pixels) { return tFixed(pixels) / tFixed(2); }

} // namespace

Text::Text(FontPtr font, int width, int height, const ColorRGBA<unsigned char>& color)
    : font(std::move(font)), width(width), height(height), textureWidth(powerOfTwoAtLeast(width)),
      textureHeight(powerOfTwoAtLeast(height)), color(color)
{
    Debug::assertion(width >= 1 && height >= 1, "A text plane needs a width and a height of at least 1");
    // Only the top-left width x height pixels of the texture show.
    createPlane(-halfOf(width), halfOf(width), -halfOf(height), halfOf(height), tFixed(),
                tFixed(width) / tFixed(textureWidth), tFixed(), tFixed(height) / tFixed(textureHeight), 4, 4);
}

Text::~Text() = default;

void Text::setText(const std::string& newText)
{
    text = newText;
    createTexture();
}

void Text::setColor(const ColorRGBA<unsigned char>& newColor)
{
    color = newColor;
    createTexture();
}

// Gives the start offset of content in its room: 0 puts it at the start, 2 at the end, any other
// value in the middle. With room 100 and used 40 that is 0, 60 or 30.
int Text::cursor(int alignment, int room, int used)
{
    if (alignment == 0)
        return 0;
    if (alignment == 2)
        return room - used;
    return (room - used) / 2;
}

int Text::getHorizontalCursor(int lineWidth) const { return cursor(horizontalAlignment, width, lineWidth); }

int Text::getVerticalCursor(int textHeight) const { return cursor(verticalAlignment, height, textHeight); }

// Appends to tokens without clearing it. Runs of delimiters give no empty tokens, and after the
// last token the search from npos finds nothing, which ends the loop.
void Text::tokenizeString(const std::string& str, std::vector<std::string>& tokens, const std::string& delimiters)
{
    std::string::size_type start = str.find_first_not_of(delimiters);
    while (start != std::string::npos)
    {
        const std::string::size_type end = str.find_first_of(delimiters, start);
        tokens.push_back(str.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = str.find_first_not_of(delimiters, end);
    }
}

// Fills lines greedily; endWord is one past the last word. Widths 30, 40, 50 with a space of 5 and
// a limit of 80 give words 0-1 at width 75, then word 2 alone at 50.
std::vector<Text::TextLine> Text::breakLines(const std::vector<int>& wordWidths, int spaceWidth, int width)
{
    std::vector<TextLine> result;
    TextLine line{0, 0, 0};
    const int count = static_cast<int>(wordWidths.size());
    for (int i = 0; i < count;)
    {
        const int candidate = line.width + wordWidths[i] + (i != line.firstWord ? spaceWidth : 0);
        if (candidate <= width)
        {
            line.width = candidate;
            ++i;
            continue;
        }
        // A word too wide even for an empty line would otherwise make the loop push empty lines
        // forever, as i does not advance here.
        Debug::assertion(i != line.firstWord, "Cannot fit the text on the line");
        line.endWord = i;
        result.push_back(line);
        line = TextLine{i, i, 0};
    }
    if (line.width != 0)
    {
        line.endWord = count;
        result.push_back(line);
    }
    return result;
}

void Text::createTexture()
{
    std::vector<std::string> words;
    tokenizeString(text, words, " \t\n");
    std::vector<int> widths;
    widths.reserve(words.size());
    for (const std::string& word : words)
        widths.push_back(font->getWidth(word));
    lines = breakLines(widths, font->spaceWidth, width);

    // Glyphs are drawn into RGBA4444 over transparent black. Zero RGBA8888
    // pixels convert to zero RGBA4444 pixels, so the texture starts zeroed in
    // its final format.
    TexturePtr texture(new Texture(textureWidth, textureHeight, PixelFormat::RGBA4444, false, 0));
    setTexture(texture, 0);

    const int lineHeight = font->getLineHeight();
    // The lines are aligned vertically as one block, but each horizontally by its own width.
    int y = getVerticalCursor(lineHeight * static_cast<int>(lines.size()));
    for (const TextLine& line : lines)
    {
        int x = getHorizontalCursor(line.width);
        for (int word = line.firstWord; word < line.endWord; ++word)
        {
            font->drawText(words[word], texture, x, y, color);
            x += widths[word] + font->spaceWidth;
        }
        y += lineHeight;
    }
}

} // namespace Vandrel
