// The coin popup's play: its steps, the coins the child moves, the speech sequences, the
// demonstration, the hints and the keys.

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

typedef StepRunner::Row Row;

const int kCoinCount = ChangeItLevels::kCoinCount;
// The shown answer takes the largest coin that fits first.
const int kLargestFirst[kCoinCount] = {4, 3, 2, 1, 0};

Vector3<tFixed> at(double x, double y, double z = double(ChangeItPopup::STYLUS_Z_OFFSET))
{
    return Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(z));
}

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

// The index (as kCoinBits) of a coin's tag.
int coinIndex(int type)
{
    const int index = ChangeItLevels::coinIndex(type & ~ChangeItPopup::kPreplaced);
    Debug::assertion(index >= 0, "Coin Type not supported");
    return index;
}

bool shown(const DraggableButtonPtr& coin) { return coin->cullMode != Spatial::CullHidden; }

} // namespace

DraggableButtonPtr ChangeItPopup::topShown(const std::vector<DraggableButtonPtr>& stack)
{
    for (auto coin = stack.rbegin(); coin != stack.rend(); ++coin)
        if (shown(*coin))
            return *coin;
    return DraggableButtonPtr();
}

void ChangeItPopup::effect(BaseAudio::Type type)
{
    if (pictures && pictures->audioPlayer)
        playPressEffect(*pictures->audioPlayer, type);
}

// Frames and states.

// Each state's entry (StartState), its frames (UpdateState) and, while the answer is
// awaited, the idle re-prompt. A line's end moves the popup on through the kit: the
// intro's (IntroAudioCallback), the short intro's (SubsequentIntroAudioCallback), a
// hint's or the re-prompt's (GoToNextStateAfterSpeechCallback), the wrong answer's
// (WASequenceAudioCallback) and the outro's (OutroAudioCallback).
std::vector<Row> ChangeItPopup::rows()
{
    return {
        Row(StateIntro, [this] { PlayIntroAudio(); }),
        Row(StateSubsequentIntro, [this] { PlaySubsequentIntroAudio(); }),
        Row(
            StateHowToPlay, [this] { PlayHTP(); }, [this](unsigned elapsedMs) { howToPlayFrame(elapsedMs); }),
        Row(StateQuestion, [this] { PlayQuestionPrompt(); }),
        Row(StateQuestionAgain, [this] { PlayQuestionPrompt(); }),
        Row(StateWaitForAnswer, nullptr, nullptr, kIdleMs, IdleHint::Over, [this] { PlayIdlePrompt(); }),
        Row(StateWrongAnswer, [this] { PlayWASequence(); }),
        Row(StateShowAnswer, [this] { ShowAnswer(); }),
        Row(StateOutro, [this] { PlayOutro(); }),
        Row(
            StateTutorial, [this] { PushTutorialState(); }, [this](unsigned) { ChangeState(StateWaitForTutorial); }),
        Row(StateWaitForTutorial, nullptr,
            [this](unsigned)
            {
                if (!storeHost || !storeTutorialRunning || !*storeTutorialRunning)
                    ChangeState(StateQuestion);
            }),
    };
}

void ChangeItPopup::update(unsigned ms)
{
    if (!isOpen())
        return;
    // The popup's clock starts with its first frame after opening, which already enters
    // the first step.
    if (kit->steps.lastUpdate() == 0)
        kit->update(ms);
    kit->update(ms);
    UpdateHighlight();
}

void ChangeItPopup::ChangeState(int state)
{
    // Left before its end (the developer's A key judges at any time): the coins come back.
    if (state != this->state() && this->state() == StateHowToPlay && demonstration.isRunning())
    {
        demonstration.stop();
        endDemonstrationLook();
        afterHowToPlay = StateQuestion;
    }
    kit->steps.go(state);
}

// Intros and the demonstration.

void ChangeItPopup::PlayIntroAudio()
{
    for (const DraggableButtonPtr& coin : bankCoins)
        coin->draggable = false;
    afterHowToPlay = StateSubsequentIntro;
    kit->say(ChangeItLines::intro(), StateHowToPlay);
}

void ChangeItPopup::PlaySubsequentIntroAudio()
{
    kit->say(ChangeItLines::subsequentIntro(kid, std::rand()), StateQuestion);
}

// The demonstration runs as Demonstration rows (HTPAudioCallback): the stylus drags the
// coin in and out (PlayDraggingAnimation, UpdateDraggingAnimation) and taps OK with the
// kit's sweep (PlayTappingAnimation, UpdateTappingAnimation).
void ChangeItPopup::PlayHTP() { demonstration.start(*pictures->audioPlayer, howToPlaySteps()); }

std::vector<DemonstrationStep> ChangeItPopup::howToPlaySteps()
{
    dragging = false;
    const std::vector<ChangeItLines::List> lines = ChangeItLines::howToPlay(kid, customer);
    std::vector<DemonstrationStep> steps(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        steps[i].line = lines[i];
        steps[i].started += DemonstrationStep::Move::fromMethod(this, &ChangeItPopup::howToPlayLineStarts);
    }
    steps[DemoCoinShown].shows.push_back(demoCoin);
    steps[DemoCoinShown].hides.push_back(coinLayer);
    // A coin dragged into the change area and back, then OK tapped until the end.
    steps[DragIn].stylus = StylusTarget::at(at(kDragRight, kDragY));
    steps[DragIn].glideMs = kDragMs;
    steps[DragBack].stylus = StylusTarget::at(at(kDragLeft, kDragY));
    steps[DragBack].glideMs = kDragMs;
    return steps;
}

