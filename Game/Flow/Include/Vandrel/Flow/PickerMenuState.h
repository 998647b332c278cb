#pragma once
// PickerMenuState is the screen in front of each of a kid's games, on which the child
// chooses one option of the kid's product (Zoz's body colour, face part or shirt
// letters; Zad's background, costume or sound theme; Rud's smell, bottle or label). Its
// entry of "data/picker_data.json" (PickerData) gives the options, laid out four to a
// row; options unlock as the child finishes runs with the kid. A chain of speeches
// greets the child (the intro on the first visit), shows how to choose with the stylus,
// announces new options with sparkles and the kid's request (with the "potd" badge,
// fireworks and sparkles on the options that satisfy it), then opens the choice. A tap
// selects an option, confirm stores its value in the run's pick slot, speaks a
// confirmation and goes on to the game (in single-stage mode too). The hint key
// alternates a reminder and the end of the how-to-play, an idle child is reminded after
// ten seconds, Zoz's pickers cluck when the child blows into the microphone, and home
// asks the spoken quit question.

#include "Vandrel/Flow/PickerData.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/MicrophoneEventArgs.h"
#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/DemonstrationStep.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/Radiobox.h"
#include "Vandrel/UI/RadioboxContainer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class PickerMenuState : public VozidevUdevGameState, private IdleHint::Delegate
{
    VANDREL_GAME_STATE_TYPE(PickerMenuState)

public:
    enum Mode
    {
        IntroMode = 0,
        HowToPlayMode = 1,
        ChoosingMode = 3
    };

    static constexpr int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;
    // The tutorial flag of the how-to-play (all pickers), and each picker's intro flag.
    static constexpr int HowToPlayFlag = 0;
    static const int IntroFlags[PickerData::kPickers];
    static const char* const CHICKEN_CLUCKS[4];
    static const int firework_spot[7][2];

    // kid "zoz", "zad" or "rud"; game "fill", "multiplechoice", "pattern" or "label".
    PickerMenuState(const std::string& kid, const std::string& game);
    ~PickerMenuState() override;

    void enter() override;
    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    // Lets go of the scene and the dialog; safe twice.
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& data) override;
    void processMicrophoneEvent(MicrophoneEventArgs const& args) override;

    void loadData();
    void loadGraphics();
    void loadQC();
    void unloadGraphics();
    void unloadQC();

    bool getHTPPlayed() const;
    void setHTPPlayed();
    bool getIntroPlayed() const;
    void setIntroPlayed();
    bool hasScuttlebutt() const;
    bool satisfiesScuttlebutt(unsigned gameIndex, unsigned option) const;

    // Choosing.
    void optionCallback(UIEventArgs const& args);
    void confirmCallback(UIEventArgs const& args);
    void optionAudioCallback(AudioEventArgs const& args);
    void specialControlCallback(AnimationEventArgs const& args);
    void PlayQuitConfirmationSpeech();

    // The narration chain and its answers.
    void introAudioCallback(AudioEventArgs const& args);
    void HTPAudioCallback(AudioEventArgs const& args);
    void newOptionAudioCallback(AudioEventArgs const& args);
    void scuttlebuttAudioCallback(AudioEventArgs const& args);
    void introDoneAudioCallback(AudioEventArgs const& args);
    // The opening is over: options, check and reminders are the child's.
    void openForChoosing();
    void blamScuttlebutt();
    void startPOTDAnim();
    void endPOTDAnim();
    void fireworkAnimationCallback(AnimationEventArgs const& args);
    void ipAudioCallback(AudioEventArgs const& args);
    void hintDoneAudioCallback(AudioEventArgs const& args);
    void confirmAudioCallback(AudioEventArgs const& args);
    void easterEggAudioCallback(AudioEventArgs const& args);
    void stopAllLipflap();
    void stopHint();

    // Whether a tap on an option is taken: not before the how-to-play has been heard
    // (nor, in Zoz's first picker, the intro), nor while a request is being announced.
    static bool optionTapTaken(bool howToPlayHeard, bool introHeard, int gameIdx, bool requestHere, int mode);
    // Whether the hint key is taken: once both have been heard, and not during a request.
    static bool hintKeyTaken(bool howToPlayHeard, bool introHeard, bool requestHere, int mode);

    // The unlock state of the option at `index` of the data's options.
    int unlockOf(std::size_t index) const;

    std::string kid;
    std::string game;
    std::string dataKey;
    int gameIdx;
    PickerData pickerData;

    CharacterPtr potdCharacter;
    CharacterPtr fireworkCharacter;
    CharacterControllerPtr potdController;
    CharacterControllerPtr fireworkController;
    int fireworkCount;
    int pickerMode;
    int scriptChoice;
    int speechStep;
    std::uint32_t currentTime;
    // Reminds the child who has not chosen for a while what to do.
    IdleHint idleHint;
    std::vector<CharacterControllerPtr> sparkleControllers;
    // The sparkles of newly unlocked options, for looking at; the scene owns them.
    std::vector<CharacterControllerPtr> newOptionSparkles;
    // One per option of the data, in order; an option's tag is its index here.
    std::vector<RadioboxPtr> optionButtons;
    boost::shared_ptr<RadioboxContainer> optionGroup;
    ButtonPtr confirmOnButton;
    ButtonPtr confirmOffButton;
    ButtonPtr backButton;
    bool confirmed;
    int chosenIndex;
    std::vector<CharacterPtr> characters;
    std::vector<CharacterControllerPtr> characterControllers;
    std::vector<bool> optionUnlockedShown; // per option: built with its picture
    CharacterPtr lookCharacter;
    CharacterControllerPtr lookController;
    // The guide's node and mover.
    NodePtr stylusNode;
    MoveControllerPtr stylusMover;
    StylusGuide stylus;
    // The how-to-play: its lines from speechStep on, the stylus pointing at the first
    // option and at confirm.
    Demonstration demonstration;
    std::vector<NodePtr> optionHighlights;
    NodePtr confirmHighlight;
    int hintToggle;
    bool micHintGiven;
    SpokenQuitDialog quitDialog;
    // The speech list playing through introDoneAudioCallback.
    std::vector<std::string> requestList;

    // Kept for the program run.
    static bool firstActivation;
    static int last_file;
    // The run-wide values back at their start, for tests of a fresh run.
    static void resetRunValues();

