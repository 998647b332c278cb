/*
 * Decodes values from a byte buffer held in memory, front to back, through one position that the
 * getters share. Each getter checks the bytes left first, so a failed read returns false and
 * leaves position and output as they were.
 */
#include "Vandrel/Foundation/BinaryReader.h"

#include <utility>

namespace Vandrel
{

BinaryReader::BinaryReader(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {}

BinaryReader::BinaryReader(std::istream& stream)
{
    char chunk[4096];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0)
        data.insert(data.end(), chunk, chunk + stream.gcount());
    // The end of the file sets fail and eof; anything else that stopped it sets bad.
    readable = !stream.bad() && stream.eof();
    if (!readable)
        data.clear();
}

bool BinaryReader::getByte(std::uint8_t& value)
{
    if (left() < 1)
        return false;
    value = data[position++];
    return true;
}

bool BinaryReader::getInt(std::int32_t& value)
{
    if (left() < 4)
        return false;
    std::uint32_t bits = 0;
    // Least significant byte first, whatever the platform's byte order: 01 02 00 00 gives 513.
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t(data[position + i]) << (8 * i);
    position += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool BinaryReader::getName(std::string& name)
{
    if (left() < 1 || left() - 1 < data[position])
        return false;
    const std::size_t length = data[position++];
    name.assign(data.begin() + position, data.begin() + position + length);
    position += length;
    return true;
}

bool BinaryReader::canHold(std::int64_t count, std::size_t smallest) const
{
    // Dividing avoids the overflow a multiplication could hit: 10 bytes left at 4 apiece hold at
    // most 2.
    return count <= 0 || smallest == 0 || static_cast<std::uint64_t>(count) <= left() / smallest;
}

} // namespace Vandrel
