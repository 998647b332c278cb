// The poster game's store upgrade window: six upgrades as radio boxes with their prices,
// the star button, the window's own speech (explanation, demonstration, short intro,
// selections, idle prompt, hints) and the confirmation that pays the stars and moves on.

#include "Vandrel/Poster/PosterGameState.h"

#include "PosterSceneTools.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <iostream>

namespace Vandrel
{

using namespace PosterSceneTools;

// Indexed like the pictures and lines below. The piggy bank's 0 leaves the star count as it was
// when it is confirmed.
const int PosterGameState::upgrade_price[6] = {2, 4, 6, 8, 10, 0};
// Rows follow seller(): 0 Zoz, 1 Zad, 2 Rud. This is not the reward screen's kid order, which has
// Rud before Zad.
const char* const PosterGameState::upgrade_sub_intro[3][2] = {{"KVB_ZOZ_0217.ogg", "KVB_ZOZ_0219.ogg"},
                                                              {"KVB_ZAD_0019.ogg", "KVB_ZAD_0020.ogg"},
                                                              {"KVB_RUD_0019.ogg", "KVB_RUD_0021.ogg"}};
// Three lines for each upgrade in a row, in upgrade order: upgrade 2 uses entries 6 to 8, the
// piggy bank 15 to 17.
const char* const PosterGameState::upgrade_select_speech[3][18] = {
    {"KVB_ZOZ_0223.ogg", "KVB_ZOZ_0224.ogg", "KVB_ZOZ_0225.ogg", "KVB_ZOZ_0226.ogg", "KVB_ZOZ_0227.ogg",
     "KVB_ZOZ_0228.ogg", "KVB_ZOZ_0229.ogg", "KVB_ZOZ_0230.ogg", "KVB_ZOZ_0231.ogg", "KVB_ZOZ_0232.ogg",
     "KVB_ZOZ_0233.ogg", "KVB_ZOZ_0234.ogg", "KVB_ZOZ_0235.ogg", "KVB_ZOZ_0236.ogg", "KVB_ZOZ_0237.ogg",
     "KVB_ZOZ_0220.ogg", "KVB_ZOZ_0221.ogg", "KVB_ZOZ_0222.ogg"},
    {"KVB_ZAD_0025.ogg", "KVB_ZAD_0026.ogg", "KVB_ZAD_0027.ogg", "KVB_ZAD_0028.ogg", "KVB_ZAD_0029.ogg",
     "KVB_ZAD_0030.ogg", "KVB_ZAD_0031.ogg", "KVB_ZAD_0032.ogg", "KVB_ZAD_0033.ogg", "KVB_ZAD_0034.ogg",
     "KVB_ZAD_0035.ogg", "KVB_ZAD_0036.ogg", "KVB_ZAD_0037.ogg", "KVB_ZAD_0038.ogg", "KVB_ZAD_0039.ogg",
     "KVB_ZAD_0022.ogg", "KVB_ZAD_0023.ogg", "KVB_ZAD_0024.ogg"},
    {"KVB_RUD_0025.ogg", "KVB_RUD_0026.ogg", "KVB_RUD_0027.ogg", "KVB_RUD_0028.ogg", "KVB_RUD_0029.ogg",
     "KVB_RUD_0030.ogg", "KVB_RUD_0031.ogg", "KVB_RUD_0032.ogg", "KVB_RUD_0033.ogg", "KVB_RUD_0034.ogg",
     "KVB_RUD_0035.ogg", "KVB_RUD_0036.ogg", "KVB_RUD_0037.ogg", "KVB_RUD_0038.ogg", "KVB_RUD_0039.ogg",
     "KVB_RUD_0022.ogg", "KVB_RUD_0023.ogg", "KVB_RUD_0024.ogg"}};
const char* const PosterGameState::kNoStarsLine = "KVB_BN_0267.ogg";

namespace
{

// The upgrades' pictures, by index.
const char* const UpgradeImg[6] = {"sale_sign", "red_carpet", "balloon", "tube_guy", "hamster", "piggy"};
// Also the last index: the loops and range checks below count on no upgrade following it.
const int Piggy = 5;
const char* const SelectSound = "h_SX_SelectSfx_6.ogg";
const char* const HighlightSound = "h_SX_HighlightSfx_6.ogg";
const char* const LimitSound = "h_WIXL_LimitSfx_6.ogg";
const char* const CostsLine = "KVB_BN_1018.ogg";
const char* const NotEnoughStarsLine = "KVB_BN_1024.ogg";
const char* const PickLine = "KVB_BN_0264.ogg";
const char* const TouchLine = "KVB_BN_0265.ogg";
const char* const CheckLine = "KVB_BN_0004.ogg";
const char* const SaveLine = "KVB_BN_0269.ogg";
// The first explanation, the same for every seller.
const char* const ExplainLine = "KVB_ZOZ_1005.ogg";
const char* const SpendLine = "KVB_ZOZ_2012.ogg";
// Each upgrade's name, its price and what it does.
const char* const NameLine[6] = {"KVB_BN_0270.ogg", "KVB_BN_0271.ogg", "KVB_BN_0272.ogg",
                                 "KVB_BN_0273.ogg", "KVB_BN_0274.ogg", "KVB_BN_1016.ogg"};
// No entry for the piggy bank, so upgradeLines has to return for it before it reads this table.
const char* const PriceLine[5] = {"KVB_BN_1019.ogg", "KVB_BN_1020.ogg", "KVB_BN_1021.ogg", "KVB_BN_1022.ogg",
                                  "KVB_BN_1023.ogg"};
const char* const DoesLine[6] = {"KVB_BN_0422.ogg", "KVB_BN_0424.ogg", "KVB_BN_0426.ogg",
                                 "KVB_BN_0428.ogg", "KVB_BN_0430.ogg", "KVB_BN_1017.ogg"};
// Upgrades 2 to 4 need their chapter's last subchapter done.
const char* const ChapterLine[3] = {"KVB_BN_0275.ogg", "KVB_BN_0276.ogg", "KVB_BN_0277.ogg"};
// The lines of a selection for lack of stars; the star count blinks after the price.
const int StarBlinkItem = 3;
// The window's places, on the 480 x 272 layout.
const double CardX = 120, CardStepX = 82, CardY = 122, CardStepY = 73;
const double StarTextX = 369, StarTextY = 214;
const int StarFontPixels = 18;

// The seller's demonstration lines.
std::vector<std::string> sellerShows(int seller)
{
    // Any other seller, -1 included, gets the first one's lines.
    switch (seller)
    {
    case 1: return {"KVB_ZAD_0018.ogg"};
    case 2: return {"KVB_RUD_0018.ogg"};
    default: return {"KVB_ZOZ_0215.ogg", "KVB_CHK_0001.ogg", "KVB_ZOZ_0216.ogg"};
    }
}

} // namespace

std::string PosterGameState::num_speech(int stars)
{
    // Clamped to 0 to 99. Zero becomes a short silence, which keeps the star button's list at
    // three items, and for the rest only the first file of the number's list is used.
    stars = std::min(std::max(stars, 0), 99);
    if (stars == 0)
        return QuarterSecond;
    std::vector<std::string> said;
    fillNumberAudioList(stars, said, false);
    return said.front();
}

bool PosterGameState::upgradeAvailable(int index, int stars, bool chapterDone)
{
    if (index == Piggy)
        return true;
    // The range test stands before the price lookup, so a bad index never reaches the table. With
    // 7 stars upgrade 2, at 6, is in reach, but upgrade 3, at 8, is not.
    if (index < 0 || index > Piggy || stars < upgrade_price[index])
        return false;
    return index < 2 || chapterDone;
}

std::vector<std::string> PosterGameState::upgradeLines(int index, int stars, bool chapterDone)
{
    if (index < 0 || index > Piggy)
        return {};
    if (index == Piggy)
        return {NameLine[Piggy], DoesLine[Piggy]};
    // The chapter is named before the price: a child who lacks both hears about the chapter, not
    // the stars.
    if (index >= 2 && !chapterDone)
        return {NameLine[index], ChapterLine[index - 2]};
    // Exactly four lines, the price third. optionAudioCallback counts on this place for the moment
    // the star count starts to blink.
    return {NameLine[index], CostsLine, PriceLine[index],
            upgradeAvailable(index, stars, chapterDone) ? DoesLine[index] : NotEnoughStarsLine};
}

bool PosterGameState::chapterDone(int index) const
{
    // Upgrades 2, 3 and 4 look at rows 0, 1 and 2 of the high scores, in the fifth subchapter;
    // upgrade 3 reads highScore[1][4]. The index tests come first and keep the row within that
    // range, and the other upgrades need no chapter.
    return index < 2 || index > 4 || player->highScore[index - 2][4] != 0;
}

// Builds the window hidden, with its cards, star button, lit copies for the hints and the lit
// check. It appends to `upgrades`, `upgradeBoxes` and `upgradeHints`, so these must be empty
// beforehand: handlers use a card's index in them, and the hints work only with exactly six lit
// cards.
void PosterGameState::loadUpgrade()
{
    addTitleScene("upgrade_window");
    board.upgradeWindow.reset(new Node());
    if (SpritePtr popup = sceneSprite("upgrade_window/popup.png"))
        board.upgradeWindow->addChild(popup);
    board.upgradeChoices.reset(new RadioboxContainer());
    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
    for (int i = 0; i <= Piggy; ++i)
    {
        upgradeInfo info;
        info.upgradeIndex = i;
        info.price = upgrade_price[i];
        std::string name = std::string("upgrade_window/") + UpgradeImg[i];
        // Availability follows the stars the child has as the window is built.
        player->upgradeState[i] = upgradeAvailable(i, player->starCount, chapterDone(i)) ? 2 : 0;
        info.available = player->upgradeState[i] != 0 || i == Piggy;
        // The suffix goes into the name before both the card and its lit copy are made, so a
        // locked card is also lit with its locked picture.
        if (!info.available)
            name += "_lock";
        upgrades.push_back(info);

        // Three cards a row, the second row lower: index 4 lands at x = 120 + 82 = 202 and y = 122
        // - 73 = 49.
        const double x = CardX + CardStepX * (i % 3), y = CardY - CardStepY * (i / 3);
        RadioboxPtr box =
            Radiobox::create(sceneManager, name + "_up", name + "_press", name + "_hilight", name + "_hilight");
        if (box)
        {
            // The tag is the index into `upgrades`; optionCallback and selectedUpgrade find the
            // upgrade through it.
            box->tag = i;
            // Scripts find a card by what it buys, locked or not.
            box->setName(std::string("upgrade_") + UpgradeImg[i]);
            box->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::optionCallback);
            box->movePosition(at(x, y, 0.95));
            board.upgradeChoices->addRadiobox(box);
            board.upgradeWindow->addChild(box);
        }
        // Pushed even when no box was made, so that positions in the list stay equal to upgrade
        // indexes.
        board.upgradeBoxes.push_back(box);

        // Over the cards, so that a hint shows them lit.
        NodePtr lit(new Node());
        if (SpritePtr card = sceneSprite(name + "_hilight.png"))
            lit->addChild(card);
        // The lit copy hangs on the root and not on the window, so the handheld offset that the
        // window gives its cards has to be added here.
        lit->setPosition(at(wx + x, wy + y, 1.48));
        show(lit, false);
        orthographicRoot->addChild(lit);
        board.upgradeHints.push_back(lit);
    }

