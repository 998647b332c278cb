// The store's play states: the seller's intro on the first visit and the short one
// later, the tutorial in which Ali is served and paid with change, the two how-to-play
// demonstrations with Obe, the first wave walking in, and which customers' clocks run.

#include "Vandrel/Store/SellItState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItLines.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

#include <cstdlib>
#include <string>

namespace Vandrel
{

const char* const SellItState::kStateNote = "store state";

namespace
{

const unsigned DragMs = 1700;
const unsigned TapMs = 500;
// Every upgrade of the poster game's window bought.
const int AllUpgrades = 0x1f;

void setBar(const ProgressBarPtr& bar, float share)
{
    if (bar)
        bar->SetPercentage(share);
}

void putHome(const std::vector<DraggableButtonPtr>& items, const std::vector<Vector3<tFixed>>& homes, std::size_t item)
{
    if (item < items.size() && item < homes.size() && items[item])
        items[item]->setPosition(homes[item]);
}

// The demonstration's rows: a line each, all but the first starting with `lineEnded`
// (owned).
std::vector<DemonstrationStep> rowsOf(const SellItLines::List& lines, DemonstrationStep::Move::BaseDelegate* lineEnded)
{
    DemonstrationStep::Move move;
    move += lineEnded;
    std::vector<DemonstrationStep> steps(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        steps[i].line = {lines[i]};
        if (i > 0)
            steps[i].started = move;
    }
    return steps;
}

} // namespace

void SellItState::talks(const SellItCharacterPtr& character, bool talking)
{
    CharacterControllerPtr controller = character ? character->GetCharacterControllerPtr() : nullptr;
    if (!controller)
        return;
    if (talking)
        controller->playLipFlapAnimation(true);
    else
        controller->stopLipFlapAnimation();
}

void SellItState::ProcessStates(std::uint32_t delta)
{
    if (stateChanged)
    {
        stateChanged = false;
        StartState(delta);
    }
    else
        UpdateState(delta);
}

void SellItState::StartState(unsigned)
{
    // Scripts and tests follow the store's play by these.
    const std::string note = std::string(kStateNote) + "=" + std::to_string(int(currentState));
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(currentState + 1), note.c_str()));
    switch (currentState)
    {
    case SELL_IT_INTRO: PlayIntroAudio(); break;
    case SELL_IT_SUBSEQUENT_INTRO: PlaySusbsequentIntro(); break;
    case SELL_IT_SINGLE_ITEM_HTP: PlaySingleItemHTP(); break;
    case SELL_IT_MULTIPLE_ITEM_HTP: PlayMultipleItemHTP(); break;
    case SELL_IT_START_WAVE: StartWave(); break;
    case SELL_IT_TUTORIAL: PlayTutorial(); break;
    case SELL_IT_OUTRO: PlayOutroAudio(); break;
    default: break;
    }
}

void SellItState::UpdateState(unsigned ms)
{
    switch (currentState)
    {
    case SELL_IT_SINGLE_ITEM_HTP: UpdateSingleItemHTP(ms); break;
    case SELL_IT_MULTIPLE_ITEM_HTP: UpdateMultipleItemHTP(ms); break;
    case SELL_IT_TUTORIAL: UpdateTutorial(ms); break;
    default: break;
    }
}

void SellItState::UpdateSellItCharacters(unsigned ms)
{
    const bool speaking =
        currentState != SELL_IT_START_WAVE && currentState != SELL_IT_PLAY && currentState != SELL_IT_OUTRO;
    // By index: a customer leaving in its Update may hand its slot to the next one.
    for (std::size_t slot = 0; slot < boothCustomers.size(); ++slot)
    {
        const SellItCharacterPtr customer = boothCustomers[slot];
        if (!customer)
            continue;
        const bool waiting = customer->phase == SellItCharacter::WAITING_FOR_ITEMS;
        customer->Update(speaking && waiting ? 0 : ms);
    }
}

// The intros.

void SellItState::PlayIntroAudio()
{
    htpSpeechItem = 0;
    sellerTalks(true);
    audioPlayer->playSpeechList(SellItLines::firstVisitIntro(),
                                AudioPlayer::AudioEvent::fromMethod(this, &SellItState::IntroAudioCallback));
}

void SellItState::IntroAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
        // The lines and the silences between them take turns.
        sellerTalks(++htpSpeechItem % 2 == 0);
    else if (args.status == AudioEventArgs::Finished)
    {
        sellerTalks(false);
        ChangeState(SELL_IT_TUTORIAL);
    }
}

