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
        for (int n = 0; n < store->customerNode->getChildQuantity(); ++n)
            if (SpatialPtr child = store->customerNode->getChild(n))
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
    EXPECT_EQ(SellItState::SUN_STARTING_ANGLE, store->sunAngle);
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
        store->currentState = c.state;
        store->sunAngle = degrees(330);
        store->sunTargetAngle = degrees(340);
        store->UpdateSkyline(5000);
        EXPECT_EQ(c.moves ? degrees(330) + fiveSeconds : degrees(330), store->sunAngle) << "state " << c.state;
    }
    store->currentState = SellItState::SELL_IT_PLAY;
    store->UpdateSkyline(60000);
    EXPECT_EQ(degrees(340), store->sunAngle) << "held at its target";
    store->sunAngle = degrees(300);
    store->UpdateSkyline(0);
    EXPECT_EQ(SellItState::SUN_STARTING_ANGLE, store->sunAngle) << "never before the morning";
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
            ASSERT_EQ(3u, st.boothCustomers.size());
            EXPECT_EQ(st.firstWaveSize == 2, st.emptyBoothSlot >= 0);
            std::vector<Pelmora_Character::Type> dealt;
            std::size_t planned = 0;
            for (int slot = 0; slot < 3; ++slot)
            {
                const SellItCharacter& customer = *st.boothCustomers[std::size_t(slot)];
                EXPECT_EQ(slot, customer.id);
                EXPECT_EQ(Spatial::CullHidden, customer.cullMode);
                if (slot == st.emptyBoothSlot)
                {
                    EXPECT_EQ(1, customer.itemsWanted);
                    EXPECT_EQ(Reason_For_Purchase::Plain, customer.reasonForPurchase);
                    continue;
                }
                EXPECT_EQ(st.desiredItems[planned], customer.itemsWanted) << "slot " << slot;
                EXPECT_EQ(st.reasonsForPurchase[planned], customer.reasonForPurchase) << "slot " << slot;
                EXPECT_FALSE(customer.needsChange) << "the first wave's change comes at the wave start";
                dealt.push_back(customer.characterType);
                ++planned;
            }
            EXPECT_EQ(std::size_t(st.firstWaveSize), planned);
            ASSERT_EQ(std::size_t(st.customersToCome), st.customerQueue.size());
            for (std::size_t n = 0; n < st.customerQueue.size(); ++n)
            {
                const SellItCharacter& customer = *st.customerQueue[n];
                const std::size_t index = std::size_t(st.firstWaveSize) + n;
                EXPECT_EQ(st.desiredItems[index], customer.itemsWanted) << n;
                EXPECT_EQ(st.reasonsForPurchase[index], customer.reasonForPurchase) << n;
                EXPECT_EQ(bool(st.needsChange[index]), customer.needsChange) << n;
                EXPECT_EQ(std::uint32_t(st.patienceMs) * (st.extendedWait[index] ? 2 : 1), customer.patienceMs) << n;
                EXPECT_EQ(Spatial::CullHidden, customer.cullMode);
                dealt.push_back(customer.characterType);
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
    for (const SellItCharacterPtr& customer : store->boothCustomers)
        EXPECT_EQ(Pelmora_Character::Ivy, customer->characterType);
    for (const SellItCharacterPtr& customer : store->customerQueue)
        EXPECT_EQ(Pelmora_Character::Ivy, customer->characterType);
    EXPECT_EQ(Pelmora_Character::Ali, store->tutorialCustomer->characterType);
    EXPECT_EQ(Pelmora_Character::Obe, store->htpCustomer->characterType);
    EXPECT_EQ(Pelmora_Character::Rud, store->salesperson->characterType);
    EXPECT_EQ(2, store->htpCustomer->itemsWanted);
    EXPECT_TRUE(store->tutorialCustomer->isTutorialCustomer && store->htpCustomer->isTutorialCustomer);
    EXPECT_TRUE(store->htpCustomer->isActive);
    EXPECT_EQ(Spatial::CullHidden, store->tutorialCustomer->cullMode);
    EXPECT_EQ(Spatial::CullHidden, store->htpCustomer->cullMode);
    EXPECT_NE(Spatial::CullHidden, store->salesperson->cullMode);
    EXPECT_EQ(store->tutorialCustomer->localTransform.getTranslation() -
                  Vector3<tFixed>(tFixed(360), tFixed(), tFixed()),
              store->htpCustomer->localTransform.getTranslation());
}

// The store hosts the coin popup: hidden at first, it takes the store's seller, keeps its
// own clock from the store's frames, gets every key while it asks, and its Home asks the
// store's quit question.
TEST_F(SellItScene, ThePopupAsksInTheStoreWithTheStoresKeysAndClock)
{
    ASSERT_TRUE(start(Store{GameCharacter::Rud}));
    ChangeItPopup& popup = *store->changeItPopup;
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(store, popup.storeHost);
    EXPECT_EQ(&store->tutorialModuleRunning, popup.storeTutorialRunning);
    EXPECT_EQ(GameCharacter::Rud, popup.kid);
    EXPECT_EQ(popup.getParent(), store->customerNode.get());
    EXPECT_EQ(Vector3<tFixed>(tFixed(), tFixed(), tFixed(6)),
              store->customerNode->localTransform.getTranslation() + popup.localTransform.getTranslation())
        << "the popup places itself for the model";

    popup.open(true, Pelmora_Character::Ali);
    bench().frames(3);
    EXPECT_EQ(std::uint32_t(bench().nowMs() - bench().options().frameMs), popup.lastMs) << "the store's game time";
    bench().pressAndRelease(Tovarin::Quenta::kButtonHome);
    EXPECT_TRUE(store->quitDialog.isShown()) << "the popup's Home asks the store's question";
    bench().touchObject(*store->quitDialog.dialog->noButton);
    bench().frames(2);
    EXPECT_FALSE(store->quitDialog.isShown());
    EXPECT_TRUE(popup.isOpen()) << "a no goes back to the question";
}

// The tutorial that the popup launches covers the store; back, the store only attaches
// its kept scene to its new root and the question goes on, its touches there; when it
// ends, the store's new root (not the one that went with the tutorial) has the touches.
TEST_F(SellItScene, BackFromTheTutorialTheQuestionGoesOnAndEndsIntoTheNewRoot)
{
    ASSERT_TRUE(start(Store{GameCharacter::Zoz, SellItBackground::AdventureLand, 2, 2}));
    const ChangeItPopupPtr popup = store->changeItPopup;
    const std::vector<DraggableButtonPtr> icons = store->draggableItems;
    const std::vector<CharacterPtr> animations = store->sceneAnimations;
    const NodePtr oldRoot = store->orthographicRoot;
    popup->open(true, Pelmora_Character::Cam);
    bench().frames(2);
    store->tutorialModuleRunning = true;
    ASSERT_TRUE(bench().push(new UnderStore()));
    bench().top()->popGameState();
    ASSERT_TRUE(bench().waitForState("SellItState"));
    EXPECT_NE(oldRoot, store->orthographicRoot);
    EXPECT_EQ(popup, store->changeItPopup) << "nothing rebuilt";
    EXPECT_EQ(icons, store->draggableItems);
    EXPECT_EQ(animations, store->sceneAnimations);
    EXPECT_EQ(store->customerNode->getParent(), store->orthographicRoot.get());
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->root, store->uiManager.activeScene) << "the question has the touches";
    popup->close();
    EXPECT_EQ(store->orthographicRoot, store->uiManager.activeScene) << "the store's new root has them back";
}

} // namespace
