/*
 * Gives tests known input and a way to see output: MessageLog collects trace text for comparison,
 * writePng() stores a PngFixture as a real file, and readFile() returns a file's raw bytes. The
 * log is shared by the whole process, so a test clears it before the step it wants to observe.
 */
#pragma once
// Test helpers shared by the graphics and scene-graph tests: a recorder of trace
// messages and a writer of PNG fixtures through libpng itself.

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace GraphicsTestSupport
{
// Every message of any level since the last clear(); installed once per process.
class MessageLog : public Vandrel::TraceListener
{
public:
    // The lambda runs on the first call, and messages sent before that are not recorded. The
    // object is never deleted, so the listener registered with Debug stays valid until the process
    // ends.
    static MessageLog& instance()
    {
        static MessageLog* log = []
        {
            auto* created = new MessageLog();
            Vandrel::Debug::addListener(created);
            return created;
        }();
        return *log;
    }

    void clear() { messages.clear(); }
    std::vector<std::string> messages;

protected:
    void writeMessage(const std::string& message) override { messages.push_back(message); }

private:
    MessageLog() : Vandrel::TraceListener(Vandrel::DebugLevel::All) {}
};

// Width, height and rows must agree with the colour type and bit depth. An empty palette or
// transparency leaves that chunk out of the file.
struct PngFixture
{
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<unsigned char> rows; // packed rows as they go into the file
    std::vector<png_color> palette;
    std::vector<unsigned char> transparency;
};

inline void writePng(const std::string& path, const PngFixture& fixture)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write fixture " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so it is set before the first call
    // that writes.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colourType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Both chunks are written by png_write_info(), so they have to be set before it.
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, fixture.palette.data(), int(fixture.palette.size()));
    if (!fixture.transparency.empty())
        png_set_tRNS(png, info, fixture.transparency.data(), int(fixture.transparency.size()), nullptr);
    png_write_info(png, info);
    // The row size follows from the data: 32 bytes over 2 rows gives 16 per row. The height must
    // not be zero.
    const size_t rowBytes = fixture.rows.size() / size_t(fixture.height);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < fixture.height; ++y)
        rowPointers.push_back(const_cast<png_bytep>(fixture.rows.data() + y * rowBytes));
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// An 8-bit RGBA fixture; pixel (x, y) is (x * 40, y * 60, x + y, 255 - x).
inline PngFixture rgbaGradient(int width, int height)
{
    PngFixture fixture;
    fixture.width = width;
    fixture.height = height;
    // Rows go from top to bottom. The casts keep the low 8 bits, so red at x = 7 is 280 - 256 =
    // 24.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fixture.rows.insert(fixture.rows.end(), {(unsigned char)(x * 40), (unsigned char)(y * 60),
                                                     (unsigned char)(x + y), (unsigned char)(255 - x)});
    return fixture;
}

// A file that cannot be opened gives an empty string. Binary mode keeps the bytes unchanged.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace GraphicsTestSupport