void SellItState::PlaySusbsequentIntro()
{
    const SellItLines::List list = SellItLines::subsequentIntro(seller, level, std::rand());
    const bool howToPlayHeard = player->getTutorialPlayed(Tutorials::Type(kMultipleItemFlag));
    nextStateAfterSpeech = !howToPlayHeard && level > 0 ? SELL_IT_MULTIPLE_ITEM_HTP : SELL_IT_START_WAVE;
    tutorialStep = 0;
    sellerTalks(true);
    audioPlayer->playSpeechList(
        list, AudioPlayer::AudioEvent::fromMethod(this, &SellItState::GoToNextStateAfterSalespersonSpeechCallback));
    if (scuttlebuttReason >= Reason_For_Purchase::FirstFollowed &&
        scuttlebuttReason <= Reason_For_Purchase::LastFollowed)
        unlockBadge(BadgeName::Trendsetter);
    if ((player->upgradesBought & AllUpgrades) == AllUpgrades)
        unlockBadge(BadgeName::PromoPro);
    unlockUltimateBadge();
}

void SellItState::GoToNextStateAfterSalespersonSpeechCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // The greeting, then a silence, then the rest in one breath.
        const int item = tutorialStep++;
        if (item == 0)
            sellerTalks(false);
        else if (item == 1)
            sellerTalks(true);
        return;
    }
    if (!args.ended())
        return;
    sellerTalks(false);
    ChangeState(nextStateAfterSpeech);
    tutorialStep = 0;
    nextStateAfterSpeech = SELL_IT_NONE;
}

// The tutorial: odd steps act once and go on, even steps wait for a line's end, the
// child's drop or the change made.

void SellItState::PlayTutorial()
{
    tutorialStep = 0;
    if (tutorialCustomer)
        tutorialCustomer->MoveToBooth();
    for (std::size_t i = 1; i < draggableItems.size(); ++i)
        if (draggableItems[i])
            draggableItems[i]->active = false;
    audioPlayer->playSpeech(SellItLines::kOpeningLine);
}

void SellItState::UpdateTutorial(unsigned ms)
{
    if (!tutorialCustomer)
    {
        Debug::write("The store's tutorial has no customer: it is skipped\n", DebugLevel::Warning);
        tutorialStep = 13;
    }
    else
        tutorialCustomer->Update(ms);
    const auto list = [this](char letter)
    {
        tutorialSpeechItem = 0;
        audioPlayer->playSpeechList(SellItLines::tutorial(letter),
                                    AudioPlayer::AudioEvent::fromMethod(this, &SellItState::TutorialAudioCallback1));
    };
    switch (tutorialStep)
    {
    case 1:
        setBar(coinProgressBar, 0);
        tutorialStep = 2;
        list('A');
        break;
    case 3:
        if (!itemHighlights.empty())
            show(itemHighlights[0], true);
        if (itemBlinkers[0])
            itemBlinkers[0]->play();
        tutorialCustomer->UpdateText();
        tutorialStep = 4;
        audioPlayer->playSpeechList(SellItLines::tutorial('B'));
        tutorialCustomer->tellAsked(false);
        break;
    case 5:
        if (!itemHighlights.empty())
            show(itemHighlights[0], false);
        tutorialStep = 6;
        list('C');
        sellerTalks(true);
        tutorialCustomer->UpdateText();
        break;
    case 7:
        if (!draggableItems.empty() && draggableItems[0])
            draggableItems[0]->active = false;
        setBar(coinProgressBar, 0.1f);
        if (coinMeter)
            coinMeter->pushAnimation("hi");
        tutorialStep = 8;
        list('D');
        break;
    case 9:
        list('E');
        talks(tutorialCustomer, true);
        tutorialCustomer->changeItGameStartedEvent +=
            SellItCharacter::SellItCharacterEvent::fromMethod(this, &SellItState::ChangeItGameStarted);
        tutorialCustomer->ShowTutorialChangeBubble();
        tutorialStep = 10;
        break;
    case 11:
        tutorialStep = 12;
        list('F');
        talks(tutorialCustomer, true);
        setBar(coinProgressBar, 0);
        break;
    case 13:
        player->setTutorialPlayed(Tutorials::Type(kTutorialFlag), true);
        for (const DraggableButtonPtr& item : draggableItems)
            if (item)
                item->active = true;
        ChangeState(SELL_IT_START_WAVE);
        break;
    default: break;
    }
}

