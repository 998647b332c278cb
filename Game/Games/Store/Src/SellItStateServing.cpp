// The store's serving: the customer lit under a dragged item icon, the drop, coins and
// the coin meter, stars and wrong counts, the seller's thanks, the coin popup for the
// customers who need change, and the booth slots filled from the queue as customers leave.

#include "Vandrel/Store/SellItState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItCheatState.h"
#include "Vandrel/Store/SellItLines.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

#include <algorithm>
#include <cstdlib>

namespace Vandrel
{

namespace
{

// Caps the player's running total only; the store's own starCount goes on counting.
const int MaxStars = 99;
// A player with more coins than this over every store earns "TONS OF FUNDS".
const int TonsOfFundsCoins = 24;
// A player with more stars than this earns "TWINKLE TWINKLE".
const int TwinkleStars = 19;
// The popup's count of questions answered right at the first try that earns a star.
const int ChangeStarAnswers = 3;
// Indexed by the character's type, so the order must match the enumeration, with the three kids
// last.
const char* const CharacterNames[Pelmora_Character::Count] = {"Ali", "Cam", "Hap", "Ivy", "Obe",
                                                              "X",   "Yup", "Zoz", "Zad", "Rud"};

// Not the opposite of hiddenNode: a node with some other cull mode is neither. A slot is free when
// its customer is not shown, but the outro waits until each one is truly hidden or absent.
bool shownNode(const SellItCharacterPtr& customer) { return customer && customer->cullMode == Spatial::CullNever; }

bool hiddenNode(const SellItCharacterPtr& customer) { return !customer || customer->cullMode == Spatial::CullHidden; }

bool lit(const SellItCharacter& customer)
{
    return (customer.characterButton() && customer.characterButton()->highlighted) ||
           (customer.bubbleButton() && customer.bubbleButton()->highlighted);
}

// Lets the serving go on silently when an effect's character could not be built and its controller
// is null.
void playOn(const CharacterControllerPtr& controller, const char* animation)
{
    if (controller)
        controller->pushAnimation(animation);
}

} // namespace

// The lowest slot wins when several customers are in the phase, and null means that none is. The
// pointer is borrowed from boothCustomers and holds good only while the customer keeps its slot.
SellItCharacter* SellItState::boothCustomerIn(int phase) const
{
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->phase() == phase)
            return customer.get();
    return nullptr;
}

// Leaves at most one waiting customer lit under the dragged icon. DraggableReleasedCallback later
// reads that light to decide who is served, so the choice made here is the choice of buyer.
void SellItState::UpdateDraggableHighlights()
{
    DraggableButtonPtr icon;
    for (const DraggableButtonPtr& item : draggableItems)
        if (item && item->dragging)
        {
            icon = item;
            break;
        }
    if (!icon || kit.steps.is(SELL_IT_SINGLE_ITEM_HTP) || kit.steps.is(SELL_IT_MULTIPLE_ITEM_HTP))
        return;
    if (kit.steps.is(SELL_IT_TUTORIAL))
    {
        // The answer is ignored: the call is made for the highlight it sets on Ali.
        if (tutorialCustomer)
            tutorialCustomer->IsIntersecting(icon);
        return;
    }
    std::vector<SellItCharacter*> under;
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->phase() == SellItCharacter::WAITING_FOR_ITEMS && customer->IsIntersecting(icon))
            under.push_back(customer.get());
    // With one customer under the icon, IsIntersecting has already set the right light; with none
    // there is nothing to choose.
    if (under.size() < 2)
        return;
    // Only the nearest stays lit; a tie goes to the lower slot.
    float best = 9999999.0f;
    SellItCharacter* nearest = nullptr;
    // Distances of 40, 25 and 25 in slots 0, 1 and 2 leave slot 1 lit, because the comparison is
    // strict.
    for (SellItCharacter* customer : under)
    {
        const float distance = customer->GetIntersectionDistance(icon);
        if (distance < best)
        {
            best = distance;
            nearest = customer;
        }
    }
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer.get() != nearest)
            customer->SetHighlightState(false);
}