    // Two sprites of the same picture, one for the released and one for the pressed state, so a
    // press changes nothing to see.
    SpritePtr starUp = sceneSprite("upgrade_window/star_button.png"),
              starDown = sceneSprite("upgrade_window/star_button.png");
    if (starUp && starDown)
    {
        board.starButton.reset(new Button(starUp, starDown, SpritePtr()));
        board.starButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &PosterGameState::starCallback);
        board.starButton->setPosition(at(0, 0, 0.5));
        board.upgradeWindow->addChild(board.starButton);
    }
    FontPtr font = Font::fromFile(System::getPath() + "fonts/ZQRorer.ttf", StarFontPixels);
    if (!font)
        font = getDefaultFont();
    board.starCountText.reset(new Text(font, 25, 34, ColorRGBA<unsigned char>(0, 0, 0, 0)));
    board.starCountText->horizontalAlignment = 1;
    board.starCountText->verticalAlignment = 1;
    board.starCountText->setText(std::to_string(player->starCount));
    // The button sits at 0, 0 in the window, so the place is the same whether the text hangs on
    // the button or, without one, on the window itself.
    board.starCountText->setPosition(at(StarTextX, StarTextY, 0.55));
    (board.starButton ? NodePtr(board.starButton) : board.upgradeWindow)->addChild(board.starCountText);
    board.starCountBlink = blinker(board.starCountText, 1, true);

    // The check, lit, over the check itself: where the demonstration points.
    board.upgradeCheckMark.reset(new Node());
    // The check has to be built before this runs. Without it the mark stays an empty node, and the
    // demonstration's last step points at the node's default place.
    if (board.checkButton)
    {
        const Vector3<tFixed> place = board.checkButton->localTransform.getTranslation();
        // The picture has an offset of its own inside the button; adding it makes the lit check
        // cover the visible one.
        const Vector3<tFixed> own = board.checkButton->releasedGeo->localTransform.getTranslation();
        board.upgradeCheckMark->setPosition(place.x + own.x, place.y + own.y, tFixed(1.1));
        if (SpritePtr lit = sceneSprite("shared/check_up.png"))
        {
            lit->setPosition(tFixed(0), tFixed(0), tFixed(0));
            board.upgradeCheckMark->addChild(lit);
        }
    }
    show(board.upgradeCheckMark, false);
    orthographicRoot->addChild(board.upgradeCheckMark);

    show(board.upgradeWindow, false);
    board.upgradeWindow->setPosition(at(wx, wy, 0.5));
    orthographicRoot->addChild(board.upgradeWindow);
}

