// The store on the game bench with the built title: the customer plan of every level,
// upgrade, poster result and request outcome read back from the store; the request, loss
// and sign rules; the plan's trace lines; the frame clock that stands still while the coin
// popup asks and after a pause; and the quit question with its back key.

#include "CustomerStore.h"
#include "GameBench.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/Scuttlebutt.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItState.h"

#include "CButtonEventQueue.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHome;

// The program starts on an empty stack: each test pushes its own screens.
void Application::pushFirstState() {}

namespace
{

// The screen below the store, where a quit returns.
class BelowStore : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(BelowStore)
};

const Rtti BelowStore::RuntimeType("Vandrel.BelowStore", &VozidevUdevGameState::RuntimeType);

// The messages of the levels of `mask` written while it is installed.
class Recorded : public TraceListener
{
public:
    explicit Recorded(unsigned mask, std::vector<std::string>& into) : TraceListener(mask), into(into) {}

private:
    void writeMessage(const std::string& message) override { into.push_back(message); }
    std::vector<std::string>& into;
};

class RecordedTraces
{
public:
    explicit RecordedTraces(unsigned mask) : listener(new Recorded(mask, messages)) { Debug::addListener(listener); }
    ~RecordedTraces() { Debug::removeListener(listener); }
    std::vector<std::string> messages;

private:
    Recorded* listener; // raw: Debug owns it until it is removed
};

// What a store is planned with.
struct Conditions
{
    int level;
    int upgrade;
    int posters;
    int request = -1; // the request type, -1 none
    int parameter = -1;
    int compliance = 0;
    bool tutorialHeard = false;
};

class SellItPlan : public testing::Test
{
protected:
    // A store of the bench's record, planned but not shown.
    SellItState& plan(const Conditions& c, GameCharacter::Type seller = GameCharacter::Zoz)
    {
        VozidevUdevPlayer& record = *bench.player();
        record.upgradeChoice = c.upgrade;
        record.posterExtraCustomers = c.posters;
        record.scuttlebuttType = c.request;
        record.scuttlebuttParam = c.parameter;
        record.scuttlebuttCompliance = c.compliance;
        record.setTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag), c.tutorialHeard);
        store.reset(new SellItState(seller, SellItBackground::AdventureLand));
        store->planAt(c.level);
        return *store;
    }

    static int count(const std::vector<Reason_For_Purchase::Type>& reasons, int low, int high)
    {
        return int(std::count_if(reasons.begin(), reasons.end(), [&](int r) { return r >= low && r <= high; }));
    }

    GameBench bench;
    std::unique_ptr<SellItState> store;
};

