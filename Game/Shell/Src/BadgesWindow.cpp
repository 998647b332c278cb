/*
 * Shows the badges as pages of icons, grey until earned, and speaks about the one released. The
 * base class does the loading, the paging and the input, and calls back here for each icon's
 * picture, for the arrows and for the spoken lines. The badge's number ties these together: it is
 * the icon's tag, the BadgeName value and the index into both tables, so their order must stay the
 * same.
 */
#include "Vandrel/Shell/BadgesWindow.h"

#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

namespace
{

const IconGridWindow::Look BadgesLook = {
    "badges",
    "badges/bg.png",
    "badges/Badges.png",
    "badges/badges_hilight.png",
    "badges/badges_up.png",
    "badges/badges_down.png",
    "badges/back_button",
    "KVB_BN_0814.ogg",
    BadgesWindow::BadgeCount,
};

// Badge i's lines are the three recordings from "KVB_BN_0731.ogg" + 3i on.
std::array<std::array<std::string, 3>, BadgesWindow::BadgeCount> badgeLines()
{
    // Badge 2 gets 731 + 6 = 737 onwards: "KVB_BN_0737.ogg", "KVB_BN_0738.ogg" and
    // "KVB_BN_0739.ogg".
    std::array<std::array<std::string, 3>, BadgesWindow::BadgeCount> lines;
    for (int badge = 0; badge < BadgesWindow::BadgeCount; ++badge)
        for (int line = 0; line < 3; ++line)
            lines[badge][line] = "KVB_BN_0" + std::to_string(731 + 3 * badge + line) + ".ogg";
    return lines;
}

} // namespace

const std::array<std::string, BadgesWindow::BadgeCount> BadgesWindow::BADGE_NAME = {
    "badges/im_stuffed",      "badges/plush_pals",      "badges/game_maker",    "badges/game_master",
    "badges/tub_time",        "badges/scent_sational",  "badges/trendsetter",   "badges/advertiser",
    "badges/perfect_posters", "badges/fundraiser",      "badges/tons_of_funds", "badges/twinkle_twinkle",
    "badges/change_it_up",    "badges/presto_change_o", "badges/mega_smiles",   "badges/promo_pro",
    "badges/bounce_a_lot",    "badges/ka_boom",         "badges/cuddle_ranch",  "badges/the_ultimate_badge",
};

const std::array<std::array<std::string, 3>, BadgesWindow::BadgeCount> BadgesWindow::badge_speech_file = badgeLines();

bool BadgesWindow::firstOpening = true;

BadgesWindow::BadgesWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY)
    : IconGridWindow(mainMenu, offsetX, offsetY, BadgesLook)
{
}

BadgesWindow::~BadgesWindow() = default;

std::string BadgesWindow::pictureName(int index) const
{
    // Asked once for each icon while load builds the buttons, so the player must be attached by
    // then. Badge 4 gives "badges/tub_time_grey.png" before it is earned.
    return BADGE_NAME[index] + (player->hasBadge(BadgeName::Type(index)) ? "" : "_grey") + ".png";
}

ButtonPtr BadgesWindow::addArrow(const std::string& name, double x,
                                 void (IconGridWindow::*onRelease)(UIEventArgs const&))
{
    // An arrow without pictures stays null, which the callers check for.
    ButtonPtr arrow = mainMenu->sceneButton(name, false);
    if (arrow)
    {
        uiScene->addChild(arrow);
        place(*arrow, tFixed(x), tFixed(98.0), tFixed(1.0));
        arrow->releaseEvent += UIBase::UIEvent::fromMethod<IconGridWindow>(this, onRelease);
    }
    return arrow;
}

void BadgesWindow::loadArrows()
{
    leftArrow = addArrow("badges/button_left", 107.0, &IconGridWindow::arrowLeftPressCallback);
    // The first page is shown: nothing lies to the left.
    if (leftArrow)
        leftArrow->cullMode = CullHidden;
    rightArrow = addArrow("badges/button_right", 335.0, &IconGridWindow::arrowRightPressCallback);
}

void BadgesWindow::showArrows(bool movedBack)
{
    // Only a move towards an end can hide that end's arrow. The opposite arrow is then left as it
    // is, having been shown by an earlier move; anywhere between the ends both are shown.
    const bool hideLeft = movedBack && firstVisible == 0;
    const bool hideRight = !movedBack && !hasNextPage();
    if (leftArrow && !hideRight)
        leftArrow->cullMode = hideLeft ? CullHidden : CullNever;
    if (rightArrow && !hideLeft)
        rightArrow->cullMode = hideRight ? CullHidden : CullNever;
}

void BadgesWindow::iconReleased(const int& index)
{
    const bool earned = player->hasBadge(BadgeName::Type(index));
    // The first recording is spoken either way, then the second if the badge is still to be earned
    // or the third if it is. Badge 0, once earned, speaks 0731 and 0733.
    speakIcon(index, badge_speech_file[index][0], badge_speech_file[index][earned ? 2 : 1]);
}

} // namespace Vandrel
