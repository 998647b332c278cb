/*
 * Runs a touch menu that sets up a single store game: an upgrade, scuttlebutt on or off, a buyer
 * and a seller. Loading resets the choices and builds the buttons; each release is routed by the
 * button's tag to a stepper, which changes one choice and redraws the labels. The start button
 * copies the choices to the player and pushes a SellItState. The buyer and its override flag are
 * static, while the other choices belong to the menu object. Buttons call back into the menu, so
 * they are detached when it exits or is destroyed.
 */
#include "Vandrel/Store/SellItCheatState.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Shell/ScuttlebuttRequest.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItBackground.h"
#include "Vandrel/Store/SellItState.h"

#include "CButtonEventQueue.h"

#include <cstdlib>

namespace Vandrel
{

const Rtti SellItCheatState::RuntimeType("Vandrel.SellItCheatState", &VozidevUdevGameState::RuntimeType);

// Indexed by upgradeSelection, 0 to 5. The last entry has no upgrade greeting in
// SellItCharacterSpeech, so a customer drawn by it greets plainly.
const char* const SellItCheatState::UPGRADE_TEXT[6] = {"FLASHING_BOOTH_SIGN", "RED_CARPET",   "HOT_AIR_BALLOON",
                                                       "AIR_DANCER",          "G_B_SALESMEN", "PIGGY_BANK"};
const char* const SellItCheatState::SCUTTLEBUTT_TEXT[2] = {"Scuttlebutt OFF", "Scuttlebutt ON"};
// Indexed by _buyer, so the last text must stand at RANDOM_BUYERS. The ten before it follow the
// row order of the customers' speech tables.
const char* const SellItCheatState::BUYER_TEXT[11] = {"Ali - buyer", "Cam - buyer", "Hap - buyer",  "Ivy - buyer",
                                                      "Obe - buyer", "X - buyer",   "Yup - buyer",  "Zoz - buyer",
                                                      "Zad - buyer", "Rud - buyer", "Random buyers"};
// The same index picks the play stage in StoreStages and becomes the GameCharacter::Type of the
// seller.
const char* const SellItCheatState::SELLER_TEXT[3] = {"ZOZ - seller", "ZAD - seller", "RUD - seller"};

// -1 is no index into BUYER_TEXT: load() must set a real choice before the labels are drawn.
std::int32_t SellItCheatState::_buyer = -1;
bool SellItCheatState::_overrideBuyer = false;

namespace
{

const char* const LimitSound = "h_WIXL_LimitSfx_6.ogg";

// The stores' play stages, by seller.
const std::int32_t StoreStages[3] = {13, 24, 34};

// The menu is laid out on the handheld's screen, rows from the top, and centred on the
// tablet's. The check stands below the rows, clear of their labels; the top row clears
// the back key.
const int RowX = 3;
const int RowY[4] = {165, 124, 83, 42};
const int LeftArrowX = 0, RightArrowX = 256, ArrowY = -7;
// Measured from the row's own node: the top row's label stands at 3 + 157 = 160 across and 165 +
// 22 = 187 up, before the screen offset is added.
const int LabelX = 157, LabelY = 22;
const int LabelWidth = 198, LabelHeight = 44;
const double CheckX = 200, CheckY = -100;

// A button's tag: the start, then each row's left and right arrow.
enum Tag
{
    Start = 0,
    UpgradeDown = 1,
    UpgradeUp = 2,
    ScuttlebuttDown = 3,
    ScuttlebuttUp = 4,
    BuyerDown = 5,
    BuyerUp = 6,
    SellerDown = 7,
    SellerUp = 8
};

// The names scripts tap the arrows by, row by row.
const char* const ArrowNames[4][2] = {{"upgrade_left", "upgrade_right"},
                                      {"scuttlebutt_left", "scuttlebutt_right"},
                                      {"buyer_left", "buyer_right"},
                                      {"seller_left", "seller_right"}};

// One step up or down within 0 to `last`, round at both ends.
void step(std::int32_t& choice, std::int32_t last, bool up)
{
    // With last = 5, up from 5 gives 0 and down from 0 gives 5. The >= and <= also bring a value
    // from outside the range back into it.
    if (up)
        choice = choice >= last ? 0 : choice + 1;
    else
        choice = choice <= 0 ? last : choice - 1;
}

} // namespace

SellItCheatState::SellItCheatState() : upgradeSelection(0), scuttlebuttChoice(0), sellerChoice(0) {}

// After exit() the button list is empty and the labels are null, so this second unloadMenu() finds
// nothing left to release.
SellItCheatState::~SellItCheatState()
{
    // The buttons call back into this menu: the loader must be done with them first.
    joinLoader();
    unloadMenu();
}

void SellItCheatState::load()
{
    upgradeSelection = 0;
    scuttlebuttChoice = 0;
    sellerChoice = 0;
    // Static, so it would otherwise keep the choice of an earlier visit. It must be set before
    // LoadMenu(), which reads it for the buyer's label.
    _buyer = RANDOM_BUYERS;
    _overrideBuyer = false;
    player->singleStage = false;
    LoadMenu();
    setHardwareButtons(1);
    VozidevUdevGameState::load();
}

void SellItCheatState::exit()
{
    joinLoader();
    unloadMenu();
    VozidevUdevGameState::exit();
}

void SellItCheatState::LoadMenu()
{
    addTitleScene("shared");
    const auto makeButton = [this](const char* picture, int tag, const NodePtr& parent)
    {
        ButtonPtr button = sceneButton(picture, false);
        // A picture the scene lacks leaves out just that button; the callers test for null and
        // build the rest.
        if (!button)
            return button;
        button->tag = tag;
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &SellItCheatState::ButtonReleaseCallback);
        parent->addChild(button);
        // Kept so that unloadMenu() can reach the button and clear its handler, which holds a
        // plain pointer to this menu.
        buttons.push_back(button);
        return button;
    };

