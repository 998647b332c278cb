// The coin popup's play: its states, the coins the child moves, the speech sequences,
// the demonstration, the hints and the keys.

#include "Vandrel/Store/ChangeItPopup.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/ChangeItLines.h"

#include <algorithm>
#include <cstdlib>

namespace Vandrel
{

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;

const int kCoinCount = ChangeItLevels::kCoinCount;
// The shown answer takes the largest coin that fits first.
const int kLargestFirst[kCoinCount] = {4, 3, 2, 1, 0};

Vector3<tFixed> at(double x, double y, double z) { return Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(z)); }

// The demonstration's places: the drag there and back, the tap on OK.
const double kDragLeft = 229.5;
const double kDragRight = 369.5;
const double kDragY = 154.0;
const double kCoinLeft = 189.5;
const double kCoinRight = 329.5;
const double kCoinY = 144.0;
const double kTapFrom = 450.0;
const double kTapTo = 470.0;

double tapY() { return Application::isHalvix() ? 50.0 : 35.0; }

int coinIndex(int type)
{
    for (int i = 0; i < kCoinCount; ++i)
        if (ChangeItLevels::kCoinBits[i] == (type & ~ChangeItPopup::kPreplaced))
            return i;
    return -1;
}

bool shown(const DraggableButtonPtr& coin) { return coin->cullMode != Spatial::CullHidden; }

} // namespace

void ChangeItPopup::effect(BaseAudio::Type type)
{
    if (pictures && pictures->audioPlayer)
        playPressEffect(*pictures->audioPlayer, type);
}

void ChangeItPopup::speak(const std::vector<std::string>& list, void (ChangeItPopup::*callback)(AudioEventArgs const&))
{
    if (pictures && pictures->audioPlayer)
        pictures->audioPlayer->playSpeechList(list, AudioEvent::fromMethod(this, callback));
}

bool ChangeItPopup::isSpeechPlaying() const
{
    return pictures && pictures->audioPlayer && pictures->audioPlayer->isSpeechPlaying();
}

// Frames and states.

void ChangeItPopup::update(unsigned ms)
{
    if (!isOpen())
        return;
    if (lastMs == 0)
        lastMs = ms;
    ProcessStates(ms);
    idleHint.update(ms, gameState == StateWaitForAnswer && !stateChanged);
    UpdateHighlight();
    lastMs = ms;
}

void ChangeItPopup::ChangeState(int state)
{
    if (state == gameState)
        return;
    // Left before its end (the developer's A key judges at any time): the coins come back.
    if (gameState == StateHowToPlay && demonstration.isRunning())
    {
        demonstration.stop();
        endDemonstrationLook();
    }
    gameState = state;
    stateChanged = true;
}

void ChangeItPopup::ProcessStates(unsigned ms)
{
    if (stateChanged)
    {
        stateChanged = false;
        StartState(ms);
    }
    else
        UpdateState(ms);
}

void ChangeItPopup::StartState(unsigned)
{
    switch (gameState)
    {
    case StateIntro: PlayIntroAudio(); break;
    case StateSubsequentIntro: PlaySubsequentIntroAudio(); break;
    case StateHowToPlay: PlayHTP(); break;
    case StateQuestion:
    case StateQuestionAgain: PlayQuestionPrompt(); break;
    case StateWaitForAnswer: idleHint.restartAtNextUpdate(); break;
    case StateWrongAnswer: PlayWASequence(); break;
    case StateShowAnswer: ShowAnswer(); break;
    case StateOutro: PlayOutro(); break;
    case StateTutorial: PushTutorialState(); break;
    default: break;
    }
}

void ChangeItPopup::UpdateState(unsigned ms)
{
    switch (gameState)
    {
    case StateHowToPlay:
        demonstration.update(ms);
        // The demonstration coin rides along with the dragging stylus.
        if (dragging && demoCoin && stylusGuide.isBuilt())
        {
            const Vector3<tFixed> place = stylusGuide.node()->localTransform.getTranslation();
            demoCoin->setPosition(dragCoinStart.x + (place.x - dragStylusStart.x), dragCoinStart.y, dragCoinStart.z);
        }
        break;
    case StateTutorial: ChangeState(StateWaitForTutorial); break;
    case StateWaitForTutorial:
        if (!storeHost || !storeTutorialRunning || !*storeTutorialRunning)
            ChangeState(StateQuestion);
        break;
    default: break;
    }
}

void ChangeItPopup::GoToNextStateAfterSpeechCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    ChangeState(nextState);
    nextState = StateNone;
}