// Opening, after the round's bonus line, as the tally's last row (its pause) starts.
void PosterGameState::scoreBonusAudioCallback()
{
    // Only the tally may open the window, so a late or repeated call cannot throw the child back
    // to the intro.
    if (phase() != Tally)
        return;
    for (const DragUIPtr& piece : board.posters)
        setDraggable(piece, false);
    showCheck(false);
    show(board.upgradeWindow, true);
    kit.steps.go(UpgradeIntro);
    step = 0;
    idleHint.restart();
}

// The opening pause played out: the tally is over.
void PosterGameState::upgradeIntroAudioCallback(Demonstration&)
{
    if (phase() != UpgradeIntro)
        return;
    // Chooses one of three openings: the explanation until it has been given, then the
    // demonstration until it has been shown, and after that the seller's short intro. Two stars
    // are the cheapest price, so a child with fewer gets the short intro and keeps the
    // demonstration for a later visit.
    const int stars = player->starCount;
    if (!player->getTutorialPlayed(kUpgradeExplained))
    {
        const std::vector<std::string> lines =
            stars < 2 ? std::vector<std::string>{ExplainLine, kNoStarsLine} : std::vector<std::string>{SpendLine};
        kit.sayThen(lines, [this] { startChoosing(true); });
        // Touch is on while the explanation still plays, yet a touched card does nothing before
        // the Upgrading phase, which optionCallback checks.
        uiManager.touchEnabled = true;
    }
    else if (!player->getTutorialPlayed(kUpgradeShown) && stars >= 2)
    {
        std::vector<std::string> lines = sellerShows(seller());
        lines.push_back(HalfSecond);
        kit.sayThen(lines, [this] { upgradeHTPAudioCallback(); });
    }
    else
        // A later visit: the seller's short intro, then the choosing.
        kit.sayThen({upgrade_sub_intro[std::max(seller(), 0)][Random<int>::intervalRandom(0, 1)]},
                    [this] { startChoosing(false); });
    idleHint.restart();
}