TEST_F(SellItPlan, TheLevelUpgradeAndPostersGiveTheCustomersAndTheirWaves)
{
    const struct
    {
        Conditions conditions;
        int total, firstWave, toCome, patienceMs, coinGoal, maxWanted, extraByUpgrade, extendedWait;
    } cases[] = {
        {{0, 5, 0, 0, 0}, 5, 2, 3, 20000, 3, 1, 0, 0}, {{1, 1, 0}, 6, 3, 3, 20000, 6, 2, 0, 1},
        {{2, 0, 1}, 8, 3, 5, 20000, 10, 3, 1, 0},      {{3, 3, 2}, 9, 2, 7, 20000, 15, 5, 0, 2},
        {{4, 4, 3}, 14, 3, 11, 15000, 20, 5, 3, 0},    {{4, 2, 0}, 10, 3, 7, 15000, 20, 5, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.conditions.level) + ", upgrade " +
                     std::to_string(c.conditions.upgrade) + ", posters " + std::to_string(c.conditions.posters));
        const SellItState& s = plan(c.conditions);
        EXPECT_EQ(c.total, s.totalCustomers());
        EXPECT_EQ(c.firstWave, s.firstWaveSize());
        EXPECT_EQ(c.toCome, s.customersToCome());
        EXPECT_EQ(c.patienceMs, s.patience());
        EXPECT_EQ(c.coinGoal, s.coinGoal());
        EXPECT_EQ(c.maxWanted, s.mostWanted());
        EXPECT_EQ(c.maxWanted, *std::max_element(s.wanted().begin(), s.wanted().end()));
        EXPECT_EQ(c.extendedWait, int(std::count(s.longWaitPlan().begin(), s.longWaitPlan().end(), true)));
        EXPECT_EQ(c.extraByUpgrade + c.extendedWait, count(s.reasons(), 1, 1));
        for (std::size_t i = 0; i < s.longWaitPlan().size(); ++i)
            EXPECT_TRUE(!s.longWaitPlan()[i] || s.reasons()[i] == Reason_For_Purchase::Upgrade) << "customer " << i;
        EXPECT_EQ(SellItState::SUN_ENDING_ANGLE - SellItState::SUN_STARTING_ANGLE,
                  s.sunStepPerCustomer() * tFixed(s.totalCustomers()) +
                      tFixed::fromRaw((SellItState::SUN_ENDING_ANGLE - SellItState::SUN_STARTING_ANGLE).raw() %
                                      s.totalCustomers()));
    }
    // Level 0: everyone wants one, and three to come are too few for a request customer.
    const SellItState& first = plan({0, 5, 0, 0, 0});
    EXPECT_TRUE(std::all_of(first.wanted().begin(), first.wanted().end(), [](int n) { return n == 1; }));
    EXPECT_EQ(0, first.scuttlebuttCustomers());
    EXPECT_EQ(0, count(first.reasons(), 3, 14));
    EXPECT_EQ(2, int(std::count(first.changePlan().begin(), first.changePlan().end(), true)));
}

// Every level, upgrade, poster result and request outcome, over many draws: each special
// reason goes to customers of its own, word of an unfollowed request comes after the first
// wave and never with money that needs change, and the counts are the level's.
TEST_F(SellItPlan, OverManyDrawsNoCustomerHasTwoReasonsAndTheCountsHold)
{
    const Conditions outcomes[] = {{0, 0, 0}, {0, 0, 0, 0, 3, 1}, {0, 0, 0, 7, -1, 2}, {0, 0, 0, 12, -1, 0}};
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (int level = 0; level < 5; ++level)
            for (int upgrade = 0; upgrade < 6; ++upgrade)
                for (int posters = 0; posters <= 3; ++posters)
                    for (const Conditions& outcome : outcomes)
                    {
                        std::srand(seed);
                        Conditions c = outcome;
                        c.level = level;
                        c.upgrade = upgrade;
                        c.posters = posters;
                        c.tutorialHeard = seed % 2 == 0;
                        const SellItState& s = plan(c);
                        const std::string where = "seed " + std::to_string(seed) + " level " + std::to_string(level) +
                                                  " upgrade " + std::to_string(upgrade) + " posters " +
                                                  std::to_string(posters) + " request " + std::to_string(c.request);
                        const std::size_t total = std::size_t(s.totalCustomers());
                        ASSERT_EQ(total, s.reasons().size()) << where;
                        ASSERT_EQ(total, s.wanted().size()) << where;
                        ASSERT_EQ(total, s.changePlan().size()) << where;
                        ASSERT_EQ(total, s.longWaitPlan().size()) << where;
                        const int requestCustomers = s.requestReason() == Reason_For_Purchase::Plain
                                                         ? 0
                                                         : int(float(s.customersToCome()) * 0.3f);
                        // Fewer of a reason than drawn would mean a customer drawn twice.
                        EXPECT_EQ(posters, count(s.reasons(), 2, 2)) << where;
                        EXPECT_EQ(s.upgradeExtraCustomers() + s.extendedWaitCustomers(), count(s.reasons(), 1, 1))
                            << where;
                        EXPECT_EQ(requestCustomers, count(s.reasons(), 3, 14)) << where;
                        EXPECT_EQ(requestCustomers, s.scuttlebuttCustomers()) << where;
                        EXPECT_EQ(c.tutorialHeard ? 3 : 2,
                                  int(std::count(s.changePlan().begin(), s.changePlan().end(), true)))
                            << where;
                        for (std::size_t i = 0; i < total; ++i)
                            if (s.reasons()[i] >= Reason_For_Purchase::FirstNotFollowed)
                            {
                                EXPECT_GE(int(i), s.firstWaveSize()) << where << " customer " << i;
                                EXPECT_FALSE(s.changePlan()[i]) << where << " customer " << i;
                            }
                        std::map<int, int> wanted;
                        for (int n : s.wanted())
                            ++wanted[n];
                        if (level == 4 && s.totalCustomers() == 14)
                        {
                            EXPECT_EQ((std::map<int, int>{{1, 2}, {2, 2}, {3, 6}, {4, 2}, {5, 2}}), wanted) << where;
                        }
                        if (level == 2)
                        {
                            const int n = int(float(s.totalCustomers()) * 0.33f);
                            EXPECT_EQ((std::map<int, int>{{1, n}, {2, s.totalCustomers() - 2 * n}, {3, n}}), wanted)
                                << where;
                        }
                        if (level == 1)
                        {
                            EXPECT_EQ(s.totalCustomers() / 2, wanted[1]) << where;
                        }
                    }
}