// Intros and the demonstration.

void ChangeItPopup::PlayIntroAudio()
{
    for (const DraggableButtonPtr& coin : bankCoins)
        coin->draggable = false;
    demoStep = 0;
    speak(ChangeItLines::intro(), &ChangeItPopup::IntroAudioCallback);
}

void ChangeItPopup::IntroAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    ChangeState(StateHowToPlay);
    nextState = StateSubsequentIntro;
}

void ChangeItPopup::PlaySubsequentIntroAudio()
{
    speak(ChangeItLines::subsequentIntro(kid, std::rand()), &ChangeItPopup::SubsequentIntroAudioCallback);
}

void ChangeItPopup::SubsequentIntroAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        ChangeState(StateQuestion);
}

std::vector<DemonstrationStep> ChangeItPopup::howToPlaySteps()
{
    const std::vector<ChangeItLines::List> lines = ChangeItLines::howToPlay(kid, customer);
    std::vector<DemonstrationStep> steps(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        steps[i].line = lines[i];
        steps[i].started += DemonstrationStep::Move::fromMethod(this, &ChangeItPopup::howToPlayLineStarts);
    }
    steps[0].shows.push_back(demoCoin);
    steps[0].hides.push_back(coinLayer);
    // A coin dragged into the change area and back, then OK tapped until the end.
    steps[1].stylus = StylusTarget::at(at(kDragRight, kDragY, double(STYLUS_Z_OFFSET)));
    steps[1].glideMs = kDragMs;
    steps[3].stylus = StylusTarget::at(at(kDragLeft, kDragY, double(STYLUS_Z_OFFSET)));
    steps[3].glideMs = kDragMs;
    steps[4].stylus = StylusTarget::at(at(kTapTo, tapY(), double(STYLUS_Z_OFFSET)));
    steps[4].glideMs = kTapMs;
    steps[4].tapped += StylusGuide::ArrivalEvent::fromMethod(this, &ChangeItPopup::tapAgain);
    return steps;
}

void ChangeItPopup::howToPlayLineStarts(Demonstration& running)
{
    demoStep = int(running.step()) - 1;
    switch (demoStep)
    {
    case 0:
        if (demoCoin)
            demoCoin->setPosition(tFixed(kCoinLeft), tFixed(kCoinY), tFixed(-2.0));
        break;
    case 1:
    case 3:
    {
        const bool forward = demoStep == 1;
        dragStylusStart = at(forward ? kDragLeft : kDragRight, kDragY, double(STYLUS_Z_OFFSET));
        dragCoinStart = at(forward ? kCoinLeft : kCoinRight, kCoinY, -2.0);
        stylusGuide.placeAt(StylusTarget::at(dragStylusStart));
        stylusGuide.node()->update(0);
        dragging = true;
        break;
    }
    case 4:
        dragging = false;
        stylusGuide.placeAt(StylusTarget::at(at(kTapFrom, tapY(), double(STYLUS_Z_OFFSET))));
        stylusGuide.node()->update(0);
        for (const ButtonPtr& ok : {okButton, okButtonLocked})
            if (ok && ok->cullMode != CullHidden)
                ok->onHighlight();
        break;
    default: break;
    }
}

void ChangeItPopup::tapAgain(const boost::shared_ptr<Object>)
{
    if (gameState != StateHowToPlay || !demonstration.isRunning())
        return;
    stylusGuide.placeAt(StylusTarget::at(at(kTapFrom, tapY(), double(STYLUS_Z_OFFSET))));
    stylusGuide.node()->update(0);
    stylusGuide.glideTo(StylusTarget::at(at(kTapTo, tapY(), double(STYLUS_Z_OFFSET))), kTapMs,
                        StylusGuide::ArrivalEvent::fromMethod(this, &ChangeItPopup::tapAgain));
}

void ChangeItPopup::PlayHTP()
{
    demoStep = 0;
    dragging = false;
    if (pictures && pictures->audioPlayer)
        demonstration.start(*pictures->audioPlayer, howToPlaySteps());
}

void ChangeItPopup::endDemonstrationLook()
{
    dragging = false;
    show(coinLayer, true);
    stylusGuide.hide();
    show(demoCoin, false);
    for (const ButtonPtr& ok : {okButton, okButtonLocked})
        if (ok)
            ok->onUnHighlight();
}

