#include "Vandrel/Store/SellItState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/ScuttlebuttRequest.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti SellItState::RuntimeType("Vandrel.SellItState", &VozidevUdevGameState::RuntimeType);

// Every character stands at the same three places of the booth.
#define SELL_IT_SLOTS(SECOND_X, THIRD_X)                                                                               \
    {                                                                                                                  \
        Vector3<tFixed>(tFixed(-18), tFixed(25), tFixed()),                                                            \
            Vector3<tFixed>(tFixed(SECOND_X), tFixed(37), tFixed::fromRaw(-13107)),                                    \
            Vector3<tFixed>(tFixed(THIRD_X), tFixed(49), tFixed::fromRaw(-26214))                                      \
    }
#define SELL_IT_ROWS(SECOND_X, THIRD_X)                                                                                \
    {                                                                                                                  \
        SELL_IT_SLOTS(SECOND_X, THIRD_X), SELL_IT_SLOTS(SECOND_X, THIRD_X), SELL_IT_SLOTS(SECOND_X, THIRD_X),          \
            SELL_IT_SLOTS(SECOND_X, THIRD_X), SELL_IT_SLOTS(SECOND_X, THIRD_X), SELL_IT_SLOTS(SECOND_X, THIRD_X),      \
            SELL_IT_SLOTS(SECOND_X, THIRD_X), SELL_IT_SLOTS(SECOND_X, THIRD_X), SELL_IT_SLOTS(SECOND_X, THIRD_X),      \
            SELL_IT_SLOTS(SECOND_X, THIRD_X)                                                                           \
    }
const Vector3<tFixed> SellItState::SELL_IT_CHAR_OFFSETS[10][3] = SELL_IT_ROWS(35, 95);
const Vector3<tFixed> SellItState::SELL_IT_CHAR_OFFSETS_GRV3[10][3] = SELL_IT_ROWS(25, 65);
#undef SELL_IT_ROWS
#undef SELL_IT_SLOTS

const Vector3<tFixed>& SellItState::slotOffset(Pelmora_Character::Type type, int slot)
{
    return Application::isHalvix() ? SELL_IT_CHAR_OFFSETS[type][slot] : SELL_IT_CHAR_OFFSETS_GRV3[type][slot];
}

const Pelmora_Character::Type SellItState::Character_Type_Mapping[3] = {Pelmora_Character::Zoz, Pelmora_Character::Zad,
                                                                        Pelmora_Character::Rud};
const tFixed SellItState::STYLUS_Z_OFFSET = tFixed::fromRaw(79298);
const tFixed SellItState::SUN_STARTING_ANGLE = tFixed(325);
const tFixed SellItState::SUN_ENDING_ANGLE = tFixed(395);
const tFixed SellItState::SUN_MORNING_SKY_DARKENING_ANGLE = tFixed(345);
const tFixed SellItState::SUN_MIDDAY_SKY_DARKENING_ANGLE = tFixed(382);
const tFixed SellItState::NIGHT_SKY_Z_OFFSET = tFixed::fromRaw(-104857);
const tFixed SellItState::MIDDAY_SKY_Z_OFFSET = tFixed::fromRaw(-102891);
const tFixed SellItState::MORNING_SKY_Z_OFFSET = tFixed::fromRaw(-101580);
const tFixed SellItState::SUN_Z_OFFSET = tFixed::fromRaw(-100270);

const char* const SellItState::kMusic = "h_SX_SellItMusic_6.ogg";
const char* const SellItState::kPlanNote = "store plan";

