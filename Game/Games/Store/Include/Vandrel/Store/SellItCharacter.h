#pragma once
// SellItCharacter is one shopper of the store game. It waits off-screen, walks in to its
// booth slot after its slot's delay, greets the child by its reason for coming and shows
// how many items it wants in a thought bubble, then waits with a patience timer whose
// bubble blinks in its last five seconds. It takes the item icons dropped on its picture
// or bubble, shakes its head at too many, celebrates when served, pays or asks for
// change, thanks the seller or leaves that to the store, or runs out of patience, is
// disappointed and walks off. It never decides what the store does next: it reports
// arrivals, stars, wrong counts, finished hand-offs and taps for change through its five
// events and leaves the rest to the store, which calls Update every frame.
//
// A figure the title lacks is reported once and left out: the drop targets, the bubble,
// the timing and the events stay, and every wait for the figure's animations passes at
// once, so the store stays playable (GetCharacterControllerPtr is then empty).
//
// Frame thread only: Update, the speech callbacks and the animation events all arrive
// there.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/StepRunner.h"
#include "Vandrel/Store/Pelmora_Character.h"
#include "Vandrel/Store/Reason_For_Purchase.h"
#include "Vandrel/Store/SellItCharacterEventArgs.h"
#include "Vandrel/UI/IntersectingButton.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class SellItState;

// A store character's figure in its scene's character file, and its still picture, the
// drop target.
struct characterInfo
{
    characterInfo(const std::string& name, const std::string& image) : name(name), image(image) {}
    std::string name;
    std::string image;
};

class SellItCharacter;
typedef boost::shared_ptr<SellItCharacter> SellItCharacterPtr;

class SellItCharacter : public Node
{
public:
    typedef Event<void, SellItCharacterEventArgs const&> SellItCharacterEvent;

    enum SELL_IT_CHARACTER_STATE
    {
        IDLE = 0,
        WAITING_TO_WALK = 1,
        WALKING = 2,
        WALK_FINISHED = 3,
        GREETING = 4,
        WAITING_TO_GREET = 5,
        WAITING_FOR_ITEMS = 6,
        TUTORIAL_WAITING = 7,
        SERVED = 8,
        CELEBRATING = 9,
        TIMED_OUT = 10,
        TIMEOUT_ANIMATION = 11,
        DISAPPOINTED = 12,
        DISAPPOINTED_SPEECH = 13,
        HANDOFF = 14,
        THANK_YOU_SPEECH = 15,
        WAITING_TO_LEAVE = 16,
        NEEDS_CHANGE = 17,
        TUTORIAL_NEEDS_CHANGE = 18,
        WRONG_ITEM = 19,
        WRONG_ITEM_ANIMATION = 20,
        LEAVING = 21
    };

    // By character: its figure and still picture.
    static const characterInfo sellItCharacterInfo[Pelmora_Character::Count];
    // By character: animation frames in one stride of its walk.
    static const tFixed WALK_CYCLE_FRAMES[Pelmora_Character::Count];

    static const char* const P1_LIP_FLAP_ANIMATION_NAME;
    static const char* const P1_IDLE_ANIMATION_NAME;
    static const char* const kDisappointedEffect;
    static const char* const kBubbleEffect;
    static const char* const kCoinPicture;
    // The usage log's notes as a customer asks, one after the other: its booth slot (3 for
    // the tutorial's customer), the items it wants (none while it waits for its change),
    // and 1 while it waits for its change, else 0.
    static const char* const kAsksNote;
    static const char* const kAsksItemsNote;
    static const char* const kAsksChangeNote;

    SellItCharacter();
    ~SellItCharacter() override;

    // Builds the customer of `type` for `seller`'s store in booth slot `id` (3: the
    // how-to-play place). Its pictures come from the store's scene through the store's
    // look-ups; `folder` is the background's sprite folder with its trailing slash, such
    // as "Sell_It_Adventure_Land/". Left paused, inactive, with its bubble hidden, and 530
    // pixels right of where the store placed it. Fatal for a null store or a type or
    // seller outside the tables.
    void Initialize(SellItState* state, AudioPlayer* audio, Pelmora_Character::Type type, const std::string& folder,
                    int id, unsigned enterDelayMs, unsigned patienceMs, int itemsWanted,
                    Reason_For_Purchase::Type reason, GameCharacter::Type seller);

