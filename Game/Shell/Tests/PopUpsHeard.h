#pragma once
// A screen's pop-ups as a test hears them: each one asked for, as "<kind> <text>".

#include "Vandrel/Shell/AchievementPopUps.h"

#include <string>
#include <vector>

class PopUpsHeard : public Vandrel::AchievementPopUps
{
public:
    void showAchievementWindow(std::string const& text, bool, Vandrel::AchievementWindow::Type type) override
    {
        shown.push_back(std::to_string(int(type)) + " " + text);
    }
    std::vector<std::string> shown;
};