namespace
{

const unsigned char MusicVolume = 60;
const int Levels = 5;
const int Upgrades = 6;
const int MaxRejections = 200;
const tFixed PopupDepth = tFixed(6);

// A store level: customers before posters and upgrades, the first wave, patience, coin
// goal, the largest count wanted, and what most customers want.
struct LevelRules
{
    int baseCustomers;
    int firstWave;
    int patienceMs;
    int coinGoal;
    int maxItemsWanted;
    int baseWanted;
};
const LevelRules LevelTable[Levels] = {
    {5, 2, 20000, 3, 1, 1},  {6, 3, 20000, 6, 2, 2},  {6, 3, 20000, 10, 3, 2},
    {7, 2, 20000, 15, 5, 3}, {8, 3, 15000, 20, 5, 3},
};

// What the upgrade bought with stars brings: more customers, or customers who wait longer.
const int UpgradeExtraCustomers[Upgrades] = {1, 0, 2, 0, 3, 0};
const int UpgradeExtendedWait[Upgrades] = {0, 1, 0, 2, 0, 0};

// The option picker slot whose pick answers each request.
const int RequestSlot[Scuttlebutt::COUNT] = {0, 0, 1, 1, 1, 2, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 2};

const char* const ZozAnimals[8] = {"dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"};
const char* const ZozColours[8] = {"blue", "brown", "pink", "yellow", "purple", "blue", "brown", "blue"};
const char* const ZadHeroes[8] = {"robot.png", "princess.png", "monkey.png", "hamster.png",
                                  "ninja.png", "pirate.png",   "duck.png",   "cowgirl.png"};
const char* const RudBottles[8] = {"yellow_bottle.png", "purple_bottle.png", "green_bottle.png",  "magenta_bottle.png",
                                   "red_bottle.png",    "aqua_bottle.png",   "orange_bottle.png", "blue_bottle.png"};

bool notFollowed(Reason_For_Purchase::Type reason) { return reason >= Reason_For_Purchase::FirstNotFollowed; }

// The store's level-8 traces on standard output, where a developer running the game with
// cheats on reads them (the launcher's trace lines).
class StandardOutputTraces : public TraceListener
{
public:
    StandardOutputTraces() : TraceListener(DebugLevel::Trace) {}

private:
    void writeMessage(const std::string& message) override { std::cout << message << std::flush; }
};

std::string number(int value) { return std::to_string(value); }

} // namespace

SellItState::SellItState(GameCharacter::Type seller, SellItBackground::Type background)
    : quitDialog(*this), patienceMs(0), lastUpdateMs(0), level(0), customersServed(0), hintPresses(0), wrongAnswers(0),
      changePromptToggle(0), coinsEarned(0), maxItemsWanted(0), dragDemoItem(0), changeCustomerSlot(0),
      tutorialModuleRunning(false), quitRequested(false), changeWaiting(false), serveWaiting(false), seller(seller),
      background(background), scuttlebuttReason(Reason_For_Purchase::Plain), sunAngle(), sunTargetAngle(),
      morningSkyColor(tFixed(1), tFixed(1), tFixed(1), tFixed(1)), middaySkyColor(morningSkyColor),
      developerTraces(nullptr), customerCount(0), firstWave(0), emptySlot(-1), sunStep(), queuedToCome(0),
      upgradeExtraCount(0), extendedWaitCount(0), scuttlebuttCount(0), starCount(0), coinTarget(1),
      highScoreBeaten(false), htpLine(0), kit(audioPlayer),
      inactivity(*this, lastUpdateMs, kInactivityPromptMs, IdleHint::Over), inactivityTiming(false),
      nextStateAfterSpeech(SELL_IT_NONE), asks(0)
{
    setStateRows();
    setTutorialRows();
    tutorialSteps.go(0);
    // The tablet's pause picture covers the quit question and the coin popup.
    pauseOverlayDepth = tFixed(7);
    // The store's clocks stand still while the question is asked: its next frame only
    // takes the time.
    quitDialog.opening = [this] { lastUpdateMs = 0; };
    quitDialog.closing = [this](bool yes)
    {
        quitRequested = yes;
        if (yes)
            this->player->singleStage = false;
    };
}

SellItState::~SellItState()
{
    joinLoader();
    stopDeveloperTraces();
    quitDialog.unload();
    if (backButton)
        backButton->releaseEvent.clear();
}

void SellItState::load()
{
    if (tutorialModuleRunning)
    {
        // Back from the tutorial module: the kept scene goes into the new root as it was.
        orthographicRoot->addChild(customerNode);
        if (backButton)
            orthographicRoot->addChild(backButton);
        if (stylus)
            orthographicRoot->addChild(stylus);
        uiManager.setActiveUIScene(orthographicRoot, true);
        // The question the tutorial interrupted goes on, and gives its touches back to
        // this root, not the one that went, when it closes.
        if (changeItPopup && changeItPopup->isOpen())
            changeItPopup->resume(orthographicRoot);
    }
    else
    {
        if (player->cheatsEnabled && !developerTraces)
        {
            developerTraces = new StandardOutputTraces();
            Debug::addListener(developerTraces);
        }
        addTitleScene("shared");
        customerNode.reset(new Node());
        customerNode->movePosition(handheldOffsetX, handheldOffsetY, tFixed());
        orthographicRoot->addChild(customerNode);
        loadPopup();
        quitDialog.load(customerNode, SpokenQuitDialog::Store);

        nextStateAfterSpeech = SELL_IT_NONE;
        sunAngle = SUN_STARTING_ANGLE;
        sunTargetAngle = SUN_STARTING_ANGLE;
        level = player->playingSubchapter;
        if (static_cast<std::uint32_t>(level) >= std::uint32_t(Levels))
        {
            Debug::write("Sell It level is outside of the bounds - resetting the level\n", DebugLevel::Warning);
            level = std::rand() % Levels;
        }
        quitRequested = false;
        starCount = 0;
        InitLevelInfo();
        LoadMenu();
        LoadHardwareButtons();
    }
    VozidevUdevGameState::load();
    tutorialModuleRunning = false;
}

