#pragma once
// AchievementPopUps is where a screen's badge, achievement and "Level Up" pop-ups go.
// Every product screen is one (VozidevUdevGameState shows them one after another); the
// shared round end asks for its "Level Up" through it, so the round end can be driven
// without a scene.

#include "Vandrel/Shell/AchievementWindow.h"

#include <string>

namespace Vandrel
{

class AchievementPopUps
{
public:
    virtual ~AchievementPopUps() = default;

    // Queues a pop-up of `type` with `text` (a badge's title, or "Level Up").
    virtual void showAchievementWindow(std::string const& text, bool fromTop, AchievementWindow::Type type) = 0;
};

} // namespace Vandrel
