// The store's scene on the game bench with the built title: the sun held at its target
// and moving only while customers come, the skies fading behind it, and the coin popup
// in the store: its keys, its clock, and its question going on after the subtraction
// tutorial in the store's new root.

#include "GameBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItCheatState.h"
#include "Vandrel/Store/SellItState.h"

#include "CButtonEventQueue.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Vandrel;

namespace
{

// The screen below the store, where a quit returns and which a tutorial stands in for.
class UnderStore : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(UnderStore)
};

const Rtti UnderStore::RuntimeType("Vandrel.UnderStore", &VozidevUdevGameState::RuntimeType);

// What the store is built with.
struct Store
{
    GameCharacter::Type seller = GameCharacter::Zad;
    SellItBackground::Type background = SellItBackground::AdventureLand;
    int level = 0;
    int upgrade = 5;
    bool fancyBooth = false;
    bool wildSky = false;
};

class SellItScene : public testing::Test
{
protected:
    // A store on a fresh bench of the model (the one before goes first).
    SellItState* start(const Store& s = Store(), const GameBench::Options& model = GameBench::Options())
    {
        store = nullptr;
        benchOwned.reset();
        benchOwned.reset(new GameBench(model));
        GameBench& bench = *benchOwned;
        VozidevUdevPlayer& record = *bench.player();
        record.playingSubchapter = s.level;
        record.upgradeChoice = s.upgrade;
        record.micromodState[MicromodName::FancyBooth] = s.fancyBooth ? MicromodName::On : MicromodName::Off;
        record.micromodState[MicromodName::WildSky] = s.wildSky ? MicromodName::On : MicromodName::Off;
        if (!bench.push(new UnderStore()))
            return nullptr;
        store = new SellItState(s.seller, s.background);
        return bench.push(store) ? store : nullptr;
    }

    static tFixed degrees(int value) { return tFixed(value); }
    // The store scene's child of this name.
    SpatialPtr childNamed(const std::string& name) const
    {
        for (int n = 0; n < store->sceneRoot()->getChildQuantity(); ++n)
            if (SpatialPtr child = store->sceneRoot()->getChild(n))
                if (child->getName() == name)
                    return child;
        return SpatialPtr();
    }
    GameBench& bench() { return *benchOwned; }

    std::unique_ptr<GameBench> benchOwned;
    SellItState* store = nullptr; // raw: the state stack owns it
};

// Five seconds of each play state: the sun moves one degree a second in the wave start,
// play and outro, and stands in the others; it never passes its target.
TEST_F(SellItScene, TheSunMovesOnlyWhileCustomersComeAndStopsAtItsTarget)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(SellItState::SUN_STARTING_ANGLE, store->sunAt());
    const tFixed fiveSeconds = tFixed::fromRaw(327680);
    const struct
    {
        SellItState::SELL_IT_GAMESTATE state;
        bool moves;
    } cases[] = {
        {SellItState::SELL_IT_NONE, false},
        {SellItState::SELL_IT_INTRO, false},
        {SellItState::SELL_IT_SUBSEQUENT_INTRO, false},
        {SellItState::SELL_IT_HINT, false},
        {SellItState::SELL_IT_SINGLE_ITEM_HTP, false},
        {SellItState::SELL_IT_MULTIPLE_ITEM_HTP, false},
        {SellItState::SELL_IT_START_WAVE, true},
        {SellItState::SELL_IT_PLAY, true},
        {SellItState::SELL_IT_TUTORIAL, false},
        {SellItState::SELL_IT_OUTRO, true},
    };
    for (const auto& c : cases)
    {
        store->ChangeState(c.state);
        store->placeSun(degrees(330), degrees(340));
        store->UpdateSkyline(5000);
        EXPECT_EQ(c.moves ? degrees(330) + fiveSeconds : degrees(330), store->sunAt()) << "state " << c.state;
    }
    store->ChangeState(SellItState::SELL_IT_PLAY);
    store->UpdateSkyline(60000);
    EXPECT_EQ(degrees(340), store->sunAt()) << "held at its target";
    store->placeSun(degrees(300), store->sunHeading());
    store->UpdateSkyline(0);
    EXPECT_EQ(SellItState::SUN_STARTING_ANGLE, store->sunAt()) << "never before the morning";
}

