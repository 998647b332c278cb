#pragma once
// SpokenQuitDialog is the story screens' yes/no quit question. The home key (or a back
// button) opens the modal dialog and the narrator asks the question line by line while
// first the yes and then the no highlight blinks; yes speaks its answer and leaves the
// screen, no speaks its answer and gives the screen back. A screen owns one, builds it
// in its loader and calls open() for the home key; the dialog's own buttons (touch, or
// the keys the modal dialog takes) answer it.
//
// Question lines, one WAV after another: "h_WIXL_HomeSfx_6.wav", "VRE_NA_0035.wav" (yes
// blinks), "VRE_NA_0036.wav", "half_second_silence.wav" (no blinks instead),
// "VRE_NA_0037.wav", "half_second_silence.wav", then both stop. Answers: yes
// "VRE_NA_0036.wav", no "VRE_NA_0037.wav".

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/UI/DialogBox.h"

#include <functional>

namespace Vandrel
{

class VozidevUdevGameState;

class SpokenQuitDialog
{
public:
    // The step at which the spoken question is over.
    static const int END_QUIT_CONFIRMATION = 6;

    // `screen` owns this dialog and outlives it.
    explicit SpokenQuitDialog(VozidevUdevGameState& screen);
    ~SpokenQuitDialog();

    // Builds the hidden dialog (type 1) at (handheldOffsetX, handheldOffsetY, 2) under
    // `parent`, and its two blinkers (250 ms, never running out, hidden when stopped). A
    // screen that places it otherwise moves `dialog` afterwards.
    void load(const boost::shared_ptr<Node>& parent);
    // Lets go of the dialog and the blinkers.
    void unload();

    // Pauses the screen's idle hint from the question's opening until the answer has been
    // heard, so no reminder talks over the question or the answer.
    void pauses(IdleHint& hint);

    // Opens the dialog and starts the question (PlayQuitConfirmationSpeech). Does nothing
    // while the dialog is shown or an answer is being spoken; true when it opened.
    bool open();

    // The dialog is on screen.
    bool isShown() const;
    // Answered, and the answer line is still playing: the home key opens nothing.
    bool isAnswering() const;
    // 0 to END_QUIT_CONFIRMATION.
    int speechStep() const;

    // Called as the child answers, before the answer line starts (a game writes its
    // activity's exit record here on yes).
    std::function<void(bool yes)> closing;
    // Called once the answer line has ended (or was stopped), before the dialog's own
    // action: after yes it clears the player's single-stage flag and pops the screen;
    // after no the screen carries on.
    std::function<void(bool yes)> answered;
    // Called whenever the screen's idle timer should start again.
    std::function<void()> activity;

    DialogBoxPtr dialog;
    BlinkControllerPtr yesBlink;
    BlinkControllerPtr noBlink;

private:
    void QuitConfirmationAudioCallback(AudioEventArgs const& args);
    void DialogBoxClosedCallback(DialogEventArgs const& args);
    void ExitStateAudioCallback(AudioEventArgs const& args);

    VozidevUdevGameState& screen;
    int quitSpeechStep;
    int quitSpeechChannel;
    bool quitClosing;
    bool quitConfirmed;
    // Raw: the screen owns both this dialog and its idle hint; null when it has none.
    IdleHint* idleHint;
};

} // namespace Vandrel
