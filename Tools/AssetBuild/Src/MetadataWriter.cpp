#include "MetadataWriter.h"

#include "Manifest.h"

namespace AssetBuild
{

void MetadataWriter::beginAtlas(const std::string& imageName)
{
    closeBlock();
    putName(imageName);
    countAt = data.size();
    putInt(0);
    count = 0;
    open = true;
}

void MetadataWriter::add(const Entry& entry)
{
    if (!open)
        throw AssetError("metadata entry \"" + entry.name + "\" outside an atlas block");
    putName(entry.name);
    putInt(entry.flags);
    for (int pixels : {entry.x0, entry.x1, entry.y0, entry.y1, entry.posX, entry.posY})
        putInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(pixels) << 16));
    ++count;
}

const std::vector<std::uint8_t>& MetadataWriter::bytes()
{
    closeBlock();
    return data;
}

void MetadataWriter::putName(const std::string& name)
{
    if (name.size() > 255)
        throw AssetError("\"" + name + "\" is longer than the 255 bytes a metadata name can hold");
    data.push_back(static_cast<std::uint8_t>(name.size()));
    data.insert(data.end(), name.begin(), name.end());
}

void MetadataWriter::putInt(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void MetadataWriter::closeBlock()
{
    if (!open)
        return;
    const auto bits = static_cast<std::uint32_t>(count);
    for (int i = 0; i < 4; ++i)
        data[countAt + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    open = false;
}

} // namespace AssetBuild
