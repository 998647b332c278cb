#pragma once
// CharacterFileWriter lays out a scene's character file: one record per character,
// its name (one length byte, raw bytes), a 32-bit animation count and the animations,
// each its frame folder and name (length byte, raw bytes) and a 32-bit frame count.
// Integers are little-endian; there is no header.

#include "BinaryWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AssetBuild
{

class CharacterFileWriter
{
public:
    struct Animation
    {
        std::string folder; // relative to "images/", no trailing "/"
        std::string name;
        std::int32_t frameCount = 0;
        bool clear = false; // frames drawn fully transparent (not written to the file)
    };

    // Names and folders must be at most 255 bytes.
    void add(const std::string& character, const std::vector<Animation>& animations);

    const std::vector<std::uint8_t>& bytes() const { return out.bytes(); }

private:
    void putName(const std::string& name) { out.putName(name, "255 bytes"); }

    BinaryWriter out;
};

} // namespace AssetBuild
