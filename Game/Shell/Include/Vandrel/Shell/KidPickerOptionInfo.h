#pragma once
// KidPickerOptionInfo is one kid's entry on the kid picker: the kid's picker index and
// whether the kid may be chosen. The picker owns the records; the kid's two buttons
// find theirs through their tag, which holds the picker index.

#include <cstdint>

namespace Vandrel
{

struct KidPickerOptionInfo
{
    std::int32_t kid;
    bool enabled;
};

} // namespace Vandrel