void ChangeItPopup::HTPEnded(Demonstration&)
{
    endDemonstrationLook();
    if (nextState == StateSubsequentIntro)
    {
        ResetButtons();
        ChangeState(StateSubsequentIntro);
        nextState = StateNone;
    }
    else
        ChangeState(StateQuestion);
}

// The question.

void ChangeItPopup::PlayQuestionPrompt()
{
    promptItem = 0;
    const ChangeItLines::Prompt prompt =
        ChangeItLines::question(question, level, sublevel, customer, gameState == StateQuestionAgain, std::rand());
    promptBlinkEnd = prompt.blinkEnd;
    speak(prompt.list, &ChangeItPopup::QuestionPromptAudioCallback);
    tellNextCoin();
}

void ChangeItPopup::QuestionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        const int n = promptItem++;
        if (n == 0)
            promptBlinker->play();
        else if (n + 1 == promptBlinkEnd)
            promptBlinker->stop();
        return;
    }
    if (args.status == AudioEventArgs::Stopped)
        promptBlinker->stop();
    else if (args.status == AudioEventArgs::Finished)
    {
        promptBlinker->stop();
        ChangeState(StateWaitForAnswer);
    }
}

void ChangeItPopup::giveIdleHint()
{
    ChangeState(StateNone);
    nextState = StateWaitForAnswer;
    speak(ChangeItLines::idle(coinsAdded > 0), &ChangeItPopup::GoToNextStateAfterSpeechCallback);
}

// Answers.

void ChangeItPopup::PlayWASequence()
{
    ++wrongCount;
    const std::vector<std::string> list = ChangeItLines::wrongAnswer(changeTotal, wrongCount, kid, std::rand());
    if (activity)
        activity->wrongAnswer("", "");
    coinsAdded = 0;
    changeTotal = 0;
    speak(list, &ChangeItPopup::WASequenceAudioCallback);
}

void ChangeItPopup::WASequenceAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    ResetButtons();
    for (int i = 0; i < question.existingCoins; ++i)
        AddCoin(ChangeItLevels::kCoinBits[0], false);
    ChangeState(wrongCount == 1 ? StateQuestion : wrongCount == 2 ? StateQuestionAgain : StateShowAnswer);
}

void ChangeItPopup::ShowAnswer()
{
    // The missing coins, the largest that fits first, as far as the change area has room.
    const int missing = question.existingCoins + question.result - changeTotal;
    int counts[kCoinCount];
    bool made = ChangeItLevels::greedyCoins(missing, question.level().coinTypesAvailable, counts);
    for (int index : kLargestFirst)
    {
        const std::vector<DraggableButtonPtr>& stack = changeStacks[unsigned(index)];
        const int room =
            int(std::count_if(stack.begin(), stack.end(), [](const DraggableButtonPtr& coin) { return !shown(coin); }));
        if (counts[index] > room)
            made = false;
        for (int i = 0; i < std::min(counts[index], room); ++i)
        {
            AddCoin(ChangeItLevels::kCoinBits[index], true);
            RemoveCoinFromBuyer(ChangeItLevels::kCoinBits[index]);
        }
    }
    if (!made)
        Debug::write("The shown answer cannot make " + std::to_string(missing) + " cents from the coins of " +
                         ChangeItLevels::fileName(level, sublevel) + ": it shows what fits\n",
                     DebugLevel::Error);
    DisableAllDragging();
    ChangeState(StateOutro);
}

void ChangeItPopup::PlayOutro()
{
    if (wrongCount == 0)
        ++firstTryCorrect;
    for (const boost::shared_ptr<CharacterController>& sparkle : sparkleControllers)
        sparkle->pushAnimation("play");
    speak(ChangeItLines::outro(changeTotal, wrongCount == 0, firstTryCorrect, kid, std::rand()),
          &ChangeItPopup::OutroAudioCallback);
    CheckForLeveling();
}

void ChangeItPopup::OutroAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        close();
}

// Coins.

const std::vector<DraggableButtonPtr>& ChangeItPopup::changeStack(int type) const
{
    return changeStacks[unsigned(coinIndex(type))];
}

void ChangeItPopup::RemoveCoin(int type)
{
    const int index = coinIndex(type);
    if (index < 0 || changeStacks.empty())
    {
        Debug::assertion(false, "Coin Type not supported");
        return;
    }
    changeTotal -= ChangeItLevels::kCoinValues[index];
    const std::vector<DraggableButtonPtr>& stack = changeStacks[unsigned(index)];
    for (std::size_t i = stack.size(); i-- > 0;)
    {
        if (!shown(stack[i]))
            continue;
        show(stack[i], false);
        if (i > 0 && !(stack[i - 1]->tag & kPreplaced))
            stack[i - 1]->draggable = true;
        break;
    }
}