    if (ButtonPtr start = makeButton("shared/check", Start, orthographicRoot))
        start->movePosition(screenOffsetX + tFixed(CheckX), screenOffsetY + tFixed(CheckY), tFixed());

    // The order must match RowY, ArrowNames and the tag pairs, as one row number indexes them all.
    TextPtr* const labels[4] = {&upgradeLabel, &scuttlebuttLabel, &buyerLabel, &sellerLabel};
    for (int r = 0; r < 4; ++r)
    {
        NodePtr row(new Node());
        row->setPosition(screenOffsetX + tFixed(RowX), screenOffsetY + tFixed(RowY[r]), tFixed());
        // Each row owns two consecutive tags: row 2, the buyer, gets 1 + 2 * 2 = 5 for left and 6
        // for right.
        const int down = UpgradeDown + 2 * r;
        if (ButtonPtr left = makeButton("shared/cheat_left", down, row))
        {
            left->setName(ArrowNames[r][0]);
            left->movePosition(tFixed(LeftArrowX), tFixed(ArrowY), tFixed());
        }
        if (ButtonPtr right = makeButton("shared/cheat_right", down + 1, row))
        {
            right->setName(ArrowNames[r][1]);
            right->movePosition(tFixed(RightArrowX), tFixed(ArrowY), tFixed());
        }
        // The default font is "fonts/ZQRorer.ttf" at 14 pixels with 4-pixel spaces.
        TextPtr label(new Text(getDefaultFont(), LabelWidth, LabelHeight, ColorRGBA<unsigned char>(255, 255, 255, 0)));
        label->horizontalAlignment = 1;
        label->verticalAlignment = 1;
        label->setPosition(tFixed(LabelX), tFixed(LabelY), tFixed());
        row->addChild(label);
        orthographicRoot->addChild(row);
        *labels[r] = label;
    }
    // Waits until all four labels exist, because UpdateText() tests only the first and then writes
    // to each.
    UpdateText();
    uiManager.setActiveUIScene(orthographicRoot, true);
}