// Handles a dropped icon in three ways: the tutorial's sale to Ali, nothing during the
// how-to-play, and otherwise a sale to the lit customer. The inactivity clock restarts whichever
// applies.
void SellItState::DraggableReleasedCallback(UIEventArgs const& args)
{
    inactivity.restart();
    inactivityTiming = false;
    DraggableButton* released = dynamic_cast<DraggableButton*>(args.sender);
    if (!released)
        return;
    const int items = released->tag;
    released->ResetPosition();
    const SpatialPtr icon = boost::dynamic_pointer_cast<Spatial>(released->getSharedPointer());

    if (kit.steps.is(SELL_IT_TUTORIAL))
    {
        if (!tutorialCustomer)
            return;
        SellItCharacter& ali = *tutorialCustomer;
        const bool over = (ali.characterButton() && ali.characterButton()->CheckIntersection(icon)) ||
                          (ali.bubbleButton() && ali.bubbleButton()->CheckIntersection(icon));
        // Ali takes the item only once the tutorial asks for it: an early drop would
        // leave nothing to give when it does.
        if (!over || tutorialStep() != 4)
            return;
        ali.IncrementItemsGiven(items);
        if (ali.itemsGiven() == ali.itemsWanted())
        {
            audioPlayer->playSfx(BaseAudio::CorrectAnswer, nullptr, kEffectVolume);
            playOn(coinEffect, "spin");
            playOn(drawer, "open");
            nextTutorialStep();
        }
        return;
    }
    if (kit.steps.is(SELL_IT_SINGLE_ITEM_HTP) || kit.steps.is(SELL_IT_MULTIPLE_ITEM_HTP))
        return;

    // UpdateDraggableHighlights has narrowed the light to one customer, so the first one found lit
    // is the buyer. With nobody lit, only the limit sound plays.
    SellItCharacter* served = nullptr;
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->phase() == SellItCharacter::WAITING_FOR_ITEMS && lit(*customer))
        {
            served = customer.get();
            break;
        }
    if (!served)
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    else
    {
        // Worked out before the items are given, since giving may change the count. A customer who
        // wants three and has two does not fit a drop of two: 4 is more than 3.
        const bool fits = served->itemsGiven() + items <= served->itemsWanted();
        served->IncrementItemsGiven(items);
        kit.events.answerJudged({fits, items});
        if (served->itemsGiven() == served->itemsWanted())
        {
            // A coin for each item sold.
            player->coinsEarned += served->itemsWanted();
            // The player's coins run on over every store, while this count is the store's own and
            // drives the meter. Both grow by the number wanted, and only when the order is
            // complete.
            coinsEarned += served->itemsWanted();
            // Greater than, so the badge comes with the 25th coin.
            if (player->coinsEarned > TonsOfFundsCoins)
                unlockBadge(BadgeName::TonsOfFunds);
            unlockUltimateBadge();
            ++customersServed;
            // Ten coins of a target of 40 fill a quarter of the meter. A target of zero counts as
            // reached instead of dividing by it, and the limits below keep an overshoot at full.
            const float progress = coinTarget > 0 ? float(coinsEarned) / float(coinTarget) : 1.0f;
            audioPlayer->playSfx(BaseAudio::CorrectAnswer, nullptr, kEffectVolume);
            if (coinProgressBar)
                coinProgressBar->SetPercentage(std::min(1.0f, std::max(0.0f, progress)));
            playOn(coinMeter, "hi");
            playOn(coinEffect, "spin");
            playOn(drawer, "open");
        }
        else
            // Takes the place of a wrong count's effect on the one effect channel.
            audioPlayer->playSfx(SellItLines::kItemGivenSound, nullptr, kEffectVolume, false);
    }
    // Puts the lights out so that the next drop cannot be credited to a customer lit by this one.
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->phase() == SellItCharacter::WAITING_FOR_ITEMS)
            customer->SetHighlightState(false);
}

// The argument is not read, which lets ChangeItEnded call this directly for a star earned in the
// popup.
void SellItState::StarEarned(SellItCharacterEventArgs const&)
{
    ++starCount;
    // At 99 stars another one gives 100, which is cut back to 99.
    player->starCount = std::min(MaxStars, std::max(0, player->starCount + 1));
    if (player->starCount > TwinkleStars)
        unlockBadge(BadgeName::TwinkleTwinkle);
    // Comes after the single badge, so that a badge just earned can complete the set.
    unlockUltimateBadge();
    audioPlayer->playSfx(SellItLines::kStarSound, nullptr, kEffectVolume, false);
    UpdateStars();
}

void SellItState::WrongAnswerGiven(SellItCharacterEventArgs const&)
{
    // The customer takes the penalty itself.
    ++wrongAnswers;
    audioPlayer->playSfx(BaseAudio::WrongAnswer, nullptr, kEffectVolume);
}

