#include "Vandrel/Store/MathTestState.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"

namespace Vandrel
{

const Rtti MathTestState::RuntimeType("Vandrel.MathTestState", &VozidevUdevGameState::RuntimeType);

namespace
{

// Every key of the low byte but 0x20.
const std::uint32_t kQuestionKeys = 0xDF;

} // namespace

MathTestState::MathTestState() : quitDialog(*this), singleStageBelow(false)
{
    quitDialog.activity = [this] { quitQuestionMoved(); };
}

MathTestState::~MathTestState()
{
    joinLoader();
    quitDialog.unload();
    popup.reset();
}

void MathTestState::enter()
{
    // Over a stage screen that plays on its own (a cutscene the jump menu started) the
    // yes must leave that mode; over the jump menu itself it ends it.
    singleStageBelow = player->singleStage && player->playStage != 0;
    VozidevUdevGameState::enter();
}

void MathTestState::LoadMenu() { quitDialog.load(orthographicRoot, SpokenQuitDialog::MathTest); }

void MathTestState::load()
{
    LoadMenu();
    uiManager.setActiveUIScene(orthographicRoot, true);
    if (tutorialReturn && popup)
    {
        // Back from the subtraction tutorial: the question it interrupted goes on.
        tutorialReturn = false;
        popup->rehost(orthographicRoot);
        VozidevUdevGameState::load();
        return;
    }
    popup.reset(new ChangeItPopup());
    // Zoz sells; the popup places itself for the model's screen.
    popup->load(*this, GameCharacter::Zoz);
    popup->setStatePtr(this, false);
    popup->askQuitThrough([this] { PlayQuitConfirmationSpeech(); });
    orthographicRoot->addChild(popup);
    VozidevUdevGameState::load();
}

void MathTestState::begin()
{
    uiManager.touchEnabled = true;
    VozidevUdevGameState::begin();
}

void MathTestState::update(unsigned ms)
{
    if (popup)
        popup->update(ms);
    // A question covers the screen, and on the tablet its own keys stand for the screen's.
    const bool asking = popup && popup->isOpen();
    for (const ButtonPtr& key : emulationButtons)
        if (hardwareButtonMask & std::uint32_t(key->tag))
            show(key, !asking);
    VozidevUdevGameState::update(ms);
}

// The popup's home key asks again at once after a no; the screen's own waits for the
// no to be said (its key path checks that first).
void MathTestState::PlayQuitConfirmationSpeech() { quitDialog.open(SpokenQuitDialog::AtOnce); }

void MathTestState::quitQuestionMoved()
{
    if (!quitDialog.isShown() && popup && popup->isOpen())
        uiManager.setActiveUIScene(popup->scene(), false);
}

void MathTestState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& data)
{
    using namespace Tovarin::Quenta;
    const std::uint32_t keys = data.buttonState;
    if (quitDialog.isShown())
    {
        // A question opened now would take the touches from the dialog.
        tButtonData2 pause = data;
        pause.buttonState = pause.buttonTransition = keysPressed(data) & kButtonPause;
        if (pause.buttonState)
            VozidevUdevGameState::processButtonEvent(pause);
        return;
    }
    if (popup && popup->isOpen())
        popup->processButtonEvent(data);
    else if (keys & kButtonHint)
        playPressEffect(*audioPlayer, BaseAudio::HintButton);
    else if (keys & kQuestionKeys)
    {
        if (popup && popup->cullMode == Spatial::CullHidden)
            popup->open(false, Pelmora_Character::Zoz);
        else if (popup)
            popup->close();
    }
    else if ((keys & kButtonHome) && !quitDialog.isAnswering())
        PlayQuitConfirmationSpeech();
    VozidevUdevGameState::processButtonEvent(data);
}

void MathTestState::exit()
{
    joinLoader();
    quitDialog.unload();
    releaseKeys();
    // The tutorial covers the screen: the question waits for its return, its activity
    // still open.
    tutorialReturn = popup && popup->isWaitingForTutorial();
    if (tutorialReturn)
    {
        if (Node* parent = dynamic_cast<Node*>(popup->getParent()))
            parent->removeChild(popup);
    }
    else
    {
        if (popup)
            popup->exit();
        popup.reset();
    }
    if (singleStageBelow)
        player->singleStage = true;
    VozidevUdevGameState::exit();
}

} // namespace Vandrel
