/*
 * Fills the icon grid with the nine micromods and lets the player switch owned ones on and off.
 * The tables here are parallel and indexed by MicromodName, so a new micromod needs an entry in
 * each. addBesideIcon() ties a check box to its micromod through the button's tag, which
 * toggleCallback() reads back to change the player's state and the visible mark.
 */
#include "Vandrel/Shell/MicromodsWindow.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <iostream>

namespace Vandrel
{

namespace
{

const IconGridWindow::Look MicromodsLook = {
    "micromods",
    "micromods/bg.png",
    "micromods/Micromods.png",
    "micromods/micromod_hilight.png",
    "micromods/micromod_up.png",
    "micromods/micromod_down.png",
    "micromods/back_button",
    "KVB_BN_0711.ogg",
    MicromodName::Count,
};

// The achievement every switch of a micromod earns; -1 for the kids' packs, which have
// no check box.
const int SwitchAchievement[MicromodName::Count] = {15, -1, -1, -1, 16, 17, 19, 18, 20};

const int CheckMark = 3;

} // namespace

const std::array<std::string, MicromodName::Count> MicromodsWindow::MICROMOD_NAME = {
    "micromods/fancy_booth", "micromods/zoz_pack",      "micromods/zad_pack",
    "micromods/rud_pack",    "micromods/mrsclucksalot", "micromods/tigs_lab",
    "micromods/robo_zad",    "micromods/wild_sky",      "micromods/poster_frame",
};

const std::array<std::string, MicromodName::Count> MicromodsWindow::micromod_speech_file = {
    "KVB_BN_0714.ogg", "KVB_BN_0715.ogg", "KVB_BN_0716.ogg", "KVB_BN_0717.ogg", "KVB_BN_0718.ogg",
    "KVB_BN_0719.ogg", "KVB_BN_0720.ogg", "KVB_BN_0721.ogg", "KVB_BN_0722.ogg",
};

bool MicromodsWindow::firstOpening = true;

MicromodsWindow::MicromodsWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY)
    : IconGridWindow(mainMenu, offsetX, offsetY, MicromodsLook)
{
}

MicromodsWindow::~MicromodsWindow() = default;

// A micromod not owned shows its locked picture: index 5 gives "micromods/tigs_lab.png" when owned
// and "micromods/tigs_lab_lock.png" otherwise.
std::string MicromodsWindow::pictureName(int index) const
{
    return MICROMOD_NAME[index] + (player->hasMicromod(MicromodName::Type(index)) ? "" : "_lock") + ".png";
}

// Only an owned micromod with an entry in SwitchAchievement gets a box; for the others
// checkBoxes[index] stays unset, which toggleCallback() tests for.
void MicromodsWindow::addBesideIcon(int index)
{
    if (!player->hasMicromod(MicromodName::Type(index)) || SwitchAchievement[index] < 0)
        return;
    const char* const box = "micromods/orange_check_box.png";
    ButtonPtr checkBox(new Button(mainMenu->sceneSprite(box), mainMenu->sceneSprite(box), mainMenu->sceneSprite(box)));
    checkBox->releaseEvent += UIBase::UIEvent::fromMethod(this, &MicromodsWindow::toggleCallback);
    checkBox->tag = index;
    // On the icon's spot and in front of it, so that a touch there reaches the box.
    placeInSlot(*checkBox, index, tFixed(1.5));
    // The mark is child 3 of its box, even where the title lacks a picture.
    SpatialPtr mark = mainMenu->sceneSprite("micromods/green_check.png");
    if (!mark)
        mark.reset(new Node());
    // Raw values have 16 fraction bits, so 0x11999 is 72089 / 65536, about 1.1 in front of the
    // box.
    mark->movePosition(tFixed(), tFixed(), tFixed::fromRaw(0x11999));
    // Empty nodes pad the box until it has three children, so the mark lands at index 3, where
    // toggleCallback() looks for it.
    while (checkBox->getChildQuantity() < CheckMark)
        checkBox->addChild(SpatialPtr(new Node()));
    checkBox->addChild(mark);
    if (player->micromodState[index] != MicromodName::On)
        mark->cullMode = CullHidden;
    uiScene->addChild(checkBox);
    checkBoxes[index] = checkBox;
}

void MicromodsWindow::toggleCallback(UIEventArgs const& args)
{
    if (!args.sender)
        return;
    const int index = args.sender->tag;
    std::cout << index << std::endl;
    // The tag indexes several tables below, so a value outside them has to be turned away first.
    if (index < 0 || index >= MicromodName::Count)
        return;
    if (SwitchAchievement[index] >= 0)
        player->unlockAchievement(AchievementName::Type(SwitchAchievement[index]), true);
    player->toggleMicroDownload(MicromodName::Type(index));
    // Read after the switch, so the sound and the mark follow the state the player really has now.
    const bool on = player->micromodState[index] == MicromodName::On;
    audioPlayer->playSfx(on ? "h_SX_MicromodOnSfx_6.ogg" : "h_SX_MicromodOffSfx_6.ogg", nullptr, kEffectVolume, false);
    if (checkBoxes[index])
        checkBoxes[index]->getChild(CheckMark)->cullMode = on ? CullNever : CullHidden;
}

// The first line names the micromod; the second depends on whether the player owns it.
void MicromodsWindow::iconReleased(const int& index)
{
    const bool owned = player->hasMicromod(MicromodName::Type(index));
    speakIcon(index, micromod_speech_file[index], owned ? "KVB_BN_0712.ogg" : "KVB_BN_0713.ogg");
}

} // namespace Vandrel
