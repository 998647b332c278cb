#pragma once
// BadgesWindow is the main menu's window of the child's twenty badges: a grey picture
// for a badge not yet earned (chosen when the menu loads), two arrows that page one
// column at a time, and each badge's title spoken with a line on how it is earned or
// that it has been. Whether a badge is earned is asked of the player record each time
// an icon is released, so a badge earned while the menu is loaded keeps its grey picture
// but already speaks as earned.

#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/IconGridWindow.h"

#include <array>
#include <string>

namespace Vandrel
{

class BadgesWindow : public IconGridWindow
{
public:
    static constexpr int BadgeCount = 20;

    BadgesWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY);
    ~BadgesWindow() override;

    void iconReleased(const int& index) override;

    // The base name of each badge's picture, and each badge's three lines: always said,
    // said while not earned, said once earned.
    static const std::array<std::string, BadgeCount> BADGE_NAME;
    static const std::array<std::array<std::string, 3>, BadgeCount> badge_speech_file;

    // True until the window's first opening in the run, which says its introduction.
    static bool firstOpening;

    ButtonPtr leftArrow;
    ButtonPtr rightArrow;

protected:
    std::string pictureName(int index) const override;
    void loadArrows() override;
    void showArrows(bool movedBack) override;
    bool& firstActivation() override { return firstOpening; }

private:
    ButtonPtr addArrow(const std::string& name, double x, void (IconGridWindow::*onRelease)(UIEventArgs const&));
};

} // namespace Vandrel