private:
    bool isSpeechPlaying() const override;
    // The idle reminder: the highlights of what to do next, with the reminder lines.
    void giveIdleHint() override;
    bool robotScripts() const;
    bool micromodOn(int micromod) const;
    // A missing sound is reported and replaced by a quarter second of silence.
    std::string heard(const std::string& file) const;
    void say(const std::string& file, void (PickerMenuState::*handler)(AudioEventArgs const&));
    void sayList(const std::vector<std::string>& files, void (PickerMenuState::*handler)(AudioEventArgs const&));
    void playLine(const PickerData::Line& line, void (PickerMenuState::*handler)(AudioEventArgs const&));
    void startLipFlap(int character);
    void stopLipFlap(int character);
    void lookDown();
    void limitSound();
    void afterIntro();
    void showHighlights(bool shown);
    std::vector<DemonstrationStep> howToPlaySteps();
    void howToPlayLineStarts(Demonstration& running);
    void howToPlayEnded(Demonstration& ended);
    void sparkleAt(int position, std::vector<CharacterControllerPtr>* keep);
    // The reminder lists of the idle prompt and the hint key.
    std::vector<std::string> reminderList(bool idle);
    void buildOption(std::size_t index);
    // Adds a scene's pictures; a scene the title lacks is reported and left out.
    void addScene(const std::string& scene);
    CharacterControllerPtr makeController(const CharacterPtr& character, const char* idle);
};

} // namespace Vandrel