void SellItState::HandoffComplete(SellItCharacterEventArgs const&)
{
    Debug::assertion(salesperson && salesperson->characterType() > Pelmora_Character::Yup,
                     "thank you speech not supported for this character");
    // The kids follow Yup in the character enumeration, starting with Zoz, so the difference gives
    // the seller's number: 0 for Zoz, 1 for Zad, 2 for Rud. The two enumerations must keep the
    // same order.
    const GameCharacter::Type kid = GameCharacter::Type(salesperson->characterType() - Pelmora_Character::Zoz);
    audioPlayer->playSpeech(SellItLines::thankYou(kid, std::rand()),
                            AudioPlayer::AudioEvent::fromMethod(this, &SellItState::ThankYouSpeechAudioCallback));
    // The seller's mouth moves until ThankYouSpeechAudioCallback turns it off, and the served
    // customer waits for that same callback before leaving.
    sellerTalks(true);
}

void SellItState::ThankYouSpeechAudioCallback(AudioEventArgs const& args)
{
    // A stopped speech counts as well as a finished one; otherwise cutting it short would leave
    // the seller talking and the customers standing there.
    if (args.status != AudioEventArgs::Finished && args.status != AudioEventArgs::Stopped)
        return;
    sellerTalks(false);
    // Sends off everyone who is waiting to leave, so customers served close together can go on one
    // speech.
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (customer && customer->phase() == SellItCharacter::WAITING_TO_LEAVE)
            customer->MoveOffscreen();
}

void SellItState::playBoothCustomers(bool play)
{
    for (const SellItCharacterPtr& customer : boothCustomers)
        if (CharacterControllerPtr controller = customer ? customer->GetCharacterControllerPtr() : nullptr)
        {
            if (play)
                controller->play();
            else
                controller->stop();
        }
}

void SellItState::showCoinMeter(bool shown)
{
    show(coinProgressBar, shown);
    if (coinMeter)
        show(boost::dynamic_pointer_cast<Spatial>(coinMeter->getObject()), shown);
}

// Stops the booth and hides the meter while the popup is open; ChangeItEnded undoes both in normal
// play. In the tutorial the customer is Ali, who has no booth slot, so no slot is remembered.
void SellItState::ChangeItGameStarted(SellItCharacterEventArgs const& args)
{
    playBoothCustomers(false);
    SellItCharacter* customer = tutorialCustomer.get();
    if (!kit.steps.is(SELL_IT_TUTORIAL))
    {
        Debug::assertion(std::uint32_t(args.id) < 3u && std::size_t(args.id) < boothCustomers.size(),
                         "character_id out of bounds");
        // Kept because the popup's closing event does not say whom it was for; ChangeItEnded looks
        // the customer up by this slot.
        changeCustomerSlot = args.id;
        customer = boothCustomers[std::size_t(args.id)].get();
    }
    if (!customer || !changeItPopup)
        return;
    showCoinMeter(false);
    changeItPopup->open(true, customer->characterType());
}

void SellItState::ChangeItEnded(ChangeItPopupEventArgs const& args)
{
    if (kit.steps.is(SELL_IT_TUTORIAL))
    {
        nextTutorialStep();
        if (tutorialCustomer)
            tutorialCustomer->EndChangeItGame();
    }
    else
    {
        playBoothCustomers(true);
        // The cast turns a negative slot into a huge index, which the size test then rejects.
        if (std::size_t(changeCustomerSlot) < boothCustomers.size() && boothCustomers[std::size_t(changeCustomerSlot)])
            boothCustomers[std::size_t(changeCustomerSlot)]->EndChangeItGame();
        if (args.firstTryCorrect == ChangeStarAnswers)
            StarEarned(SellItCharacterEventArgs{0});
        // Those who asked while the popup was open ask again, for the child back at the booth.
        for (const SellItCharacterPtr& customer : boothCustomers)
            if (customer && customer->phase() == SellItCharacter::WAITING_FOR_ITEMS)
                customer->tellAsked(false);
    }
    showCoinMeter(true);
}