void SellItCheatState::unloadMenu()
{
    // Handlers are cleared before the list lets go, since the scene may still hold the buttons.
    for (const ButtonPtr& button : buttons)
        button->releaseEvent.clear();
    buttons.clear();
    upgradeLabel.reset();
    scuttlebuttLabel.reset();
    buyerLabel.reset();
    sellerLabel.reset();
}

void SellItCheatState::UpdateText()
{
    if (!upgradeLabel)
        return;
    upgradeLabel->setText(UPGRADE_TEXT[upgradeSelection]);
    scuttlebuttLabel->setText(SCUTTLEBUTT_TEXT[scuttlebuttChoice]);
    buyerLabel->setText(BUYER_TEXT[_buyer]);
    sellerLabel->setText(SELLER_TEXT[sellerChoice]);
}

void SellItCheatState::IncrementUpgrade(bool up)
{
    step(upgradeSelection, 5, up);
    UpdateText();
}

void SellItCheatState::IncrementScuttle(bool up)
{
    // With two values, either arrow simply toggles the choice.
    step(scuttlebuttChoice, 1, up);
    UpdateText();
}

void SellItCheatState::IncrementBuyer(bool up)
{
    step(_buyer, RANDOM_BUYERS, up);
    UpdateText();
}

void SellItCheatState::IncrementSeller(bool up)
{
    step(sellerChoice, 2, up);
    UpdateText();
}

void SellItCheatState::ButtonReleaseCallback(UIEventArgs const& args)
{
    if (!args.sender)
        return;
    const int tag = args.sender->tag;
    // Turns away foreign tags before the sound, and leaves the default case below with the
    // seller's two arrows only.
    if (tag < Start || tag > SellerUp)
        return;
    audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    switch (tag)
    {
    case Start: PushGameMode(); break;
    case UpgradeDown:
    case UpgradeUp: IncrementUpgrade(tag == UpgradeUp); break;
    case ScuttlebuttDown:
    case ScuttlebuttUp: IncrementScuttle(tag == ScuttlebuttUp); break;
    case BuyerDown:
    case BuyerUp: IncrementBuyer(tag == BuyerUp); break;
    default: IncrementSeller(tag == SellerUp); break;
    }
}

void SellItCheatState::PushGameMode()
{
    player->singleStage = true;
    player->keepGoing = false;
    player->posterExtraCustomers = 3;
    player->upgradeChoice = upgradeSelection;
    // Compliance is 1 for on and 2 for off, not the menu's own 1 and 0.
    player->scuttlebuttCompliance = scuttlebuttChoice == 1 ? 1 : 2;
    // Types are numbered in blocks by seller, and this picks the first of the block: seller 2
    // starts at twice TYPES_OF_SCUTTLEBUTT.
    player->scuttlebuttType = sellerChoice * ScuttlebuttRequest::TYPES_OF_SCUTTLEBUTT;
    player->scuttlebuttParam = 0;
    _overrideBuyer = _buyer != RANDOM_BUYERS;
    const SellItBackground::Type background = SellItBackground::Type(std::rand() % SellItBackground::Count);
    player->playingChapter = background;
    // Anything but 0 or 1 becomes 2, which keeps the index within StoreStages.
    const int seller = sellerChoice == 0 || sellerChoice == 1 ? sellerChoice : 2;
    player->playStage = StoreStages[seller];
    Application::PushGameState(new SellItState(GameCharacter::Type(seller), background));
}

void SellItCheatState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    // The menu is worked by touch: the keys answer with the limit sound, and Home leaves.
    const std::uint32_t keys = button.buttonState;
    if (keys & Tovarin::Quenta::kButtonHome)
        popGameState();
    if (keys & Tovarin::Quenta::kButtonHint)
        audioPlayer->playSfx(LimitSound, nullptr, kEffectVolume, false);
    // The mask takes the low eight bits except 0x20.
    if (keys & 0xDF)
        audioPlayer->playSfx(LimitSound, nullptr, kEffectVolume, false);
}

} // namespace Vandrel
