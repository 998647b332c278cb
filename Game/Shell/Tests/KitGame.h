#pragma once
// KitGame is a one-question game built from the shell's screen kit alone, to show that a
// new screen needs nothing else: two buttons, of which the right-hand one is the answer;
// its steps as the kit's rows: a two-row demonstration the first time (its tutorial
// flag), the question, and the wait for an answer whose quiet spell says the question
// again; the shared round end with the usual average of two rounds; and the spoken quit
// question on the home key. Either answer ends the round (right scores 1, left 0); the
// screen then says so and pops. Tests watch it through its kit's events.

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <string>
#include <vector>

namespace Vandrel
{

class KitGame : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(KitGame)

public:
    // Its cell of the player record and its tutorial flag.
    static constexpr GameCharacter::Type kKid = GameCharacter::Zoz;
    static constexpr LS_Game::Type kGame = LS_Game::Pattern;
    static constexpr int kDemonstrationFlag = 30;
    // Its lines and buttons.
    static const std::vector<std::string> kRows[2];
    static const char* const kQuestion;
    static const char* const kHint;
    static const char* const kRight;
    static const char* const kWrong;
    static const char* const kRightButton;
    static const char* const kWrongButton;

    // Its steps.
    enum Step
    {
        Showing,
        Asking,
        Waiting,
        Answered
    };

    KitGame();

    void enter() override;
    void load() override;
    void begin() override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // What tests and scripts watch.
    ScreenEvents& events() { return kit.events; }

private:
    ButtonPtr placeButton(const char* name, int x);
    std::vector<DemonstrationStep> rows();
    void demonstrated(Demonstration&);
    void chosen(UIEventArgs const& args);

    ScreenKit kit;
    StylusGuide stylus;
    Demonstration demonstration;
    SpokenQuitDialog quit;
    ButtonPtr left;
    ButtonPtr right;
    boost::shared_ptr<ActivityLogEvent> activity;
};

} // namespace Vandrel
