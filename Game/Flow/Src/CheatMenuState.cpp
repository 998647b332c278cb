/*
 * Lets a developer pick a cell (row, column, level and sublevel) and start its screen directly, or
 * edit the player record with arrows, a reset button and special keys. Two cursors select the
 * cell, and refreshNums() copies its stored level and sublevel into the values that Play uses.
 * Play stores the stage before the wanted one, waits for a short silence, and gotoNextGameStage()
 * steps to the next stage and pushes its screen. When the menu is entered again in single-stage
 * mode, enter() takes the same step and the menu itself is not loaded, so its cursors keep the
 * cell that was played.
 */
#include "Vandrel/Flow/CheatMenuState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <cstdlib>

namespace Vandrel
{

const Rtti CheatMenuState::RuntimeType("Vandrel.CheatMenuState", &VozidevUdevGameState::RuntimeType);

// Row cursor to record row. The cursor walks zoz, rud, zad, while the record and the name tables
// are ordered zoz, zad, rud, so 1 and 2 change places; rows 3 to 6 stay where they are.
const std::int32_t CheatMenuState::character_idx[7] = {0, 2, 1, 3, 4, 5, 6};
// Column to game type, three entries per record row (not per cursor row). For zad, columns 0, 1, 2
// give types 2, 1, 0, so the first column shows "pattern".
const std::int32_t CheatMenuState::game_type_idx[21] = {0, 1, 2, 2, 1, 0, 1, 0, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
const char* const CheatMenuState::character_str[7] = {"zoz", "zad", "rud", "UI", "other", "NIS in", "NIS out"};
const char* const CheatMenuState::game_str[21] = {
    "fill",    "match",     "pattern", // zoz
    "fill",    "match",     "pattern", // zad
    "fill",    "match",     "label",   // rud
    "poster",  "",          "",        // UI
    "sell-it", "change-it", "",        // other
    "zoz",     "rud",       "zad",     // NIS in
    "zoz",     "rud",       "zad",     // NIS out
};
const char* const CheatMenuState::level_str[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const char* const CheatMenuState::sublevel_str[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const char* const CheatMenuState::ICON_NAMES[4] = {"half_second_silence.ogg", "half_second_silence.ogg",
                                                   "half_second_silence.ogg", "half_second_silence.ogg"};

namespace
{

const char* const DeveloperKeySound = "h_WIXL_AchievementNtfctnSfx_6.wav";
const char* const StarSound = "h_SX_StarEarnedSfx_6.ogg";
const std::int32_t MaxStars = 99;

// These rows are row cursor positions. They also serve as record rows only because character_idx
// leaves 3 to 6 in place.
const int LastRow = 6;
const int LastColumn = 2;
const int PosterRow = 3;
const int OtherRow = 4;
const int CutsceneInRow = 5;
const int CutsceneOutRow = 6;

// The stage set before the screen of each column, for the kids' rows by row cursor.
const std::int32_t KidStages[3][3] = {{4, 6, 8}, {26, 28, 30}, {15, 17, 19}};
// The poster: the subchapter by shown sublevel and the stage by shown level.
const std::int32_t PosterSubchapters[3] = {0, 2, 4};
// Each entry is one less than the stage that opens, as gotoNextGameStage() adds 1 first: a stored
// level of 1 sets 32 and opens 33.
const std::int32_t PosterStages[3] = {11, 32, 22};
const std::int32_t SellItStage = 12;
// Becomes 36, the menu's own cutscene case; the case for 35 in gotoNextGameStage() is the story's
// cutscene and takes its file from the playing chapter instead.
const std::int32_t CutsceneStage = 35;
// The menu's own stage: the cutscene of the row, column, level and sublevel.
const std::int32_t CellCutsceneStage = 36;
// The cutscene rows' kid by column.
const char* const ColumnKids[3] = {"zoz", "rud", "zad"};

// The label of a stored level or sublevel; a value the tables lack (a corrupt record)
// shows its number.
std::string shownNumber(const char* const (&table)[10], std::int32_t value)
{
    // Stored values count from 0 and are shown from 1, so 0 reads "1" and 9 reads "10".
    if (value >= 0 && value < 10)
        return table[value];
    // Widened before adding so that the largest 32-bit value does not overflow; 12 reads "13" and
    // -1 reads "0".
    return std::to_string(static_cast<long long>(value) + 1);
}

// Arrow, Play and Reset buttons: picture, what scripts' taps call it, position from the
// screen offset, handler.
struct MenuButton
{
    const char* name;
    const char* tapName;
    int x;
    int y;
    void (CheatMenuState::*handler)(UIEventArgs const&);
};

const MenuButton MenuButtons[] = {
    {"shared/cheat_left", "row_down", 6, 141, &CheatMenuState::characterDownCallback},
    {"shared/cheat_right", "row_up", 106, 141, &CheatMenuState::characterUpCallback},
    {"shared/cheat_left", "column_down", 6, 41, &CheatMenuState::gameDownCallback},
    {"shared/cheat_right", "column_up", 106, 41, &CheatMenuState::gameUpCallback},
    {"shared/cheat_left", "level_down", 156, 141, &CheatMenuState::levelDownCallback},
    {"shared/cheat_right", "level_up", 256, 141, &CheatMenuState::levelUpCallback},
    {"shared/cheat_left", "sublevel_down", 156, 41, &CheatMenuState::sublevelDownCallback},
    {"shared/cheat_right", "sublevel_up", 256, 41, &CheatMenuState::sublevelUpCallback},
    {"shared/popup_yes", "play", -40, 125, &CheatMenuState::playReleaseCallback},
    {"shared/popup_no", "reset_player", -150, -75, &CheatMenuState::resetReleaseCallback},
};

// z 0.8, 2.05 and 0.1 exactly as the layout gives them.
const tFixed BackDepth = tFixed::fromRaw(0xCCCC);
const tFixed LabelDepth = tFixed::fromRaw(0x20CCC);
const tFixed StarDepth = tFixed::fromRaw(0x1999);
const int BackKeyTag = 1;

const std::uint32_t KidPlayCountKey = 0x1;
const std::uint32_t HighScoreKey = 0x2;
const std::uint32_t UpgradeKey = 0x8;
const std::uint32_t StarKey = 0x4;

} // namespace

// A new menu drops what an earlier run left in the record: single-stage mode goes off, the stage
// returns to 0, and the picks and the request become -1. The levels and stars are left alone.
CheatMenuState::CheatMenuState() : rowCursor(0), columnCursor(0), shownLevel(0), shownSublevel(0), passingThrough(false)
{
    player->singleStage = false;
    player->playStage = 0;
    std::fill(std::begin(player->picks), std::end(player->picks), -1);
    player->scuttlebuttType = -1;
    player->scuttlebuttParam = -1;
}

CheatMenuState::~CheatMenuState()
{
    // The buttons call back into this menu: the loader must be done with them first.
    joinLoader();
    unloadButtons();
    unloadNumbers();
    unloadText();
}

void CheatMenuState::enter()
{
    passingThrough = false;
    if (player->singleStage)
    {
        // On success the stage has already moved on by one and the next screen is pushed. Stages
        // without a screen end the single-stage run: coming back at 23 steps to 24, which starts
        // nothing, so the menu appears and the stage returns to 0.
        passingThrough = gotoNextGameStage();
        if (!passingThrough)
        {
            Debug::write("Developer menu entered in single-stage mode at stage " + std::to_string(player->playStage) +
                             ", which has no screen here; showing the menu\n",
                         DebugLevel::Warning);
            player->singleStage = false;
        }
    }
    // Only a menu that is really shown resets the stage. When passing through, the record must
    // keep the number just stepped to, because it belongs to the screen that was pushed.
    if (!passingThrough)
        player->playStage = 0;
    VozidevUdevGameState::enter();
}

void CheatMenuState::load()
{
    // Passing through: never loaded, so the menu stays behind the screen it pushed.
    if (passingThrough)
        return;
    // The shared scene, which the arrows come from, is registered by every state on entry.
    loadButtons();
    loadNumbers();
    uiManager.setActiveUIScene(orthographicRoot, true);
    VozidevUdevGameState::load();
}

void CheatMenuState::update(unsigned ms) { VozidevUdevGameState::update(ms); }

void CheatMenuState::begin() { VozidevUdevGameState::begin(); }

void CheatMenuState::exit()
{
    // load() fills the same button and label members that are released below, so the loader has to
    // finish first.
    joinLoader();
    unloadButtons();
    unloadNumbers();
    unloadText();
    VozidevUdevGameState::exit();
}

// Building the screen.

void CheatMenuState::loadButtons()
{
    for (const MenuButton& entry : MenuButtons)
    {
        ButtonPtr button = sceneButton(entry.name, false);
        if (!button)
            continue;
        // Several buttons share one picture, for example four use "shared/cheat_left", so each
        // gets its own tap name to tell them apart.
        button->setName(entry.tapName);
        button->setPosition(screenOffsetX + tFixed(entry.x), screenOffsetY + tFixed(entry.y), tFixed());
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, entry.handler);
        orthographicRoot->addChild(button);
        buttons.push_back(button);
    }

    SpritePtr up = sceneSprite("shared/back_up.png");
    SpritePtr down = sceneSprite("shared/back_down.png");
    // Needs both pictures; if either is absent the menu has no back button, and unloadButtons()
    // allows for that.
    if (up && down)
    {
        backButton.reset(new Button(up, down, SpatialPtr()));
        backButton->tag = BackKeyTag;
        backButton->setPosition(tFixed(5), tFixed(Application::getScreenHeight() - 46), BackDepth);
        backButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &CheatMenuState::backReleaseCallback);
        orthographicRoot->addChild(backButton);
    }

    // The default font is the title's "fonts/ZQRorer.ttf" at 14 pixels, as the star count's.
    starLabel.reset(new Text(getDefaultFont(), 30, 50, ColorRGBA<unsigned char>(0, 0, 0, 0)));
    starLabel->horizontalAlignment = 1;
    starLabel->verticalAlignment = 1;
    starLabel->setText(std::to_string(player->starCount));
    starLabel->movePosition(handheldOffsetX + tFixed(380), handheldOffsetY + tFixed(236), StarDepth);
    orthographicRoot->addChild(starLabel);
}

void CheatMenuState::loadNumbers()
{
    rowCursor = 0;
    columnCursor = 0;
    shownLevel = player->gameLevel[0][0];
    shownSublevel = player->gameSublevel[0][0];

    const auto label = [this](int x, int y, const std::string& text)
    {
        TextPtr made(new Text(getDefaultFont(), 250, 34, ColorRGBA<unsigned char>(255, 255, 255, 0)));
        made->horizontalAlignment = 1;
        made->verticalAlignment = 1;
        made->setText(text);
        made->setPosition(screenOffsetX + tFixed(x), screenOffsetY + tFixed(y), LabelDepth);
        orthographicRoot->addChild(made);
        return made;
    };
    rowLabel = label(85, 170, "");
    columnLabel = label(85, 70, "");
    levelLabel = label(235, 170, "");
    sublevelLabel = label(235, 70, "");
    fixedLabels.push_back(label(200, 210, "Play"));
    fixedLabels.push_back(label(232, 20, "Reset Player"));
    // Fills the four labels made empty above. It has to follow them, since refreshNums() leaves
    // the texts alone while rowLabel is null.
    refreshNums();
}

void CheatMenuState::unloadButtons()
{
    // The scene root holds these buttons as children too, so dropping the menu's references need
    // not destroy them. The handlers point at this menu and are therefore cleared first. A second
    // call finds an empty list and a null back button.
    for (const ButtonPtr& button : buttons)
        button->releaseEvent.clear();
    buttons.clear();
    if (backButton)
        backButton->releaseEvent.clear();
    backButton.reset();
}

void CheatMenuState::unloadNumbers()
{
    rowLabel.reset();
    columnLabel.reset();
    levelLabel.reset();
    sublevelLabel.reset();
}

void CheatMenuState::unloadText()
{
    fixedLabels.clear();
    starLabel.reset();
}

int CheatMenuState::cellRow() const { return character_idx[rowCursor]; }

// Row cursor 1 and column 0 give record row 2 and game_type_idx[6] = 1: the cell is
// gameLevel[2][1] and its label is game_str[7], "match" for rud.
int CheatMenuState::cellType() const { return game_type_idx[3 * cellRow() + columnCursor]; }

void CheatMenuState::refreshNums()
{
    const int c = cellRow();
    const int t = cellType();
    // The shown values are updated even without labels, because Play and the cutscene stage read
    // them rather than the record.
    shownLevel = player->gameLevel[c][t];
    shownSublevel = player->gameSublevel[c][t];
    if (!rowLabel)
        return;
    rowLabel->setText(character_str[c]);
    columnLabel->setText(game_str[3 * c + t]);
    levelLabel->setText(shownNumber(level_str, shownLevel));
    sublevelLabel->setText(shownNumber(sublevel_str, shownSublevel));
}

// Arrows.

void CheatMenuState::characterUpCallback(UIEventArgs const&)
{
    rowCursor = std::min(rowCursor + 1, LastRow);
    // Rows have different numbers of columns. Keeping column 2 while moving from the third kid to
    // the poster row would select a cell that does not exist there.
    columnCursor = 0;
    refreshNums();
}

void CheatMenuState::characterDownCallback(UIEventArgs const&)
{
    rowCursor = std::max(rowCursor - 1, 0);
    columnCursor = 0;
    refreshNums();
}

void CheatMenuState::gameUpCallback(UIEventArgs const&)
{
    columnCursor = std::min(columnCursor + 1, LastColumn);
    // The poster row has one cell, the stores' row two.
    if (rowCursor == PosterRow)
        columnCursor = 0;
    else if (rowCursor == OtherRow)
        columnCursor = 1;
    refreshNums();
}

void CheatMenuState::gameDownCallback(UIEventArgs const&)
{
    // The stores' row needs no case here: its column is 0 or 1, and one step down gives 0.
    columnCursor = std::max(columnCursor - 1, 0);
    if (rowCursor == PosterRow)
        columnCursor = 0;
    refreshNums();
}

void CheatMenuState::levelUpCallback(UIEventArgs const&)
{
    // The setter decides what is stored, and refreshNums() reads the record back, so the label
    // shows the value kept rather than the one asked for. The other three level arrows work the
    // same way.
    player->setGameLevel(cellRow(), cellType(), player->gameLevel[cellRow()][cellType()] + 1, true);
    refreshNums();
}

void CheatMenuState::levelDownCallback(UIEventArgs const&)
{
    player->setGameLevel(cellRow(), cellType(), player->gameLevel[cellRow()][cellType()] - 1, true);
    refreshNums();
}

void CheatMenuState::sublevelUpCallback(UIEventArgs const&)
{
    player->setGameSublevel(cellRow(), cellType(), player->gameSublevel[cellRow()][cellType()] + 1, true);
    refreshNums();
}

void CheatMenuState::sublevelDownCallback(UIEventArgs const&)
{
    player->setGameSublevel(cellRow(), cellType(), player->gameSublevel[cellRow()][cellType()] - 1, true);
    refreshNums();
}

// Play, Reset Player and Back.

void CheatMenuState::playReleaseCallback(UIEventArgs const&)
{
    // Makes enter() step on to the next stage, instead of showing the menu, when this menu is
    // entered again.
    player->singleStage = true;
    player->keepGoing = false;
    audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    switch (rowCursor)
    {
    case PosterRow:
        // The caps keep the poster's level and sublevel within 0 to 2.
        player->playingSubchapter = PosterSubchapters[std::min(std::max(shownSublevel, 0), 2)];
        player->playStage = PosterStages[std::min(std::max(shownLevel, 0), 2)];
        break;
    case OtherRow:
        if (columnCursor == 0)
        {
            // In this cell the level chooses the subchapter and the sublevel the chapter: labels
            // "4" and "2" are stored as 3 and 1 and give subchapter 3 of chapter 1.
            player->playingSubchapter = shownLevel;
            player->playingChapter = shownSublevel;
            player->playStage = SellItStage;
        }
        else
        {
            player->changeItLevel = shownLevel;
            player->changeItSublevel = shownSublevel;
            Application::PushGameState(StageScreens::makeMathTest());
        }
        break;
    case CutsceneInRow:
    case CutsceneOutRow: player->playStage = CutsceneStage; break;
    default: player->playStage = KidStages[rowCursor][columnCursor]; break;
    }
    // The screen comes once the silence has played; the stage set above is the one before it.
    audioPlayer->playSpeech(ICON_NAMES[0],
                            AudioPlayer::AudioEvent::fromMethod(this, &CheatMenuState::playAudioCallback));
}

void CheatMenuState::playAudioCallback(AudioEventArgs const& args)
{
    // Any status other than Finished starts nothing and leaves the stage as Play set it.
    if (args.status == AudioEventArgs::Finished)
        gotoNextGameStage();
}

void CheatMenuState::resetReleaseCallback(UIEventArgs const&)
{
    audioPlayer->playWav(DeveloperKeySound, false);
    player->reset();
    // The defaults are written at once, not only when the menu is left.
    player->save();
    // The reset changed the record beneath the labels, so the current cell and the star count are
    // read again; the cursors do not move.
    refreshNums();
    if (starLabel)
        starLabel->setText(std::to_string(player->starCount));
}

void CheatMenuState::backReleaseCallback(UIEventArgs const&) { popGameState(); }

// Stages.

std::string CheatMenuState::getNISFilename()
{
    // As an unsigned number a negative chapter becomes huge, so one comparison catches both ends
    // of the range as well as 3, which means none chosen. The random replacement is written to the
    // record, so later readers get the same chapter.
    if (static_cast<std::uint32_t>(player->playingChapter) > 2)
        player->playingChapter = std::rand() % 3;
    if (static_cast<std::uint32_t>(player->playingSubchapter) > 4)
        player->playingSubchapter = std::rand() % 5;
    return StageScreens::cutsceneFile(*player);
}

bool CheatMenuState::gotoNextGameStage()
{
    // The step is stored before the screen is chosen, since forStage() is given the record and not
    // the number. It stays stored even when no screen follows.
    const std::int32_t stage = ++player->playStage;
    GameState* screen = nullptr;
    switch (stage)
    {
    case 1:
        // 3 and 5 are the "none chosen" values of SubchapterGrid. If they are still there when a
        // story cutscene is due, getNISFilename() draws a chapter and subchapter.
        player->playingChapter = 3;
        player->playingSubchapter = 5;
        screen = StageScreens::makeSubchapterPicker();
        break;
    case 3: screen = StageScreens::makeKidPicker(shownSublevel); break;
    case 4:
    case 14:
    case 15:
    case 25:
    case 26:
    case 35: screen = StageScreens::makeCutscene(getNISFilename()); break;
    case 13: screen = StageScreens::makeSellItCheat(); break;
    // Built from the cell still under the cursors: the intro row with column 1 gives
    // "rud_intro.json" with the shown level and sublevel. With the cursor on another row no screen
    // is made and the result is false.
    case CellCutsceneStage:
        if (rowCursor == CutsceneInRow || rowCursor == CutsceneOutRow)
            screen = StageScreens::makeCutscene(StageScreens::cutsceneFile(
                shownLevel, shownSublevel,
                std::string(ColumnKids[columnCursor]) + (rowCursor == CutsceneInRow ? "_intro.json" : "_outro.json")));
        break;
    // The chapter picker's second stage and the stores of Zad and Rud start nothing here.
    case 2:
    case 24:
    case 34: break;
    default:
        // The rest are the story's own screens.
        if (stage > 0 && stage < CellCutsceneStage)
            screen = StageScreens::forStage(*player).screen.release();
        break;
    }
    if (!screen)
        return false;
    Application::PushGameState(screen);
    return true;
}

// Developer keys.

void CheatMenuState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    // The base class gets each key event first, whether or not cheats are on.
    VozidevUdevGameState::processButtonEvent(button);
    if (!player->cheatsEnabled)
        return;
    const std::uint32_t mask = button.buttonState;
    // One action per event, tested in the order 0x1, 0x2, 0x8, 0x4. Other bits in the mask do not
    // matter; with 0x8 and 0x4 held together only the upgrades change.
    if (mask & KidPlayCountKey)
    {
        audioPlayer->playWav(DeveloperKeySound, false);
        for (int kid = 0; kid < 3; ++kid)
            player->setKidPlayCount(GameCharacter::Type(kid), 10);
    }
    else if (mask & HighScoreKey)
    {
        audioPlayer->playWav(DeveloperKeySound, false);
        // SubchapterGrid counts an open cell with a score other than 0 as completed, so 1
        // everywhere completes the first row, which opens the other two, and completes them as
        // well.
        for (auto& chapter : player->highScore)
            std::fill(std::begin(chapter), std::end(chapter), 1);
    }
    else if (mask & UpgradeKey)
    {
        audioPlayer->playWav(DeveloperKeySound, false);
        std::fill(player->upgradeState, player->upgradeState + 5, 2);
    }
    else if (mask & StarKey)
    {
        audioPlayer->playSfx(StarSound, nullptr, kEffectVolume, false);
        // Stays within 0 to 99: at 99 another press changes nothing, and a stored -5 becomes 0.
        player->starCount = std::min(std::max(player->starCount + 1, 0), MaxStars);
        if (starLabel)
            starLabel->setText(std::to_string(player->starCount));
    }
}

} // namespace Vandrel