// Over several draws and levels: the booth's three slots take the first wave in slot
// order, the empty slot of a wave of two holding a hidden placeholder that takes no plan
// entry; the queue takes the later customers with their change and doubled patience;
// the seller never comes as a customer, and a type comes again only after all nine.
TEST_F(SellItScene, ThePlanBecomesTheBoothQueueAndPool)
{
    for (unsigned seed = 1; seed <= 4; ++seed)
        for (const Store& s : {Store{GameCharacter::Zoz, SellItBackground::Museum, 0, 1},
                               Store{GameCharacter::Zad, SellItBackground::Nursery, 3, 3},
                               Store{GameCharacter::Rud, SellItBackground::AdventureLand, 4, 4}})
        {
            SCOPED_TRACE("seed " + std::to_string(seed) + " level " + std::to_string(s.level));
            GameBench::Options options;
            options.seed = seed;
            ASSERT_TRUE(start(s, options));
            const SellItState& st = *store;
            ASSERT_EQ(3u, st.booth().size());
            EXPECT_EQ(st.firstWaveSize() == 2, st.emptyBoothSlot() >= 0);
            std::vector<Pelmora_Character::Type> dealt;
            std::size_t planned = 0;
            for (int slot = 0; slot < 3; ++slot)
            {
                const SellItCharacter& customer = *st.booth()[std::size_t(slot)];
                EXPECT_EQ(slot, customer.id());
                EXPECT_EQ(Spatial::CullHidden, customer.cullMode);
                if (slot == st.emptyBoothSlot())
                {
                    EXPECT_EQ(1, customer.itemsWanted());
                    EXPECT_EQ(Reason_For_Purchase::Plain, customer.reason());
                    continue;
                }
                EXPECT_EQ(st.wanted()[planned], customer.itemsWanted()) << "slot " << slot;
                EXPECT_EQ(st.reasons()[planned], customer.reason()) << "slot " << slot;
                EXPECT_FALSE(customer.needsChange()) << "the first wave's change comes at the wave start";
                dealt.push_back(customer.characterType());
                ++planned;
            }
            EXPECT_EQ(std::size_t(st.firstWaveSize()), planned);
            ASSERT_EQ(std::size_t(st.customersToCome()), st.waitingLine().size());
            for (std::size_t n = 0; n < st.waitingLine().size(); ++n)
            {
                const SellItCharacter& customer = *st.waitingLine()[n];
                const std::size_t index = std::size_t(st.firstWaveSize()) + n;
                EXPECT_EQ(st.wanted()[index], customer.itemsWanted()) << n;
                EXPECT_EQ(st.reasons()[index], customer.reason()) << n;
                EXPECT_EQ(bool(st.changePlan()[index]), customer.needsChange()) << n;
                EXPECT_EQ(std::uint32_t(st.patience()) * (st.longWaitPlan()[index] ? 2 : 1), customer.patienceMs())
                    << n;
                EXPECT_EQ(Spatial::CullHidden, customer.cullMode);
                dealt.push_back(customer.characterType());
            }
            const Pelmora_Character::Type own = SellItState::Character_Type_Mapping[s.seller];
            for (std::size_t first = 0; first < dealt.size(); first += 9)
            {
                std::set<int> round(dealt.begin() + long(first),
                                    dealt.begin() + long(std::min(first + 9, dealt.size())));
                EXPECT_EQ(std::min<std::size_t>(9, dealt.size() - first), round.size()) << "round from " << first;
                EXPECT_EQ(0u, round.count(own)) << "the seller sells";
            }
        }
}