// The request's table: the pick tested and the values that follow it, by request; the
// colour and the label shape by their parameter.
TEST_F(SellItPlan, TheRequestIsFollowedByThePickOfItsSlot)
{
    const char* const followedBy[Scuttlebutt::COUNT] = {"",      "567",  "023",   "567",  "127",  "023",
                                                        "02367", "136",  "02457", "236",  "1457", "1567",
                                                        "012",   "0123", "4567",  "0145", "2367", ""};
    const int slotOf[Scuttlebutt::COUNT] = {0, 0, 1, 1, 1, 2, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 2};
    const char* const colours[4] = {"0567", "1267", "0267", "345"};
    const char* const shapes[3] = {"034", "135", "245"};
    for (int type = 0; type < Scuttlebutt::COUNT; ++type)
    {
        std::vector<int> parameters = {-1};
        if (type == 0)
            parameters = {0, 1, 2, 3, 4};
        else if (type == 17)
            parameters = {0, 1, 2};
        for (int parameter : parameters)
            for (int pick = -1; pick < 8; ++pick)
                for (int compliance = 0; compliance <= 2; ++compliance)
                {
                    VozidevUdevPlayer& record = *bench.player();
                    std::fill(std::begin(record.picks), std::end(record.picks), 0);
                    record.picks[slotOf[type]] = pick;
                    std::string values = followedBy[type];
                    if (type == 0)
                        values = parameter < 4 ? colours[parameter] : "";
                    else if (type == 17)
                        values = shapes[parameter];
                    const bool followed = values.find(char('0' + std::max(pick, 0))) != std::string::npos;
                    int expected = (followed ? 3 : 9) + type % 6;
                    if (compliance == 1)
                        expected = 3 + type % 6;
                    else if (compliance == 2)
                        expected = 9 + type % 6;
                    const SellItState& s = plan({0, 5, 0, type, parameter, compliance});
                    EXPECT_EQ(expected, s.requestReason()) << "request " << type << " parameter " << parameter
                                                           << " pick " << pick << " compliance " << compliance;
                }
    }
    // Zoz's colour request for yellow is not followed by a hearts body, unless forced.
    bench.player()->picks[0] = 6;
    EXPECT_EQ(9, plan({0, 5, 0, 0, 3, 0}).requestReason());
    EXPECT_EQ(3, plan({0, 5, 0, 0, 3, 1}).requestReason());
    // No request, and values outside the eighteen, bring nobody.
    for (int type : {-1, 18, 40})
        EXPECT_EQ(0, plan({4, 5, 3, type, 0, 1}).requestReason()) << type;
}