void PosterGameState::startChoosing(bool explained)
{
    // Reached from the end of a speech list, by which time the phase may have moved on; then
    // nothing is changed.
    if (phase() != UpgradeIntro)
        return;
    // The explanation counts as given only now that its lines have led here. It has already spoken
    // of missing stars, so that line is added only on the other path.
    if (explained)
    {
        player->setTutorialPlayed(kUpgradeExplained, true);
        uiManager.touchEnabled = true;
    }
    else if (player->starCount == 0)
        kit.say({kNoStarsLine});
    board.upgradeChoices->deselectAll();
    step = 0;
    kit.steps.go(Upgrading);
    idleHint.restart();
}

// The demonstration: the stylus points at the sale sign, the piggy bank and the check.
void PosterGameState::upgradeHTPAudioCallback()
{
    // Called both from the intro and from a hint while choosing. The first test depends on the
    // order of the phase values: all that sort before UpgradeIntro are refused, as is a choice
    // already confirmed.
    if (phase() < UpgradeIntro || phase() == UpgradeChosen)
        return;
    demonstration.start(*audioPlayer, upgradeSteps());
    idleHint.restart();
}

// Pairs each of the three lines with a place for the stylus. Both callbacks work through `step`,
// which upgradeStepStarts sets, so it has to run before the stylus arrives.
std::vector<DemonstrationStep> PosterGameState::upgradeSteps()
{
    std::vector<DemonstrationStep> steps(3);
    const char* const lines[3] = {PickLine, TouchLine, CheckLine};
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        steps[i].line = {lines[i]};
        steps[i].started += DemonstrationStep::Move::fromMethod(this, &PosterGameState::upgradeStepStarts);
        steps[i].tapped += StylusGuide::ArrivalEvent::fromMethod(this, &PosterGameState::stylusArriveUpgrade);
    }
    // Unless all six lit cards exist, the first two steps are spoken without a place to point at.
    if (board.upgradeHints.size() == 6)
    {
        steps[0].stylus = board.upgradeHints[0];
        steps[1].stylus = board.upgradeHints[Piggy];
        steps[2].hides.push_back(board.upgradeHints[0]);
    }
    steps[2].stylus = board.upgradeCheckMark;
    return steps;
}

