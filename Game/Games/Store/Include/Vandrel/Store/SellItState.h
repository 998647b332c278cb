#pragma once
// SellItState is the store game, the last station of a kid's run through a chapter: the
// seller kid stands behind a booth with three slots, planned waves of customers come to
// buy, and the coins earned against the level's goal decide whether the story goes on.
// The story builds it at play stages 13, 24 and 34 (Zoz, Zad, Rud) with the playing
// chapter as its place; the store's developer menu builds it too.
//
// This class is the store's spine: the lifecycle, the frame update (which stands still
// while the coin popup is open and on the first frame after a pause), the quit question
// and the back key, and the customer plan of a game (InitLevelInfo): how many come, in
// which waves, with what patience and coin goal, how many items each wants, why each
// came, who pays with money that needs change and who waits twice as long. The plan is
// drawn on the loader thread with rand(), which the framework seeds as the state is
// entered.
//
// The scene (LoadMenu, LoadCustomers and the background, upgrade and sky beside them) is
// built once per game on the loader thread, with every customer of the game in it; a
// picture or character the title lacks is reported and left out, and the lines that
// would move it do nothing. UpdateSkyline moves the balloon, the sun and the skies each
// frame. The store hosts the coin popup and gives it its clock and keys. Back from the
// subtraction tutorial that the popup launched, the kept scene is only attached to the
// new root.
//
// A game runs through play states, the rows of its screen kit, each started in the frame
// after it was chosen: the seller's intro, on the first visit the tutorial with Ali, the
// how-to-play with Obe when a level first brings several items, the first wave walking
// in, play, and the outro; as each starts the store tells the usage log ("store
// state=<n>"). Tests and scripts watch the kit's events: each state entered, each
// customer's ask, each drop judged and the day's end.
//
// Frame thread, except load and the planning it calls (the state's loader thread).

#include "Vandrel/Foundation/TraceListener.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Store/ChangeItPopup.h"
#include "Vandrel/Store/Pelmora_Character.h"
#include "Vandrel/Store/Reason_For_Purchase.h"
#include "Vandrel/Store/SellItBackground.h"
#include "Vandrel/Store/SellItCharacterEventArgs.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/DraggableButton.h"
#include "Vandrel/UI/ProgressBar.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class SellItCharacter;
typedef boost::shared_ptr<SellItCharacter> SellItCharacterPtr;

class SellItState : public VozidevUdevGameState, private IdleHint::Delegate
{
    VANDREL_GAME_STATE_TYPE(SellItState)

public:
    enum SELL_IT_GAMESTATE
    {
        SELL_IT_NONE = -1,
        SELL_IT_INTRO = 0,
        SELL_IT_SUBSEQUENT_INTRO = 1,
        SELL_IT_HINT = 2,
        SELL_IT_SINGLE_ITEM_HTP = 3,
        SELL_IT_MULTIPLE_ITEM_HTP = 4,
        SELL_IT_START_WAVE = 5,
        SELL_IT_PLAY = 6,
        SELL_IT_TUTORIAL = 7,
        SELL_IT_OUTRO = 8
    };

    // Customers of a booth slot are moved by these when brought in, by character and slot:
    // on the tablet and on the handheld.
    static const Vector3<tFixed> SELL_IT_CHAR_OFFSETS[10][3];
    static const Vector3<tFixed> SELL_IT_CHAR_OFFSETS_GRV3[10][3];
    // The move of a customer of `type` into booth `slot` on this model's screen.
    static const Vector3<tFixed>& slotOffset(Pelmora_Character::Type type, int slot);
    // The seller's own character among the store's ten.
    static const Pelmora_Character::Type Character_Type_Mapping[3];
    static const tFixed STYLUS_Z_OFFSET;
    static const tFixed SUN_STARTING_ANGLE;
    static const tFixed SUN_ENDING_ANGLE;
    static const tFixed SUN_MORNING_SKY_DARKENING_ANGLE;
    static const tFixed SUN_MIDDAY_SKY_DARKENING_ANGLE;
    static const tFixed NIGHT_SKY_Z_OFFSET;
    static const tFixed MIDDAY_SKY_Z_OFFSET;
    static const tFixed MORNING_SKY_Z_OFFSET;
    static const tFixed SUN_Z_OFFSET;
    static const int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;

