#pragma once
// SubchapterPickerMenuState is where the child chooses what to play next: one of three
// chapters (castle, volcano, nursery) and one of its five subchapters, on a grid of coin
// boxes. A completed subchapter shows a coin, the next one is open and later ones are
// locked (SubchapterGrid). Each row has a sign that shows how far the chapter has come
// and a panel that names it. Tapping a box announces it and makes it the choice; the
// check button confirms it into the player record and the kid picker (play stage 3)
// follows, or the developer menu in single-stage mode.
//
// The screen talks the child through itself: a long introduction and a how-to-play
// demonstration on the first visit, a greeting later, the hint key and an idle hint
// after 10 s, and the spoken quit question on home. Signs flip up after a first
// completion, a wave of coin flips runs for a returning child, in the demonstration
// and on a shake, and finishing every chapter brings a celebration.
//
// Only the choosing mode (3) accepts choices; the intro (0) and the how-to-play (1)
// answer taps and keys with the limit effect.

#include "Vandrel/Flow/SubchapterGrid.h"
#include "Vandrel/Flow/SubchapterPickerOptionInfo.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/ShakeDetector.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/RadioboxContainer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vandrel
{

class SubchapterPickerMenuState : public VozidevUdevGameState, private IdleHint::Delegate
{
    VANDREL_GAME_STATE_TYPE(SubchapterPickerMenuState)

public:
    enum Mode
    {
        Intro = 0,
        HowToPlay = 1,
        Choosing = 3
    };
    // The quit question's last step.
    static const int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;

    SubchapterPickerMenuState();
    ~SubchapterPickerMenuState() override;

    void enter() override;
    // Loader thread: the scene, the quit dialog, the first-completion and all-chapters
    // checks, and the record's choice reset to none.
    void load() override;
    void update(unsigned ms) override;
    // The menu music and the intro.
    void begin() override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    void loadGraphics();
    void unloadGraphics();
    void loadQC();
    void unloadQC();

    // Touches.
    void optionCallback(UIEventArgs const& args);
    void panelCallback(UIEventArgs const& args);
    void confirmCallback(UIEventArgs const& args);

    // Speech and music.
    void confirmAudioCallback(AudioEventArgs const& args);
    void optionAudioCallback(AudioEventArgs const& args);
    void congratsMusicDoneCallback(AudioEventArgs const& args);
    void introAudioCallback(AudioEventArgs const& args);
    void HTPAudioCallback(AudioEventArgs const& args);
    void introDoneAudioCallback(AudioEventArgs const& args);
    void ipAudioCallback(AudioEventArgs const& args);

    // Animations.
    void coinBoxAnimationCallback(AnimationEventArgs const& args);
    void panelFlipAnimationCallback(AnimationEventArgs const& args);
    void highscoreAnimationCallback(AnimationEventArgs const& args);
    void fireworkAnimationCallback(AnimationEventArgs const& args);

    // Starts the blinkers of the open, unfinished cells: of every row when `all`, else
    // of the playing chapter, and of chapter 0 too when the playing chapter has nothing
    // finished.
    void blinkUnbeatenHint(bool all);
    // Stops the speech (its handler hears "stopped") and every hint blinker.
    void stopHint();
    void PlayQuitConfirmationSpeech();

    // Flips one coin: to a coin if its cell is finished, else open. Flipping (0, 0)
    // starts the wave.
    void flipCoin(int row, int column);
    void startCelebration();
    // The record of the active coin box, or null.
    SubchapterPickerOptionInfo* activeOption() const;
    SubchapterPickerOptionInfo* option(int row, int column) const;

    // Ambient pop-up characters.
    CharacterPtr bit;
    CharacterPtr gadget;
    CharacterControllerPtr bitController;
    CharacterControllerPtr gadgetController;
    unsigned bitTimer;
    unsigned gadgetTimer;
    bool bitUp;
    bool gadgetUp;

    CharacterPtr congrats;
    CharacterPtr firework;
    CharacterControllerPtr congratsController;
    CharacterControllerPtr fireworkController;
    bool congratsPending;
    bool congratsPlaying;

    int pickerMode;
    int speechStep;
    std::uint32_t currentTime;
    // Blinks what to tap next and says so when the child has not chosen for a while.
    IdleHint idleHint;

    std::vector<CharacterPtr> rowPanels;
    std::vector<CharacterControllerPtr> rowPanelControllers;
    std::vector<ButtonPtr> rowPanelButtons;
    std::vector<CharacterPtr> chapterSigns;
    std::vector<CharacterControllerPtr> chapterSignControllers;
    std::vector<std::unique_ptr<SubchapterPickerOptionInfo>> optionInfos;

    // The chapter whose sign flips after loading (3: none) and the level it flips from.
    int panel_flip_chap;
    int flipLevel;
    bool flipPending;
    bool confirmed;

    std::vector<std::vector<RadioboxPtr>> coinBoxes;
    RadioboxContainerPtr optionContainer;
    ButtonPtr confirmButton;
    ButtonPtr confirmOffButton;
    std::vector<std::vector<CharacterControllerPtr>> coinControllers;
    CharacterPtr score;
    CharacterControllerPtr scoreController;
    TextPtr scoreText;
    std::vector<NodePtr> cellHighlights;
    std::vector<BlinkControllerPtr> cellHighlightBlinkers;
    NodePtr confirmHighlight;
    BlinkControllerPtr confirmBlinker;
    ButtonPtr backButton;
    bool shakePromptDone;

    // The open and finished cells, as the record stood when the screen loaded.
    std::unique_ptr<SubchapterGrid> grid;
    std::unique_ptr<SpokenQuitDialog> quitDialog;
    ShakeDetector shakeDetector;

private:
    // A character of the scene with its controller attached, idling; a character the
    // title lacks is reported and stands in as an empty figure, which plays nothing.
    CharacterPtr makeCharacter(const std::string& name, const std::string& idle, CharacterControllerPtr& controller);
    void buildGrid();
    void buildRows();
    void toggleAmbient(unsigned ms, CharacterControllerPtr& controller, unsigned& timer, bool& up, const char* upSound,
                       const char* downSound);
    bool isSpeechPlaying() const override;
    void giveIdleHint() override;
    void stopCellBlinkers();
    void playEffect(const std::string& file);
    void limitEffect();
    void showConfirm(bool available);
};

} // namespace Vandrel