void PosterGameState::upgradeStepStarts(Demonstration& running)
{
    // The phase changes with the first step and not when the demonstration is asked for.
    if (running.step() == 1)
        kit.steps.go(UpgradeHowToPlay);
    step = int(running.step());
    idleHint.restart();
}

void PosterGameState::stylusArriveUpgrade(boost::shared_ptr<Object>)
{
    if (board.upgradeHints.size() != 6)
        return;
    // The first tap lights the sale sign together with the check, the second moves the light from
    // the sale sign to the piggy bank. The check stays lit until upgradeEnded.
    if (step == 1)
    {
        show(board.upgradeHints[0], true);
        show(board.upgradeCheckMark, true);
    }
    else if (step == 2)
    {
        show(board.upgradeHints[0], false);
        show(board.upgradeHints[Piggy], true);
    }
}

// Clears what the demonstration lit, gives touch back and returns to choosing. Only here is the
// demonstration marked as shown, so one that does not get this far is offered again on the next
// visit with two stars.
void PosterGameState::upgradeEnded()
{
    if (player->starCount == 0)
        kit.say({kNoStarsLine});
    stylus.hide();
    if (board.upgradeHints.size() == 6)
        show(board.upgradeHints[Piggy], false);
    show(board.upgradeCheckMark, false);
    uiManager.touchEnabled = true;
    player->setTutorialPlayed(kUpgradeShown, true);
    kit.steps.go(Upgrading);
    // A demonstration asked for as a hint can begin with a card already selected; its check has to
    // come back, while with no selection it stays hidden.
    showCheck(selectedUpgrade() != nullptr);
    step = 0;
    idleHint.restart();
}

// Choosing.
const upgradeInfo* PosterGameState::selectedUpgrade() const
{
    // Null when nothing is selected or the tag has no upgrade. The pointer leads into `upgrades`
    // and holds only while that list is not changed.
    const Radiobox* chosen = board.upgradeChoices ? board.upgradeChoices->getActiveRadiobox() : nullptr;
    if (!chosen || !chosen->selected || chosen->tag < 0 || std::size_t(chosen->tag) >= upgrades.size())
        return nullptr;
    return &upgrades[std::size_t(chosen->tag)];
}

void PosterGameState::showUpgradeHints(bool shown)
{
    for (const NodePtr& lit : board.upgradeHints)
        show(lit, shown);
}

void PosterGameState::optionCallback(UIEventArgs const& args)
{
    // Touches outside the choosing phase are dropped, and the tag is checked before it serves as
    // an index.
    if (phase() != Upgrading || !args.sender || args.sender->tag < 0 ||
        std::size_t(args.sender->tag) >= upgrades.size())
        return;
    const upgradeInfo& chosen = upgrades[std::size_t(args.sender->tag)];
    player->upgradeChoice = player->upgradePick = chosen.upgradeIndex;
    // A locked card can be selected and is spoken about, but it never brings up the check.
    showCheck(chosen.available);
    // The sound takes item 0 and moves upgradeLines' items up by one, so the price becomes item 3,
    // which is StarBlinkItem.
    std::vector<std::string> lines = {chosen.available ? HighlightSound : LimitSound};
    for (const std::string& line :
         upgradeLines(chosen.upgradeIndex, player->starCount, chapterDone(chosen.upgradeIndex)))
        lines.push_back(line);
    kit.say(lines, AudioEvent::fromMethod(this, &PosterGameState::optionAudioCallback));
    idleHint.restart();
}