void SellItState::TutorialAudioCallback1(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        const int item = ++tutorialSpeechItem;
        switch (tutorialStep)
        {
        case 2:
            // Ali's own line is the last of the list.
            if (item == 4)
                talks(tutorialCustomer, true);
            break;
        case 6: sellerTalks(false); break;
        case 8:
            if (item == 4 || item == 5)
                talks(tutorialCustomer, item == 4);
            break;
        case 10:
            talks(tutorialCustomer, false);
            if (item == 2 && tutorialCustomer)
                tutorialCustomer->FlashCoinIcon(true);
            break;
        case 12:
            if (item == 1 && tutorialCustomer)
                tutorialCustomer->MoveTutorialCharacterOffscreen();
            talks(tutorialCustomer, false);
            break;
        default: break;
        }
    }
    else if (args.status == AudioEventArgs::Finished)
    {
        talks(tutorialCustomer, false);
        // The change step waits for the child, not the line.
        if (tutorialStep == 10)
        {
            if (tutorialCustomer)
                tutorialCustomer->FlashCoinIcon(false);
        }
        else
            ++tutorialStep;
    }
    else if (args.status == AudioEventArgs::Stopped && tutorialStep == 10)
        talks(tutorialCustomer, false);
}

// The how-to-play demonstrations.

void SellItState::PlayDraggingIconAnimation(bool second)
{
    dragDemoItem = second ? 1 : 0;
    dragStart =
        Vector3<tFixed>(handheldOffsetX + tFixed(165), handheldOffsetY + tFixed(second ? 105 : 140), STYLUS_Z_OFFSET);
    dragEnd = Vector3<tFixed>(handheldOffsetX + tFixed(320), handheldOffsetY + tFixed(100), STYLUS_Z_OFFSET);
    dragElapsed = tFixed();
    show(stylus, true);
}

void SellItState::UpdateDraggingIconAnimation(unsigned ms)
{
    dragElapsed += tFixed(int(ms));
    if (dragElapsed > tFixed(int(DragMs)))
        dragElapsed = tFixed(int(DragMs));
    const Vector3<tFixed> moved = (dragEnd - dragStart) * (dragElapsed / tFixed(int(DragMs)));
    if (stylus)
        stylus->setPosition(dragStart + moved);
    const std::size_t item = std::size_t(dragDemoItem);
    if (item < draggableItems.size() && item < draggableHomes.size() && draggableItems[item])
        draggableItems[item]->setPosition(draggableHomes[item] + moved);
}

void SellItState::PlayTappingAnimation()
{
    tapStart = Vector3<tFixed>(handheldOffsetX + tFixed(325), handheldOffsetY + tFixed(175), STYLUS_Z_OFFSET);
    tapEnd = Vector3<tFixed>(handheldOffsetX + tFixed(375), handheldOffsetY + tFixed(175), STYLUS_Z_OFFSET);
    tapElapsed = tFixed();
    show(stylus, true);
}

void SellItState::UpdateTappingAnimation(unsigned ms)
{
    tapElapsed += tFixed(int(ms));
    const bool swept = tapElapsed >= tFixed(int(TapMs));
    if (swept)
        tapElapsed = tFixed(int(TapMs));
    if (stylus)
        stylus->setPosition(tapStart + (tapEnd - tapStart) * (tapElapsed / tFixed(int(TapMs))));
    if (swept)
        tapElapsed = tFixed();
}

void SellItState::PlaySingleItemHTP()
{
    htpSpeechItem = 0;
    if (htpCustomer)
    {
        htpCustomer->SetActive(true);
        show(htpCustomer, true);
        htpCustomer->UpdateText();
    }
    htpDemonstration.ended.clear();
    htpDemonstration.ended += DemonstrationStep::Move::fromMethod(this, &SellItState::SingleItemHTPEnded);
    htpDemonstration.start(*audioPlayer,
                           rowsOf(SellItLines::singleItemHowToPlay(),
                                  DemonstrationStep::Move::fromMethod(this, &SellItState::SingleItemHTPAudioCallback)));
}

void SellItState::updateHowToPlay(unsigned ms, bool dragging, bool tapping)
{
    if (htpCustomer)
        htpCustomer->Update(ms);
    if (dragging)
        UpdateDraggingIconAnimation(ms);
    else if (tapping)
        UpdateTappingAnimation(ms);
}

void SellItState::UpdateSingleItemHTP(unsigned ms) { updateHowToPlay(ms, htpSpeechItem == 1, htpSpeechItem == 3); }

