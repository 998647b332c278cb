#pragma once
// BinaryWriter builds the asset build's little-endian binary files: names as one
// length byte and their raw bytes, integers as 32 bits, low byte first. The metadata
// and character writers lay out their records with it.

#include "Manifest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace AssetBuild
{

class BinaryWriter
{
public:
    // A name of more than 255 bytes throws AssetError: "<name>" is longer than <limit>.
    void putName(const std::string& name, const char* limit)
    {
        if (name.size() > 255)
            throw AssetError("\"" + name + "\" is longer than " + limit);
        data.push_back(static_cast<std::uint8_t>(name.size()));
        data.insert(data.end(), name.begin(), name.end());
    }

    void putInt(std::int32_t value)
    {
        data.resize(data.size() + 4);
        setInt(data.size() - 4, value);
    }

    // Overwrites the integer written earlier at this offset.
    void setInt(std::size_t at, std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }

    std::size_t size() const { return data.size(); }
    const std::vector<std::uint8_t>& bytes() const { return data; }

private:
    std::vector<std::uint8_t> data;
};

} // namespace AssetBuild
