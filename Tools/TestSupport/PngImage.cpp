/*
 * Loads and saves RGBA pictures through libpng's simplified API and compares a picture with a
 * reference file. read() reports failure as an empty picture, which matches() relies on to tell a
 * missing reference from a differing one. matches() settles the update switch, then presence, then
 * size, so its pixel loop meets only pictures of equal dimensions.
 */
#include "PngImage.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

std::vector<int> PngImage::pixel(int x, int y) const
{
    // Four bytes a pixel, row after row: in a picture 320 wide, pixel (2, 1) starts at (1 * 320 +
    // 2) * 4 = 1288. at() throws past the end of the buffer, but an x beyond the width lands in a
    // later row.
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba.at(at), rgba.at(at + 1), rgba.at(at + 2), rgba.at(at + 3)};
}

PngImage PngImage::read(const std::string& path)
{
    PngImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    // The format has to be set between the two read calls, because both the buffer size and the
    // decoding depend on it.
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A failed decode may leave the buffer partly filled, so a new empty picture is returned
    // instead of `image`.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
        return PngImage();
    image.width = int(png.width);
    image.height = int(png.height);
    return image;
}

bool PngImage::write(const std::string& path) const
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

testing::AssertionResult PngImage::matches(const std::string& referencePath, int tolerance,
                                           const std::string& outputFolder) const
{
    const char* update = std::getenv("VANDREL_UPDATE_REFERENCES");
    if (update && std::strcmp(update, "1") == 0)
    {
        if (!write(referencePath))
            return testing::AssertionFailure() << "cannot write the reference " << referencePath;
        return testing::AssertionSuccess();
    }
    const PngImage expected = read(referencePath);
    if (expected.empty())
        return testing::AssertionFailure()
               << "no reference picture " << referencePath << " (VANDREL_UPDATE_REFERENCES=1 makes it)";
    if (expected.width != width || expected.height != height)
        return testing::AssertionFailure() << "the picture is " << width << "x" << height << ", the reference "
                                           << referencePath << " " << expected.width << "x" << expected.height;
    int worst = 0;
    size_t differing = 0;
    PngImage diff = *this;
    for (size_t at = 0; at < rgba.size(); at += 4)
    {
        int pixelWorst = 0;
        for (size_t c = 0; c < 4; ++c)
            pixelWorst = std::max(pixelWorst, std::abs(int(rgba[at + c]) - int(expected.rgba[at + c])));
        // A pixel counts by its worst channel: 20 against 23 in green alone gives 3, which differs
        // at tolerance 2 and passes at 3.
        worst = std::max(worst, pixelWorst);
        const bool differs = pixelWorst > tolerance;
        differing += differs ? 1 : 0;
        const uint8_t mark[4] = {uint8_t(differs ? 255 : 0), 0, 0, 255};
        std::memcpy(&diff.rgba[at], mark, 4);
    }
    if (worst <= tolerance)
        return testing::AssertionSuccess();
    const std::string name = std::filesystem::path(referencePath).stem().string();
    // The error code overload keeps a folder that cannot be made from throwing and hiding the
    // mismatch message below.
    std::error_code ignored;
    std::filesystem::create_directories(outputFolder, ignored);
    const std::string actualPath = outputFolder + "/" + name + ".actual.png";
    write(actualPath);
    diff.write(outputFolder + "/" + name + ".diff.png");
    return testing::AssertionFailure() << differing << " pixels differ from " << referencePath << " by up to " << worst
                                       << " (tolerance " << tolerance << "); the picture is in " << actualPath;
}
