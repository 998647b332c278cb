#pragma once
// RecordWriter turns a save record into its file bytes, field by field: 32-bit
// integers and floats little-endian, bytes as they are, padding zeroed. A record
// lists its fields once (its static `visit`), for this writer, RecordReader and the
// dump tool alike.

#include <cstdint>
#include <cstring>
#include <vector>

namespace Vandrel
{

class RecordWriter
{
public:
    void field(const char*, std::int32_t value) { put32(std::uint32_t(value)); }
    void field(const char*, float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        put32(bits);
    }
    void field(const char*, std::uint8_t value) { bytes.push_back(value); }
    template <typename T, std::size_t N>
    void field(const char* name, const T (&values)[N])
    {
        for (const T& value : values)
            field(name, value);
    }
    void padding(std::size_t count) { bytes.insert(bytes.end(), count, 0); }

    std::vector<std::uint8_t> bytes;

private:
    void put32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(std::uint8_t(value >> shift));
    }
};

} // namespace Vandrel