void SellItState::loadPopup()
{
    changeItPopup.reset(new ChangeItPopup());
    changeItPopup->load(*this, seller);
    changeItPopup->setStatePtr(this, true);
    changeItPopup->watchTutorialFlag(&tutorialModuleRunning);
    changeItPopup->askQuitThrough([this] { PlayQuitConfirmationSpeech(); });
    changeItPopup->ended += Event<void, ChangeItPopupEventArgs const&>::fromMethod(this, &SellItState::ChangeItEnded);
    // The popup places itself for the model's screen: the store's own offset is undone.
    changeItPopup->movePosition(-handheldOffsetX, -handheldOffsetY, PopupDepth);
    customerNode->addChild(changeItPopup);
}

void SellItState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(kMusic, true);
    // Back from the tutorial module the game goes on where it was; only the music starts again.
    if (kit.steps.is(SELL_IT_NONE))
    {
        ChangeState(player->getTutorialPlayed(Tutorials::Type(kTutorialFlag)) ? SELL_IT_SUBSEQUENT_INTRO
                                                                              : SELL_IT_INTRO);
        tellBench();
    }
    VozidevUdevGameState::begin();
}

void SellItState::update(unsigned ms)
{
    // The first frame, and the first after a pause or the quit question, only take the time;
    // while the coin popup asks for change the store's clocks stand still. The play states
    // move between the customers and the sky, which follows the state started.
    const bool popupShown = changeItPopup && changeItPopup->isOpen();
    if (lastUpdateMs != 0 && !popupShown)
    {
        const std::uint32_t delta = ms - lastUpdateMs;
        UpdateDraggableHighlights();
        UpdateSellItCharacters(delta);
        kit.update(ms);
        UpdateSkyline(delta);
        UpdateInactivityTimer(ms);
    }
    else
    {
        kit.steps.holdClock(ms);
        // Standing still, the store counts no play time: the count starts again after.
        inactivity.restartAtNextUpdate();
    }
    // The popup keeps its own clock.
    if (changeItPopup)
        changeItPopup->update(ms);
    lastUpdateMs = ms;
    VozidevUdevGameState::update(ms);
}

void SellItState::suspend()
{
    lastUpdateMs = 0;
    VozidevUdevGameState::suspend();
}

void SellItState::exit()
{
    joinLoader();
    if (tutorialModuleRunning)
    {
        // The game goes on after the tutorial module: the scene is kept, and only taken out
        // of the root that goes now so that the next load can put it into the new one.
        if (orthographicRoot)
        {
            orthographicRoot->removeChild(customerNode);
            orthographicRoot->removeChild(backButton);
            orthographicRoot->removeChild(stylus);
        }
        VozidevUdevGameState::exit();
        return;
    }
    customerQueue.clear();
    boothCustomers.clear();
    if (changeItPopup)
        changeItPopup->exit();
    changeItPopup.reset();
    quitDialog.unload();
    customerNode.reset();
    if (backButton)
        backButton->releaseEvent.clear();
    backButton.reset();
    stylus.reset();
    starText.reset();
    draggableItems.clear();
    draggableHomes.clear();
    itemHighlights.clear();
    tutorialCustomer.reset();
    salesperson.reset();
    htpCustomer.reset();
    for (BlinkControllerPtr& blinker : itemBlinkers)
        blinker.reset();
    coinProgressBar.reset();
    sun.reset();
    balloon.reset();
    morningSkyAlpha.reset();
    middaySkyAlpha.reset();
    sceneAnimations.clear();
    sceneAnimationControllers.clear();
    coinEffect.reset();
    drawer.reset();
    star.reset();
    coinMeter.reset();
    stopDeveloperTraces();
    VozidevUdevGameState::exit();
}

void SellItState::stopDeveloperTraces()
{
    if (developerTraces)
        Debug::removeListener(developerTraces);
    developerTraces = nullptr;
}

void SellItState::PlayQuitConfirmationSpeech()
{
    // After a yes the store is on its way out; after a no it asks again at once.
    if (!quitRequested)
        quitDialog.open(SpokenQuitDialog::AtOnce);
}

