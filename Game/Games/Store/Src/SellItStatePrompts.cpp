// The store's prompts and keys: the reminder a waiting customer brings after 10 s of play
// without input, the hint key's three answers and its answers outside play, the keys the
// store has no use for, the developer's end of the day, and the touch that ends the hints.

#include "Vandrel/Store/SellItState.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItLines.h"

#include "CButtonEventQueue.h"

namespace Vandrel
{

namespace
{

// Every press of the hint key earns this achievement again.
const AchievementName::Type HintAchievement = AchievementName::Type(1);
// Presses that speak before the one that shows the how-to-play again.
const int SpokenHints = 2;
// The tutorial's steps that wait for the child: serving Ali, then giving Ali change.
const int TutorialServeStep = 4;
const int TutorialChangeStep = 10;
// Keys the store has no use for, answered with the limit effect.
const std::uint32_t HandheldKeys = 0xFF;
const std::uint32_t TabletKeys = 0xF;

typedef AudioPlayer::AudioEvent AudioEvent;

} // namespace

// Inactivity.

void SellItState::UpdateInactivityTimer(std::uint32_t ms)
{
    const bool waiting = boothCustomerIn(SellItCharacter::WAITING_FOR_ITEMS) != nullptr ||
                         boothCustomerIn(SellItCharacter::NEEDS_CHANGE) != nullptr;
    // Only play counts: the how-to-play and the hints start the count again.
    if (!kit.steps.is(SELL_IT_PLAY))
        inactivity.restartAtNextUpdate();
    else if (!inactivityTiming && waiting)
    {
        inactivityTiming = true;
        inactivity.restartAtNextUpdate(); // counted from the next frame on
    }
    inactivity.update(ms, inactivityTiming && waiting);
    // Due with nobody waiting: the count stops until a customer waits again.
    if (inactivityTiming && !waiting && ms - inactivity.quietSince() > kInactivityPromptMs && !isSpeechPlaying())
        inactivityTiming = false;
}

bool SellItState::isSpeechPlaying() const { return audioPlayer->isSpeechPlaying(); }

void SellItState::giveIdleHint() { PlayInactivityPrompt(false); }

void SellItState::PlayInactivityPrompt(bool hint)
{
    // The list this one replaces hears its stop while its own next state still stands.
    audioPlayer->stopSpeech();
    inactivity.restart();
    changeWaiting = boothCustomerIn(SellItCharacter::NEEDS_CHANGE) != nullptr;
    SellItLines::List list;
    if (!hint)
    {
        serveWaiting = boothCustomerIn(SellItCharacter::WAITING_FOR_ITEMS) != nullptr;
        if (serveWaiting)
            list.push_back(SellItLines::serveReminder(seller));
        if (changeWaiting)
        {
            // The two change reminders take turns.
            list.push_back(SellItLines::kChangeReminders[changePromptToggle != 0 ? 1 : 0]);
            changePromptToggle = changePromptToggle != 0 ? 0 : 1;
        }
        if (list.empty())
            return;
        nextStateAfterSpeech = SELL_IT_NONE;
        kit.say(list, this, &SellItState::InactivityPromptAudioCallback);
        if (serveWaiting)
            showItemHints(true);
        else
            // The change reminder alone ends no item before its end: the coins flash from
            // its start.
            flashChangeCoins(true);
        return;
    }
    list.push_back(SellItLines::kHintSound);
    if (hintPresses == SpokenHints)
    {
        list.push_back(SellItLines::kSecondHintOpening);
        list.push_back(SellItLines::secondHint(seller));
        if (changeWaiting)
            list.push_back(SellItLines::kChangeReminders[1]);
    }
    else
    {
        list.push_back(SellItLines::serveReminder(seller));
        if (changeWaiting)
            list.push_back(SellItLines::kChangeReminders[0]);
    }
    nextStateAfterSpeech = SELL_IT_PLAY;
    kit.say(list, this, &SellItState::HintInactivityPromptAudioCallback);
    showItemHints(true);
}

void SellItState::HintInactivityPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // The items blink through the opening; the coins take over as the change is told.
        const bool second = hintPresses == SpokenHints;
        if (second && kit.itemsHeard() == 1)
            showItemHints(true);
        else if (kit.itemsHeard() == (second ? 2 : 1))
        {
            showItemHints(false);
            flashChangeCoins(true);
        }
    }
    else if (args.ended())
        promptEnded();
}

