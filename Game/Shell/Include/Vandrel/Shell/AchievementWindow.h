#pragma once
// AchievementWindow names the two kinds of pop-up a product screen shows when the child
// unlocks something: a badge or achievement (picture and title) or "Level Up" (picture).

namespace Vandrel
{

struct AchievementWindow
{
    enum Type
    {
        Badge = 0,
        LevelUp = 1
    };
};

} // namespace Vandrel