void ChangeItPopup::howToPlayLineStarts(Demonstration& running)
{
    const int step = int(running.step()) - 1;
    switch (step)
    {
    case DemoCoinShown:
        if (demoCoin)
            demoCoin->setPosition(tFixed(kCoinLeft), tFixed(kCoinY), tFixed(-2.0));
        break;
    case DragIn:
    case DragBack:
    {
        const bool forward = step == DragIn;
        dragStylusStart = at(forward ? kDragLeft : kDragRight, kDragY);
        dragCoinStart = at(forward ? kCoinLeft : kCoinRight, kCoinY, -2.0);
        stylusGuide.placeAt(StylusTarget::at(dragStylusStart));
        stylusGuide.node()->update(0);
        dragging = true;
        break;
    }
    case TapOk:
        dragging = false;
        kit->sweep.start(stylusGuide.node(), at(kTapFrom, tapY()), at(kTapTo, tapY()), float(kTapMs));
        stylusGuide.node()->update(0);
        for (const ButtonPtr& ok : {okButton, okButtonLocked})
            if (ok && ok->cullMode != CullHidden)
                ok->onHighlight();
        break;
    default: break;
    }
}

void ChangeItPopup::howToPlayFrame(unsigned elapsedMs)
{
    demonstration.update(kit->steps.lastUpdate() + elapsedMs);
    kit->sweep.update(elapsedMs);
    // The demonstration coin rides along with the dragging stylus.
    if (dragging && demoCoin && stylusGuide.isBuilt())
    {
        const Vector3<tFixed> place = stylusGuide.node()->localTransform.getTranslation();
        demoCoin->setPosition(dragCoinStart.x + (place.x - dragStylusStart.x), dragCoinStart.y, dragCoinStart.z);
    }
}

void ChangeItPopup::endDemonstrationLook()
{
    dragging = false;
    kit->sweep.stop();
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
    if (afterHowToPlay == StateSubsequentIntro)
        ResetButtons();
    ChangeState(afterHowToPlay);
    afterHowToPlay = StateQuestion;
}

// The question.

void ChangeItPopup::PlayQuestionPrompt()
{
    const ChangeItLines::Prompt prompt =
        ChangeItLines::question(question, level, sublevel, customer, state() == StateQuestionAgain, std::rand());
    promptBlinkEnd = prompt.blinkEnd;
    kit->say(prompt.list, this, &ChangeItPopup::QuestionPromptAudioCallback);
    tellNextCoin();
}

void ChangeItPopup::QuestionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // The text blinks from the end of the first item to the end of the amount.
        if (kit->itemsHeard() == 1)
            promptBlinker->play();
        else if (kit->itemsHeard() == promptBlinkEnd)
            promptBlinker->stop();
        return;
    }
    if (args.ended())
        promptBlinker->stop();
    if (args.status == AudioEventArgs::Finished)
        ChangeState(StateWaitForAnswer);
}

void ChangeItPopup::PlayIdlePrompt()
{
    ChangeState(StateNone);
    kit->say(ChangeItLines::idle(coinCount > 0), StateWaitForAnswer);
}

// Answers.

void ChangeItPopup::PlayWASequence()
{
    ++wrongCount;
    const std::vector<std::string> list = ChangeItLines::wrongAnswer(changeTotal, wrongCount, kid, std::rand());
    if (activity)
        activity->wrongAnswer("", "");
    coinCount = 0;
    changeTotal = 0;
    kit->sayThen(list,
                 [this] {
                     askAgain(wrongCount == 1 ? StateQuestion : wrongCount == 2 ? StateQuestionAgain : StateShowAnswer);
                 });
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
    kit->sayThen(ChangeItLines::outro(changeTotal, wrongCount == 0, firstTryCorrect, kid, std::rand()),
                 [this] { close(); });
    CheckForLeveling();
}

// Coins.

void ChangeItPopup::AddCoin(int type, bool draggable)
{
    const int index = coinIndex(type);
    if (index < 0)
        return;
    changeTotal += ChangeItLevels::kCoinValues[index];
    for (const DraggableButtonPtr& coin : changeStacks[unsigned(index)])
    {
        if (shown(coin))
        {
            coin->draggable = false;
            continue;
        }
        show(coin, true);
        coin->draggable = draggable;
        break;
    }
    if (draggable)
        if (const DraggableButtonPtr top = topShown(bankStacks[unsigned(index)]))
            top->draggable = true;
}

void ChangeItPopup::DisableAllDragging()
{
    for (const std::vector<std::vector<DraggableButtonPtr>>* stacks : {&bankStacks, &changeStacks})
        for (const std::vector<DraggableButtonPtr>& stack : *stacks)
            for (const DraggableButtonPtr& coin : stack)
                coin->draggable = false;
}