    // Starts the walk-in to the booth (360 pixels left).
    void MoveToBooth();
    // Prepares a walk by `delta` from where it stands; the walk starts after the delay.
    void AnimateTo(Vector3<tFixed> delta, bool leaving);
    void Update(unsigned ms);
    // Ends the current wait at the next Update.
    void MoveOffscreen();
    // Sends a how-to-play customer off.
    void MoveTutorialCharacterOffscreen();
    void PlayHandoffSequence();
    void IncrementItemsGiven(int count);
    // The bubble with the picture of the count still wanted, or hidden when none is.
    void UpdateText();
    // Moves the bubble to another slot's place; the store moves the node itself.
    void SetId(int newId);
    // False hides the customer; true stands it at the booth without the walk-in.
    void SetActive(bool active);
    // Stops, and later plays again, exactly what was playing.
    void PauseCharacter(bool pause);
    void FlashCoinIcon(bool flash);
    void ShowGiveChangeIcon();
    void ShowTutorialChangeBubble();
    // Notes what the customer asks now in the usage log (kAsksNote and the two after it).
    void tellAsked(bool change) const;
    void HideChangeItThoughtBubble();
    // The store's coin popup has closed.
    void EndChangeItGame();
    void HideThoughtBubble();

    // Whether `item` overlaps the customer's picture or bubble; lights both to match.
    bool IsIntersecting(boost::shared_ptr<Spatial> item);
    // The smaller squared distance, in square pixels, from the item's centre to the
    // picture's and to the bubble's.
    float GetIntersectionDistance(boost::shared_ptr<Spatial> item);
    void SetHighlightState(bool on);
    // The mouth moves, in the pose it stands in, or stops.
    void talks(bool talking) { talking ? startLipFlap(false) : stopLipFlap(); }
    CharacterControllerPtr GetCharacterControllerPtr() const { return characterController; }

    SellItCharacterEvent destinationReachedEvent;
    SellItCharacterEvent starEarnedEvent;
    SellItCharacterEvent handoffCompleteEvent;
    SellItCharacterEvent wrongAnswerGivenEvent;
    SellItCharacterEvent changeItGameStartedEvent;

    // What the child sees of the customer, for the store and the tests: its figure (empty
    // when the title lacks it), the bubble's parts (button, highlight, coin, figure, then
    // the item pictures) and the bubble figure's controller.
    const CharacterPtr& figure() const { return character; }
    std::vector<SpatialPtr> bubbleParts() const;
    const CharacterControllerPtr& bubbleFigureController() const { return bubbleController; }
    // The item picture at `index`, or empty (out of range, or not in the title).
    SpritePtr itemPicture(int index) const;
    bool isCoinFlashing() const { return coinBlink->isPlaying(); }
    bool isPatienceAlerting() const { return alertBlink->isPlaying(); }
    // How many items the bubble shows; the last walk's length and strides.
    int itemsShown() const { return itemSpriteIndex + 1; }
    int walkMs() const { return moveDurationMs; }
    int strides() const { return walkCycles; }
    bool paused() const { return isPaused; }
    bool active() const { return isActive; }
    Reason_For_Purchase::Type reason() const { return reasonForPurchase; }
    // The drop targets, named after the booth slot: the picture and the bubble.
    const IntersectingButtonPtr& characterButton() const { return pictureButton; }
    const IntersectingButtonPtr& bubbleButton() const { return bubbleTarget; }
    int id() const { return boothSlot; }

    // Where a visit stands: what the customer wants and has, how long it has waited and
    // may wait, and the phase it is in. A bench sets a scene up with `setUp`.
    struct Visit
    {
        std::uint32_t enterDelayMs = 0;
        std::uint32_t patienceElapsedMs = 0;
        std::uint32_t patienceMs = 0;
        std::int32_t itemsWanted = 0;
        std::int32_t itemsGiven = 0;
        bool isTutorialCustomer = false;
        bool needsChange = false;
        bool saysThankYou = false;
        // The customer's steps hold it; visitNow reads it from them and setUp enters it.
        SELL_IT_CHARACTER_STATE phase = IDLE;
        Pelmora_Character::Type characterType = Pelmora_Character::Ali;
        GameCharacter::Type seller = GameCharacter::Zoz;
    };

    std::uint32_t patienceElapsedMs() const { return visit.patienceElapsedMs; }
    std::uint32_t patienceMs() const { return visit.patienceMs; }
    std::int32_t itemsWanted() const { return visit.itemsWanted; }
    std::int32_t itemsGiven() const { return visit.itemsGiven; }
    bool isTutorialCustomer() const { return visit.isTutorialCustomer; }
    bool needsChange() const { return visit.needsChange; }
    SELL_IT_CHARACTER_STATE phase() const { return SELL_IT_CHARACTER_STATE(steps.current()); }
    Pelmora_Character::Type characterType() const { return visit.characterType; }
    Visit visitNow() const;
    // Puts the visit where `scene` says, as it stands; the figure and bubble stay as they are.
    void setUp(const Visit& scene);

