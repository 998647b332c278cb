#pragma once
// KidPickerMenuState is the screen on which the child chooses the kid who plays the
// subchapter: the three kids side by side in the picker order Zoz, Rud, Zad, the ones
// not offered in grey. It speaks an introduction (long on the first visit of each kid
// mode, then a how-to-play after the first mode's; short on later visits), lets the
// child touch a kid to hear the kid and light the kid's confirm badge, and on the badge
// sets the play stage to that kid's intro cutscene. The hint key alternates between a
// hint and the how-to-play, an idle child is prompted after ten seconds, a shake makes a
// kid speak, and home asks the spoken quit question.
//
// Kid modes: 0, 1 and 2 offer only the kid of that picker index, 3 all three.

#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/KidPickerOptionInfo.h"
#include "Vandrel/Shell/ShakeDetector.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vandrel
{

class KidPickerMenuState : public VozidevUdevGameState, private IdleHint::Delegate
{
    VANDREL_GAME_STATE_TYPE(KidPickerMenuState)

public:
    // Each kid's controllers, in this order.
    enum KidPart
    {
        Body,
        Name,
        Popup,
        Select,
        Spotlight,
        KidPartCount
    };
    enum Phase
    {
        Intro,
        HowToPlay,
        Choosing
    };

    static const char* const kid_character[3];
    // The play stage of each kid's intro cutscene, in picker order.
    static const int NIS_SCREEN_CHOSEN[3];

    // A kid mode outside 0 to 3 is reported and taken as 3.
    explicit KidPickerMenuState(int kidMode);
    ~KidPickerMenuState() override;

    void enter() override;
    void load() override;
    // Idle prompts, then the base update.
    void update(unsigned ms) override;
    // The music and the intro.
    void begin() override;
    // Lets go of the scene and the option records; safe twice.
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& data) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    void loadGraphics();
    void loadQC();
    void unloadGraphics();
    void unloadQC();
    // true: every kid's mouth stops; false: the mouth of lipFlapKid, who is then none.
    void stopFlapping(bool all);
    void PlayQuitConfirmationSpeech();
    // Stops the running speech and starts the script's steps again.
    void stopHint();

    void optionCallback(UIEventArgs const& args);
    void confirmCallback(UIEventArgs const& args);
    void selectAnimationCallback(AnimationEventArgs const& args);
    void confirmAudioCallback(AudioEventArgs const& args);
    void stopLipflapCallback(AudioEventArgs const& args);
    void introAudioCallback(AudioEventArgs const& args);
    void HTPAudioCallback(AudioEventArgs const& args);
    void hintAudioCallback(AudioEventArgs const& args);
    void easterEggAudioCallback(AudioEventArgs const& args);

    // The run-wide counters back at their start, for tests of a fresh run.
    static void resetRunCounters();

    int kidMode;
    int phase;
    int speechStep;
    std::uint32_t lastUpdateMs;
    // Prompts the child who has not chosen for a while.
    IdleHint idleHint;
    std::vector<NodePtr> kidNodes;
    // Per kid: [0] the kid button, [1] the confirm badge; empty where the title lacks them.
    std::vector<std::vector<ButtonPtr>> kidButtons;
    // Per kid, by KidPart; empty where the title lacks the character.
    std::vector<std::vector<CharacterControllerPtr>> kidControllers;
    std::vector<std::unique_ptr<KidPickerOptionInfo>> optionInfos;
    ButtonPtr backButton;
    int selectedKid;
    bool confirmed;
    int lipFlapKid;
    int helpToggle;
    SpokenQuitDialog quitDialog;
    ShakeDetector shake;
    int shakenKid;
    bool shakePromptGiven;

    // Kept for the whole run.
    static int ip_count;
    static int selected_speech;
    static int last_kid;
    static int last_zoz_line;
    static int last_rud_line;
    static int last_zad_line;

private:
    bool isSpeechPlaying() const override;
    // The idle prompt: a kid begs to be chosen, or the narrator asks for a choice.
    void giveIdleHint() override;
    bool offered(int kid) const;
    CharacterControllerPtr part(int kid, KidPart which) const;
    // idle "idleon" and "on", or idle "idleoff" and "off".
    void light(int kid, KidPart which, bool on);
    void lightName(int kid, bool on);
    void startLipFlap(int kid);
    void stopLipFlap(int kid);
    void showButton(int kid, int which, bool shown);
    void buildKid(int kid);
    // Confirming needs a kid selected: fatal ("index is out of bounds") otherwise.
    void checkSelected() const;
    void hintKey();
    void speakIntro(const std::string& line, int kid);
    // The how-to-play's block at speechStep.
    void runHowToPlayBlock();
};

} // namespace Vandrel