void ChangeItPopup::RemoveCoinFromBuyer(int type)
{
    const int index = coinIndex(type);
    if (index < 0 || bankStacks.empty())
    {
        Debug::assertion(false, "Coin Type not supported");
        return;
    }
    const std::vector<DraggableButtonPtr>& stack = bankStacks[unsigned(index)];
    for (auto coin = stack.rbegin(); coin != stack.rend(); ++coin)
        if ((*coin)->cullMode == CullNever)
        {
            show(*coin, false);
            break;
        }
}

void ChangeItPopup::ResetButtons()
{
    for (const DraggableButtonPtr& coin : bankCoins)
    {
        coin->ResetPosition();
        show(coin, true);
        coin->draggable = false;
    }
    for (const std::vector<DraggableButtonPtr>& stack : bankStacks)
        if (!stack.empty())
            stack.back()->draggable = true;
    for (std::size_t i = 0; i < changeStacks.size(); ++i)
        for (const DraggableButtonPtr& coin : changeStacks[i])
        {
            show(coin, false);
            if (i == 0)
                coin->draggable = false;
        }
    show(okButton, false);
    show(okButtonLocked, true);
}

void ChangeItPopup::DraggableReleasedCallback(UIEventArgs const& args)
{
    idleHint.restart();
    DraggableButton* coin = dynamic_cast<DraggableButton*>(args.sender);
    if (!coin)
        return;
    const SpatialPtr self = boost::static_pointer_cast<Spatial>(coin->shared_from_this());
    if (dropTarget && dropTarget->CheckIntersection(self))
    {
        show(self, false);
        AddCoin(coin->tag, true);
        show(okButton, true);
        show(okButtonLocked, false);
        ++coinsAdded;
        tellNextCoin();
    }
    if (pictures && pictures->audioPlayer)
        pictures->audioPlayer->playSfx(ChangeItLines::kCoinDropped, nullptr, kEffectVolume, false);
    coin->ResetPosition();
}

void ChangeItPopup::DraggableInChangeAreaReleasedCallback(UIEventArgs const& args)
{
    idleHint.restart();
    DraggableButton* coin = dynamic_cast<DraggableButton*>(args.sender);
    if (!coin)
        return;
    const SpatialPtr self = boost::static_pointer_cast<Spatial>(coin->shared_from_this());
    if (!dropTarget || !dropTarget->CheckIntersection(self))
    {
        --coinsAdded;
        RemoveCoin(coin->tag);
        if (coinsAdded < 1)
        {
            Debug::assertion(coinsAdded >= 0, "Coins added should never be less than zero");
            show(okButtonLocked, true);
            show(okButton, false);
        }
        // The coin comes back on top of its bank stack, and only the top coin drags.
        const int index = coinIndex(coin->tag);
        static const std::vector<DraggableButtonPtr> none;
        const std::vector<DraggableButtonPtr>& stack = index >= 0 ? bankStacks[unsigned(index)] : none;
        for (std::size_t i = 0; i < stack.size(); ++i)
            if (!shown(stack[i]))
            {
                show(stack[i], true);
                stack[i]->draggable = true;
                if (i > 0)
                    stack[i - 1]->draggable = false;
                break;
            }
        tellNextCoin();
    }
    if (pictures && pictures->audioPlayer)
        pictures->audioPlayer->playSfx(ChangeItLines::kCoinDropped, nullptr, kEffectVolume, false);
    coin->ResetPosition();
}

void ChangeItPopup::UpdateHighlight()
{
    if (!dropTarget)
        return;
    bool over = false;
    for (const DraggableButtonPtr& coin : bankCoins)
        if (coin->dragging)
            over = dropTarget->CheckIntersection(coin);
    show(changeHighlight, over);
}

void ChangeItPopup::OkButtonReleasedCallback(UIEventArgs const&)
{
    if (gameState == StateIntro || gameState == StateHowToPlay)
    {
        effect(BaseAudio::LimitReached);
        return;
    }
    effect(BaseAudio::Select);
    CheckAnswer();
}

// Hints.

void ChangeItPopup::coinBlink(int index, bool on)
{
    if (index < 0 || index >= int(coinBlinkers.size()))
        return;
    if (on)
        coinBlinkers[unsigned(index)]->play();
    else
        coinBlinkers[unsigned(index)]->stop();
}