void SellItState::customerAsks(int slot, int items, bool change)
{
    // Scripts serve the store from these, as they answer the other games' questions.
    CLogFile* const log = CLogFile::Instance();
    log->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(slot), SellItCharacter::kAsksNote));
    log->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(change ? 0 : items), SellItCharacter::kAsksItemsNote));
    log->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(change ? 1 : 0), SellItCharacter::kAsksChangeNote));
    // Numbers the questions in the order asked. A customer who wants change reports zero items,
    // here and in the log, so a reader can tell the two requests apart.
    kit.events.questionAsked({asks++, change ? 0 : items});
}

// For a booth customer this means having walked off: the slot is emptied and perhaps filled from
// the queue, or the store closes once nobody is left. For Ali it means arriving.
void SellItState::DestinationReached(SellItCharacterEventArgs const& args)
{
    const int id = args.id;
    // The id LoadCustomers gives to figures outside the booth. Ali's count tells coming from
    // going: once he has been given his item, reaching a destination no longer advances the
    // tutorial.
    if (id == 3)
    {
        // Ali has come to the booth.
        if (tutorialCustomer && tutorialCustomer->itemsGiven() == 0)
            nextTutorialStep();
        return;
    }
    if (id < 0 || std::size_t(id) >= boothCustomers.size())
        return;

    // A copy of the pointer, not a reference, so that the customer outlives its removal from the
    // scene and from its slot while its own event is being handled.
    const SellItCharacterPtr gone = boothCustomers[std::size_t(id)];
    if (gone)
    {
        gone->SetActive(false);
        customerNode->removeChild(gone);
    }
    if (queuedToCome > 0)
    {
        std::vector<int> free;
        std::vector<Pelmora_Character::Type> onScreen;
        int occupied = 0;
        for (int slot = 0; slot < int(boothCustomers.size()); ++slot)
        {
            const SellItCharacterPtr& customer = boothCustomers[std::size_t(slot)];
            if (!shownNode(customer))
            {
                free.push_back(slot);
                continue;
            }
            ++occupied;
            // Left empty under a forced buyer, since every customer is then the same character and
            // none could ever follow another.
            if (!SellItCheatState::_overrideBuyer)
                onScreen.push_back(customer->characterType());
        }
        // Never more customers than the first wave had. With a first wave of two and one gone, one
        // is occupied and two slots are free, so the unused slot can move about.
        if (occupied >= firstWave || free.empty())
            return;
        --queuedToCome;
        const int slot = free[std::size_t(Random<int>::intervalRandom(0, int(free.size()) - 1))];
        // Takes the first in the queue whose character is not on screen. If the head of the queue
        // matches someone at the booth, the one behind goes first, bringing its own planned items
        // along.
        const auto next = std::find_if(
            customerQueue.begin(), customerQueue.end(),
            [&](const SellItCharacterPtr& queued)
            { return std::find(onScreen.begin(), onScreen.end(), queued->characterType()) == onScreen.end(); });
        if (next == customerQueue.end())
        {
            Debug::write("Might be a problem. Same character in queue as one on screen.\n", DebugLevel::Warning);
            // Gives back the place taken above, as nobody was called. The search runs again when
            // the next customer leaves and there are fewer characters on screen to clash with.
            ++queuedToCome;
            return;
        }
        // Copied before the erase, which would otherwise invalidate the iterator and could drop
        // the last reference.
        const SellItCharacterPtr customer = *next;
        customerQueue.erase(next);
        Debug::write(std::string(CharacterNames[customer->characterType()]) + "\n", DebugLevel::Trace);
        // The slot must be set before the customer walks, because its later events carry this id
        // and are looked up by it.
        customer->SetId(slot);
        customer->movePosition(slotOffset(customer->characterType(), slot));
        customer->MoveToBooth();
        if (!customer->getParent())
            customerNode->addChild(customer);
        // Replaces the hidden customer or placeholder in the slot, which keeps list index and slot
        // the same.
        boothCustomers[std::size_t(slot)] = customer;
        // Each arrival lets the sun climb one step further; UpdateSkyline moves it there
        // gradually.
        sunTargetAngle += sunStep;
    }
    else if (std::all_of(boothCustomers.begin(), boothCustomers.end(), hiddenNode))
        ChangeState(SELL_IT_OUTRO);
}

void SellItState::unlockBadge(int badge) { RoundEnd::grantBadge(*player, *this, BadgeName::Type(badge)); }

void SellItState::unlockUltimateBadge()
{
    if (player->hasAllBadges())
        unlockBadge(BadgeName::UltimateBadge);
}

} // namespace Vandrel
