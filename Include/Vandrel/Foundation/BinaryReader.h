#pragma once
// BinaryReader decodes the little-endian binary asset files (sprite-atlas metadata and
// character files), the mirror of the asset build's writer: names as one length byte
// and their raw bytes, integers as 32 bits, low byte first. It holds the whole file in
// memory and never reads past its end: every read first checks what is left, and one
// that does not fit takes nothing and answers false, so a cut or corrupt file ends the
// reading where the fault is found.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Vandrel
{

class BinaryReader
{
public:
    explicit BinaryReader(std::vector<std::uint8_t> bytes);
    // Takes what is left of an opened stream; see isReadable.
    explicit BinaryReader(std::istream& stream);

    // False when the stream failed before its end (a folder, a read error): the reader
    // then holds no bytes.
    bool isReadable() const { return readable; }

    bool getByte(std::uint8_t& value);
    bool getInt(std::int32_t& value);
    bool getName(std::string& name);

    std::size_t left() const { return data.size() - position; }
    bool atEnd() const { return position == data.size(); }
    // Whether `count` records of at least `smallest` bytes each fit in what is left; a
    // count of 0 or less always does.
    bool canHold(std::int64_t count, std::size_t smallest) const;

private:
    std::vector<std::uint8_t> data;
    std::size_t position = 0;
    bool readable = true;
};

} // namespace Vandrel
