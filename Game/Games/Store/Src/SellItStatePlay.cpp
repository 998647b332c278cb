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

// The first half of the log text that stateRow builds. Anything matching on the text "store
// state=" depends on this wording, so it must change together with those readers.
const char* const SellItState::kStateNote = "store state";

namespace
{

const unsigned DragMs = 1700;
const unsigned TapMs = 500;
// Every upgrade of the poster game's window bought.
const int AllUpgrades = 0x1f;

// The share is a fraction of the full bar, such as 0 or the 0.1 of tutorial step 7. A screen
// without the bar is accepted, and the call then does nothing.
void setBar(const ProgressBarPtr& bar, float share)
{
    if (bar)
        bar->SetPercentage(share);
}

// An item goes home only when it lies inside both lists, which may differ in length, and has a
// button. A negative int cast to size_t becomes a huge index and is skipped too.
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
    // The one event holding the delegate is copied into the later rows, so the caller creates a
    // single delegate however many lines there are. The first row gets none, which leaves htpLine
    // at the 0 set by PlayHowToPlay until the second line starts.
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
    if (character)
        character->talks(talking);
}

StepRunner::Row SellItState::stateRow(SELL_IT_GAMESTATE state, std::function<void()> start,
                                      std::function<void(unsigned)> frame)
{
    // State and start are captured by value because the row calls this long after stateRow has
    // returned.
    const auto started = [state, start]
    {
        // Scripts and tests follow the store's play by these.
        const std::string note = std::string(kStateNote) + "=" + std::to_string(int(state));
        // Logged before start runs, because a start may itself change state, as StartWave does,
        // and the notes must keep the order of entry. The record number is one above the state in
        // the text: state 4 is logged as number 5 with "store state=4".
        CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(state + 1), note.c_str()));
        if (start)
            start();
    };
    return StepRunner::Row(state, started, std::move(frame));
}

void SellItState::setStateRows()
{
    // The hint and play rows carry no function of their own: the hint state is left through the
    // prompts' speech callbacks, and play is driven by the customers and input. The start check in
    // stateRow is what lets such rows be entered, since calling an empty std::function throws.
    kit.steps.setRows({
        stateRow(SELL_IT_INTRO, [this] { PlayIntroAudio(); }),
        stateRow(SELL_IT_SUBSEQUENT_INTRO, [this] { PlaySusbsequentIntro(); }),
        stateRow(SELL_IT_HINT),
        stateRow(
            SELL_IT_SINGLE_ITEM_HTP, [this] { PlayHowToPlay(true); }, [this](unsigned ms) { updateHowToPlay(ms); }),
        stateRow(
            SELL_IT_MULTIPLE_ITEM_HTP, [this] { PlayHowToPlay(false); }, [this](unsigned ms) { updateHowToPlay(ms); }),
        stateRow(SELL_IT_START_WAVE, [this] { StartWave(); }),
        stateRow(SELL_IT_PLAY),
        stateRow(
            SELL_IT_TUTORIAL, [this] { PlayTutorial(); }, [this](unsigned ms) { UpdateTutorial(ms); }),
        stateRow(SELL_IT_OUTRO, [this] { PlayOutroAudio(); }),
    });
}

void SellItState::UpdateSellItCharacters(unsigned ms)
{
    // In these states somebody is talking or demonstrating, so customers already waiting for items
    // must not lose time to it. They are still updated, but with 0 ms: in a 16 ms frame of the
    // hint state a waiting customer gets 0 and one still walking gets 16.
    const bool speaking =
        !kit.steps.is(SELL_IT_START_WAVE) && !kit.steps.is(SELL_IT_PLAY) && !kit.steps.is(SELL_IT_OUTRO);
    // By index: a customer leaving in its Update may hand its slot to the next one.
    for (std::size_t slot = 0; slot < boothCustomers.size(); ++slot)
    {
        // A copy of the pointer, not a reference to the slot, so this customer stays valid through
        // its own Update even if the slot is refilled meanwhile.
        const SellItCharacterPtr customer = boothCustomers[slot];
        if (!customer)
            continue;
        const bool waiting = customer->phase() == SellItCharacter::WAITING_FOR_ITEMS;
        customer->Update(speaking && waiting ? 0 : ms);
    }
}

