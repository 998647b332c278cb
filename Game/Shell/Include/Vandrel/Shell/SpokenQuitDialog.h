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
//
// The closing screens (poster game, chapter reward, store, change-making test) each
// place the dialog and set their on-screen keys their own way (`Closing`). After a no
// the home key opens the question again once the no is said, or at once where the
// screen's key path asks for it (`AfterNo`: the store, the change-making test while its
// question runs). An answer line that gets no channel leaves or resumes at once, and
// after a yes touches stay off until the screen has gone, so nothing on it starts a
// second leave. A screen left while an answer is said (a tutorial pushed over it) never
// hears the line end: the answer takes effect as it goes, and a yes leaves the moment
// the screen is back.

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

    // Where the dialog goes and how the home key comes back after a no.
    enum Closing
    {
        Story,      // pickers, cutscenes and games: (W.x, W.y, 2) in `parent`
        PosterGame, // 10 above `parent`'s origin; back key (and help and pause on the tablet)
        Reward,     // as Story; the tablet's pause key
        Store,      // 5 above `parent`'s origin
        MathTest    // (W.x, W.y) in `parent`; all four on-screen keys
    };

    // When the home key may ask again after a no.
    enum AfterNo
    {
        OnceSaid, // once the no line has ended
        AtOnce    // at once, cutting the no line short
    };

    // `screen` owns this dialog and outlives it.
    explicit SpokenQuitDialog(VozidevUdevGameState& screen);
    ~SpokenQuitDialog();

    // Builds the hidden dialog (type 1) under `parent`, placed as `closing` says (W being
    // the screen's handheld offset), with its two blinkers (250 ms, never running out,
    // hidden when stopped), and sets the closing screen's on-screen keys. A screen that
    // places it otherwise moves `dialog` afterwards.
    void load(const boost::shared_ptr<Node>& parent, Closing closing = Story);
    // Lets go of the dialog and the blinkers.
    void unload();

    // Pauses the screen's idle hint from the question's opening until the answer has been
    // heard, so no reminder talks over the question or the answer.
    void pauses(IdleHint& hint);

    // Opens the dialog and starts the question (PlayQuitConfirmationSpeech). Does nothing
    // while the dialog is shown or a yes is being said, nor while a no is being said
    // unless `afterNo` is AtOnce; true when it opened.
    bool open(AfterNo afterNo = OnceSaid);

    // The dialog is on screen.
    bool isShown() const;
    // Answered, and the answer line is still playing: the home key opens nothing.
    bool isAnswering() const;
    // 0 to END_QUIT_CONFIRMATION.
    int speechStep() const;
    // The dialog box with its buttons and highlights, for reading where it stands and what
    // shows; null before load and after unload.
    const DialogBox* dialogBox() const { return dialog.get(); }
    // Which of the two highlights blinks now.
    bool yesBlinking() const { return yesBlink && yesBlink->isPlaying(); }
    bool noBlinking() const { return noBlink && noBlink->isPlaying(); }

    // Called as the child answers, before the answer line starts (a game writes its
    // activity's exit record here on yes).
    std::function<void(bool yes)> closing;
    // Called once the answer line has ended (or was stopped), before the dialog's own
    // action: after yes it clears the player's single-stage flag and pops the screen;
    // after no the screen carries on.
    std::function<void(bool yes)> answered;
    // Called whenever the screen's idle timer should start again.
    std::function<void()> activity;
    // Called as the dialog opens, after the first line has started.
    std::function<void()> opening;

    DialogBoxPtr dialog;
    BlinkControllerPtr yesBlink;
    BlinkControllerPtr noBlink;

private:
    void QuitConfirmationAudioCallback(AudioEventArgs const& args);
    void DialogBoxClosedCallback(DialogEventArgs const& args);
    void ExitStateAudioCallback(AudioEventArgs const& args);
    // The answer line is over (or never started): leave after yes, else carry on. A
    // screen being left hears it from its exit, and leaves after yes only if it comes back.
    void answerHeard(bool screenRunning = true);

    VozidevUdevGameState& screen;
    int quitSpeechStep;
    int quitSpeechChannel;
    int answerChannel; // while the answer line plays
    bool quitClosing;
    bool quitConfirmed;
    // Raw: the screen owns both this dialog and its idle hint; null when it has none.
    IdleHint* idleHint;
    int leavingKey; // the screen's hold on answerHeard as it is left
};

} // namespace Vandrel
