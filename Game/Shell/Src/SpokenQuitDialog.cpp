#include "Vandrel/Shell/SpokenQuitDialog.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdint>

namespace Vandrel
{

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;

// The question, one line a step; the answers reuse its yes and no lines.
const char* const QuestionLines[SpokenQuitDialog::END_QUIT_CONFIRMATION] = {
    "h_WIXL_HomeSfx_6.wav",    "VRE_NA_0035.wav", "VRE_NA_0036.wav",
    "half_second_silence.wav", "VRE_NA_0037.wav", "half_second_silence.wav",
};
const char* const YesLine = "VRE_NA_0036.wav";
const char* const NoLine = "VRE_NA_0037.wav";

const unsigned BlinkPeriodMs = 250;
const int YesBlinkStep = 1;
const int NoBlinkStep = 3;

BlinkControllerPtr makeBlinker(const SpritePtr& highlight)
{
    BlinkControllerPtr blinker(new BlinkController(BlinkPeriodMs));
    blinker->maxTime = UINT32_MAX;
    blinker->endMode = BlinkController::EndHidden;
    if (highlight)
        highlight->addController(blinker);
    return blinker;
}

// The on-screen keys a closing screen shows beside its dialog: 1 back, 2 A, 4 help, 8
// pause. The base's load builds the keys after the dialog and shows those of the mask.
void setKeys(VozidevUdevGameState& screen, SpokenQuitDialog::Closing closing)
{
    const bool tablet = Application::isHalvix();
    switch (closing)
    {
    case SpokenQuitDialog::PosterGame: screen.setHardwareButtons(tablet ? 13 : 1); break;
    case SpokenQuitDialog::Reward:
        if (tablet)
            screen.setHardwareButtons(8);
        break;
    case SpokenQuitDialog::MathTest: screen.setHardwareButtons(15); break;
    case SpokenQuitDialog::Story:
    case SpokenQuitDialog::Store: break;
    }
}

} // namespace

SpokenQuitDialog::SpokenQuitDialog(VozidevUdevGameState& screen)
    : screen(screen), quitSpeechStep(END_QUIT_CONFIRMATION), quitSpeechChannel(-1), answerChannel(-1),
      quitClosing(false), quitConfirmed(false), idleHint(nullptr), leavingKey(screen.whenLeaving(
                                                                       [this]
                                                                       {
                                                                           if (answerChannel >= 0)
                                                                               answerHeard(false);
                                                                       }))
{
}

SpokenQuitDialog::~SpokenQuitDialog()
{
    // A screen may make its dialog anew on each load and outlive the old one.
    screen.forgetLeaving(leavingKey);
    unload();
}

void SpokenQuitDialog::load(const boost::shared_ptr<Node>& parent, Closing closing)
{
    dialog.reset(new DialogBox(DialogBoxType::Type(1), screen.sceneManager));
    dialog->cullMode = Spatial::CullHidden;
    switch (closing)
    {
    case PosterGame: dialog->setPosition(tFixed(), tFixed(), tFixed(10.0)); break;
    case Store: dialog->setPosition(tFixed(), tFixed(), tFixed(5.0)); break;
    case MathTest: dialog->setPosition(screen.handheldOffsetX, screen.handheldOffsetY, tFixed()); break;
    case Story:
    case Reward: dialog->setPosition(screen.handheldOffsetX, screen.handheldOffsetY, tFixed(2.0)); break;
    }
    dialog->closedEvent +=
        Event<void, DialogEventArgs const&>::fromMethod(this, &SpokenQuitDialog::DialogBoxClosedCallback);
    parent->addChild(dialog);
    yesBlink = makeBlinker(dialog->yesHighlight);
    noBlink = makeBlinker(dialog->noHighlight);
    setKeys(screen, closing);
}

void SpokenQuitDialog::unload()
{
    // The dialog may outlive this object in a scene still held elsewhere: its close must
    // not call back here.
    if (dialog)
        dialog->closedEvent.clear();
    yesBlink.reset();
    noBlink.reset();
    dialog.reset();
}

void SpokenQuitDialog::pauses(IdleHint& hint) { idleHint = &hint; }

