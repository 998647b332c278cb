#pragma once
// MathTestState is the change-making test screen: the coin popup on a screen of its own,
// pushed over a cutscene or the developer jump menu. It waits showing only its on-screen
// keys; a key opens one change question with Zoz as seller and customer, and the popup
// closes itself when the question is done. Home and the back key ask the spoken quit
// question; a yes pops the screen and the screen below carries on. The popup keeps the
// change-making level and its records; the screen counts nothing itself.
//
// Frame thread, except load and LoadMenu (the state's loader thread).

#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Store/ChangeItPopup.h"

namespace Vandrel
{

class MathTestState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MathTestState)

public:
    static const int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;

    MathTestState();
    ~MathTestState() override;

    void enter() override;
    void load() override;
    // The popup's frame with the game time, whether a question runs or not.
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;
    // During a question every key goes to the popup; otherwise the hint key plays its
    // sound, a key of the low byte but 0x20 opens a question and Home asks to quit. While
    // the quit question is asked only the pause key is taken.
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& data) override;

    // Builds the quit dialog.
    void LoadMenu();
    // Opens the quit question; the popup asks for it too.
    void PlayQuitConfirmationSpeech();

    // The coin popup (from the load on) and the spoken quit question, for tests and scripts.
    const ChangeItPopupPtr& changePopup() const { return popup; }
    SpokenQuitDialog& quit() { return quitDialog; }
    const SpokenQuitDialog& quit() const { return quitDialog; }

private:
    // After a no during a question the popup takes the touches again.
    void quitQuestionMoved();

    ChangeItPopupPtr popup;
    SpokenQuitDialog quitDialog;
    // A stage screen below runs in single-stage mode, which a yes here leaves as it was.
    bool singleStageBelow;
};

} // namespace Vandrel