void SellItState::SingleItemHTPAudioCallback(Demonstration& running)
{
    // The row starting follows the line that ended.
    const int ended = int(running.step()) - 2;
    htpSpeechItem = ended + 1;
    switch (ended)
    {
    case 0: PlayDraggingIconAnimation(false); break;
    case 1:
        show(stylus, false);
        putHome(draggableItems, draggableHomes, 0);
        if (htpCustomer)
            htpCustomer->ShowGiveChangeIcon();
        break;
    case 2: PlayTappingAnimation(); break;
    case 3: show(stylus, false); break;
    default: break;
    }
}

void SellItState::SingleItemHTPEnded(Demonstration&)
{
    htpSpeechItem = int(SellItLines::singleItemHowToPlay().size());
    show(stylus, false);
    putHome(draggableItems, draggableHomes, 0);
    endHowToPlay();
    ChangeState(SELL_IT_PLAY);
}

void SellItState::PlayMultipleItemHTP()
{
    htpSpeechItem = 0;
    htpDemonstration.ended.clear();
    htpDemonstration.ended += DemonstrationStep::Move::fromMethod(this, &SellItState::MultipleItemHTPEnded);
    htpDemonstration.start(
        *audioPlayer, rowsOf(SellItLines::multipleItemHowToPlay(seller),
                             DemonstrationStep::Move::fromMethod(this, &SellItState::MultipleItemHTPAudioCallback)));
    if (htpCustomer)
    {
        htpCustomer->SetActive(true);
        show(htpCustomer, true);
    }
}

void SellItState::UpdateMultipleItemHTP(unsigned ms)
{
    updateHowToPlay(ms, htpSpeechItem == 2 || htpSpeechItem == 3, htpSpeechItem == 7);
}

void SellItState::MultipleItemHTPAudioCallback(Demonstration& running)
{
    const int ended = int(running.step()) - 2;
    htpSpeechItem = ended + 1;
    switch (ended)
    {
    case 0:
        if (htpCustomer)
            htpCustomer->UpdateText();
        break;
    case 1: PlayDraggingIconAnimation(false); break;
    case 2:
        putHome(draggableItems, draggableHomes, 0);
        PlayDraggingIconAnimation(true);
        break;
    case 3:
        sellerTalks(true);
        show(stylus, false);
        putHome(draggableItems, draggableHomes, 1);
        break;
    case 4:
        if (htpCustomer)
            htpCustomer->HideThoughtBubble();
        sellerTalks(false);
        break;
    case 5:
        if (htpCustomer)
            htpCustomer->ShowGiveChangeIcon();
        break;
    case 6: PlayTappingAnimation(); break;
    case 7: show(stylus, false); break;
    default: break;
    }
}

void SellItState::MultipleItemHTPEnded(Demonstration&)
{
    htpSpeechItem = int(SellItLines::multipleItemHowToPlay(seller).size());
    show(stylus, false);
    putHome(draggableItems, draggableHomes, 0);
    putHome(draggableItems, draggableHomes, 1);
    sellerTalks(false);
    endHowToPlay();
    // The first one goes on to the first wave; a replay asked by the hint key back to play.
    if (player->getTutorialPlayed(Tutorials::Type(kMultipleItemFlag)))
        ChangeState(SELL_IT_PLAY);
    else
    {
        player->setTutorialPlayed(Tutorials::Type(kMultipleItemFlag), true);
        ChangeState(SELL_IT_START_WAVE);
    }
}

void SellItState::endHowToPlay()
{
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->isActive)
        {
            show(customer, true);
            customer->PauseCharacter(false);
        }
    if (htpCustomer)
    {
        htpCustomer->HideThoughtBubble();
        htpCustomer->HideChangeItThoughtBubble();
        show(htpCustomer, false);
    }
}

// The first wave.

void SellItState::StartWave()
{
    std::size_t index = 0;
    for (int slot = 0; slot < int(boothCustomers.size()); ++slot)
    {
        const SellItCharacterPtr& customer = boothCustomers[std::size_t(slot)];
        if (!customer)
            continue;
        if (slot == emptyBoothSlot)
        {
            show(customer, false);
            continue;
        }
        const std::size_t i = index++;
        if (i < needsChange.size() && needsChange[i])
        {
            customer->changeItGameStartedEvent +=
                SellItCharacter::SellItCharacterEvent::fromMethod(this, &SellItState::ChangeItGameStarted);
            customer->needsChange = true;
        }
        if (i < extendedWait.size() && extendedWait[i])
            customer->patienceMs = 2 * customer->patienceMs;
        show(customer, true);
        customer->MoveToBooth();
        sunTargetAngle += sunStepPerCustomer;
    }
    ChangeState(SELL_IT_PLAY);
}

} // namespace Vandrel