void SellItState::InactivityPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        if (kit.itemsHeard() != 1)
            return;
        if (serveWaiting)
            showItemHints(false);
        if (changeWaiting)
            flashChangeCoins(true);
    }
    else if (args.ended())
        promptEnded();
}

void SellItState::promptEnded()
{
    showItemHints(false);
    if (changeWaiting)
        flashChangeCoins(false);
    if (nextStateAfterSpeech != SELL_IT_NONE)
        ChangeState(nextStateAfterSpeech);
}

void SellItState::showItemHints(bool shown)
{
    // A stopped blinker leaves its highlight shown: the highlights are hidden after.
    for (const BlinkControllerPtr& blinker : itemBlinkers)
        if (blinker)
        {
            if (shown)
                blinker->play();
            else
                blinker->stop();
        }
    for (const SpritePtr& highlight : itemHighlights)
        show(highlight, shown);
}

void SellItState::flashChangeCoins(bool flash)
{
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->phase() == SellItCharacter::NEEDS_CHANGE)
            customer->FlashCoinIcon(flash);
}

// Input.

void SellItState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    inactivity.restart();
    showItemHints(false);
    GameState::processTouchEvent(touch);
}

void SellItState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    inactivity.restart();
    const std::uint32_t keys = button.buttonState;
    // While change is made every key is the popup's; its Home asks the quit question here.
    if (changeItPopup && changeItPopup->isOpen())
        changeItPopup->processButtonEvent(button);
    else
    {
        if (keys & Tovarin::Quenta::kButtonHint)
            hintKeyPressed();
        else if (keys & Tovarin::Quenta::kButtonHome)
            PlayQuitConfirmationSpeech();
        else if (keys & (Application::isHalvix() ? TabletKeys : HandheldKeys))
            playWrongKey();
        if (player->cheatsEnabled && (keys & kDeveloperEndKey) && !kit.steps.is(SELL_IT_OUTRO))
        {
            // The day ends as if everyone had been served.
            customersServed = customerCount;
            ChangeState(SELL_IT_OUTRO);
            // Paused too: one still to walk in would show itself at the booth in the outro.
            for (const SellItCharacterPtr& customer : boothCustomers)
            {
                show(customer, false);
                customer->PauseCharacter(true);
            }
        }
    }
    VozidevUdevGameState::processButtonEvent(button);
}

void SellItState::hintKeyPressed()
{
    player->unlockAchievement(HintAchievement, true);
    switch (state())
    {
    case SELL_IT_TUTORIAL:
        // Only the steps that wait for the child have an instruction to repeat.
        if (tutorialStep() == TutorialServeStep)
            audioPlayer->playSpeech(SellItLines::kServeInstruction);
        else if (tutorialStep() == TutorialChangeStep)
        {
            audioPlayer->playSpeech(SellItLines::kChangeInstruction);
            if (tutorialCustomer)
                tutorialCustomer->FlashCoinIcon(true);
        }
        else
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        return;
    case SELL_IT_NONE:
    case SELL_IT_PLAY: break;
    default: playPressEffect(*audioPlayer, BaseAudio::LimitReached); return;
    }
    if (hintPresses++ < SpokenHints)
    {
        ChangeState(SELL_IT_HINT);
        PlayInactivityPrompt(true);
        return;
    }
    // The third press shows how to play again, on an empty booth, and the hints start over.
    hintPresses = 0;
    ChangeState(SELL_IT_HINT);
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->active())
        {
            customer->PauseCharacter(true);
            show(customer, false);
        }
    // Whichever ends first, the hint effect or a reminder still being said, leads on.
    nextStateAfterSpeech = maxItemsWanted == 1 ? SELL_IT_SINGLE_ITEM_HTP : SELL_IT_MULTIPLE_ITEM_HTP;
    audioPlayer->playSfx(BaseAudio::HintButton, kit.steps.afterLine(nextStateAfterSpeech, StepRunner::Ended),
                         kEffectVolume);
}

} // namespace Vandrel
