// Loading a 512 x 512 RGBA atlas into an RGBA4444 texture, beside a bare libpng
// decode of the same file: the engine's load should cost at most 1.3 times the decode.

#include "Vandrel/Graphics/Texture.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// drawAtlas numbers its cells with a fixed 64-pixel cell and 8 cells a row, which fits only while
// this is 512.
const int AtlasSize = 512;

// Flat shaded discs on a transparent ground, like the asset build's sprite atlases.
std::vector<unsigned char> drawAtlas()
{
    // Zero-filled, so pixels skipped outside the discs stay fully transparent.
    std::vector<unsigned char> pixels(size_t(AtlasSize) * AtlasSize * 4, 0);
    for (int y = 0; y < AtlasSize; ++y)
        for (int x = 0; x < AtlasSize; ++x)
        {
            const int cell = (y / 64) * 8 + x / 64;
            // A 64-pixel cell has its centre between pixels 31 and 32, hence 31.5, which keeps
            // each disc symmetrical.
            const double dx = x % 64 - 31.5, dy = y % 64 - 31.5;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance > 28)
                continue;
            unsigned char* p = &pixels[(size_t(y) * AtlasSize + x) * 4];
            // Falls from 1.0 at the top of the disc (dy = -28) to 0.6 at the bottom (dy = 28).
            const double shade = 1.0 - 0.4 * (dy + 28) / 56;
            // Base colours lie between 40 and 239 and the shade never exceeds 1, so the cast
            // cannot overflow. In cell 10, red starts from 370 % 200 + 40 = 210 and drops to 126
            // near the bottom edge.
            p[0] = (unsigned char)((cell * 37 % 200 + 40) * shade);
            p[1] = (unsigned char)((cell * 91 % 200 + 40) * shade);
            p[2] = (unsigned char)((cell * 53 % 200 + 40) * shade);
            // The outermost pixel of the radius is half transparent, giving the disc a soft edge.
            p[3] = distance > 27 ? 128 : 255;
        }
    return pixels;
}

std::string atlasPath()
{
    // The static's initialiser runs once, so the first caller writes the file and later calls just
    // return its path.
    static const std::string path = []
    {
        std::string file = "/tmp/vandrel-atlas-" + std::to_string(getpid()) + ".png";
        std::vector<unsigned char> pixels = drawAtlas();
        FILE* out = std::fopen(file.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, out);
        // Eight-bit RGBA without interlacing matches the layout drawAtlas produces, so rows go out
        // straight from its buffer in a single pass.
        png_set_IHDR(png, info, AtlasSize, AtlasSize, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < AtlasSize; ++y)
            png_write_row(png, &pixels[size_t(y) * AtlasSize * 4]);
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        std::atexit([] { std::remove(atlasPath().c_str()); });
        return file;
    }();
    return path;
}

// The least a loader must do: open, decode every row into one buffer, close.
void BareLibpngDecode(benchmark::State& state)
{
    // Fetched ahead of the loop so that writing the atlas, if this is the first call, is not
    // timed.
    const std::string path = atlasPath();
    for (auto _ : state)
    {
        FILE* in = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, in);
        png_read_info(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        const size_t rowBytes = png_get_rowbytes(png, info);
        // Plain new[] leaves the bytes unset, so the baseline pays nothing for clearing memory the
        // decode overwrites.
        unsigned char* pixels = new unsigned char[rowBytes * height];
        std::vector<png_bytep> rows(height);
        // libpng wants one pointer per row; these point into the single buffer, 2048 bytes apart
        // for 512 RGBA pixels.
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = pixels + y * rowBytes;
        png_read_image(png, rows.data());
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        benchmark::DoNotOptimize(pixels);
        delete[] pixels;
    }
}

void TextureFromFileToRGBA4444(benchmark::State& state)
{
    const std::string path = atlasPath();
    for (auto _ : state)
    {
        Vandrel::TexturePtr texture = Vandrel::Texture::fromFile(path);
        if (!texture || texture->format != Vandrel::PixelFormat::RGBA4444)
            state.SkipWithError("atlas did not load as RGBA4444");
        benchmark::DoNotOptimize(texture->pixels);
    }
}
} // namespace

BENCHMARK(BareLibpngDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextureFromFileToRGBA4444)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
