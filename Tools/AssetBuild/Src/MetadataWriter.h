#pragma once
// MetadataWriter lays out a scene's sprite-atlas metadata file: for each atlas
// image a block of its name (one length byte, raw bytes), a 32-bit entry count
// and the entries; each entry is its name, 32-bit flags (bit 0: stored turned a
// quarter-turn clockwise) and six 16.16 values: the rectangle's left, right,
// top and bottom edges in atlas pixels (rows from the top, in the atlas's own
// orientation) and the screen position of the lower-left corner. All integers
// are little-endian; there is no header.

#include "BinaryWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AssetBuild
{

class MetadataWriter
{
public:
    struct Entry
    {
        std::string name;
        std::int32_t flags = 0;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0; // whole atlas pixels
        int posX = 0, posY = 0;             // whole screen pixels
    };

    // Starts a new atlas block; the entries added next belong to it.
    void beginAtlas(const std::string& imageName);
    void add(const Entry& entry);

    const std::vector<std::uint8_t>& bytes();

private:
    void putName(const std::string& name) { out.putName(name, "the 255 bytes a metadata name can hold"); }
    void closeBlock();

    BinaryWriter out;
    std::size_t countAt = 0; // offset of the open block's entry count
    std::int32_t count = 0;
    bool open = false;
};

} // namespace AssetBuild