void ChangeItPopup::stopCoinBlinks()
{
    for (int i = 0; i < int(coinBlinkers.size()); ++i)
        coinBlink(i, false);
}

void ChangeItPopup::PlayHint()
{
    switch (gameState)
    {
    case StateIntro:
    case StateSubsequentIntro:
    case StateHowToPlay:
    case StateWrongAnswer:
    case StateOutro:
    case StateHint: effect(BaseAudio::LimitReached); return;
    default: break;
    }
    ++hintCount;
    hintItem = 0;
    std::vector<std::string> list{ChangeItLines::kHintSound};
    void (ChangeItPopup::*callback)(AudioEventArgs const&) = &ChangeItPopup::GoToNextStateAfterSpeechCallback;
    if (hintCount == 1)
        nextState = StateQuestion;
    else if (hintCount == 2)
    {
        if (level == 0)
        {
            const std::vector<std::string> help = ChangeItLines::countingHelp(question, sublevel);
            list.insert(list.end(), help.begin(), help.end());
            nextState = StateWaitForAnswer;
        }
        else if (level == 1)
        {
            const std::vector<std::string> tour = ChangeItLines::coinTour(question, sublevel);
            list.insert(list.end(), tour.begin(), tour.end());
            callback = &ChangeItPopup::HintSequenceAudioCallback;
        }
        else
            nextState = StateTutorial;
    }
    else
    {
        hintCount = 0;
        if (level == 2)
        {
            list.push_back("KVB_BN_0441.ogg");
            nextState = StateQuestion;
        }
        else
            nextState = StateHowToPlay;
    }
    ChangeState(StateHint);
    speak(list, callback);
}

void ChangeItPopup::HintSequenceAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        const int n = hintItem++;
        if (sublevel == 0)
        {
            int index = -1;
            for (int i = 0; i < kCoinCount; ++i)
                if (ChangeItLevels::kCoinValues[i] == question.result)
                    index = i;
            Debug::assertion(index >= 0, "Coin not supported");
            coinBlink(index, n == 0);
            return;
        }
        // The tour: each coin of the sublevel blinks while it is named.
        const int tourLength[4] = {0, 2, 3, 5};
        const int length = sublevel >= 1 && sublevel <= 3 ? tourLength[sublevel] : 0;
        if (n > 0)
            coinBlink(n - 1, false);
        if (n < length)
            coinBlink(n, true);
        return;
    }
    if (args.ended())
        stopCoinBlinks();
    if (args.status == AudioEventArgs::Finished)
        ChangeState(StateQuestion);
}

// Keys.

void ChangeItPopup::processButtonEvent(Tovarin::Quenta::tButtonData2 const& data)
{
    using namespace Tovarin::Quenta;
    const std::uint32_t keys = data.buttonState;
    idleHint.restart();
    const bool cheats = player && player->cheatsEnabled;
    if ((keys & kButtonA) && cheats)
        CheckAnswer();
    else if (keys & kButtonPause)
    {
        // The host's pause: one pause however many handlers see the key.
        if (storeHost || testHost)
            Application::theApplication->Suspend();
    }
    else if (keys & kButtonHint)
    {
        RequestHint();
        PlayHint();
    }
    else if (keys & kButtonHome)
    {
        if (quitRequested)
            quitRequested();
    }
    else if (Application::isHalvix())
    {
        if (keys & 0xF)
            effect(BaseAudio::LimitReached);
    }
    else if (keys & 0xFF)
    {
        if (isSpeechPlaying())
            effect(BaseAudio::LimitReached);
        else if (pictures && pictures->audioPlayer)
            pictures->audioPlayer->playSpeechList({"h_WIXL_LimitSfx_6.ogg", "VRO_BN_0008.ogg"});
    }

    if (!cheats || (gameState != StateQuestion && gameState != StateWaitForAnswer))
        return;
    const bool tablet = Application::isHalvix();
    if (keys & (tablet ? 0x1u : 0x4u))
    {
        wrongCount = 0;
        ChangeState(StateOutro);
    }
    else if (keys & (tablet ? 0x2u : 0x8u))
    {
        wrongCount = 2;
        ChangeState(StateWrongAnswer);
    }
    else if (keys & (tablet ? 0x4u : 0x2u))
    {
        wrongCount = changeTotal = coinsAdded = 0;
        ResetButtons();
        for (int i = 0; i < question.existingCoins; ++i)
            AddCoin(ChangeItLevels::kCoinBits[0], false);
        ChangeState(StateQuestion);
    }
}

} // namespace Vandrel