// The intros.

void SellItState::PlayIntroAudio()
{
    sellerTalks(true);
    kit.say(SellItLines::firstVisitIntro(), this, &SellItState::IntroAudioCallback);
}

void SellItState::IntroAudioCallback(AudioEventArgs const& args)
{
    // Item 1 is a line, so at a count of 1 the mouth closes for the silence, and at 2 it opens for
    // the next line. Only a full finish leads to the tutorial; an intro that is stopped changes no
    // state here.
    if (args.status == AudioEventArgs::ItemFinished)
        // The lines and the silences between them take turns.
        sellerTalks(kit.itemsHeard() % 2 == 0);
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
    // Chosen before the speech starts because the callback reads it. On level 0 the wave always
    // follows; from level 1 on, the multiple-item demonstration comes first until HowToPlayEnded
    // has set its flag.
    nextStateAfterSpeech = !howToPlayHeard && level > 0 ? SELL_IT_MULTIPLE_ITEM_HTP : SELL_IT_START_WAVE;
    sellerTalks(true);
    kit.say(list, this, &SellItState::GoToNextStateAfterSalespersonSpeechCallback);
    if (scuttlebuttReason >= Reason_For_Purchase::FirstFollowed &&
        scuttlebuttReason <= Reason_For_Purchase::LastFollowed)
        unlockBadge(BadgeName::Trendsetter);
    // All five low bits must be set, while higher bits are ignored: 0x1e fails, 0x3f passes.
    if ((player->upgradesBought & AllUpgrades) == AllUpgrades)
        unlockBadge(BadgeName::PromoPro);
    unlockUltimateBadge();
}

void SellItState::GoToNextStateAfterSalespersonSpeechCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // The greeting, then a silence, then the rest in one breath.
        if (kit.itemsHeard() <= 2)
            sellerTalks(kit.itemsHeard() == 2);
        return;
    }
    if (!args.ended())
        return;
    sellerTalks(false);
    ChangeState(nextStateAfterSpeech);
    // The prompts share this member, and promptEnded changes state whenever it is not
    // SELL_IT_NONE, so a used value is not left behind.
    nextStateAfterSpeech = SELL_IT_NONE;
}

// The tutorial: odd steps act once and go on, even steps wait for a line's end, the
// child's drop or the change made.

void SellItState::PlayTutorial()
{
    // Step 0 has no row in setTutorialRows, so nothing acts until the step moves on to 1. The
    // opening line is played without a callback, so its end does not move the step.
    tutorialSteps.go(0);
    if (tutorialCustomer)
        tutorialCustomer->MoveToBooth();
    // Starts at 1 so that the first item stays the one the child can drag. Step 7 switches that
    // one off as well after the sale, and step 13 switches them all on again.
    for (std::size_t i = 1; i < draggableItems.size(); ++i)
        if (draggableItems[i])
            draggableItems[i]->active = false;
    audioPlayer->playSpeech(SellItLines::kOpeningLine);
}