    static const char* const kMusic;
    // What the store tells the bench when a game's plan is made.
    static const char* const kPlanNote;
    // Tutorial-played flags: the first-visit tutorial heard, and the multiple-item
    // how-to-play heard.
    static const int kTutorialFlag = 32;
    static const int kMultipleItemFlag = 33;

    SellItState(GameCharacter::Type seller, SellItBackground::Type background);
    ~SellItState() override;

    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;
    void suspend() override;
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // The customer plan of the game at `level` (Algorithms of the level rules).
    void InitLevelInfo();
    // The seller's reason-for-loss line of the outros: 2 no posters, 3 the request not
    // followed, 1 wrong counts given, else 0.
    int GetReasonForLoss();
    // The seller's product sign, or its small icon, by the child's picks.
    std::string GetSignFilename(bool icon);
    // A new play state starts in the next frame; the current one starts nothing.
    void ChangeState(SELL_IT_GAMESTATE state) { kit.steps.go(state); }
    // The play state, chosen or started, and whether it starts at the next frame.
    SELL_IT_GAMESTATE state() const { return SELL_IT_GAMESTATE(kit.steps.current()); }
    bool stateStarting() const { return kit.steps.isPending(); }
    // The moments of the day that tests and scripts watch.
    ScreenEvents& events() { return kit.events; }
    // A customer asks for its items or (`change`) for change: the usage log's notes for
    // scripts, and the question the kit raises.
    void customerAsks(int slot, int items, bool change);

    // Advances the balloon, the sun and the fading skies by `ms`.
    void UpdateSkyline(unsigned ms);
    // The sun at `angle`, heading for `target`, as a developer's scene sets it.
    void placeSun(tFixed angle, tFixed target)
    {
        sunAngle = angle;
        sunTargetAngle = target;
    }
    // Plans the game at `atLevel` as load does at the record's level.
    void planAt(std::int32_t atLevel)
    {
        level = atLevel;
        InitLevelInfo();
    }
    // A wrong count given: the customers' next wrong count is told as a repeat.
    void countWrongCount() { ++wrongAnswers; }
    // The coin popup launches the subtraction tutorial over the store: the scene is kept
    // for the way back.
    void keepSceneForTutorial() { tutorialModuleRunning = true; }