bool SpokenQuitDialog::open(AfterNo afterNo)
{
    if (!dialog || isShown() || (quitClosing && (quitConfirmed || afterNo == OnceSaid)))
        return false;
    // A home key that may come while the no is still said ends that line here, so its
    // end cannot touch the new question.
    if (answerChannel >= 0)
        screen.audioPlayer->stopWavChannel(answerChannel);
    quitSpeechStep = 0;
    quitConfirmed = false;
    screen.OpenModalDialog(dialog);
    if (idleHint)
        idleHint->pause();
    quitSpeechChannel = screen.audioPlayer->playWav(
        QuestionLines[0], false, AudioEvent::fromMethod(this, &SpokenQuitDialog::QuitConfirmationAudioCallback));
    if (opening)
        opening();
    if (activity)
        activity();
    return true;
}

bool SpokenQuitDialog::isShown() const { return dialog && dialog->cullMode != Spatial::CullHidden; }

bool SpokenQuitDialog::isAnswering() const { return quitClosing; }

int SpokenQuitDialog::speechStep() const { return quitSpeechStep; }

void SpokenQuitDialog::QuitConfirmationAudioCallback(AudioEventArgs const& args)
{
    if (!yesBlink || !noBlink)
        return;
    // The line has ended: its channel may go to another sound, which an answer must not stop.
    if (args.ended())
        quitSpeechChannel = -1;
    if (args.status == AudioEventArgs::Stopped)
    {
        quitSpeechStep = END_QUIT_CONFIRMATION;
        yesBlink->stop();
        noBlink->stop();
        return;
    }
    if (args.status != AudioEventArgs::Finished || quitSpeechStep >= END_QUIT_CONFIRMATION)
        return;
    ++quitSpeechStep;
    screen.uiManager.touchEnabled = true;
    if (quitSpeechStep == YesBlinkStep)
        yesBlink->play();
    else if (quitSpeechStep == NoBlinkStep)
    {
        yesBlink->stop();
        noBlink->play();
    }
    else if (quitSpeechStep == END_QUIT_CONFIRMATION)
    {
        yesBlink->stop();
        noBlink->stop();
    }
    if (quitSpeechStep < END_QUIT_CONFIRMATION)
        quitSpeechChannel =
            screen.audioPlayer->playWav(QuestionLines[quitSpeechStep], false,
                                        AudioEvent::fromMethod(this, &SpokenQuitDialog::QuitConfirmationAudioCallback));
}

void SpokenQuitDialog::DialogBoxClosedCallback(DialogEventArgs const& args)
{
    screen.CloseModalDialog();
    if (quitSpeechChannel >= 0)
        screen.audioPlayer->stopWavChannel(quitSpeechChannel);
    quitSpeechChannel = -1;
    quitSpeechStep = END_QUIT_CONFIRMATION;
    quitClosing = true;
    // Only yes leaves: any other answer gives the screen back, so the home key works again.
    const bool yes = args.result == DialogEventArgs::Yes;
    if (closing)
        closing(yes);
    if (yes)
    {
        quitConfirmed = true;
        // Nothing on the screen may start a second way out while the yes is said.
        screen.leaving = true;
        screen.confirmQuit();
        screen.uiManager.touchEnabled = false;
    }
    else
        screen.uiManager.setActiveUIScene(screen.orthographicRoot, true);
    answerChannel = screen.audioPlayer->playWav(
        yes ? YesLine : NoLine, false, AudioEvent::fromMethod(this, &SpokenQuitDialog::ExitStateAudioCallback));
    if (activity)
        activity();
    // No channel, no end to wait for: the answer takes effect now.
    if (answerChannel < 0)
        answerHeard();
}

void SpokenQuitDialog::ExitStateAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished && args.status != AudioEventArgs::Stopped)
        return;
    answerHeard();
}

void SpokenQuitDialog::answerHeard(bool screenRunning)
{
    answerChannel = -1;
    if (answered)
        answered(quitConfirmed);
    if (quitConfirmed)
    {
        screen.player->singleStage = false;
        if (screenRunning)
            screen.popGameState();
        else
            screen.leaveWhenBack();
    }
    else
        quitClosing = false;
    if (idleHint)
        idleHint->resume();
    if (activity)
        activity();
}

} // namespace Vandrel
