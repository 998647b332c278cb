#pragma once
// AchievementRecord is the image of "achievements.bin" (60 bytes, version 43): the
// badges and achievements the child has earned, 1 each.

#include <cstddef>
#include <cstdint>

namespace Vandrel
{

struct AchievementRecord
{
    static const std::size_t kFileSize = 60;

    std::int32_t achievementsVersion = 0;
    std::uint8_t badges[20] = {};
    std::uint8_t achievements[36] = {};

    template <typename Record, typename Visitor>
    static void visit(Record& r, Visitor& v)
    {
        v.field("achievementsVersion", r.achievementsVersion);
        v.field("badges", r.badges);
        v.field("achievements", r.achievements);
    }
};

} // namespace Vandrel