// The developer menu's buyer comes as every customer of the game; Ali, Obe and the
// seller keep their own. The seller stands behind the booth, shown, facing the
// customers; Obe waits idle at the how-to-play place, wanting two after the first level.
TEST_F(SellItScene, AForcedBuyerComesAsEveryCustomerAndTheSpecialThreeKeepTheirOwn)
{
    SellItCheatState::_overrideBuyer = true;
    SellItCheatState::_buyer = Pelmora_Character::Ivy;
    ASSERT_TRUE(start(Store{GameCharacter::Rud, SellItBackground::Museum, 2}));
    SellItCheatState::_overrideBuyer = false;
    SellItCheatState::_buyer = SellItCheatState::RANDOM_BUYERS;
    for (const SellItCharacterPtr& customer : store->booth())
        EXPECT_EQ(Pelmora_Character::Ivy, customer->characterType());
    for (const SellItCharacterPtr& customer : store->waitingLine())
        EXPECT_EQ(Pelmora_Character::Ivy, customer->characterType());
    EXPECT_EQ(Pelmora_Character::Ali, store->tutorialShopper()->characterType());
    EXPECT_EQ(Pelmora_Character::Obe, store->howToPlayShopper()->characterType());
    EXPECT_EQ(Pelmora_Character::Rud, store->sellerFigure()->characterType());
    EXPECT_EQ(2, store->howToPlayShopper()->itemsWanted());
    EXPECT_TRUE(store->tutorialShopper()->isTutorialCustomer() && store->howToPlayShopper()->isTutorialCustomer());
    EXPECT_TRUE(store->howToPlayShopper()->active());
    EXPECT_EQ(Spatial::CullHidden, store->tutorialShopper()->cullMode);
    EXPECT_EQ(Spatial::CullHidden, store->howToPlayShopper()->cullMode);
    EXPECT_NE(Spatial::CullHidden, store->sellerFigure()->cullMode);
    EXPECT_EQ(store->tutorialShopper()->localTransform.getTranslation() -
                  Vector3<tFixed>(tFixed(360), tFixed(), tFixed()),
              store->howToPlayShopper()->localTransform.getTranslation());
}

// The store hosts the coin popup: hidden at first, it takes the store's seller, keeps its
// own clock from the store's frames, gets every key while it asks, and its Home asks the
// store's quit question.
TEST_F(SellItScene, ThePopupAsksInTheStoreWithTheStoresKeysAndClock)
{
    ASSERT_TRUE(start(Store{GameCharacter::Rud}));
    ChangeItPopup& popup = *store->popup();
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(GameCharacter::Rud, popup.seller());
    EXPECT_EQ(popup.getParent(), store->sceneRoot().get());
    EXPECT_EQ(Vector3<tFixed>(tFixed(), tFixed(), tFixed(6)),
              store->sceneRoot()->localTransform.getTranslation() + popup.localTransform.getTranslation())
        << "the popup places itself for the model";

    popup.open(true, Pelmora_Character::Ali);
    bench().frames(3);
    EXPECT_EQ(store->lastFrameMs(), popup.lastUpdate()) << "the store's game time";
    bench().pressAndRelease(Tovarin::Quenta::kButtonHome);
    EXPECT_TRUE(store->quitQuestion().isShown()) << "the popup's Home asks the store's question";
    bench().touchObject(*store->quitQuestion().dialogBox()->noButton);
    bench().frames(2);
    EXPECT_FALSE(store->quitQuestion().isShown());
    EXPECT_TRUE(popup.isOpen()) << "a no goes back to the question";
}

// The tutorial that the popup launches covers the store; back, the store only attaches
// its kept scene to its new root and the question goes on, its touches there; when it
// ends, the store's new root (not the one that went with the tutorial) has the touches.
TEST_F(SellItScene, BackFromTheTutorialTheQuestionGoesOnAndEndsIntoTheNewRoot)
{
    ASSERT_TRUE(start(Store{GameCharacter::Zoz, SellItBackground::AdventureLand, 2, 2}));
    const ChangeItPopupPtr popup = store->popup();
    const std::vector<DraggableButtonPtr> icons = store->itemIcons();
    const std::vector<CharacterPtr> animations = store->backgroundFigures();
    const NodePtr oldRoot = store->screenRoot();
    popup->open(true, Pelmora_Character::Cam);
    bench().frames(2);
    store->keepSceneForTutorial();
    ASSERT_TRUE(bench().push(new UnderStore()));
    bench().top()->popGameState();
    ASSERT_TRUE(bench().waitForState("SellItState"));
    EXPECT_NE(oldRoot, store->screenRoot());
    EXPECT_EQ(popup, store->popup()) << "nothing rebuilt";
    EXPECT_EQ(icons, store->itemIcons());
    EXPECT_EQ(animations, store->backgroundFigures());
    EXPECT_EQ(store->sceneRoot()->getParent(), store->screenRoot().get());
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->scene(), store->ui().activeScene) << "the question has the touches";
    popup->close();
    EXPECT_EQ(store->screenRoot(), store->ui().activeScene) << "the store's new root has them back";
}