// The plan.

void SellItState::InitLevelInfo()
{
    Debug::assertion(level >= 0 && level < Levels, "level not supported");
    const LevelRules& rules = LevelTable[level];
    firstWave = rules.firstWave;
    patienceMs = rules.patienceMs;
    coinTarget = rules.coinGoal;
    maxItemsWanted = rules.maxItemsWanted;

    const int upgrade = player->upgradeChoice;
    const bool known = upgrade >= 0 && upgrade < Upgrades;
    upgradeExtraCount = known ? UpgradeExtraCustomers[upgrade] : 0;
    extendedWaitCount = known ? UpgradeExtendedWait[upgrade] : 0;
    int posterCustomers = player->posterExtraCustomers;
    if (posterCustomers < 0 || posterCustomers > 3)
    {
        // The poster game scores 0 to 3; anything else would plan a store it cannot run.
        Debug::write("Poster customers " + number(posterCustomers) + " out of 0 to 3: the store plans with none\n",
                     DebugLevel::Warning);
        posterCustomers = 0;
    }

    customerCount = rules.baseCustomers + posterCustomers + upgradeExtraCount;
    queuedToCome = customerCount - firstWave;
    sunStep = (SUN_ENDING_ANGLE - SUN_STARTING_ANGLE) / tFixed(customerCount);

    const std::size_t customers = std::size_t(customerCount);
    needsChange.assign(customers, false);
    extendedWait.assign(customers, false);
    desiredItems.assign(customers, rules.baseWanted);
    CreateDesiredItemVector();
    reasonsForPurchase.assign(customers, Reason_For_Purchase::Plain);

    // One pool for every special reason, so that no customer gets two.
    std::vector<bool> pool;
    scuttlebuttReason = GetScuttlebuttReasonForPurchase();
    scuttlebuttCount = scuttlebuttReason != Reason_For_Purchase::Plain ? int(float(queuedToCome) * 0.3f) : 0;
    drawSpecial(pool, scuttlebuttCount, scuttlebuttReason, false);
    drawSpecial(pool, posterCustomers, Reason_For_Purchase::Poster, false);
    drawSpecial(pool, upgradeExtraCount, Reason_For_Purchase::Upgrade, false);
    drawSpecial(pool, extendedWaitCount, Reason_For_Purchase::Upgrade, true);

    // Customers who pay with money that needs change, never one the request kept away
    // from the product: the list itself is the draw's pool.
    const int changeCustomers = player->getTutorialPlayed(Tutorials::Type(kTutorialFlag)) ? 3 : 2;
    for (int n = 0; n < changeCustomers; ++n)
    {
        int rejections = 0;
        for (;;)
        {
            const int k = Random<int>::intervalRandomExhaustive(0, customerCount - 1, &needsChange);
            if (!notFollowed(reasonsForPurchase[std::size_t(k)]))
                break;
            needsChange[std::size_t(k)] = false;
            Debug::assertion(++rejections < MaxRejections, "WE ARE STUCK in infinite loop");
        }
    }

    if (player->cheatsEnabled)
        reportPlan();
}

void SellItState::drawSpecial(std::vector<bool>& pool, int count, Reason_For_Purchase::Type reason, bool extended)
{
    for (int n = 0; n < count; ++n)
    {
        int k = Random<int>::intervalRandomExhaustive(0, customerCount - 1, &pool);
        // Word that the child did not follow the request brings customers only later on.
        int rejections = 0;
        while (notFollowed(reason) && k < firstWave)
        {
            pool[std::size_t(k)] = false;
            Debug::assertion(++rejections < MaxRejections, "WE ARE STUCK in infinite loop");
            k = Random<int>::intervalRandomExhaustive(0, customerCount - 1, &pool);
        }
        reasonsForPurchase[std::size_t(k)] = reason;
        if (extended)
            extendedWait[std::size_t(k)] = true;
    }
}

void SellItState::CreateDesiredItemVector()
{
    // Its own pool, so that no customer's count is changed twice.
    std::vector<bool> pool;
    const auto change = [&](int count, int by)
    {
        for (int n = 0; n < count; ++n)
            desiredItems[std::size_t(Random<int>::intervalRandomExhaustive(0, customerCount - 1, &pool))] += by;
    };
    switch (level)
    {
    case 1: change(customerCount / 2, -1); break;
    case 2:
    {
        const int n = int(float(customerCount) * 0.33f);
        change(n, 1);
        change(n, -1);
        break;
    }
    case 3:
    case 4:
    {
        const int n = int(float(customerCount) * 0.2f);
        change(n, 2);
        change(n, -2);
        change(n, 1);
        change(n, -1);
        break;
    }
    default: break;
    }
    Debug::write("total customers: " + number(customerCount) + "\n", DebugLevel::Trace);
    std::string lines;
    for (std::size_t i = 0; i < desiredItems.size(); ++i)
        lines += number(int(i)) + ": " + number(desiredItems[i]) + "\n";
    Debug::write(lines, DebugLevel::Trace);
}

