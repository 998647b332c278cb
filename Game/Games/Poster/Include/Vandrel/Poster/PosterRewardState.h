#pragma once
// PosterRewardState is the chapter reward that closes a kid's games (play stages 11 Zoz,
// 22 Zad and 32 Rud). The round scores the kid's games left in the player record become a
// gold, silver or bronze medal over the kid's background; the product the child designed
// in the option pickers (Zoz's stuffed toy, Rud's labelled bottle, Zad's portrait) shows
// under a title naming the child; the kid congratulates; twelve sparkles twinkle now and
// then, in a fast burst after a shake; and the check button moves the story on to the
// poster game. Home and the back key ask the spoken quit question. Its two steps (the
// congratulation, then the wait for the check with its prompt) are rows of its kit.
//
// The screen's own kid order is 0 Zoz, 1 Rud, 2 Zad (`charIndex`), not the record's
// GameCharacter order. It writes nothing to the record but through the quit question.
//
// Frame thread, except load and the loaders it calls (the state's loader thread).

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/ShakeDetector.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class PosterRewardState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(PosterRewardState)

public:
    static const int NUM_SPARKLES = 12;
    static const int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;

    // The screen's steps (`rewardPhase`): the congratulation, then the wait for the check.
    enum RewardPhase
    {
        INTRO_SPEECH = 0,
        CHECK_AWAITED = 3
    };

    // The kid (0 Zoz, 1 Rud, 2 Zad) and the rank (0 gold, 1 silver, 2 bronze) by name.
    static const char* const char_name[3];
    static const char* const perf_name[3];
    // The product's parts, by the child's picks.
    static const char* const charportrait_name[8];
    static const char* const bottle_name[8];
    static const char* const label_name[8];
    // The congratulations, kid-major in char_name order: four gold, three silver and
    // three bronze lines a kid.
    static const char* const gold_speech[12];
    static const char* const silver_speech[9];
    static const char* const bronze_speech[9];

    // The idle prompt, the sparkle's sound, the kids' music.
    static const char* const kIdlePrompt;
    static const char* const kSparkleSound;
    static const char* const kMusic[3];

    PosterRewardState();
    ~PosterRewardState() override;

    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    // Kid, name and rank from the record's play stage and round scores.
    void loadData();
    void loadGraphics();
    void unloadGraphics();

    // The ASCII letters of `text` in upper case; every other byte as it is.
    static std::string toupper(std::string text);
    // The title over the product: "YOUR" without a profile, else the name's possessive.
    std::string title() const;
    // The pictures of the product, in the order they are drawn.
    std::vector<std::string> productPictures();

    int charIndex() const { return kid; }
    int perfIndex() const { return rank; }
    std::string charName() const { return char_name[kid]; }
    int rewardPhase() const { return kit.steps.current(); }
    ScreenEvents& events() { return kit.events; }
    SpokenQuitDialog& quitDialog() { return quit; }
    const ButtonPtr& confirmButton() const { return check; }
    bool confirmBlinking() const { return confirmBlink && confirmBlink->isPlaying(); }
    // The sparkles drawn since the last draw of all twelve; a shake burst running.
    const std::vector<bool>& sparklePool() const { return drawn; }
    bool burstActive() const { return burst; }
    // The time of the previous frame, and of the start of the child's quiet spell.
    std::uint32_t lastUpdateTime() const { return kit.steps.lastUpdate(); }
    std::uint32_t quietSince() const { return kit.steps.quietSince(); }

private:
    void confirmAudioCallback(AudioEventArgs const& args);
    void confirmCallback(UIEventArgs const& args);
    // The congratulation the kid says, by rank.
    const char* congratulation() const;
    // The sparkles' clock, by `elapsed` ms since the previous frame.
    void sparkle(std::uint32_t elapsed);
    // The next sparkle twinkles and the wait for the one after starts.
    void twinkle();

    ScreenKit kit;
    int kid;
    int rank;
    ButtonPtr check;
    BlinkControllerPtr confirmBlink;
    SpokenQuitDialog quit;
    std::vector<CharacterControllerPtr> sparkleControllers;
    std::vector<bool> drawn;
    std::uint32_t sparkleElapsed;
    std::uint32_t sparkleInterval;
    std::uint32_t burstElapsed;
    bool burst;
    ShakeDetector shake;
};

} // namespace Vandrel
