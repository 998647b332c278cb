#pragma once
// RecordReader fills a save record from its file bytes, the counterpart of
// RecordWriter. The bytes must hold the whole record (the caller checks the size).

#include <cstdint>
#include <cstring>

namespace Vandrel
{

class RecordReader
{
public:
    explicit RecordReader(const std::uint8_t* bytes) : at(bytes) {}

    void field(const char*, std::int32_t& value) { value = std::int32_t(get32()); }
    void field(const char*, float& value)
    {
        const std::uint32_t bits = get32();
        std::memcpy(&value, &bits, sizeof value);
    }
    void field(const char*, std::uint8_t& value) { value = *at++; }
    template <typename T, std::size_t N>
    void field(const char* name, T (&values)[N])
    {
        for (T& value : values)
            field(name, value);
    }
    void padding(std::size_t count) { at += count; }

private:
    std::uint32_t get32()
    {
        const std::uint32_t value =
            std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
        at += 4;
        return value;
    }

    const std::uint8_t* at; // raw: inside the caller's bytes, which outlive the reader
};

} // namespace Vandrel