void SellItState::reportPlan() const
{
    const auto line = [](const std::string& label, int value)
    { Debug::write(label + number(value) + "\n", DebugLevel::Trace); };
    line("Total Customers:                 ", customerCount);
    line("Poster Extra Customers:          ", player->posterExtraCustomers);
    line("Upgrades Extra Customers:        ", upgradeExtraCount);
    line("Customers w/ Extended Wait Time: ", extendedWaitCount);
    line("Scuttlebutt Customers :          ", scuttlebuttCount);
    switch (player->scuttlebuttCompliance)
    {
    case 1: Debug::write("Scuttlebutt Cheat - scuttlebutt is followed\n", DebugLevel::Trace); break;
    case 2: Debug::write("Scuttlebutt Cheat - scuttlebutt is not followed\n", DebugLevel::Trace); break;
    case 0:
        Debug::write("Scuttlebutt Cheat not enabled but\n", DebugLevel::Trace);
        Debug::write(notFollowed(scuttlebuttReason) ? "user DID NOT follow the scuttlebutt\n"
                                                    : "user DID follow the scuttlebutt\n",
                     DebugLevel::Trace);
        break;
    default: break;
    }
}

void SellItState::tellBench() const
{
    // Where the store stands, which booth slot the first wave leaves empty (-1 none), and
    // who stands in the slots and comes later, by character.
    const auto types = [](const std::vector<SellItCharacterPtr>& customers)
    {
        std::string list;
        for (const SellItCharacterPtr& customer : customers)
            list += (list.empty() ? "" : ",") + number(customer->characterType());
        return list;
    };
    const std::string note = std::string(kPlanNote) + " background=" + number(background) +
                             " firstWave=" + number(firstWave) + " empty=" + number(emptySlot) +
                             " slots=" + types(boothCustomers) + " queue=" + types(customerQueue);
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(customerCount), note.c_str()));
}

int SellItState::pickOf(int slot) const
{
    const int pick = player->picks[slot];
    if (pick > 7)
    {
        Debug::write("Product pick " + number(pick) + " of slot " + number(slot) + " out of 0 to 7: taken as 0\n",
                     DebugLevel::Warning);
        return 0;
    }
    return pick < 0 ? 0 : pick;
}

Reason_For_Purchase::Type SellItState::GetScuttlebuttReasonForPurchase()
{
    const int type = player->scuttlebuttType;
    if (type < 0 || type >= Scuttlebutt::COUNT)
        return Reason_For_Purchase::Plain;
    const bool followed =
        ScuttlebuttRequest::satisfies(type, player->scuttlebuttParam, unsigned(pickOf(RequestSlot[type])));
    const int place = type % ScuttlebuttRequest::TYPES_OF_SCUTTLEBUTT;
    int reason = (followed ? Reason_For_Purchase::FirstFollowed : Reason_For_Purchase::FirstNotFollowed) + place;
    const int compliance = player->scuttlebuttCompliance;
    if (compliance == 1 && !followed)
        reason -= ScuttlebuttRequest::TYPES_OF_SCUTTLEBUTT;
    else if (compliance == 2 && followed)
        reason += ScuttlebuttRequest::TYPES_OF_SCUTTLEBUTT;
    return Reason_For_Purchase::Type(reason);
}

int SellItState::GetReasonForLoss()
{
    if (player->posterExtraCustomers == 0)
        return 2;
    if (notFollowed(scuttlebuttReason))
        return 3;
    if (wrongAnswers > 0)
        return 1;
    return 0;
}

std::string SellItState::GetSignFilename(bool icon)
{
    std::string name = std::string("Sell_It_Upgrades/") + (icon ? "icon_" : "");
    switch (seller)
    {
    case GameCharacter::Zoz: return name + ZozAnimals[pickOf(1)] + "_" + ZozColours[pickOf(0)] + ".png";
    case GameCharacter::Zad: return name + ZadHeroes[pickOf(1)];
    case GameCharacter::Rud: return name + RudBottles[pickOf(1)];
    default: return name;
    }
}

} // namespace Vandrel