void SellItState::setTutorialRows()
{
    // Each row acts once and goes on to the even step after it, which waits for its
    // line's end, Ali at the booth, the child's drop or the change made.
    const auto list = [this](char letter)
    { kit.say(SellItLines::tutorial(letter), this, &SellItState::TutorialAudioCallback1); };
    tutorialSteps.setRows({
        {1,
         [this, list]
         {
             setBar(coinProgressBar, 0);
             // The step is moved before the list starts because TutorialAudioCallback1 picks its
             // action by the current step, and the list's reports belong to step 2.
             tutorialSteps.go(2);
             list('A');
         }},
        {3,
         [this]
         {
             if (!itemHighlights.empty())
                 show(itemHighlights[0], true);
             if (itemBlinkers[0])
                 itemBlinkers[0]->play();
             tutorialCustomer->UpdateText();
             tutorialSteps.go(4);
             // Played without TutorialAudioCallback1, unlike the lettered lists started through
             // the helper, so the end of these lines cannot move step 4 on. That step waits for
             // the drop.
             audioPlayer->playSpeechList(SellItLines::tutorial('B'));
             tutorialCustomer->tellAsked(false);
         }},
        {5,
         [this, list]
         {
             if (!itemHighlights.empty())
                 show(itemHighlights[0], false);
             tutorialSteps.go(6);
             list('C');
             sellerTalks(true);
             tutorialCustomer->UpdateText();
         }},
        {7,
         [this, list]
         {
             if (!draggableItems.empty() && draggableItems[0])
                 draggableItems[0]->active = false;
             // A token tenth to show that a sale fills the bar. Step 11 empties it again, so the
             // day itself begins from zero.
             setBar(coinProgressBar, 0.1f);
             if (coinMeter)
                 coinMeter->pushAnimation("hi");
             tutorialSteps.go(8);
             list('D');
         }},
        {9,
         [this, list]
         {
             list('E');
             talks(tutorialCustomer, true);
             // Subscribed before the change bubble appears, so that the change game cannot be
             // started from it unheard.
             tutorialCustomer->changeItGameStartedEvent +=
                 SellItCharacter::SellItCharacterEvent::fromMethod(this, &SellItState::ChangeItGameStarted);
             tutorialCustomer->ShowTutorialChangeBubble();
             tutorialSteps.go(10);
         }},
        {11,
         [this, list]
         {
             tutorialSteps.go(12);
             list('F');
             talks(tutorialCustomer, true);
             setBar(coinProgressBar, 0);
         }},
        {13,
         [this]
         {
             // Set only on reaching this last step, so a tutorial left halfway does not count as
             // played.
             player->setTutorialPlayed(Tutorials::Type(kTutorialFlag), true);
             for (const DraggableButtonPtr& item : draggableItems)
                 if (item)
                     item->active = true;
             ChangeState(SELL_IT_START_WAVE);
         }},
    });
}

void SellItState::nextTutorialStep() { tutorialSteps.go(tutorialSteps.current() + 1); }

// Rows 3 to 11 use the customer without checking for it, so a missing one jumps straight to 13,
// which does not touch it. The customer is given the frame's span but the steps a point in time:
// with lastUpdateMs at 5000 and a 16 ms frame they get 16 and 5016.
void SellItState::UpdateTutorial(unsigned ms)
{
    if (!tutorialCustomer)
    {
        Debug::write("The store's tutorial has no customer: it is skipped\n", DebugLevel::Warning);
        tutorialSteps.go(13);
    }
    else
        tutorialCustomer->Update(ms);
    // The steps' own clock is the store's: this frame's time.
    tutorialSteps.update(lastUpdateMs + ms);
}

void SellItState::TutorialAudioCallback1(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // The count includes the item that has just ended, so in step 2 a count of 4 means the
        // fifth item is about to play.
        const int item = kit.itemsHeard();
        switch (tutorialStep())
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
            // Ali's line is over after the first item; the coins flash from the end of the second
            // until the list finishes, when the step goes on waiting with the flashing off.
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
        if (tutorialStep() == 10)
        {
            if (tutorialCustomer)
                tutorialCustomer->FlashCoinIcon(false);
        }
        else
            nextTutorialStep();
    }
    else if (args.status == AudioEventArgs::Stopped && tutorialStep() == 10)
        talks(tutorialCustomer, false);
}

// The how-to-play demonstrations.

void SellItState::PlayDraggingIconAnimation(bool second)
{
    dragDemoItem = second ? 1 : 0;
    // The two items start at different heights, 140 and 105, but share one end point. The start is
    // kept because UpdateDraggingIconAnimation measures the stylus's travel from it.
    dragStart =
        Vector3<tFixed>(handheldOffsetX + tFixed(165), handheldOffsetY + tFixed(second ? 105 : 140), STYLUS_Z_OFFSET);
    kit.sweep.start(stylus, dragStart,
                    Vector3<tFixed>(handheldOffsetX + tFixed(320), handheldOffsetY + tFixed(100), STYLUS_Z_OFFSET),
                    float(DragMs));
    // The line may last longer than the 1700 ms sweep; the stylus, and the item with it, then
    // rests at the end until the next cue.
    kit.sweep.holdAtEnd();
}