void PosterGameState::optionAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished || args.status == AudioEventArgs::Finished)
    {
        // An upgrade out of reach is spoken about, then let go; the star count blinks
        // while the line about the stars plays.
        const upgradeInfo* chosen = selectedUpgrade();
        if (chosen && !chosen->available)
        {
            // With 3 stars and the red carpet at 4, the items are sound, name, costs, price, not
            // enough stars. The blink starts as item 3 ends and so covers the last line. The list
            // for an undone chapter ends at item 2 and has no price to blink after.
            if (args.index == StarBlinkItem)
                play(board.starCountBlink);
            else if (args.status == AudioEventArgs::Finished)
                board.upgradeChoices->deselectAll();
        }
        idleHint.restart();
    }
    // Covers a list that was cut off as well as one that played out, so the count is not left
    // blinking.
    if (args.ended())
        stop(board.starCountBlink);
}

void PosterGameState::upgradeConfirm()
{
    if (phase() != Upgrading)
        return;
    const upgradeInfo* chosen = selectedUpgrade();
    if (!chosen || !chosen->available)
    {
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        return;
    }
    // Set before anything is paid: a second press then fails the phase test above, and the stars
    // are taken once.
    kit.steps.go(UpgradeChosen);
    const int index = chosen->upgradeIndex;
    std::vector<std::string> lines = {SelectSound};
    if (seller() != -1)
        lines.push_back(upgrade_select_speech[seller()][index * 3 + Random<int>::intervalRandom(0, 2)]);
    lines.push_back(HalfSecond);
    // The price is the one stored at loading. Seven stars less the red carpet's 4 leave 3, and the
    // result is held between 0 and 99.
    player->starCount = std::min(std::max(player->starCount - chosen->price, 0), 99);
    if (board.starCountText)
        board.starCountText->setText(std::to_string(player->starCount));
    player->upgradeChoice = index;
    // Its end (confirmAudioCallback) moves the story on.
    kit.sayThen(lines,
                [this]
                {
                    if (phase() != UpgradeChosen)
                        return;
                    leave();
                    idleHint.restart();
                });
    // The buttons stay off while the line plays, up to leave().
    uiManager.buttonsEnabled = false;
    // The record keeps the store's upgrades 0 to 4; the piggy bank buys nothing.
    if (index < Piggy)
        player->upgradesBought |= 1 << index;
    idleHint.restart();
}

void PosterGameState::starCallback(UIEventArgs const&)
{
    // Silent while other speech plays, so that asking for the count never cuts off an explanation
    // or a selection's lines.
    if (audioPlayer->isSpeechPlaying())
        return;
    const int stars = player->starCount;
    // One star has an ending of its own; zero shares the one for larger counts, after a short
    // silence in place of the number.
    kit.say({"KVB_BN_1025.ogg", num_speech(stars), stars == 1 ? "KVB_BN_1027.ogg" : "KVB_BN_1026.ogg"});
}

// Prompts and hints.
void PosterGameState::giveUpgradeIdleHint()
{
    const int selected = board.upgradeChoices ? board.upgradeChoices->getActiveRadioboxIndex() : -1;
    std::cout << selected << std::endl;
    std::vector<std::string> lines;
    // Prompts for the next thing to do: choose a card, hear about saving when the piggy bank is
    // selected, or press the check.
    if (selected == -1)
        lines = {PickLine, TouchLine};
    else if (selected == Piggy)
        lines = {SaveLine};
    else
        lines = {CheckLine};
    kit.say(lines, AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
    idleHintCount = 1;
}

void PosterGameState::upgradeHint()
{
    stopHint();
    player->unlockAchievement(AchievementName::Type(2), true);
    // Alternates between two forms: 0 lights the cards and speaks, 1 replays the demonstration.
    hintForm = (hintForm + 1) % 2;
    hintUsed = true;
    if (hintForm == 0)
    {
        playPressEffect(*audioPlayer, BaseAudio::HintButton);
        kit.say({PickLine, CheckLine}, AudioEvent::fromMethod(this, &PosterGameState::upgradeHintAudioCallback));
        // Lit after kit.say: should an earlier hint list report its end within that call, its
        // callback cannot put these cards out again.
        showUpgradeHints(true);
    }
    else
        kit.sayThen({HintSound}, [this] { upgradeHTPAudioCallback(); });
}

void PosterGameState::upgradeHintAudioCallback(AudioEventArgs const& args)
{
    // The end of the first line moves the light from the cards to the check, in step with the
    // second line.
    if (args.status == AudioEventArgs::ItemFinished && args.index == 0)
    {
        showUpgradeHints(false);
        show(board.upgradeCheckMark, true);
    }
    else if (args.ended())
    {
        // Puts out both, since the list may be stopped during either line.
        showUpgradeHints(false);
        show(board.upgradeCheckMark, false);
    }
}

} // namespace Vandrel