    // What the child sees, for tests and the storm's hand: the scene, the popup and the
    // quit question, the item icons with their homes, highlights and blinkers, the
    // customers at the booth and in the queue, Ali, Obe and the seller, and the scene's
    // pictures and figures.
    const NodePtr& sceneRoot() const { return customerNode; }
    const TextPtr& starCounter() const { return starText; }
    const ChangeItPopupPtr& popup() const { return changeItPopup; }
    const SpokenQuitDialog& quitQuestion() const { return quitDialog; }
    const std::vector<DraggableButtonPtr>& itemIcons() const { return draggableItems; }
    const std::vector<Vector3<tFixed>>& itemHomes() const { return draggableHomes; }
    const std::vector<SpritePtr>& itemHighlightPictures() const { return itemHighlights; }
    const BlinkControllerPtr& itemBlinker(int item) const { return itemBlinkers[item]; }
    const std::vector<SellItCharacterPtr>& booth() const { return boothCustomers; }
    const std::vector<SellItCharacterPtr>& waitingLine() const { return customerQueue; }
    const SellItCharacterPtr& tutorialShopper() const { return tutorialCustomer; }
    const SellItCharacterPtr& howToPlayShopper() const { return htpCustomer; }
    const SellItCharacterPtr& sellerFigure() const { return salesperson; }
    const ProgressBarPtr& coinBar() const { return coinProgressBar; }
    const ButtonPtr& homeKey() const { return backButton; }
    const SpritePtr& stylusPicture() const { return stylus; }
    const SpritePtr& sunPicture() const { return sun; }
    const SpritePtr& balloonPicture() const { return balloon; }
    const std::vector<CharacterPtr>& backgroundFigures() const { return sceneAnimations; }
    const std::vector<CharacterControllerPtr>& backgroundControllers() const { return sceneAnimationControllers; }
    const CharacterControllerPtr& coinSpin() const { return coinEffect; }
    const CharacterControllerPtr& drawerFigure() const { return drawer; }
    const CharacterControllerPtr& starFigure() const { return star; }
    const CharacterControllerPtr& coinMeterFigure() const { return coinMeter; }
    // The sky: the sun's angle and where it heads, the skies' shades and blends, and the
    // balloon's pace, start and drift.
    tFixed sunAt() const { return sunAngle; }
    tFixed sunHeading() const { return sunTargetAngle; }
    const ColorRGBA<tFixed>& morningShade() const { return morningSkyColor; }
    const ColorRGBA<tFixed>& middayShade() const { return middaySkyColor; }
    const AlphaStatePtr& morningBlend() const { return morningSkyAlpha; }
    const AlphaStatePtr& middayBlend() const { return middaySkyAlpha; }
    const Vector3<tFixed>& balloonPace() const { return balloonSpeed; }
    const Vector3<tFixed>& balloonStart() const { return balloonHome; }
    const Vector3<tFixed>& balloonDrift() const { return balloonOffset; }
    // The plan by customer, its level, patience and largest count, and who sells where.
    const std::vector<Reason_For_Purchase::Type>& reasons() const { return reasonsForPurchase; }
    const std::vector<std::int32_t>& wanted() const { return desiredItems; }
    const std::vector<bool>& changePlan() const { return needsChange; }
    const std::vector<bool>& longWaitPlan() const { return extendedWait; }
    std::int32_t storeLevel() const { return level; }
    std::int32_t patience() const { return patienceMs; }
    std::int32_t mostWanted() const { return maxItemsWanted; }
    Reason_For_Purchase::Type requestReason() const { return scuttlebuttReason; }
    GameCharacter::Type sellerKid() const { return seller; }
    SellItBackground::Type place() const { return background; }
    // The day so far: coins, customers served, wrong counts, hint key presses, the slot
    // whose change is made, the quit question's yes, the tutorial module over the store,
    // and the game time of the last frame (0: the next frame only takes the time).
    std::int32_t coins() const { return coinsEarned; }
    std::int32_t served() const { return customersServed; }
    std::int32_t wrongCounts() const { return wrongAnswers; }
    std::int32_t hintKeyPresses() const { return hintPresses; }
    std::int32_t changeSlot() const { return changeCustomerSlot; }
    bool quitAnswered() const { return quitRequested; }
    bool inTutorialModule() const { return tutorialModuleRunning; }
    std::uint32_t lastFrameMs() const { return lastUpdateMs; }

    // A customer waiting for change was tapped: the coin popup asks (see ChangeItEnded).
    // Public for the test of a slot past the booth, which no customer raises.
    void ChangeItGameStarted(SellItCharacterEventArgs const& args);

    // What the store tells the bench as a play state starts.
    static const char* const kStateNote;
    // The stylus drags the first (or, `second`, the second) item icon to the customer
    // over 1,700 ms.
    void PlayDraggingIconAnimation(bool second);
    void UpdateDraggingIconAnimation(unsigned ms);

private:
    // An item icon let go: it goes home, and the lit customer gets its items.
    void DraggableReleasedCallback(UIEventArgs const& args);
    // Serving. A customer who came or left: the next one of the queue takes a free slot,
    // and the last one leaving ends the day.
    void DestinationReached(SellItCharacterEventArgs const& args);
    // A customer without thanks of its own was handed its items: the seller thanks it.
    void HandoffComplete(SellItCharacterEventArgs const& args);
    void ThankYouSpeechAudioCallback(AudioEventArgs const& args);
    // The coin popup has ended: the customer leaves, with a star for the third change made
    // at the first try.
    void ChangeItEnded(ChangeItPopupEventArgs const& args);

    // The scene (filled by the scene's loader).
    NodePtr customerNode;
    TextPtr starText;
    ChangeItPopupPtr changeItPopup;
    SpokenQuitDialog quitDialog;
    std::vector<DraggableButtonPtr> draggableItems;
    std::vector<Vector3<tFixed>> draggableHomes;
    std::vector<SpritePtr> itemHighlights;
    std::vector<SellItCharacterPtr> boothCustomers;
    std::vector<SellItCharacterPtr> customerQueue;

    // The plan, by customer index.
    std::vector<Reason_For_Purchase::Type> reasonsForPurchase;
    std::vector<std::int32_t> desiredItems;