void SellItState::UpdateDraggingIconAnimation(unsigned ms)
{
    // The sweep has to move the stylus first, as the item's place is worked out from it. With the
    // stylus at its end (320, 100) and a start of (165, 140), the first item lies (155, -40) from
    // its home; the handheld offsets cancel out.
    kit.sweep.update(ms);
    // The icon goes where the stylus carries it.
    const std::size_t item = std::size_t(dragDemoItem);
    if (stylus && item < draggableItems.size() && item < draggableHomes.size() && draggableItems[item])
        draggableItems[item]->setPosition(draggableHomes[item] + (stylus->localTransform.getTranslation() - dragStart));
}

void SellItState::PlayTappingAnimation()
{
    // This takes over the same sweep that the dragging used. It is not held at its end, and the
    // TapDone cue is what stops it.
    kit.sweep.start(stylus,
                    Vector3<tFixed>(handheldOffsetX + tFixed(325), handheldOffsetY + tFixed(175), STYLUS_Z_OFFSET),
                    Vector3<tFixed>(handheldOffsetX + tFixed(375), handheldOffsetY + tFixed(175), STYLUS_Z_OFFSET),
                    float(TapMs), IdleHint::AtLeast);
}

void SellItState::PlayHowToPlay(bool single)
{
    htpLine = 0;
    dragDemoItem = 0;
    // Set before the demonstration starts, since howToPlayCues chooses its table by it.
    singleItemHowToPlay = single;
    if (htpCustomer)
    {
        htpCustomer->SetActive(true);
        show(htpCustomer, true);
        if (single)
            htpCustomer->UpdateText();
    }
    const SellItLines::List lines =
        single ? SellItLines::singleItemHowToPlay() : SellItLines::multipleItemHowToPlay(seller);
    // The demonstration object is reused, so the handler of an earlier showing is cleared first;
    // otherwise a replay would run HowToPlayEnded twice.
    htpDemonstration.ended.clear();
    htpDemonstration.ended += DemonstrationStep::Move::fromMethod(this, &SellItState::HowToPlayEnded);
    htpDemonstration.start(*audioPlayer,
                           rowsOf(lines, DemonstrationStep::Move::fromMethod(this, &SellItState::HowToPlayLineStarts)));
}

int SellItState::howToPlayCues() const
{
    // By line, from the second: the single item shown dragged and the change tapped; the
    // multiple items asked, two dragged, the seller's word on them, and the change tapped.
    static const int single[] = {DragFirst, StylusAway | ChangeAsked, Tap, TapDone};
    static const int multiple[] = {AskShown,   DragFirst,   DragSecond, StylusAway | SellerTalks,
                                   BubbleDone, ChangeAsked, Tap,        TapDone};
    // With htpLine at 0 the subtraction wraps to a huge index and the bounds checks below return
    // 0, no cues. Lines past the table's end give 0 too. For example, htpLine 4 in the multiple
    // demonstration reads multiple[3]: the stylus goes and the seller talks.
    const std::size_t line = std::size_t(htpLine - 1);
    if (singleItemHowToPlay)
        return line < sizeof single / sizeof *single ? single[line] : 0;
    return line < sizeof multiple / sizeof *multiple ? multiple[line] : 0;
}

void SellItState::updateHowToPlay(unsigned ms)
{
    if (htpCustomer)
        htpCustomer->Update(ms);
    // The cues are looked up again each frame, so the motion belongs to the current line. A line
    // with neither a drag nor a tap cue leaves the sweep unadvanced.
    const int cues = htpLine > 0 ? howToPlayCues() : 0;
    if (cues & (DragFirst | DragSecond))
        UpdateDraggingIconAnimation(ms);
    else if (cues & Tap)
        kit.sweep.update(ms);
}

