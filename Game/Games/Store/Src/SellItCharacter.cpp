/*
 * Runs one store customer from walking in to walking out: it asks for items in a thought bubble,
 * is served or loses patience, may ask for change, and leaves. Initialize builds the figure, drop
 * targets and pictures and leaves the customer paused; MoveToBooth or SetActive starts it. Update
 * then feeds a clock to the rows of setUpSteps, which do a phase's work and choose the next. The
 * rows and the store's calls share visit, above all patienceElapsedMs, which MoveOffscreen pushes
 * past its limit to end a wait. Events tell the store what happened, by booth slot.
 */
#include "Vandrel/Store/SellItCharacter.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/SceneGraph/BoundingVolume.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItState.h"

#include <cstdlib>
#include <limits>

namespace Vandrel
{

// Indexed by character type, so the rows must keep the order of the Pelmora_Character values, as
// must the tables below. The first text names the animated figure, the second the still picture
// used as a drop target.
const characterInfo SellItCharacter::sellItCharacterInfo[Pelmora_Character::Count] = {
    characterInfo("ali", "Sell_It_Other/ali_p1.png"),       characterInfo("cam", "Sell_It_Other/cam_p1.png"),
    characterInfo("hap-sm", "Sell_It_Other/hap-sm_p1.png"), characterInfo("ivy-sm", "Sell_It_Other/ivy-sm_p1.png"),
    characterInfo("obe-sm", "Sell_It_Other/obe-sm_p1.png"), characterInfo("x-sm", "Sell_It_Other/x-sm_p1.png"),
    characterInfo("yup-sm", "Sell_It_Other/yup-sm_p1.png"), characterInfo("zoz-sm", "Sell_It_Main/zoz-sm_p1.png"),
    characterInfo("zad-sm", "Sell_It_Main/zad-sm_p1.png"),  characterInfo("rud", "Sell_It_Main/rud_p1.png"),
};

// Frames in one walk cycle. AnimateTo divides the frames of a walk by it to know how many cycles
// to queue.
const tFixed SellItCharacter::WALK_CYCLE_FRAMES[Pelmora_Character::Count] = {10, 10, 10, 10, 10, 10, 10, 15, 10, 12};
const char* const SellItCharacter::P1_LIP_FLAP_ANIMATION_NAME = "p1LF";
const char* const SellItCharacter::P1_IDLE_ANIMATION_NAME = "p1_idle";
const char* const SellItCharacter::kDisappointedEffect = "h_SX_DisappointedSfx_6.ogg";
const char* const SellItCharacter::kBubbleEffect = "h_SX_ThoughtBubbleAppearsSfx_6.ogg";
const char* const SellItCharacter::kCoinPicture = "change_it/bubble_coin.png";
const char* const SellItCharacter::kAsksNote = "customer asks";
const char* const SellItCharacter::kAsksItemsNote = "customer asks items";
const char* const SellItCharacter::kAsksChangeNote = "customer asks change";

namespace
{

// By character: pixels walked per animation frame. Zoz takes shorter steps in longer
// strides; Rud's strides are a little longer.
const tFixed PIXELS_PER_FRAMES[Pelmora_Character::Count] = {9, 9, 9, 9, 9, 9, 9, 6, 9, 9};
// By character: how far right of the store's place a customer starts, beyond the 500
// pixels that take it off-screen.
const tFixed INITIAL_X_POSITION_OFFSET[Pelmora_Character::Count] = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
const tFixed FRAMES_PER_SECOND = tFixed(12);
// By character and booth slot (3 is the how-to-play place): the bubble's x offset.
const tFixed THOUGHT_BUBBLE_X_OFFSET[Pelmora_Character::Count][4] = {
    {-10, 0, 10, 0}, {-10, 0, 10, 0}, {-10, 0, 10, 0}, {-10, 0, 10, 0}, {-10, 0, 10, 0},
    {-10, 0, 10, 0}, {-10, 0, 10, 0}, {-25, -7, 6, 0}, {-10, 0, 10, 0}, {-10, 0, 10, 0},
};

const char* const WALK_ANIMATION_NAME = "walk";
const char* const TIMEOUT_ANIMATION_NAME = "timeout";
const char* const SHAKE_HEAD_NO_ANIMATION_NAME = "no";
const char* const CA_ANIMATION_NAME = "ca";
const char* const WALK_TO_P1_ANIMATION_NAME = "walk-p1";
const char* const kBubbleName = "bubble";

const unsigned BlinkPeriodMs = 250;
// One picture for each count from 1 to 5. For a larger count itemPicture returns null.
const int ItemPictures = 5;
const int Slots = 4; // the three booth slots and the how-to-play place
const char* const Products[3] = {"box.png", "game.png", "potion.png"};
// The bubble's highlight starts to blink when less than this much patience is left.
const int AlertMs = 5000;
// Patience lost each time more items are given than were wanted.
const std::uint32_t WrongCountPenaltyMs = 3000;

typedef Event<void, AnimationEventArgs const&> AnimationEvent;

// A missing node counts as hidden, so UpdateText takes the path that opens the bubble.
bool hidden(const SpatialPtr& node) { return !node || node->cullMode == Spatial::CullHidden; }

// Whether `item` overlaps `target`; a target the title has no picture for takes nothing.
bool overlaps(const IntersectingButtonPtr& target, const SpatialPtr& item)
{
    return target && target->releasedGeo && target->CheckIntersection(item);
}

double squaredDistance(const Vector3<tFixed>& a, const Vector3<tFixed>& b)
{
    // In double: the square of a difference past about 181 pixels overflows 16.16.
    const double dx = double(a.x) - double(b.x);
    const double dy = double(a.y) - double(b.y);
    const double dz = double(a.z) - double(b.z);
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// The store and audio pointers are borrowed, not owned, and stay null until Initialize; the rows
// use them without a check, so no phase with a row may be entered before that.
SellItCharacter::SellItCharacter()
    : boothSlot(0), itemSpriteIndex(0), moveElapsedMs(0), moveDurationMs(0), walkCycles(0), isPaused(false),
      isActive(false), reasonForPurchase(Reason_For_Purchase::Plain), audioPlayer(nullptr), sellItState(nullptr),
      controllerWasPlaying(false), bubbleWasPlaying(false), coinBlinkWasPlaying(false), allItemsGiven(false),
      isLeaving(false), clockMs(1)
{
    setUpSteps();
    // The clock starts here, so that the first Update's milliseconds count.
    steps.update(clockMs);
    steps.enterNow(IDLE);
    // About half the customers speak their own thank-you.
    visit.saysThankYou = std::rand() % 2 == 1;
}

SellItCharacter::~SellItCharacter()
{
    // The figure first; the drop targets and the bubble's controller call back into this
    // customer, so their delegates go before the rest.
    character.reset();
    characterController.reset();
    if (pictureButton)
        pictureButton->releaseEvent.clear();
    if (bubbleTarget)
        bubbleTarget->releaseEvent.clear();
    if (bubbleController)
        bubbleController->animationEvent.clear();
}

void SellItCharacter::Initialize(SellItState* state, AudioPlayer* audio, Pelmora_Character::Type type,
                                 const std::string& folder, int slot, unsigned delayMs, unsigned patience, int wanted,
                                 Reason_For_Purchase::Type reason, GameCharacter::Type kid)
{
    visit.characterType = type;
    visit.seller = kid;
    sellItState = state;
    Debug::assertion(state != nullptr, "Sell It State should not be null");
    Debug::assertion(type >= 0 && type < Pelmora_Character::Count, "Pelmora character type out of bounds");
    Debug::assertion(kid >= GameCharacter::Zoz && kid <= GameCharacter::Rud, "Sales character type out of bounds");
    Debug::assertion(slot >= 0 && slot < Slots, "Booth slot out of bounds");

    const characterInfo& info = sellItCharacterInfo[type];
    // Drops the four characters of ".png" before adding the ending: "Sell_It_Main/rud_p1.png"
    // becomes "Sell_It_Main/rud_p1_highlight.png".
    const std::string highlightName = info.image.substr(0, info.image.size() - 4) + "_highlight.png";
    audioPlayer = audio;
    boothSlot = slot;
    visit.enterDelayMs = delayMs;
    visit.patienceMs = patience;
    visit.itemsWanted = wanted;
    reasonForPurchase = reason;

    character = state->startedCharacter(info.name, "", characterController);
    // Paused, Update does nothing; not active, PauseCharacter does nothing either. MoveToBooth and
    // SetActive change both flags together.
    isPaused = true;
    isActive = false;
    controllerWasPlaying = bubbleWasPlaying = coinBlinkWasPlaying = false;
    visit.patienceElapsedMs = 0;
    if (character)
        addChild(character);

    const tFixed bubbleX = THOUGHT_BUBBLE_X_OFFSET[type][slot];
    // The walk in goes 360 pixels left from 530 and ends at 170, so taking 170 off here leaves the
    // bubble at bubbleX from the store's place once the customer stands at the booth.
    const Vector3<tFixed> bubbleOffset(bubbleX - tFixed(170), tFixed(-30), tFixed());

    pictureButton.reset(new IntersectingButton(state->sceneSprite(info.image), state->sceneSprite(info.image),
                                               state->sceneSprite(highlightName), SpatialPtr()));
    pictureButton->cullMode = CullHidden;
    // Both drop targets share this callback, which acts only while the customer is asking for
    // change.
    pictureButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &SellItCharacter::DraggableReleasedCallback);
    addChild(pictureButton);

    const std::string bubblePicture = folder + "bubble_idle_001.png";
    const std::string bubbleHighlightPicture = folder + "bubble_highlight.png";
    bubbleTarget.reset(new IntersectingButton(state->sceneSprite(bubblePicture), state->sceneSprite(bubblePicture),
                                              state->sceneSprite(bubbleHighlightPicture), SpatialPtr()));
    bubbleTarget->releaseEvent += UIBase::UIEvent::fromMethod(this, &SellItCharacter::DraggableReleasedCallback);
    bubbleTarget->movePosition(bubbleOffset);
    bubbleTarget->cullMode = CullHidden;
    addChild(bubbleTarget);
    nameButtons();

    // The alert blinks until stopped and leaves the highlight hidden.
    alertBlink = endlessBlinker(BlinkPeriodMs, BlinkController::EndHidden);
    // Only the picture is optional. The blinker is made outside this test because
    // WAITING_FOR_ITEMS and HideThoughtBubble call it without a null check.
    if ((bubbleHighlight = state->sceneSprite(bubbleHighlightPicture)))
    {
        bubbleHighlight->movePosition(bubbleOffset);
        bubbleHighlight->cullMode = CullHidden;
        addChild(bubbleHighlight);
        bubbleHighlight->addController(alertBlink);
    }

    // A missing bubble figure is allowed: growBubble then shows the contents at once, and
    // UpdateText judges by bubbleTarget instead.
    if ((bubbleCharacter = state->startedCharacter(kBubbleName, "idle", bubbleController, false)))
    {
        bubbleCharacter->cullMode = CullHidden;
        bubbleCharacter->movePosition(bubbleOffset);
        addChild(bubbleCharacter);
    }

    const Vector3<tFixed> itemOffset(bubbleX + tFixed(112), tFixed(133), tFixed(0.1));
    itemSprites.clear();
    for (int n = 1; n <= ItemPictures; ++n)
    {
        // For n = 3 and the second product the name ends in "3_game.png". The seller indexes
        // Products directly, so it must be one of the three asserted above.
        SpritePtr picture = state->sceneSprite(folder + std::to_string(n) + "_" + Products[kid]);
        if (picture)
        {
            picture->cullMode = CullHidden;
            picture->movePosition(itemOffset);
            addChild(picture);
        }
        // A missing picture is stored as null as well, so that the picture for n items stays at
        // index n - 1.
        itemSprites.push_back(picture);
    }

    // Stopping this blinker leaves the coin visible, so whoever wants it gone must stop the
    // blinking first and hide the icon afterwards.
    coinBlink = endlessBlinker(BlinkPeriodMs, BlinkController::EndShown);
    if ((coinIcon = state->sceneSprite(kCoinPicture)))
    {
        coinIcon->cullMode = CullHidden;
        coinIcon->movePosition(Vector3<tFixed>(bubbleX + tFixed(112), tFixed(136), tFixed(0.1)));
        coinIcon->addController(coinBlink);
        addChild(coinIcon);
    }

    // Off-screen to the right, ready to walk in.
    movePosition(INITIAL_X_POSITION_OFFSET[type] + tFixed(500), tFixed(), tFixed());
}

// Walking.

void SellItCharacter::MoveToBooth()
{
    isPaused = false;
    isActive = true;
    AnimateTo(Vector3<tFixed>(tFixed(-360), tFixed(), tFixed()), false);
}

// Plans a walk without moving anything yet; WAITING_TO_WALK and WALKING carry it out. For 360
// pixels at 9 per frame it takes 40 frames, 3333 ms and 4 cycles of 10 frames. At 6 pixels per
// frame it takes 60 frames, about 5 seconds and again 4 cycles, of 15 frames each. The distance
// must not be zero, since WALKING divides by the duration.
void SellItCharacter::AnimateTo(Vector3<tFixed> delta, bool leaving)
{
    // Computed once: 1000 / 12 in 16.16, 83.3333.
    static const tFixed MILLISECONDS_PER_FRAME = tFixed(1000) / FRAMES_PER_SECOND;
    // A customer with a delay still to run stays unseen until WAITING_TO_WALK is over and shows
    // it.
    if (visit.enterDelayMs > 0)
        cullMode = CullHidden;
    // The sign of delta only gives the direction; duration and cycles need the length.
    const tFixed distance = delta.x < tFixed() ? -delta.x : delta.x;
    const tFixed frames = distance / PIXELS_PER_FRAMES[visit.characterType];
    moveDurationMs = int(frames * MILLISECONDS_PER_FRAME);
    Debug::assertion(moveDurationMs != 0, "Animation time should be greater than 0");
    moveDelta = delta;
    isLeaving = leaving;
    steps.enterNow(WAITING_TO_WALK);
    startPosition = localTransform.getTranslation();
    moveElapsedMs = 0;
    // Rounded down: 40 frames at 12 per cycle give 3 cycles, not 3.33.
    walkCycles = int(frames / WALK_CYCLE_FRAMES[visit.characterType]);
    Debug::assertion(walkCycles > 0, "Num walk cycles shouldn't be zero");
}

// Moves nothing by itself. The waiting rows compare the two values on their next frame:
// WAITING_FOR_ITEMS goes to SERVED or TIMED_OUT, TUTORIAL_WAITING to SERVED and WAITING_TO_LEAVE
// to LEAVING. In a phase that does not look at patience the call has no effect until such a row is
// reached.
void SellItCharacter::MoveOffscreen() { visit.patienceElapsedMs = visit.patienceMs + 1; }

// Enters LEAVING directly, so it works from whatever phase the customer is in, with no celebration
// or handoff.
void SellItCharacter::MoveTutorialCharacterOffscreen() { steps.enterNow(LEAVING); }

void SellItCharacter::PlayHandoffSequence() { steps.enterNow(HANDOFF); }

// Call it after Initialize, which sets patienceMs anew. Each call with extendedWait doubles the
// current value, so 20000 becomes 40000 and a second call makes it 80000. Passing false for
// paysForChange does not take back an earlier true.
void SellItCharacter::planChange(bool paysForChange, bool extendedWait)
{
    if (paysForChange)
        visit.needsChange = true;
    if (extendedWait)
        visit.patienceMs = 2 * visit.patienceMs;
}

// Without a controller there is nothing to wait for, so a customer with no figure still passes
// through the animation phases.
bool SellItCharacter::queueEmpty() const { return !characterController || characterController->animationQueue.empty(); }

void SellItCharacter::queue(const char* animation)
{
    if (characterController)
        characterController->pushAnimation(animation);
}

void SellItCharacter::fire(SellItCharacterEvent& event)
{
    SellItCharacterEventArgs args;
    args.id = boothSlot;
    event(args);
}

void SellItCharacter::Update(unsigned ms)
{
    if (isPaused)
        return;
    // The steps' clock stands still while the customer is paused.
    clockMs += ms;
    steps.update(clockMs);
}

// Each phase acts on the frames after the one it is chosen in, so a phase is entered at
// once (enterNow) and does its work as its row's frames; a phase without a row waits
// for a line's end or for the store.
void SellItCharacter::setUpSteps()
{
    steps.setRows({
        {WAITING_TO_WALK, nullptr,
         [this](unsigned ms)
         {
             moveElapsedMs += int(ms);
             // Here moveElapsedMs counts the delay, not the walk. The test for a negative value
             // comes first because the cast would turn it into a huge delay already served.
             if (moveElapsedMs < 0 || std::uint32_t(moveElapsedMs) < visit.enterDelayMs)
                 return;
             for (int n = 0; n < walkCycles; ++n)
                 queue(WALK_ANIMATION_NAME);
             // The clip that ends in the booth pose is for arrivals only; a leaving customer walks
             // on until it is out of sight.
             if (!isLeaving)
                 queue(WALK_TO_P1_ANIMATION_NAME);
             if (characterController)
             {
                 characterController->setIdleAnimation(P1_IDLE_ANIMATION_NAME);
                 characterController->play();
             }
             // WALKING counts the same field from zero again. Clearing the delay lets the later
             // walk out start without a second wait.
             moveElapsedMs = 0;
             visit.enterDelayMs = 0;
             steps.enterNow(WALKING);
             // No drop target while walking; WALKING shows it again on arrival.
             show(pictureButton, false);
             cullMode = CullNever;
         }},
        {WALKING, nullptr,
         [this](unsigned ms)
         {
             moveElapsedMs += int(ms);
             if (moveElapsedMs < 0)
                 moveElapsedMs = 0;
             // The clamp makes t exactly 1 at the end, so the customer stops on the target even
             // when the last frame was a long one.
             if (moveElapsedMs > moveDurationMs)
                 moveElapsedMs = moveDurationMs;
             const tFixed t = tFixed(moveElapsedMs) / tFixed(moveDurationMs);
             setPosition(startPosition + moveDelta * t);
             // Position and clips are timed separately, so both must be done before the walk
             // counts as finished.
             if (t >= tFixed(1) && queueEmpty())
             {
                 show(pictureButton, true);
                 steps.enterNow(WALK_FINISHED);
             }
         }},
        {WALK_FINISHED, nullptr,
         [this](unsigned)
         {
             if (!queueEmpty())
                 return;
             // Only a fresh arrival still has zero patience used, which tells it from a customer
             // on the way out. An ordinary arrival goes on to greet; a tutorial customer waits for
             // the store's script.
             if (!isLeaving && visit.patienceElapsedMs == 0 && !visit.isTutorialCustomer)
                 steps.enterNow(GREETING);
             else
             {
                 // The phase is set before the event fires, so a handler that changes the phase
                 // has the last word.
                 steps.enterNow(visit.isTutorialCustomer && visit.patienceElapsedMs == 0 ? TUTORIAL_WAITING : IDLE);
                 fire(destinationReachedEvent);
             }
         }},
        {GREETING, nullptr,
         [this](unsigned)
         {
             visit.patienceElapsedMs = 0;
             // Holds the greeting back until the current speech ends, so that two lines are not
             // spoken at once.
             if (audioPlayer->isSpeechPlaying())
                 steps.enterNow(WAITING_TO_GREET);
             else
                 PlayGreeting();
         }},
        {WAITING_TO_GREET, nullptr,
         [this](unsigned)
         {
             if (!audioPlayer->isSpeechPlaying())
                 PlayGreeting();
         }},
        {WAITING_FOR_ITEMS, nullptr,
         [this](unsigned ms)
         {
             // This is the one row that uses up patience, so greeting, shaking the head and
             // walking cost the customer nothing.
             visit.patienceElapsedMs += ms;
             // Compared as floats because patienceMs may be below AlertMs: with 3000 the limit is
             // -2000 and the alert starts at once, where unsigned arithmetic would wrap to a huge
             // number.
             if (float(visit.patienceElapsedMs) > float(visit.patienceMs) - float(AlertMs) && !alertBlink->isPlaying())
                 alertBlink->play();
             if (visit.patienceElapsedMs > visit.patienceMs)
             {
                 HideThoughtBubble();
                 show(pictureButton, false);
                 // Running out of time and being sent on by MoveOffscreen both end here;
                 // allItemsGiven tells the served customer from the disappointed one.
                 steps.enterNow(allItemsGiven ? SERVED : TIMED_OUT);
             }
         }},
        {TUTORIAL_WAITING, nullptr,
         [this](unsigned)
         {
             // This row adds no time, so a tutorial customer waits as long as the store likes,
             // until MoveOffscreen or penalties take it past the limit.
             if (visit.patienceElapsedMs > visit.patienceMs)
             {
                 show(itemPicture(itemSpriteIndex), false);
                 show(pictureButton, false);
                 steps.enterNow(SERVED);
             }
         }},
        {SERVED, nullptr,
         [this](unsigned)
         {
             // A line still being spoken would keep moving the lips over the celebration.
             if (characterController && characterController->isLipFlapPlaying())
                 characterController->stopLipFlapAnimation();
             queue(CA_ANIMATION_NAME);
             steps.enterNow(CELEBRATING);
         }},
        {CELEBRATING, nullptr,
         [this](unsigned)
         {
             if (queueEmpty())
                 PlayHandoffSequence();
         }},
        {TIMED_OUT, nullptr,
         [this](unsigned)
         {
             audioPlayer->playSfx(kDisappointedEffect, nullptr, kEffectVolume, false);
             queue(TIMEOUT_ANIMATION_NAME);
             steps.enterNow(TIMEOUT_ANIMATION);
         }},
        {TIMEOUT_ANIMATION, nullptr,
         [this](unsigned)
         {
             if (queueEmpty())
                 steps.enterNow(DISAPPOINTED);
         }},
        {DISAPPOINTED, nullptr,
         [this](unsigned) { steps.enterNow(PlayDisappointedSpeech() ? DISAPPOINTED_SPEECH : LEAVING); }},
        {HANDOFF, nullptr, [this](unsigned) { handOff(); }},
        {WAITING_TO_LEAVE, nullptr,
         [this](unsigned)
         {
             // Patience stands still here as well: finishVisit has set it to zero, and the store
             // ends the wait with MoveOffscreen.
             if (visit.patienceElapsedMs > visit.patienceMs)
                 steps.enterNow(LEAVING);
         }},
        {WRONG_ITEM, nullptr,
         [this](unsigned)
         {
             queue(SHAKE_HEAD_NO_ANIMATION_NAME);
             steps.enterNow(WRONG_ITEM_ANIMATION);
             // With both targets hidden nothing can be dropped during the head shake;
             // WRONG_ITEM_ANIMATION brings them back when the clip is over.
             show(pictureButton, false);
             show(bubbleTarget, false);
             SetHighlightState(false);
         }},
        {WRONG_ITEM_ANIMATION, nullptr,
         [this](unsigned)
         {
             if (!queueEmpty())
                 return;
             PlayWASpeech();
             show(pictureButton, true);
             show(bubbleTarget, true);
             steps.enterNow(WAITING_FOR_ITEMS);
             // Told only once the customer is back in WAITING_FOR_ITEMS. The count is the full
             // number again, since the wrong answer cleared what had been given.
             tellAsked(false);
         }},
        {LEAVING, nullptr,
         [this](unsigned)
         {
             // Turned round to walk back the way it came.
             if (character && character->hasAnimation(WALK_ANIMATION_NAME))
                 character->flipTextureAboutVertical(WALK_ANIMATION_NAME);
             // AnimateTo leaves this phase for WAITING_TO_WALK, so the row runs once per walk out
             // and the figure is turned only once.
             AnimateTo(Vector3<tFixed>(tFixed(360), tFixed(), tFixed()), true);
         }},
    });
}

void SellItCharacter::handOff()
{
    // Entered after the celebration or straight from PlayHandoffSequence, so the queue may still
    // hold clips to play out.
    if (!queueEmpty())
        return;
    // A customer needing change stays at the booth: its picture becomes a target again, and
    // releasing there starts the change game, after which EndChangeItGame finishes the visit.
    // Otherwise the visit ends now, and in the store's hint state a line already playing does not
    // cut it short.
    if (visit.needsChange)
    {
        PlayNeedsChangeSpeech();
        ShowGiveChangeIcon();
        show(pictureButton, true);
        steps.enterNow(NEEDS_CHANGE);
        tellAsked(true);
    }
    else
        finishVisit(sellItState->state() != SellItState::SELL_IT_HINT);
}

void SellItCharacter::finishVisit(bool busySpeechSendsOff)
{
    // The store's lines come first: a customer who would talk over them just leaves.
    if (busySpeechSendsOff && audioPlayer->isSpeechPlaying())
        steps.enterNow(LEAVING);
    else if (visit.saysThankYou)
        PlayThankYouSpeech();
    else
    {
        // Waiting before the store hears of it, in case it sends the customer off at once.
        steps.enterNow(WAITING_TO_LEAVE);
        // A served customer comes here with patience pushed past its limit and would leave on the
        // next frame without this reset. It must come before the event, or it would undo a
        // MoveOffscreen called by the handler.
        visit.patienceElapsedMs = 0;
        fire(handoffCompleteEvent);
    }
}

// Serving.

void SellItCharacter::IncrementItemsGiven(int count)
{
    visit.itemsGiven += count;
    // Too many items void the whole count: wanting 3 with 2 given, a further 2 make 4, so the
    // count returns to 0 and 3000 ms of patience are lost.
    if (visit.itemsGiven > visit.itemsWanted)
    {
        visit.itemsGiven = 0;
        visit.patienceElapsedMs += WrongCountPenaltyMs;
        fire(wrongAnswerGivenEvent);
        // If the penalty used up the patience there is no head shake; the phase stays as it is and
        // its own patience test ends the wait.
        if (visit.patienceElapsedMs < visit.patienceMs)
            steps.enterNow(WRONG_ITEM);
    }
    else if (visit.itemsGiven == visit.itemsWanted)
    {
        // Set before MoveOffscreen, because WAITING_FOR_ITEMS reads it to choose SERVED over
        // TIMED_OUT.
        allItemsGiven = true;
        // A star needs less than half the patience used: under 10000 ms of 20000. The test must
        // precede MoveOffscreen, which overwrites the elapsed time.
        if (float(visit.patienceElapsedMs) < float(visit.patienceMs) * 0.5f)
            fire(starEarnedEvent);
        if (!visit.isTutorialCustomer)
            MoveOffscreen();
    }
    UpdateText();
}

SpritePtr SellItCharacter::itemPicture(int index) const
{
    // An index outside the list gives a null picture instead of reading past the end, as happens
    // when more items remain than there are pictures.
    return index >= 0 && index < int(itemSprites.size()) ? itemSprites[std::size_t(index)] : SpritePtr();
}

void SellItCharacter::UpdateText()
{
    const int remaining = visit.itemsWanted - visit.itemsGiven;
    // Nothing left to ask for, so the whole bubble goes, not just the picture.
    if (remaining < 1)
    {
        show(bubbleTarget, false);
        show(bubbleCharacter, false);
        show(itemPicture(itemSpriteIndex), false);
        return;
    }
    const bool bubbleHidden = bubbleCharacter ? hidden(bubbleCharacter) : hidden(bubbleTarget);
    if (bubbleHidden)
    {
        audioPlayer->playSfx(kBubbleEffect, nullptr, kEffectVolume, false);
        // Chosen before growBubble, whose callback shows this index and may run before growBubble
        // returns. With 3 wanted and 1 given, 2 remain and index 1 holds the picture of two.
        itemSpriteIndex = remaining - 1;
        growBubble(&SellItCharacter::ThoughtBubbleAnimationCallback);
        return;
    }
    // The bubble is already up, so only the pictures change; the old one must go before the index
    // is overwritten.
    show(itemPicture(itemSpriteIndex), false);
    itemSpriteIndex = remaining - 1;
    show(itemPicture(itemSpriteIndex), true);
}

// Takes the method to run when the bubble is fully open, so that items and coin share one opening.
void SellItCharacter::growBubble(void (SellItCharacter::*grown)(AnimationEventArgs const&))
{
    if (!bubbleController)
    {
        // No bubble figure to grow: what it would show comes at once.
        AnimationEventArgs done;
        // The callbacks ignore an event without this flag, so the bubble's contents would never
        // appear.
        done.nextIsIdle = true;
        (this->*grown)(done);
        return;
    }
    show(bubbleCharacter, true);
    bubbleController->play();
    bubbleController->pushAnimation("grow");
    bubbleController->animationEvent += AnimationEvent::fromMethod(this, grown);
}

void SellItCharacter::dropBubbleCallbacks()
{
    if (bubbleController)
        bubbleController->animationEvent.clear();
}

void SellItCharacter::ThoughtBubbleAnimationCallback(AnimationEventArgs const& args)
{
    // Events that come before the grow clip gives way to idle are passed over, so the contents do
    // not show in a half-open bubble.
    if (!args.nextIsIdle)
        return;
    // Once is enough: a delegate left in place would show the item picture again on later bubble
    // events.
    dropBubbleCallbacks();
    show(bubbleTarget, true);
    show(itemPicture(itemSpriteIndex), true);
}

void SellItCharacter::GiveChangeThoughtBubbleAnimationCallback(AnimationEventArgs const& args)
{
    if (!args.nextIsIdle)
        return;
    dropBubbleCallbacks();
    show(bubbleTarget, true);
    show(coinIcon, true);
}

void SellItCharacter::HideThoughtBubble()
{
    show(itemPicture(itemSpriteIndex), false);
    if (bubbleController)
        bubbleController->stop();
    show(bubbleCharacter, false);
    show(bubbleTarget, false);
    alertBlink->stop();
    show(bubbleHighlight, false);
    // A bubble hidden while still growing would otherwise have its callback bring the target and
    // picture back.
    dropBubbleCallbacks();
}

// Change.

void SellItCharacter::FlashCoinIcon(bool flash)
{
    if (flash)
        coinBlink->play();
    else
        coinBlink->stop();
}

void SellItCharacter::ShowGiveChangeIcon()
{
    // A drag over the customer may have left the highlight on, since IsIntersecting sets it on
    // both targets.
    if (bubbleTarget)
        bubbleTarget->SetHighlightState(false);
    growBubble(&SellItCharacter::GiveChangeThoughtBubbleAnimationCallback);
}

void SellItCharacter::ShowTutorialChangeBubble()
{
    ShowGiveChangeIcon();
    // Skips handOff and its speech. This phase has no row, so the customer stays put until a
    // release starts the change game or the store moves it on.
    steps.enterNow(TUTORIAL_NEEDS_CHANGE);
    tellAsked(true);
}

void SellItCharacter::tellAsked(bool change) const
{
    sellItState->customerAsks(boothSlot, visit.itemsWanted - visit.itemsGiven, change);
}

void SellItCharacter::HideChangeItThoughtBubble()
{
    // Must come before the icon is hidden, because the blinker leaves it shown when stopped.
    FlashCoinIcon(false);
    show(coinIcon, false);
    show(bubbleCharacter, false);
    show(bubbleTarget, false);
    show(pictureButton, false);
}

void SellItCharacter::EndChangeItGame()
{
    // A tutorial customer only loses its bubble and keeps its phase, leaving the next step to the
    // store. For the others any speech still playing means leaving without a thank-you.
    if (!visit.isTutorialCustomer)
        finishVisit(true);
    HideChangeItThoughtBubble();
}

void SellItCharacter::DraggableReleasedCallback(UIEventArgs const&)
{
    // A release in another phase is ignored here, so dropping an item does not start the change
    // game.
    if (phase() == NEEDS_CHANGE || phase() == TUTORIAL_NEEDS_CHANGE)
        fire(changeItGameStartedEvent);
}

// Places and states.

void SellItCharacter::nameButtons()
{
    // Scripts find a customer, and its bubble, by its booth slot.
    const std::string name = "customer_" + std::to_string(boothSlot);
    if (pictureButton)
        pictureButton->setName(name);
    if (bubbleTarget)
        bubbleTarget->setName(name + "_bubble");
}

void SellItCharacter::SetId(int newId)
{
    Debug::assertion(newId >= 0 && newId < Slots, "Booth slot out of bounds");
    const int oldId = boothSlot;
    boothSlot = newId;
    // Reads boothSlot, so it has to follow the new assignment; events sent from now on carry the
    // new slot too.
    nameButtons();
    // Shifts the bubble by the difference between slots, keeping each part's own offset. From slot
    // 0 to 2 that is 10 - (-10) = 20 pixels right for most characters and 6 - (-25) = 31 for the
    // eighth row. The figure itself does not move.
    const tFixed dx =
        THOUGHT_BUBBLE_X_OFFSET[visit.characterType][newId] - THOUGHT_BUBBLE_X_OFFSET[visit.characterType][oldId];
    const Vector3<tFixed> move(dx, tFixed(), tFixed());
    for (const SpatialPtr& part : bubbleParts())
        if (part)
            part->movePosition(move);
}

std::vector<SpatialPtr> SellItCharacter::bubbleParts() const
{
    std::vector<SpatialPtr> parts = {bubbleTarget, bubbleHighlight, coinIcon, bubbleCharacter};
    parts.insert(parts.end(), itemSprites.begin(), itemSprites.end());
    return parts;
}

SellItCharacter::Visit SellItCharacter::visitNow() const
{
    Visit now = visit;
    // The phase stored in visit is not kept up to date as the steps run, so the copy gets the live
    // one.
    now.phase = phase();
    return now;
}

void SellItCharacter::setUp(const Visit& scene)
{
    // Replaces all of visit, character type and seller included, but rebuilds no figure or
    // pictures; those remain as Initialize made them.
    visit = scene;
    steps.enterNow(scene.phase);
}

void SellItCharacter::SetActive(bool active)
{
    if (!active)
    {
        cullMode = CullHidden;
        isActive = false;
        return;
    }
    isPaused = false;
    isActive = true;
    if (characterController)
    {
        characterController->setIdleAnimation(P1_IDLE_ANIMATION_NAME);
        characterController->play();
    }
    // Puts the customer straight into its waiting phase, with no walk in, greeting or arrival
    // event.
    steps.enterNow(TUTORIAL_WAITING);
}

void SellItCharacter::PauseCharacter(bool pause)
{
    if (!isActive || pause == isPaused)
        return;
    isPaused = pause;
    const ControllerPtr controllers[3] = {characterController, bubbleController, coinBlink};
    // Remembers which controllers the pause stopped, so that resuming does not start one that was
    // already idle, such as a coin that was not flashing.
    bool* const wasPlaying[3] = {&controllerWasPlaying, &bubbleWasPlaying, &coinBlinkWasPlaying};
    for (int i = 0; i < 3; ++i)
    {
        if (!controllers[i])
            continue;
        if (pause && controllers[i]->isPlaying())
        {
            controllers[i]->stop();
            *wasPlaying[i] = true;
        }
        else if (!pause && *wasPlaying[i])
        {
            controllers[i]->play();
            *wasPlaying[i] = false;
        }
    }
}

// Drops.

bool SellItCharacter::IsIntersecting(boost::shared_ptr<Spatial> item)
{
    // More than a question: it also lights both targets when either is touched and darkens them
    // when neither is, so a drag that moves away clears the highlight.
    const bool over = overlaps(pictureButton, item) || overlaps(bubbleTarget, item);
    SetHighlightState(over);
    return over;
}

// Returns the squared distance to the nearer target, in pixels squared, good for comparing
// customers but not as a length. The largest float means there was nothing to measure.
float SellItCharacter::GetIntersectionDistance(boost::shared_ptr<Spatial> item)
{
    double nearest = std::numeric_limits<double>::max();
    if (!item || !item->worldBound)
        return std::numeric_limits<float>::max();
    for (const IntersectingButtonPtr& target : {pictureButton, bubbleTarget})
        if (target && target->worldBound)
        {
            const double d = squaredDistance(item->worldBound->center, target->worldBound->center);
            if (d < nearest)
                nearest = d;
        }
    // Tested before the cast, because a double beyond float's range has no valid float value.
    return nearest < double(std::numeric_limits<float>::max()) ? float(nearest) : std::numeric_limits<float>::max();
}

void SellItCharacter::SetHighlightState(bool on)
{
    if (pictureButton)
        pictureButton->SetHighlightState(on);
    if (bubbleTarget)
        bubbleTarget->SetHighlightState(on);
}

} // namespace Vandrel