TEST_F(SellItPlan, ALabelRequestWithAShapeOutsideItsThreeIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(plan({0, 5, 0, 17, 3, 0}), "Custom label shape not in bounds");
}

TEST_F(SellItPlan, TheReasonForLossIsTestedInItsOrder)
{
    const struct
    {
        int posters;
        int request;
        int compliance;
        int wrongAnswers;
        int reason;
    } cases[] = {
        {0, 6, 2, 3, 2}, // no posters, whatever else happened
        {1, 6, 2, 3, 3}, // the request not followed
        {2, 6, 1, 3, 1}, // followed, but wrong counts given
        {3, -1, 0, 1, 1}, {3, 6, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SellItState& s = plan({1, 5, c.posters, c.request, 0, c.compliance});
        for (int n = 0; n < c.wrongAnswers; ++n)
            s.countWrongCount();
        EXPECT_EQ(c.reason, s.GetReasonForLoss()) << c.posters << " posters, request " << c.request;
    }
}

TEST_F(SellItPlan, TheSignShowsTheSellersProductByThePicks)
{
    const struct
    {
        GameCharacter::Type seller;
        int picks[3];
        bool icon;
        const char* name;
    } cases[] = {
        {GameCharacter::Zoz, {3, 2, 0}, false, "Sell_It_Upgrades/rabbit_yellow.png"},
        {GameCharacter::Zoz, {-1, 7, -1}, true, "Sell_It_Upgrades/icon_bit_blue.png"},
        {GameCharacter::Zoz, {6, -1, 0}, false, "Sell_It_Upgrades/dog_brown.png"},
        {GameCharacter::Zad, {0, 5, 0}, true, "Sell_It_Upgrades/icon_pirate.png"},
        {GameCharacter::Zad, {0, -3, 0}, false, "Sell_It_Upgrades/robot.png"},
        {GameCharacter::Rud, {0, 7, 2}, false, "Sell_It_Upgrades/blue_bottle.png"},
        {GameCharacter::Rud, {0, -1, 2}, true, "Sell_It_Upgrades/icon_yellow_bottle.png"},
        // A pick past the eight (a corrupt record) is reported and shows the first.
        {GameCharacter::Rud, {0, 9, 2}, false, "Sell_It_Upgrades/yellow_bottle.png"},
    };
    for (const auto& c : cases)
    {
        std::copy(c.picks, c.picks + 3, bench.player()->picks);
        EXPECT_EQ(c.name, plan({0, 5, 0}, c.seller).GetSignFilename(c.icon));
    }
}

// A poster result outside 0 to 3 would plan too few customers, or a negative number: it
// is reported and the store is planned without poster customers.
TEST_F(SellItPlan, APosterResultOutsideItsRangeIsReportedAndPlannedAsNone)
{
    for (int posters : {-9, -1, 4, 250})
    {
        RecordedTraces warnings(DebugLevel::Warning);
        const SellItState& s = plan({0, 5, posters});
        EXPECT_EQ(5, s.totalCustomers()) << posters;
        EXPECT_EQ(0, count(s.reasons(), 2, 2)) << posters;
        EXPECT_EQ((std::vector<std::string>{"Poster customers " + std::to_string(posters) +
                                            " out of 0 to 3: the store plans with none\n"}),
                  warnings.messages);
    }
}

// The wanted counts are always traced; with cheats on the plan's report follows, its
// labels exactly as a developer reads them.
TEST_F(SellItPlan, ThePlanIsTracedAndReportedWithCheats)
{
    {
        RecordedTraces traces(DebugLevel::Trace);
        bench.player()->cheatsEnabled = false;
        const SellItState& s = plan({0, 5, 1});
        std::string wanted;
        for (std::size_t i = 0; i < s.wanted().size(); ++i)
            wanted += std::to_string(i) + ": 1\n";
        EXPECT_EQ((std::vector<std::string>{"total customers: 6\n", wanted}), traces.messages);
    }
    RecordedTraces traces(DebugLevel::Trace);
    bench.player()->cheatsEnabled = true;
    bench.player()->picks[0] = 6;
    const SellItState& s = plan({4, 4, 3, 0, 3, 0});
    std::string wanted;
    for (std::size_t i = 0; i < s.wanted().size(); ++i)
        wanted += std::to_string(i) + ": " + std::to_string(s.wanted()[i]) + "\n";
    EXPECT_EQ(
        (std::vector<std::string>{"total customers: 14\n", wanted, "Total Customers:                 14\n",
                                  "Poster Extra Customers:          3\n", "Upgrades Extra Customers:        3\n",
                                  "Customers w/ Extended Wait Time: 0\n", "Scuttlebutt Customers :          3\n",
                                  "Scuttlebutt Cheat not enabled but\n", "user DID NOT follow the scuttlebutt\n"}),
        traces.messages);
    traces.messages.clear();
    plan({0, 1, 0, -1, -1, 1});
    ASSERT_EQ(8u, traces.messages.size());
    EXPECT_EQ("Customers w/ Extended Wait Time: 1\n", traces.messages[5]);
    EXPECT_EQ("Scuttlebutt Customers :          0\n", traces.messages[6]);
    EXPECT_EQ("Scuttlebutt Cheat - scuttlebutt is followed\n", traces.messages[7]);
}

// The store pushed over a screen of its own and begun.
class SellItFrames : public testing::Test
{
protected:
    explicit SellItFrames(GameBench::Options options = GameBench::Options()) : bench(options) {}

    SellItState* start(int subchapter = 0, GameCharacter::Type seller = GameCharacter::Zad)
    {
        bench.player()->playingSubchapter = subchapter;
        if (!bench.push(new BelowStore()))
            return nullptr;
        store = new SellItState(seller, SellItBackground::Museum);
        return bench.push(store) ? store : nullptr;
    }

    GameBench bench;
    SellItState* store = nullptr; // raw: the state stack owns it
};

TEST_F(SellItFrames, TheStoreBeginsItsIntroWithMusicAndTellsTheBenchItsPlan)
{
    ASSERT_TRUE(start(3));
    EXPECT_EQ(3, store->storeLevel());
    EXPECT_EQ(SellItState::SELL_IT_INTRO, store->state());
    EXPECT_TRUE(bench.heardSince(0, "h_SX_SellItMusic_6.ogg"));
    const std::vector<Json::Value> told = bench.records("DebugInfo");
    ASSERT_FALSE(told.empty());
    const std::string note = told.back()["message"].asString();
    EXPECT_EQ(std::string(SellItState::kPlanNote) +
                  " background=1 firstWave=2 empty=" + std::to_string(store->emptyBoothSlot()) + " slots=",
              note.substr(0, note.find("slots=") + 6));
    EXPECT_GE(store->emptyBoothSlot(), 0) << "a wave of two leaves a slot";
    EXPECT_EQ(store->totalCustomers(), told.back()["code"].asInt());
    // The store's nodes: its scene moved to the middle of the tablet layout, the quit
    // question hidden in it, and the back key in the 2-D root.
    EXPECT_EQ(store->sceneRoot()->getParent(), store->screenRoot().get());
    EXPECT_EQ(store->quitQuestion().dialogBox()->getParent(), store->sceneRoot().get());
    EXPECT_FALSE(store->quitQuestion().isShown());
    ASSERT_TRUE(store->homeKey());
    EXPECT_EQ(store->homeKey()->getParent(), store->screenRoot().get());
}

TEST_F(SellItFrames, AStoreAfterTheTutorialStartsWithTheShortIntro)
{
    bench.player()->setTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag), true);
    ASSERT_TRUE(start());
    EXPECT_EQ(SellItState::SELL_IT_SUBSEQUENT_INTRO, store->state());
    // The first frame after beginning only takes the time; the state starts in the next.
    bench.frames(2);
    EXPECT_FALSE(store->stateStarting());
    store->ChangeState(SellItState::SELL_IT_SUBSEQUENT_INTRO);
    EXPECT_FALSE(store->stateStarting()) << "the current state starts nothing";
    store->ChangeState(SellItState::SELL_IT_PLAY);
    EXPECT_TRUE(store->stateStarting());
}