void SellItState::HowToPlayLineStarts(Demonstration& running)
{
    // When step() is 2 as the second line starts, htpLine becomes 1 and howToPlayCues reads entry
    // 0, DragFirst in the single-item table.
    htpLine = int(running.step()) - 1;
    const int cues = howToPlayCues();
    if ((cues & AskShown) && htpCustomer)
        htpCustomer->UpdateText();
    // The first item goes home before PlayDraggingIconAnimation makes the second one current,
    // because from then on dragDemoItem no longer points at it.
    if (cues & DragSecond)
        putHome(draggableItems, draggableHomes, 0);
    if (cues & (DragFirst | DragSecond))
        PlayDraggingIconAnimation((cues & DragSecond) != 0);
    if (cues & SellerTalks)
        sellerTalks(true);
    if (cues & StylusAway)
    {
        show(stylus, false);
        putHome(draggableItems, draggableHomes, std::size_t(dragDemoItem));
    }
    if (cues & BubbleDone)
    {
        if (htpCustomer)
            htpCustomer->HideThoughtBubble();
        sellerTalks(false);
    }
    if ((cues & ChangeAsked) && htpCustomer)
        htpCustomer->ShowGiveChangeIcon();
    if (cues & Tap)
        PlayTappingAnimation();
    if (cues & TapDone)
        kit.sweep.stop();
}

void SellItState::HowToPlayEnded(Demonstration& running)
{
    htpLine = int(running.step());
    show(stylus, false);
    // Covers an end that comes in the middle of a drag. After a drag of the second item both go
    // home; otherwise just the first, for which a second trip home changes nothing.
    for (int item = 0; item <= dragDemoItem; ++item)
        putHome(draggableItems, draggableHomes, std::size_t(item));
    if (!singleItemHowToPlay)
        sellerTalks(false);
    // The booth is restored before the state changes, so that play or the wave finds its customers
    // shown and unpaused.
    endHowToPlay();
    // The multiple items' first one goes on to the first wave; the single item's, and a
    // replay asked by the hint key, back to play.
    if (singleItemHowToPlay || player->getTutorialPlayed(Tutorials::Type(kMultipleItemFlag)))
        ChangeState(SELL_IT_PLAY);
    else
    {
        // Set after the test above, which reads it to tell a replay from the first showing. Were
        // it set earlier, the first showing would go straight to play and the wave would never
        // walk in.
        player->setTutorialPlayed(Tutorials::Type(kMultipleItemFlag), true);
        ChangeState(SELL_IT_START_WAVE);
    }
}

void SellItState::endHowToPlay()
{
    // Undoes what the third hint press did to the booth: it paused and hid the customers that were
    // active, and the same test picks them here. After a first showing there may be nothing to
    // undo.
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->active())
        {
            show(customer, true);
            customer->PauseCharacter(false);
        }
    if (htpCustomer)
    {
        // Both bubbles are hidden because the demonstration can end on a line where either is
        // still up.
        htpCustomer->HideThoughtBubble();
        htpCustomer->HideChangeItThoughtBubble();
        show(htpCustomer, false);
    }
}

// The first wave.

void SellItState::StartWave()
{
    std::size_t index = 0;
    // The slot is an int so that it compares directly with emptySlot; a value outside the booth,
    // such as a negative one, leaves no slot empty.
    for (int slot = 0; slot < int(boothCustomers.size()); ++slot)
    {
        const SellItCharacterPtr& customer = boothCustomers[std::size_t(slot)];
        if (!customer)
            continue;
        if (slot == emptySlot)
        {
            show(customer, false);
            continue;
        }
        // The change and wait plans are counted by customers sent, not by slots. With three slots
        // and emptySlot 1, slot 0 reads entry 0 and slot 2 reads entry 1. A customer beyond the
        // end of a list gets no change or no extended wait.
        const std::size_t i = index++;
        const bool change = i < needsChange.size() && needsChange[i];
        if (change)
            customer->changeItGameStartedEvent +=
                SellItCharacter::SellItCharacterEvent::fromMethod(this, &SellItState::ChangeItGameStarted);
        // The plan is made before the customer sets off, so it is in place on arrival at the
        // booth.
        customer->planChange(change, i < extendedWait.size() && extendedWait[i]);
        show(customer, true);
        customer->MoveToBooth();
        // Moves the target on by one step per customer sent; missing customers and the empty slot
        // add nothing.
        sunTargetAngle += sunStep;
    }
    ChangeState(SELL_IT_PLAY);
}

} // namespace Vandrel