    SellItCharacterPtr tutorialCustomer;
    SellItCharacterPtr htpCustomer;
    SellItCharacterPtr salesperson;
    ProgressBarPtr coinProgressBar;
    SpritePtr sun;     // Adventure Land only
    SpritePtr balloon; // the balloon upgrade only
    BlinkControllerPtr itemBlinkers[3];
    ButtonPtr backButton;

    std::int32_t patienceMs;
    std::uint32_t lastUpdateMs; // 0: no frame yet
    std::int32_t level;
    std::int32_t customersServed;
    std::int32_t hintPresses;
    std::int32_t wrongAnswers;
    std::int32_t changePromptToggle;
    std::int32_t coinsEarned;
    std::int32_t maxItemsWanted;
    std::int32_t dragDemoItem;
    std::int32_t changeCustomerSlot;
    bool tutorialModuleRunning;
    bool quitRequested;
    bool changeWaiting;
    bool serveWaiting;
    std::vector<bool> needsChange;
    std::vector<bool> extendedWait;
    const GameCharacter::Type seller;
    const SellItBackground::Type background;
    Reason_For_Purchase::Type scuttlebuttReason;
    // Where the stylus's drag starts.
    Vector3<tFixed> dragStart;
    SpritePtr stylus;
    tFixed sunAngle;
    tFixed sunTargetAngle;
    ColorRGBA<tFixed> morningSkyColor;
    AlphaStatePtr morningSkyAlpha; // Adventure Land only
    ColorRGBA<tFixed> middaySkyColor;
    AlphaStatePtr middaySkyAlpha; // none under the wild sky
    Vector3<tFixed> balloonSpeed; // pixels a second
    Vector3<tFixed> balloonHome;
    Vector3<tFixed> balloonOffset;
    std::vector<CharacterPtr> sceneAnimations;
    std::vector<CharacterControllerPtr> sceneAnimationControllers;
    CharacterControllerPtr coinEffect;
    CharacterControllerPtr drawer;
    CharacterControllerPtr star;
    CharacterControllerPtr coinMeter;
    std::string backgroundFolder;

    // Moves the seller's lip-flap as the outro's items end (`on` and `off` lists of item
    // counts, -1 ending), and leaves the store when the list ends.
    void outroCallback(AudioEventArgs const& args, std::initializer_list<int> on, std::initializer_list<int> off,
                       bool good);
    // The seller's lip-flap.
    void sellerTalks(bool talking);
    // Earns a badge not held yet and shows its pop-up; the last badge once all the
    // others are held.
    void unlockBadge(int badge);
    void unlockUltimateBadge();
    // A booth customer waiting in `phase`, slots 0 to 2 in order; null when none is.
    SellItCharacter* boothCustomerIn(int phase) const;
    // Stops or plays every booth customer's own animations.
    void playBoothCustomers(bool play);
    // The coin meter and its bar, hidden while change is made.
    void showCoinMeter(bool shown);
    // Every customer of the game: the booth slots, the queue, Ali and Obe and the seller.
    void LoadCustomers();
    // The coin popup, hidden until a customer asks for change.
    void loadPopup();
    // The picture `name`, moved to (x, y, z), in the store's scene; empty when the title
    // lacks it.
    SpritePtr addPicture(const std::string& name, tFixed x, tFixed y, tFixed z);
    // A sky's blending, white and opaque, with `color` set to match.
    static AlphaStatePtr skyAlpha(ColorRGBA<tFixed>& color);
    // A character of the store's scenes with its own `controller`, added at `depth`; with
    // an `idle` animation it loops it and joins the scene's animations. Empty, with an
    // empty controller, and reported, when the title lacks it.
    CharacterPtr addAnimated(const std::string& name, const char* idle, tFixed depth,
                             CharacterControllerPtr& controller);

    // Shows the store's traces on standard output while a store with cheats on runs.
    // Raw: Debug owns it until it is removed.
    TraceListener* developerTraces;