// Back from the tutorial module that the coin popup launched, the store goes on where it
// was: the same scene in the new root, the same plan, the same play state, and only the
// music starts again.
TEST_F(SellItFrames, BackFromTheTutorialModuleTheStoreGoesOnWhereItWas)
{
    ASSERT_TRUE(start(2));
    store->ChangeState(SellItState::SELL_IT_PLAY);
    bench.frames(2);
    const std::vector<std::int32_t> wanted = store->wanted();
    const NodePtr scene = store->sceneRoot();
    const ButtonPtr back = store->homeKey();
    store->keepSceneForTutorial();
    ASSERT_TRUE(bench.push(new BelowStore()));
    bench.top()->popGameState();
    ASSERT_TRUE(bench.waitForState("SellItState"));
    EXPECT_FALSE(store->inTutorialModule());
    EXPECT_EQ(scene, store->sceneRoot());
    EXPECT_EQ(store->sceneRoot()->getParent(), store->screenRoot().get());
    EXPECT_EQ(back, store->homeKey());
    EXPECT_EQ(store->homeKey()->getParent(), store->screenRoot().get());
    EXPECT_EQ(wanted, store->wanted());
    EXPECT_EQ(SellItState::SELL_IT_PLAY, store->state());
    const std::vector<Json::Value> notes = bench.records("DebugInfo");
    EXPECT_EQ(1, std::count_if(notes.begin(), notes.end(),
                               [](const Json::Value& note)
                               { return note["message"].asString().rfind(SellItState::kPlanNote, 0) == 0; }))
        << "one plan";
    const std::vector<std::string> heard = bench.soundFilesFrom(0);
    EXPECT_EQ(2, std::count(heard.begin(), heard.end(), SellItState::kMusic));
    ASSERT_TRUE(bench.press("shared/back"));
    EXPECT_TRUE(store->quitQuestion().isShown()) << "the kept back key and question still ask";
}