// Past 345 degrees the morning sky fades at 0.09 a second, past 382 the midday
// sky too, both down to nothing and no further, also while the sun stands at
// its target; the wild sky stops the fading, and away from Adventure Land the
// sky never fades.
TEST_F(SellItScene, TheSkiesFadePastTheirAnglesAndOnlyOnAdventureLand)
{
    const tFixed opaque = tFixed(1);
    const tFixed oneSecond = tFixed::fromRaw(65536 - 5898);
    const auto run = [this](int angle, unsigned ms)
    {
        store->ChangeState(SellItState::SELL_IT_PLAY);
        store->placeSun(degrees(angle), degrees(angle));
        store->UpdateSkyline(ms);
    };
    ASSERT_TRUE(start());
    EXPECT_EQ(opaque, store->morningShade().a);
    EXPECT_EQ(opaque, store->middayShade().a);
    run(345, 1000);
    EXPECT_EQ(opaque, store->morningShade().a) << "not yet at 345";
    run(346, 1000);
    EXPECT_EQ(oneSecond, store->morningShade().a);
    EXPECT_EQ(opaque, store->middayShade().a);
    ASSERT_TRUE(store->morningBlend());
    EXPECT_EQ(oneSecond, store->morningBlend()->constantColor.a) << "the picture fades with it";
    run(383, 1000);
    EXPECT_EQ(oneSecond, store->middayShade().a);
    store->ChangeState(SellItState::SELL_IT_HINT);
    store->UpdateSkyline(1000);
    EXPECT_EQ(oneSecond, store->middayShade().a) << "no fading while the sun stands in a hint";
    for (int n = 0; n < 12; ++n)
        run(383, 1000);
    EXPECT_EQ(tFixed(), store->morningShade().a);
    EXPECT_EQ(tFixed(), store->middayShade().a) << "down to nothing after about eleven seconds";

    for (const Store& still :
         {Store{GameCharacter::Zoz, SellItBackground::AdventureLand, 0, 5, false, true},
          Store{GameCharacter::Rud, SellItBackground::Museum}, Store{GameCharacter::Rud, SellItBackground::Nursery}})
    {
        SCOPED_TRACE("background " + std::to_string(still.background));
        ASSERT_TRUE(start(still));
        run(390, 5000);
        EXPECT_EQ(opaque, store->morningShade().a);
        EXPECT_EQ(opaque, store->middayShade().a);
        EXPECT_FALSE(still.wildSky && store->middayBlend()) << "the wild sky has no midday sky to fade";
    }
}