    // The play states as the kit's rows, each telling the usage log as it starts.
    void setStateRows();
    StepRunner::Row stateRow(SELL_IT_GAMESTATE state, std::function<void()> start = nullptr,
                             std::function<void(unsigned)> frame = nullptr);
    // The child's product pick of a game slot, 0 to 7 (none counts as 0).
    int pickOf(int slot) const;
    // Draws customers for a special reason out of the shared pool.
    void drawSpecial(std::vector<bool>& pool, int count, Reason_For_Purchase::Type reason, bool extended);
    // The level-8 report of the plan, written when cheats are on.
    void reportPlan() const;
    // Writes the plan to the usage log for the bench and scripted runs.
    void tellBench() const;
    void stopDeveloperTraces();

public:
    // Prompts and keys. A customer left waiting through more than 10 s of play, with
    // nothing being said, brings the serve or change reminder, again every 10 s while the
    // child does nothing; the hint key gives the reminder, then the seller's second hint,
    // then the how-to-play again, and starts over.
    static constexpr std::uint32_t kInactivityPromptMs = 10000;
    // With cheats on, this key ends the day as if every customer had been served.
    static constexpr std::uint32_t kDeveloperEndKey = 0x1;

    // The day's plan (its counts beside the lists, for the report and the bench) and its
    // tally: read here, changed by the store alone.
    std::int32_t starsEarned() const { return starCount; }
    std::int32_t coinGoal() const { return coinTarget; }
    std::int32_t scuttlebuttCustomers() const { return scuttlebuttCount; }
    std::int32_t upgradeExtraCustomers() const { return upgradeExtraCount; }
    std::int32_t extendedWaitCustomers() const { return extendedWaitCount; }
    bool newHighScore() const { return highScoreBeaten; }
    tFixed sunStepPerCustomer() const { return sunStep; }
    std::int32_t htpSpeechItem() const { return htpLine; }
    std::int32_t customersToCome() const { return queuedToCome; }
    std::int32_t firstWaveSize() const { return firstWave; }
    std::int32_t emptyBoothSlot() const { return emptySlot; }
    std::int32_t totalCustomers() const { return customerCount; }

    // The first visit's tutorial step: odd steps act, even steps wait.
    int tutorialStep() const { return tutorialSteps.current(); }
    // A step the test or script puts the tutorial at, started at its next frame.
    void goToTutorialStep(int step) { tutorialSteps.go(step); }
    // Whether the count runs, and the play time counted since the child's last action.
    bool inactivityCounting() const { return inactivityTiming; }
    std::uint32_t inactivityMs() const
    {
        return inactivityTiming && inactivity.quietSince() != 0 ? lastUpdateMs - inactivity.quietSince() : 0;
    }

private:
    // The plan behind the accessors above: its customers, the slot left empty (-1: none)
    // and the sun's turn for each customer.
    std::int32_t customerCount;
    std::int32_t firstWave;
    std::int32_t emptySlot;
    tFixed sunStep;
    std::int32_t queuedToCome;
    std::int32_t upgradeExtraCount;
    std::int32_t extendedWaitCount;
    std::int32_t scuttlebuttCount;
    // The day's tally, and the how-to-play's line.
    std::int32_t starCount;
    std::int32_t coinTarget;
    bool highScoreBeaten;
    std::int32_t htpLine;

    // The hint key, by play state.
    void hintKeyPressed();
    // The item icons' highlights shown and blinking, or stopped and hidden.
    void showItemHints(bool shown);
    // The coin icons of the booth customers waiting for change flash, or stop.
    void flashChangeCoins(bool flash);
    // The end of a prompt's list: hints off, and the state waiting for it starts.
    void promptEnded();

    bool isSpeechPlaying() const override;
    void giveIdleHint() override;

    // The tutorial's numbered steps as rows, ticked while the tutorial runs.
    void setTutorialRows();
    void nextTutorialStep();

    ScreenKit kit;
    StepRunner tutorialSteps;
    // The reminder of a customer left waiting, over 10 s of play without input.
    IdleHint inactivity;
    bool inactivityTiming;
    // The state the intro's or a prompt's list leads to when it ends (none: stays).
    SELL_IT_GAMESTATE nextStateAfterSpeech;
    // Customers' asks in this game, counted for the kit's question events.
    int asks;

    // Spreads the wanted counts of the level around its base count.
    void CreateDesiredItemVector();
    // Why the customers who heard of the kid's request came: 0 without a request, 3 to 8
    // when the child's picks follow it, 9 to 14 when not; the record's compliance setting
    // forces the outcome.
    Reason_For_Purchase::Type GetScuttlebuttReasonForPurchase();