void ChangeItPopup::RemoveCoin(int type)
{
    const int index = coinIndex(type);
    if (index < 0 || changeStacks.empty())
        return;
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
        return;
    show(topShown(bankStacks[unsigned(index)]), false);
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

void ChangeItPopup::askAgain(int next)
{
    ResetButtons();
    for (int i = 0; i < question.existingCoins; ++i)
        AddCoin(ChangeItLevels::kCoinBits[0], false);
    ChangeState(next);
}

void ChangeItPopup::coinReleased(UIEventArgs const& args, bool inChangeArea)
{
    kit->steps.quietRestart();
    DraggableButton* coin = dynamic_cast<DraggableButton*>(args.sender);
    if (!coin)
        return;
    const SpatialPtr self = boost::static_pointer_cast<Spatial>(coin->shared_from_this());
    const bool dropped = dropTarget && dropTarget->CheckIntersection(self);
    if (dropped && !inChangeArea)
    {
        show(self, false);
        AddCoin(coin->tag, true);
        show(okButton, true);
        show(okButtonLocked, false);
        ++coinCount;
        tellNextCoin();
    }
    else if (!dropped && inChangeArea)
    {
        --coinCount;
        RemoveCoin(coin->tag);
        if (coinCount < 1)
        {
            Debug::assertion(coinCount >= 0, "Coins added should never be less than zero");
            show(okButtonLocked, true);
            show(okButton, false);
        }
        // The coin comes back on top of its bank stack, and only the top coin drags.
        const int index = coinIndex(coin->tag);
        const std::vector<DraggableButtonPtr>& stack = bankStacks[unsigned(std::max(index, 0))];
        for (std::size_t i = 0; i < stack.size() && index >= 0; ++i)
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
    pictures->audioPlayer->playSfx(ChangeItLines::kCoinDropped, nullptr, kEffectVolume, false);
    coin->ResetPosition();
}

void ChangeItPopup::DraggableReleasedCallback(UIEventArgs const& args) { coinReleased(args, false); }

void ChangeItPopup::DraggableInChangeAreaReleasedCallback(UIEventArgs const& args) { coinReleased(args, true); }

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
    if (state() == StateIntro || state() == StateHowToPlay)
    {
        effect(BaseAudio::LimitReached);
        return;
    }
    effect(BaseAudio::Select);
    CheckAnswer();
}

// Hints.

bool ChangeItPopup::isCoinBlinking(int index) const
{
    return index >= 0 && index < int(coinBlinkers.size()) && coinBlinkers[unsigned(index)]->isPlaying();
}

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
    switch (state())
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
    std::vector<std::string> list{ChangeItLines::kHintSound};
    int next = StateQuestion;
    if (hintCount == 2 && level == 0)
    {
        const std::vector<std::string> help = ChangeItLines::countingHelp(question, sublevel);
        list.insert(list.end(), help.begin(), help.end());
        next = StateWaitForAnswer;
    }
    else if (hintCount == 2 && level == 1)
    {
        const std::vector<std::string> tour = ChangeItLines::coinTour(question, sublevel);
        list.insert(list.end(), tour.begin(), tour.end());
        ChangeState(StateHint);
        kit->say(list, this, &ChangeItPopup::HintSequenceAudioCallback);
        return;
    }
    else if (hintCount == 2)
        next = StateTutorial;
    else if (hintCount > 2)
    {
        hintCount = 0;
        if (level == 2)
            list.push_back("KVB_BN_0441.ogg");
        else
            next = StateHowToPlay;
    }
    ChangeState(StateHint);
    kit->say(list, next);
}

void ChangeItPopup::HintSequenceAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        const int n = kit->itemsHeard() - 1;
        if (sublevel == 0)
        {
            // The one coin asked blinks while it is named.
            const int index = ChangeItLevels::valueIndex(question.result);
            Debug::assertion(index >= 0, "Coin not supported");
            coinBlink(index, n == 0);
            return;
        }
        // The tour: each coin of the sublevel blinks while it is named.
        if (n > 0)
            coinBlink(n - 1, false);
        if (n < ChangeItLines::tourLength(sublevel))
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
    kit->steps.quietRestart();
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
        if (pictures->audioPlayer->isSpeechPlaying())
            effect(BaseAudio::LimitReached);
        else
            kit->say({"h_WIXL_LimitSfx_6.ogg", "VRO_BN_0008.ogg"});
    }

    if (!cheats || (state() != StateQuestion && state() != StateWaitForAnswer))
        return;
    const bool tablet = Application::isHalvix();
    if (keys & (tablet ? kRightKey : 0x4u))
    {
        wrongCount = 0;
        ChangeState(StateOutro);
    }
    else if (keys & (tablet ? kWrongKey : 0x8u))
    {
        wrongCount = 2;
        ChangeState(StateWrongAnswer);
    }
    else if (keys & (tablet ? 0x4u : 0x2u))
    {
        wrongCount = changeTotal = coinCount = 0;
        askAgain(StateQuestion);
    }
}

} // namespace Vandrel