TEST_F(SellItFrames, ASubchapterOutsideTheLevelsIsReportedAndALevelDrawn)
{
    RecordedTraces warnings(DebugLevel::Warning);
    ASSERT_TRUE(start(5));
    EXPECT_GE(store->storeLevel(), 0);
    EXPECT_LE(store->storeLevel(), 4);
    EXPECT_NE(std::find(warnings.messages.begin(), warnings.messages.end(),
                        "Sell It level is outside of the bounds - resetting the level\n"),
              warnings.messages.end());
}

// The store's clocks (here a waiting customer's patience) run with the frames, stand
// still while the coin popup is shown and on the first frame after a pause, and go on
// from the frame before; the reminder's count of play starts again after each.
TEST_F(SellItFrames, TheClocksStandStillWhileThePopupAsksAndAfterAPause)
{
    ASSERT_TRUE(start());
    const unsigned frameMs = bench.options().frameMs;
    bench.frame(); // the first frame after beginning only takes the time
    // Only play counts.
    store->ChangeState(SellItState::SELL_IT_PLAY);
    SellItCharacter& customer = *store->booth()[0];
    customer.SetActive(true);
    setUpVisit(customer,
               [](SellItCharacter::Visit& v)
               {
                   v.phase = SellItCharacter::WAITING_FOR_ITEMS;
                   v.patienceElapsedMs = 0;
               });
    bench.frames(3);
    EXPECT_EQ(3 * frameMs, customer.patienceElapsedMs());
    EXPECT_EQ(2 * frameMs, store->inactivityMs()) << "counted from the frame after the customer waits";

    ASSERT_TRUE(store->popup());
    store->popup()->cullMode = Spatial::CullNever;
    bench.frames(5);
    EXPECT_EQ(3 * frameMs, customer.patienceElapsedMs()) << "still while change is made";
    store->popup()->cullMode = Spatial::CullHidden;
    bench.frame();
    EXPECT_EQ(4 * frameMs, customer.patienceElapsedMs()) << "on from the frame before";
    EXPECT_EQ(0u, store->inactivityMs()) << "the count starts again";

    bench.focusLost();
    bench.frames(3);
    bench.focusGained();
    ASSERT_TRUE(bench.waitUntil([&] { return store->lastFrameMs() != 0; }, "a frame after the pause"));
    EXPECT_EQ(4 * frameMs, customer.patienceElapsedMs()) << "the first frame after the pause takes the time";
    bench.frame();
    EXPECT_EQ(5 * frameMs, customer.patienceElapsedMs());
}

