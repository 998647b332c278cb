/*
 * Appends atlas blocks to one buffer. beginAtlas must come before add; a block's count is written
 * as 0 and patched when the next block begins or bytes() is called, after which add throws until
 * another beginAtlas.
 */
#include "MetadataWriter.h"

#include "Manifest.h"

namespace AssetBuild
{

void MetadataWriter::beginAtlas(const std::string& imageName)
{
    closeBlock();
    putName(imageName);
    countAt = out.size();
    out.putInt(0);
    count = 0;
    open = true;
}

void MetadataWriter::add(const Entry& entry)
{
    if (!open)
        throw AssetError("metadata entry \"" + entry.name + "\" outside an atlas block");
    putName(entry.name);
    out.putInt(entry.flags);
    // The shift is done unsigned because shifting a negative int was undefined before C++20; -1
    // becomes 0xffff0000.
    for (int pixels : {entry.x0, entry.x1, entry.y0, entry.y1, entry.posX, entry.posY})
        out.putInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(pixels) << 16));
    ++count;
}

const std::vector<std::uint8_t>& MetadataWriter::bytes()
{
    closeBlock();
    return out.bytes();
}

void MetadataWriter::closeBlock()
{
    if (!open)
        return;
    out.setInt(countAt, count);
    open = false;
}

} // namespace AssetBuild
