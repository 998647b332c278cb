#pragma once
// MicromodRecord is the image of "micromods.bin" (40 bytes, version 43): each
// micromod's state as last saved (0 on, 1 off, 2 never owned).

#include <cstddef>
#include <cstdint>

namespace Vandrel
{

struct MicromodRecord
{
    static const std::size_t kFileSize = 40;

    std::int32_t micromodVersion = 0;
    std::int32_t storedMicromodState[9] = {};

    template <typename Record, typename Visitor>
    static void visit(Record& r, Visitor& v)
    {
        v.field("micromodVersion", r.micromodVersion);
        v.field("storedMicromodState", r.storedMicromodState);
    }
};

} // namespace Vandrel