    // Builds the store's scene below customerNode: star counter, customers, item icons,
    // stylus, coin meter, landscape, shelf, sign, booth and sky, then the background,
    // the upgrade and the sun.
    void LoadMenu();
    // Builds the store's own back key (the Home key) and sets the base's keys.
    void LoadHardwareButtons();
    // The background's animations and pictures, the skies and the sun on Adventure Land,
    // and the coin effect, drawer and star.
    void AddBackgroundAnimations();
    // The upgrade bought in the poster game, at the booth.
    void AddUpgrades();

    // Writes the stars earned and plays the star's sparkle.
    void UpdateStars();
    // A micromod the child has switched on.
    bool micromodOn(int micromod) const;
    // The quit question (Home, the back key, or the coin popup's Home).
    void PlayQuitConfirmationSpeech();

    // Serving. Lights the waiting customer under the dragged item icon, the nearest when
    // several are under it (each frame).
    void UpdateDraggableHighlights();

    void StarEarned(SellItCharacterEventArgs const& args);
    void WrongAnswerGiven(SellItCharacterEventArgs const& args);

    // The outro: the coins counted against the goal, a good, average or bad day told in
    // the seller's voice, the records and badges of the day; when it ends a good day goes
    // on with the story and the others go back to the chapter picker (or to the developer
    // menu that started the store).
    void PlayOutroAudio();
    void OutroGoodAudioCallback(AudioEventArgs const& args);
    void OutroAvgAudioCallback(AudioEventArgs const& args);
    void OutroBadAudioCallback(AudioEventArgs const& args);

    // The play states: the seller's intros, the first visit's tutorial with Ali, the
    // how-to-play demonstrations with Obe and the stylus, and the first wave walking in.
    // Each state starts in the frame after it was changed; speech ends move them on.
    // The booth customers' clocks: a customer waiting for items loses no patience while
    // the store speaks or demonstrates.
    void UpdateSellItCharacters(unsigned ms);
    void PlayIntroAudio();
    void IntroAudioCallback(AudioEventArgs const& args);
    void PlaySusbsequentIntro();
    void GoToNextStateAfterSalespersonSpeechCallback(AudioEventArgs const& args);
    void PlayTutorial();
    void UpdateTutorial(unsigned ms);
    void TutorialAudioCallback1(AudioEventArgs const& args);
    // The how-to-play demonstrations (SingleItemHTP, MultipleItemHTP) are rows of
    // `htpDemonstration`, a line each: as each line after the first starts, the cues of
    // its row act, and the end goes on to play or, the first time, to the first wave.
    enum HowToPlayCue
    {
        AskShown = 1,
        DragFirst = 2,
        DragSecond = 4,
        StylusAway = 8,
        SellerTalks = 16,
        BubbleDone = 32,
        ChangeAsked = 64,
        Tap = 128,
        TapDone = 256
    };
    void PlayHowToPlay(bool single);
    int howToPlayCues() const;
    void HowToPlayLineStarts(Demonstration& running);
    void HowToPlayEnded(Demonstration& running);
    bool singleItemHowToPlay = false;

    // The stylus sweeps a tap over the customer every 500 ms (the kit's sweep).
    void PlayTappingAnimation();
    void StartWave();
    // Obe's clock and the stylus's drag or tap, by the row running.
    void updateHowToPlay(unsigned ms);
    // After either demonstration: the booth customers back and resumed, Obe hidden.
    void endHowToPlay();
    // A character's lip-flap, when it has a figure.
    static void talks(const SellItCharacterPtr& character, bool talking);

    // The stylus moves by the frame's clock in the store, so the guide stays unbuilt: the
    // demonstration only needs one to put away.
    StylusGuide htpGuide;
    Demonstration htpDemonstration{htpGuide};

    // 16.16 share of the goal above which a day short of it is average, not bad.
    static const std::int64_t kAverageRatio = 58981;

    // Counts play time from the frame after a customer first waits (only in play), and
    // prompts when it is due; the count stops when it is due with nobody waiting.
    void UpdateInactivityTimer(std::uint32_t ms);

    // The inactivity reminder, or with `hint` the hint key's (by hintPresses).
    void PlayInactivityPrompt(bool hint);
    void HintInactivityPromptAudioCallback(AudioEventArgs const& args);
    void InactivityPromptAudioCallback(AudioEventArgs const& args);
};

} // namespace Vandrel
