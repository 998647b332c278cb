#pragma once
// CheatMenuState is the testers' jump menu, pushed over the main menu when cheats are
// on. A row (a kid, the poster, the stores, the intro or outro cutscenes) and a column
// pick a cell of the player's level tables; the arrows move the cursors and change the
// cell's stored level and sublevel at once; Play sets single-stage mode and the stage
// before the cell's screen, and when a half-second silence has played pushes that one
// screen over the menu. Every end or quit of the screen comes back here with stage 0.
// Reset Player restores the record's defaults; four developer keys change progress
// values directly. Levels and key values are saved when the menu exits.
//
// Entered while single-stage mode is still set, the menu passes the sequence on: it
// pushes the next stage's screen at once and never builds itself, unless that stage has
// no screen, in which case it drops the mode and builds itself as usual.

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class CheatMenuState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(CheatMenuState)

public:
    CheatMenuState();
    ~CheatMenuState() override;

    void enter() override;
    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;
    // The base keys first, then (cheats on) the developer keys 0x1, 0x2, 0x8 and 0x4:
    // the first of them held acts.
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // The play stage + 1, and that stage's screen pushed over the menu; false, with
    // nothing pushed, for a stage that has none here.
    bool gotoNextGameStage();
    // The cutscene script of the play stage, after drawing a chapter and subchapter for
    // the player when none is set; "" at a stage that is no cutscene.
    std::string getNISFilename();
    // The shown level and sublevel and the four labels, from the cursors and the record.
    void refreshNums();

    void loadButtons();
    void loadNumbers();
    void unloadButtons();
    void unloadNumbers();
    void unloadText();

    void characterUpCallback(UIEventArgs const& args);
    void characterDownCallback(UIEventArgs const& args);
    void gameUpCallback(UIEventArgs const& args);
    void gameDownCallback(UIEventArgs const& args);
    void levelUpCallback(UIEventArgs const& args);
    void levelDownCallback(UIEventArgs const& args);
    void sublevelUpCallback(UIEventArgs const& args);
    void sublevelDownCallback(UIEventArgs const& args);
    void playReleaseCallback(UIEventArgs const& args);
    void resetReleaseCallback(UIEventArgs const& args);
    void backReleaseCallback(UIEventArgs const& args);
    void playAudioCallback(AudioEventArgs const& args);

    // By row cursor: the GameCharacter row of the level tables.
    static const std::int32_t character_idx[7];
    // By 3 x GameCharacter row + column cursor: the game type of the cell.
    static const std::int32_t game_type_idx[21];
    // By GameCharacter row, and by 3 x row + game type.
    static const char* const character_str[7];
    static const char* const game_str[21];
    // A stored level or sublevel of 0 to 9, shown counted from 1.
    static const char* const level_str[10];
    static const char* const sublevel_str[10];
    static const char* const ICON_NAMES[4];

    std::int32_t rowCursor;
    std::int32_t columnCursor;
    std::int32_t shownLevel;
    std::int32_t shownSublevel;

    TextPtr rowLabel;
    TextPtr columnLabel;
    TextPtr levelLabel;
    TextPtr sublevelLabel;
    TextPtr starLabel;
    // The arrows, Play and Reset Player.
    std::vector<ButtonPtr> buttons;
    ButtonPtr backButton;

private:
    // The GameCharacter row and game type of the cell under the cursors.
    int cellRow() const;
    int cellType() const;
    // The fixed "Play" and "Reset Player" texts.
    std::vector<TextPtr> fixedLabels;
    // Entered in single-stage mode with the next screen pushed: nothing to build.
    bool passingThrough;
};

} // namespace Vandrel
