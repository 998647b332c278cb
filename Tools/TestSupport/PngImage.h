#pragma once
// An RGBA picture read from or written to a PNG file (8 bits a channel, top row
// first), and its comparison with a reference picture kept beside the tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct PngImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    // The channels of one pixel.
    std::vector<int> pixel(int x, int y) const;

    // Empty when the file is missing or not a PNG.
    static PngImage read(const std::string& path);
    bool write(const std::string& path) const;

    // Passes when every channel is within `tolerance` of the reference file's. On a
    // mismatch the picture and a difference picture (red where it differs) are
    // written to `outputFolder` as <name>.actual.png and <name>.diff.png. With
    // VANDREL_UPDATE_REFERENCES=1 the picture replaces the reference instead.
    testing::AssertionResult matches(const std::string& referencePath, int tolerance,
                                     const std::string& outputFolder) const;
};