// Home asks; after a no Home asks again at once; a yes leaves the store, and the single
// stage is over.
TEST_F(SellItFrames, HomeAsksAgainAtOnceAfterANoAndYesLeaves)
{
    bench.player()->singleStage = true;
    ASSERT_TRUE(start());
    bench.frame();
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(store->quitQuestion().isShown());
    EXPECT_EQ(0u, store->lastFrameMs()) << "the next frame only takes the time";
    bench.frames(2);
    bench.touchObject(*store->quitQuestion().dialogBox()->noButton);
    EXPECT_FALSE(store->quitQuestion().isShown());
    EXPECT_FALSE(store->quitAnswered());
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(store->quitQuestion().isShown()) << "asked again while the no is said";
    bench.frames(2);
    bench.touchObject(*store->quitQuestion().dialogBox()->yesButton);
    EXPECT_TRUE(store->quitAnswered());
    EXPECT_FALSE(bench.player()->singleStage);
    bench.pressAndRelease(kButtonHome);
    EXPECT_FALSE(store->quitQuestion().isShown()) << "no second question while the yes is said";
    ASSERT_TRUE(bench.waitForState("BelowStore"));
    // The seller's intro goes on beside the answer; the answer is the dialog's last word.
    std::vector<std::string> wavs = bench.soundFilesFrom(0);
    wavs.erase(std::remove_if(wavs.begin(), wavs.end(),
                              [](const std::string& file) { return file.rfind(".wav") != file.size() - 4; }),
               wavs.end());
    ASSERT_FALSE(wavs.empty());
    EXPECT_EQ("VRE_NA_0036.wav", wavs.back());
}

TEST_F(SellItFrames, TheBackKeyAsksAsHomeDoes)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(bench.press("shared/back"));
    EXPECT_TRUE(store->quitQuestion().isShown());
}

// The tablet shows help and pause of the base's keys beside the store's back key; the
// handheld only the back key.
class SellItKeys : public SellItFrames, public testing::WithParamInterface<bool>
{
protected:
    SellItKeys() : SellItFrames(GetParam() ? GameBench::Options() : ProductBench::handheld()) {}
};

TEST_P(SellItKeys, OnlyTheStoresBackKeyAndTheTabletsHelpAndPauseShow)
{
    ASSERT_TRUE(start());
    std::vector<int> shown;
    for (const ButtonPtr& key : store->onScreenKeys())
        if (key->cullMode != Spatial::CullHidden)
            shown.push_back(key->tag);
    EXPECT_EQ(GetParam() ? (std::vector<int>{4, 8}) : std::vector<int>{}, shown);
    EXPECT_EQ(Vector3<tFixed>(tFixed(5), tFixed(bench.options().screenHeight - 46), tFixed::fromRaw(52428)),
              store->homeKey()->localTransform.getTranslation());
}

INSTANTIATE_TEST_SUITE_P(BothModels, SellItKeys, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& model) { return model.param ? "Tablet" : "Handheld"; });

} // namespace