// The item icons the level's largest count wanted calls for, each carrying as
// many of the child's product labels as it stands for, its highlight hidden and
// its blinker ready; the icons a level does not need have no blinker.
TEST_F(SellItScene, TheLevelGetsTheIconsOfItsLargestCountWanted)
{
    const struct
    {
        int level;
        std::size_t icons;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {4, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ASSERT_TRUE(start(Store{GameCharacter::Rud, SellItBackground::Museum, c.level}));
        ASSERT_EQ(c.icons, store->itemIcons().size());
        ASSERT_EQ(c.icons, store->itemHomes().size());
        ASSERT_EQ(c.icons, store->itemHighlightPictures().size());
        for (std::size_t n = 0; n < 3; ++n)
            EXPECT_EQ(n < c.icons, bool(store->itemBlinker(n))) << "blinker " << n;
        for (std::size_t n = 0; n < c.icons; ++n)
        {
            const DraggableButton& icon = *store->itemIcons()[n];
            EXPECT_EQ(int(n + 1), icon.tag);
            EXPECT_EQ("item_" + std::to_string(n + 1), icon.getName());
            EXPECT_EQ(store->itemHomes()[n], icon.localTransform.getTranslation());
            EXPECT_EQ(Spatial::CullHidden, store->itemHighlightPictures()[n]->cullMode);
            int labels = 0;
            for (int k = 0; k < icon.getChildQuantity(); ++k)
                labels += icon.getChild(k) && icon.getChild(k)->getName() == store->GetSignFilename(true);
            EXPECT_EQ(int(n + 1), labels) << "icon " << n + 1;
        }
    }
}

// The first sailboat stays away when Zoz sells; each background builds its
// animations in order with its pictures in front or behind; only Adventure Land
// has a sun.
TEST_F(SellItScene, EachBackgroundAddsItsAnimationsAndPictures)
{
    const struct
    {
        SellItBackground::Type background;
        GameCharacter::Type seller;
        std::vector<std::string> animations;
        std::vector<std::string> pictures;
    } cases[] = {
        {SellItBackground::AdventureLand,
         GameCharacter::Zoz,
         {"Sailboat", "Waves", "Sailboat", "Waterfall", "zipline"},
         {"Sell_It_Adventure_Land/orange_sky.png", "Sell_It_Adventure_Land/night_sky.png"}},
        {SellItBackground::AdventureLand,
         GameCharacter::Rud,
         {"Sailboat", "Waves", "Sailboat", "Waterfall", "zipline"},
         {}},
        {SellItBackground::Museum,
         GameCharacter::Zoz,
         {"Bubbles", "Mobile", "Telescope", "trex"},
         {"Sell_It_Museum/foreground_pipe.png", "Sell_It_Museum/foreground_bars.png"}},
        {SellItBackground::Nursery,
         GameCharacter::Zad,
         {"Monorail", "Giraffe", "Pond"},
         {"Sell_It_Nursery/nursery_BG.png", "Sell_It_Nursery/nursery_FG.png"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("background " + std::to_string(c.background) + " seller " + std::to_string(c.seller));
        ASSERT_TRUE(start(Store{c.seller, c.background}));
        std::vector<std::string> built;
        for (const CharacterPtr& animation : store->backgroundFigures())
            built.push_back(animation->getName());
        EXPECT_EQ(c.animations, built);
        EXPECT_EQ(built.size(), store->backgroundControllers().size());
        for (std::size_t n = 0; n < store->backgroundFigures().size(); ++n)
            EXPECT_EQ(n == 0 && c.seller == GameCharacter::Zoz && c.background == SellItBackground::AdventureLand,
                      store->backgroundFigures()[n]->cullMode == Spatial::CullHidden)
                << built[n];
        for (const std::string& picture : c.pictures)
            EXPECT_TRUE(childNamed(picture)) << picture;
        EXPECT_EQ(c.background == SellItBackground::AdventureLand, bool(store->sunPicture()));
        ASSERT_TRUE(store->coinSpin() && store->drawerFigure() && store->starFigure() && store->coinMeterFigure());
        EXPECT_EQ("regularDrawer", store->drawerFigure()->getObject()->getName());
    }
}

// Each upgrade stands at the booth; the hamster moves the sign, the fancy booth
// puts its own shelf, booth, drawer and sign place; the piggy adds nothing.
TEST_F(SellItScene, EachUpgradeAddsItsObjectsAndTheFancyBoothItsPlace)
{
    const struct
    {
        int upgrade;
        bool fancy;
        std::vector<std::string> added;
        const char* animation;
        int signX, signY;
    } cases[] = {
        {0, false, {}, "SaleSign", 170, 40},
        {1,
         false,
         {"Sell_It_Upgrades/Salebooth_Carpet.png", "Sell_It_Upgrades/Salebooth_FrontPoles.png"},
         nullptr,
         170,
         40},
        {2, false, {"Sell_It_Upgrades/Salebooth_balloon.png"}, nullptr, 170, 40},
        {3, false, {}, "TubeMan", 170, 40},
        {4, false, {"Sell_It_Upgrades/Salebooth_Gadget_Bit.png"}, nullptr, 177, 38},
        {5, false, {}, nullptr, 170, 40},
        {4, true, {"Sell_It_Upgrades/Fancy_shelf.png", "Sell_It_Upgrades/Fancy_booth.png"}, nullptr, 175, 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("upgrade " + std::to_string(c.upgrade) + (c.fancy ? " fancy" : ""));
        ASSERT_TRUE(start(Store{GameCharacter::Zad, SellItBackground::Museum, 0, c.upgrade, c.fancy}));
        for (const std::string& picture : c.added)
            EXPECT_TRUE(childNamed(picture)) << picture;
        EXPECT_EQ(c.upgrade == 2, bool(store->balloonPicture()));
        EXPECT_EQ(c.animation ? 5u : 4u, store->backgroundFigures().size());
        if (c.animation)
        {
            EXPECT_EQ(c.animation, store->backgroundFigures().back()->getName());
        }
        EXPECT_EQ(!c.fancy, bool(childNamed("Sell_It_Museum/booth.png")));
        ASSERT_TRUE(store->drawerFigure());
        EXPECT_EQ(c.fancy ? "fancyDrawer" : "regularDrawer", store->drawerFigure()->getObject()->getName());
        const std::string sign = store->GetSignFilename(false);
        const SpatialPtr placed = childNamed(sign);
        const SpritePtr atlas = store->sceneSprite(sign);
        ASSERT_TRUE(placed && atlas);
        EXPECT_EQ(atlas->localTransform.getTranslation() +
                      Vector3<tFixed>(tFixed(c.signX), tFixed(c.signY), tFixed(-0.25)),
                  placed->localTransform.getTranslation());
    }
}

// The balloon starts 13 pixels left of and below its place and drifts right and
// up at a drawn speed, then wanders within two pixels in x and three in y,
// turning back with a new speed each time it passes a limit.
TEST_F(SellItScene, TheBalloonDriftsAndTurnsBackPastItsLimits)
{
    for (unsigned seed : {1u, 7u, 99u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameBench::Options options;
        options.seed = seed;
        ASSERT_TRUE(start(Store{GameCharacter::Zoz, SellItBackground::Nursery, 0, 2}, options));
        ASSERT_TRUE(store->balloonPicture());
        EXPECT_GE(store->balloonPace().x, tFixed::fromRaw(19660));
        EXPECT_LE(store->balloonPace().x, tFixed::fromRaw(52428));
        EXPECT_GE(store->balloonPace().y, tFixed(0.5));
        EXPECT_LE(store->balloonPace().y, tFixed(1.5));
        EXPECT_EQ(store->balloonStart() + store->balloonDrift(),
                  store->balloonPicture()->localTransform.getTranslation());
        store->ChangeState(SellItState::SELL_IT_INTRO); // the balloon drifts in every state
        bool turnedX = false, turnedY = false;
        for (int second = 0; second < 120; ++second)
        {
            store->UpdateSkyline(1000);
            const Vector3<tFixed> at = store->balloonDrift();
            // Past a limit it turns back at once with a new speed.
            if (at.x > tFixed(2))
            {
                EXPECT_LE(store->balloonPace().x, -tFixed::fromRaw(19660)) << second;
            }
            if (at.y > tFixed(3))
            {
                EXPECT_LE(store->balloonPace().y, -tFixed(0.5)) << second;
            }
            turnedX = turnedX || at.x > tFixed(2);
            turnedY = turnedY || at.y > tFixed(3);
            // Once it has turned it stays within a second's drift of its limits.
            if (turnedX)
            {
                EXPECT_LT(at.x, tFixed(2.8));
                EXPECT_GT(at.x, tFixed(-2.8));
            }
            if (turnedY)
            {
                EXPECT_LT(at.y, tFixed(4.5));
                EXPECT_GT(at.y, tFixed(-4.5));
            }
            EXPECT_EQ(tFixed(), store->balloonPace().z);
        }
        EXPECT_TRUE(turnedX && turnedY);
    }
}

// The sun's path in the store's fixed point: from the left at 325 degrees over
// the top at 360.
TEST_F(SellItScene, TheSunStandsWhereItsAngleSays)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(store->sunPicture());
    const struct
    {
        int angle;
        std::int32_t x, y;
    } cases[] = {{325, 6331140, 13420750}, {360, 15728640, 16383750}, {395, 25125890, 13421000}};
    for (const auto& c : cases)
    {
        store->ChangeState(SellItState::SELL_IT_PLAY);
        store->placeSun(degrees(c.angle), degrees(c.angle));
        store->UpdateSkyline(0);
        const Vector3<tFixed> at = store->sunPicture()->localTransform.getTranslation();
        EXPECT_EQ(c.x, at.x.raw()) << c.angle;
        EXPECT_EQ(c.y, at.y.raw()) << c.angle;
        EXPECT_EQ(SellItState::SUN_Z_OFFSET, at.z);
    }
}

// Every picture and character the store's scene names is in the built title, on
// each background: the signs and labels of every product pick, each seller's
// item icons with their highlights, the upgrades, the skies and each
// background's own animations.
TEST_F(SellItScene, EveryPictureAndCharacterOfTheSceneIsInTheTitle)
{
    const char* const animals[] = {"dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"};
    const char* const colours[] = {"blue", "brown", "pink", "yellow", "purple"};
    const char* const portraits[] = {"robot", "princess", "monkey", "hamster", "ninja", "pirate", "duck", "cowgirl"};
    const char* const bottles[] = {"yellow", "purple", "green", "magenta", "red", "aqua", "orange", "blue"};
    std::vector<std::string> shared = {"shared/stylus.png", "shared/back_up.png", "shared/back_down.png"};
    for (const char* name :
         {"coin_meter.png", "coin_meter_fill.png", "Fancy_shelf.png", "Fancy_booth.png", "wild_sky.png",
          "Salebooth_Carpet.png", "Salebooth_FrontPoles.png", "Salebooth_balloon.png", "Salebooth_Gadget_Bit.png"})
        shared.push_back(std::string("Sell_It_Upgrades/") + name);
    std::vector<std::string> signs;
    for (const char* animal : animals)
        for (const char* colour : colours)
            signs.push_back(std::string(animal) + "_" + colour + ".png");
    for (const char* portrait : portraits)
        signs.push_back(std::string(portrait) + ".png");
    for (const char* bottle : bottles)
        signs.push_back(std::string(bottle) + "_bottle.png");
    for (const std::string& sign : signs)
    {
        shared.push_back("Sell_It_Upgrades/" + sign);
        shared.push_back("Sell_It_Upgrades/icon_" + sign);
    }
    const std::vector<std::string> characters = {"SaleSign",    "TubeMan",       "coinmeter", "coineffect",
                                                 "fancyDrawer", "regularDrawer", "star"};
    const struct
    {
        SellItBackground::Type background;
        const char* folder;
        std::vector<std::string> own;
        std::vector<std::string> animations;
    } places[] = {
        {SellItBackground::AdventureLand,
         "Sell_It_Adventure_Land/",
         {"orange_sky.png", "night_sky.png", "sun.png"},
         {"Sailboat", "Waves", "Waterfall", "zipline"}},
        {SellItBackground::Museum,
         "Sell_It_Museum/",
         {"foreground_pipe.png", "foreground_bars.png"},
         {"Bubbles", "Mobile", "Telescope", "trex"}},
        {SellItBackground::Nursery,
         "Sell_It_Nursery/",
         {"nursery_BG.png", "nursery_FG.png"},
         {"Monorail", "Giraffe", "Pond"}},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.folder);
        ASSERT_TRUE(start(Store{GameCharacter::Zoz, place.background}));
        std::vector<std::string> pictures = shared;
        for (const char* name : {"star.png", "landscape.png", "display.png", "booth.png", "sky.png"})
            pictures.push_back(std::string(place.folder) + name);
        for (const std::string& name : place.own)
            pictures.push_back(place.folder + name);
        for (const char* product : {"box", "game", "potion"})
            for (int n = 1; n <= 3; ++n)
                for (const char* end : {".png", "_Hi.png"})
                    pictures.push_back(place.folder + std::string(product) + "_" + std::to_string(n) + end);
        for (const std::string& picture : pictures)
            EXPECT_TRUE(store->scenes().spriteManager.hasSprite(picture)) << picture;
        std::vector<std::string> named = characters;
        named.insert(named.end(), place.animations.begin(), place.animations.end());
        for (const std::string& character : named)
            EXPECT_TRUE(store->scenes().characterInfos.count(character)) << character;
        CharacterPtr boat = place.background == SellItBackground::AdventureLand
                                ? store->sceneCharacter("Sailboat", false)
                                : CharacterPtr();
        for (const char* way : {"Left", "Right"})
            EXPECT_TRUE(!boat || boat->getAnimation(way)) << way;
    }
    const std::pair<const char*, std::vector<const char*>> animated[] = {
        {"coinmeter", {"hi"}}, {"coineffect", {"spin"}}, {"fancyDrawer", {"open"}}, {"regularDrawer", {"open"}},
        {"star", {"sparkle"}}, {"SaleSign", {"idle"}},   {"TubeMan", {"idle"}},
    };
    for (const auto& character : animated)
    {
        CharacterPtr made = store->sceneCharacter(character.first, false);
        ASSERT_TRUE(made) << character.first;
        for (const char* animation : character.second)
            EXPECT_TRUE(made->getAnimation(animation)) << character.first << " " << animation;
    }
}

// The store's frames on both models, right after loading: each background, the fancy
// booth, each upgrade, and Adventure Land at noon with the morning sky gone.
class SellItSceneFrames : public SellItScene, public testing::WithParamInterface<bool>
{
};

TEST_P(SellItSceneFrames, EachBackgroundUpgradeAndSkyLooksAsDrawn)
{
    const GameBench::Options model = GetParam() ? GameBench::Options() : ProductBench::handheld();
    const std::string size = GetParam() ? "480x272" : "320x240";
    const struct
    {
        const char* name;
        Store store;
        bool noon;
    } cases[] = {
        {"adventure-land", {GameCharacter::Zad, SellItBackground::AdventureLand}, false},
        {"museum", {GameCharacter::Rud, SellItBackground::Museum, 1}, false},
        {"nursery", {GameCharacter::Rud, SellItBackground::Nursery, 2}, false},
        {"fancy-booth", {GameCharacter::Zad, SellItBackground::Museum, 0, 4, true, false}, false},
        {"sale-sign", {GameCharacter::Rud, SellItBackground::Nursery, 0, 0}, false},
        {"red-carpet", {GameCharacter::Rud, SellItBackground::Nursery, 0, 1}, false},
        {"balloon", {GameCharacter::Rud, SellItBackground::AdventureLand, 0, 2}, false},
        {"tube-man", {GameCharacter::Rud, SellItBackground::Nursery, 0, 3}, false},
        {"hamster", {GameCharacter::Rud, SellItBackground::Nursery, 0, 4}, false},
        {"noon", {GameCharacter::Zoz, SellItBackground::AdventureLand, 0, 5, false, false}, true},
        {"wild-sky", {GameCharacter::Zoz, SellItBackground::AdventureLand, 0, 5, false, true}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(c.store, model));
        if (c.noon)
        {
            store->ChangeState(SellItState::SELL_IT_PLAY);
            store->placeSun(degrees(360), degrees(360));
            store->UpdateSkyline(12000);
        }
        EXPECT_TRUE(bench().matches(std::string(REFERENCES) + "/store-" + c.name + "-" + size + ".png", OUTPUT));
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, SellItSceneFrames, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& model) { return model.param ? "Tablet" : "Handheld"; });

} // namespace