    // The store's plan for this customer: it pays with money that needs change, and (with
    // `extendedWait`) waits twice as long.
    void planChange(bool paysForChange, bool extendedWait);
    // One of the two how-to-play customers.
    void makeTutorialCustomer() { visit.isTutorialCustomer = true; }

private:
    // The picture or the bubble tapped: a customer asking for change starts the change game.
    void DraggableReleasedCallback(UIEventArgs const& args);

    Visit visit;
    IntersectingButtonPtr pictureButton;
    IntersectingButtonPtr bubbleTarget;
    std::int32_t boothSlot;
    CharacterPtr character;
    CharacterControllerPtr characterController;
    CharacterPtr bubbleCharacter;
    CharacterControllerPtr bubbleController;
    SpritePtr bubbleHighlight;
    SpritePtr coinIcon;
    std::vector<SpritePtr> itemSprites;
    std::int32_t itemSpriteIndex;
    std::int32_t moveElapsedMs;
    std::int32_t moveDurationMs;
    std::int32_t walkCycles;
    bool isPaused;
    bool isActive;
    Reason_For_Purchase::Type reasonForPurchase;
    // Raw: the store's audio player, which outlives its customers.
    AudioPlayer* audioPlayer;
    BlinkControllerPtr coinBlink;
    BlinkControllerPtr alertBlink;

    void ThoughtBubbleAnimationCallback(AnimationEventArgs const& args);
    void GiveChangeThoughtBubbleAnimationCallback(AnimationEventArgs const& args);
    // Speech, each line in the customer's own voice with its mouth moving.
    void PlayGreeting();
    void PlayThankYouSpeech();
    void PlayWASpeech();
    void PlayNeedsChangeSpeech();
    // False when speech was already playing and nothing was started.
    bool PlayDisappointedSpeech();
    void LipFlapAudioCallback(AudioEventArgs const& args);
    void WASpeechAudioCallback(AudioEventArgs const& args);
    void ThankYouSpeechCallback(AudioEventArgs const& args);
    void DisappointedAudioCallback(AudioEventArgs const& args);
    // Raw: the store owns its customers and outlives them.
    SellItState* sellItState;
    Vector3<tFixed> startPosition;
    Vector3<tFixed> moveDelta;
    bool controllerWasPlaying;
    bool bubbleWasPlaying;
    bool coinBlinkWasPlaying;
    bool allItemsGiven;
    bool isLeaving;
    // The visit's phases, paced by a clock that counts only the frames the customer lives.
    StepRunner steps;
    std::uint32_t clockMs;
    void setUpSteps();

    // Names the figure's and the bubble's buttons after the booth slot.
    void nameButtons();
    // Whether the figure has no queued animation left (always, without a figure).
    bool queueEmpty() const;
    void queue(const char* animation);
    void fire(SellItCharacterEvent& event);
    // The served customer at the booth: change, or its goodbye.
    void handOff();
    // Thanks the seller, or leaves the goodbye to the store; with `busySpeechSendsOff`,
    // speech already playing sends it off without a word.
    void finishVisit(bool busySpeechSendsOff);
    // Shows the bubble growing; `grown` shows what it holds once it has grown.
    void growBubble(void (SellItCharacter::*grown)(AnimationEventArgs const&));
    // Empties the bubble's animation event, which may be firing the caller.
    void dropBubbleCallbacks();
    // A completion for the audio player that reaches this customer only while it lives.
    AudioPlayer::BaseDelegate* callback(void (SellItCharacter::*method)(AudioEventArgs const&));
    // The mouth moves; `setMouth` first chooses the standing pose's mouth.
    void startLipFlap(bool setMouth);
    void stopLipFlap();
    // Says `lines` in the customer's voice, its mouth moving (`setMouth` first chooses the
    // standing pose's mouth), with `heard` hearing their end.
    void speak(const std::vector<std::string>& lines, bool setMouth,
               void (SellItCharacter::*heard)(AudioEventArgs const&));
    // The end of the line that closes the visit sends the customer off.
    void leaveAfterLine(AudioEventArgs const& args);
};

} // namespace Vandrel
