// The store's customers on the game bench, in a store that holds only them: their walks
// and delays, the paths of a visit (served with or without a star, too many items, a
// timeout, a customer the kid's request kept from buying, change and the goodbye), the
// lines they choose and skip, the nearer of two customers under one icon, the bubble
// moved to another slot, pausing, their frames on both models, the assertions the plan
// keeps from firing; and the title: every picture, animation and effect of theirs, and
// a visit that goes on without a figure the title lacks.

#include "CustomerStore.h"
#include "GameBench.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacterSpeech.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

typedef CustomerStore::Customer Planned;
typedef std::set<std::string> Lines;

Lines row(const char* const* table, int count) { return Lines(table, table + count); }

Planned customer(Pelmora_Character::Type type, int items = 1, unsigned patienceMs = 20000,
                 Reason_For_Purchase::Type reason = Reason_For_Purchase::Plain)
{
    Planned p;
    p.type = type;
    p.items = items;
    p.patienceMs = patienceMs;
    p.reason = reason;
    return p;
}

// A fresh bench and store for each case; frames of 100 ms, so that patience and walks
// fall on whole frames.
class SellItCustomer : public testing::Test
{
protected:
    CustomerStore* open(const std::vector<Planned>& customers, GameCharacter::Type seller = GameCharacter::Zoz,
                        GameBench::Options options = GameBench::Options())
    {
        store = nullptr;
        bench.reset();
        options.frameMs = 100;
        bench.reset(new GameBench(options));
        store = new CustomerStore(seller, customers);
        return bench->push(store) ? store : nullptr;
    }

    // The sounds heard from `mark` on that are in `lines`.
    std::vector<std::string> heardOf(std::size_t mark, const Lines& lines) const
    {
        std::vector<std::string> heard;
        for (const std::string& file : bench->soundFilesFrom(mark))
            if (lines.count(file))
                heard.push_back(file);
        return heard;
    }

    bool passedThrough(int phase) const
    {
        return std::find(store->phasesSeen.begin(), store->phasesSeen.end(), phase) != store->phasesSeen.end();
    }

    testing::AssertionResult waitForPhase(int phase, int index = 0, int frameLimit = 600)
    {
        return bench->waitUntil([&] { return store->customer(index).phase() == phase; },
                                "customer " + std::to_string(index) + " in phase " + std::to_string(phase), frameLimit);
    }

    testing::AssertionResult waitToPass(int phase, int frameLimit = 600)
    {
        return bench->waitUntil([&] { return passedThrough(phase); }, "phase " + std::to_string(phase), frameLimit);
    }

    // Walked in and greeted, waiting for its items with `elapsedMs` of its patience gone.
    testing::AssertionResult waitingWith(unsigned elapsedMs, int index = 0)
    {
        SellItCharacter& c = store->customer(index);
        c.MoveToBooth();
        const testing::AssertionResult waiting = waitForPhase(SellItCharacter::WAITING_FOR_ITEMS, index);
        if (!waiting)
            return waiting;
        return bench->waitUntil([&] { return c.patienceElapsedMs() >= elapsedMs; },
                                "patience at " + std::to_string(elapsedMs) + " ms", 400);
    }

    std::unique_ptr<GameBench> bench;
    CustomerStore* store = nullptr; // raw: the state stack owns it
};

// Walks: the stride decides the time and the count of "walk" animations; the delay keeps
// the customer hidden before it comes into view walking; with strides still queued it
// stays walking where it arrived.
TEST_F(SellItCustomer, AWalkTakesItsStridesAndTheDelayKeepsItHidden)
{
    const struct
    {
        Pelmora_Character::Type type;
        unsigned delayMs;
        int durationMs;
        int strides;
    } cases[] = {
        {Pelmora_Character::Ali, 0, 3333, 4},
        {Pelmora_Character::Zoz, 500, 4999, 4},
        {Pelmora_Character::Rud, 1000, 3333, 3},
    };
    std::vector<Planned> planned;
    for (const auto& c : cases)
    {
        Planned p = customer(c.type);
        p.delayMs = c.delayMs;
        p.slot = int(planned.size());
        planned.push_back(p);
    }
    ASSERT_TRUE(open(planned, GameCharacter::Zad));
    store->driving = false;
    for (std::size_t i = 0; i < planned.size(); ++i)
    {
        SCOPED_TRACE("customer " + std::to_string(cases[i].type) + ", delay " + std::to_string(cases[i].delayMs));
        SellItCharacter& c = store->customer(int(i));
        const tFixed startX = c.localTransform.getTranslation().x;
        c.MoveToBooth();
        EXPECT_EQ(cases[i].durationMs, c.walkMs());
        EXPECT_EQ(cases[i].strides, c.strides());
        if (cases[i].delayMs == 0)
            c.Update(0);
        for (unsigned elapsed = 0; elapsed < cases[i].delayMs; elapsed += 100)
        {
            EXPECT_EQ(Spatial::CullHidden, c.cullMode) << "at " << elapsed << " ms";
            c.Update(100);
        }
        EXPECT_EQ(SellItCharacter::WALKING, c.phase());
        EXPECT_EQ(Spatial::CullNever, c.cullMode) << "walking into view";
        c.Update(unsigned(cases[i].durationMs - 1));
        EXPECT_EQ(SellItCharacter::WALKING, c.phase()) << "a millisecond short";
        EXPECT_GT(c.localTransform.getTranslation().x, startX - tFixed(360));
        c.Update(1);
        EXPECT_EQ(startX - tFixed(360), c.localTransform.getTranslation().x);
        if (c.figure())
        {
            EXPECT_EQ(SellItCharacter::WALKING, c.phase()) << "its strides are still queued";
        }
        ASSERT_TRUE(bench->waitUntil(
            [&]
            {
                if (c.phase() == SellItCharacter::WALKING)
                    c.Update(0);
                return c.phase() != SellItCharacter::WALKING;
            },
            "the strides played"));
        EXPECT_EQ(SellItCharacter::WALK_FINISHED, c.phase());
        EXPECT_EQ(Spatial::CullNever, c.characterButton()->cullMode) << "the picture takes drops once there";
    }
}

// A visit's paths by what is dropped and when: a star only before half the patience, too
// many items resetting the count at a cost of 3000 ms with a shake of the head and a
// line, and a penalty that uses up the patience timing out without the shake.
TEST_F(SellItCustomer, WhatIsDroppedAndWhenDecidesTheVisit)
{
    const struct
    {
        const char* what;
        unsigned atMs;
        int dropped;
        std::vector<std::string> events;
        bool shakes;
        SellItCharacter::SELL_IT_CHARACTER_STATE next;
    } cases[] = {
        {"served at 49 %", 9800, 2, {"star 0"}, false, SellItCharacter::SERVED},
        {"served at exactly half", 10000, 2, {}, false, SellItCharacter::SERVED},
        {"one short", 3000, 1, {}, false, SellItCharacter::TIMED_OUT},
        {"too many", 6000, 3, {"wrong 0"}, true, SellItCharacter::WRONG_ITEM_ANIMATION},
        {"too many at the end", 17000, 3, {"wrong 0"}, false, SellItCharacter::TIMED_OUT},
    };
    const Lines wrongCount = row(SellItCharacterSpeech::wrongCountSpeech[Pelmora_Character::Cam], 3);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open({customer(Pelmora_Character::Cam, 2)}));
        SellItCharacter& visitor = store->customer();
        ASSERT_TRUE(waitingWith(c.atMs));
        ASSERT_EQ(c.atMs, visitor.patienceElapsedMs());
        const std::size_t mark = bench->soundMark();
        visitor.IncrementItemsGiven(c.dropped);
        EXPECT_EQ(c.events, store->events);
        if (c.dropped > 2)
        {
            EXPECT_EQ(0, visitor.itemsGiven()) << "the count starts again";
            EXPECT_EQ(c.atMs + 3000, visitor.patienceElapsedMs());
        }
        ASSERT_TRUE(waitToPass(c.next, 300));
        EXPECT_EQ(c.shakes, passedThrough(SellItCharacter::WRONG_ITEM));
        EXPECT_EQ(c.shakes, passedThrough(SellItCharacter::WRONG_ITEM_ANIMATION));
        if (c.shakes)
        {
            ASSERT_TRUE(waitForPhase(SellItCharacter::WAITING_FOR_ITEMS));
            EXPECT_EQ(Spatial::CullNever, visitor.bubbleButton()->cullMode) << "the bubble takes drops again";
            EXPECT_EQ(2, visitor.itemsShown()) << "and shows the whole count again";
        }
        bench->runFor(3000);
        EXPECT_EQ(c.shakes ? 1u : 0u, heardOf(mark, wrongCount).size()) << "the wrong-count line";
    }
}

// The impatience alert blinks in the last 5000 ms of the wait, or from its start when the
// patience is shorter.
TEST_F(SellItCustomer, TheAlertBlinksInTheLastFiveSeconds)
{
    const struct
    {
        unsigned patienceMs;
        unsigned quietUntilMs; // 0: alert from the start
    } cases[] = {{20000, 15000}, {4000, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("patience " + std::to_string(c.patienceMs));
        ASSERT_TRUE(open({customer(Pelmora_Character::Obe, 1, c.patienceMs)}));
        SellItCharacter& visitor = store->customer();
        ASSERT_TRUE(waitingWith(c.quietUntilMs));
        EXPECT_FALSE(visitor.isPatienceAlerting()) << "at " << visitor.patienceElapsedMs();
        bench->frame();
        EXPECT_TRUE(visitor.isPatienceAlerting()) << "at " << visitor.patienceElapsedMs();
    }
}

// Out of patience: the bubble goes, the disappointed sound and line, the walk back the
// way it came, and its arrival off-screen told to the store.
TEST_F(SellItCustomer, OutOfPatienceItIsDisappointedAndWalksOff)
{
    ASSERT_TRUE(open({customer(Pelmora_Character::Hap, 2, 6000)}, GameCharacter::Rud));
    SellItCharacter& visitor = store->customer();
    const tFixed boothX = visitor.localTransform.getTranslation().x - tFixed(360);
    const std::size_t mark = bench->soundMark();
    ASSERT_TRUE(waitingWith(0));
    ASSERT_TRUE(waitToPass(SellItCharacter::TIMED_OUT, 100));
    EXPECT_EQ(Spatial::CullHidden, visitor.bubbleButton()->cullMode);
    EXPECT_EQ(Spatial::CullHidden, visitor.characterButton()->cullMode);
    EXPECT_FALSE(visitor.isPatienceAlerting());
    ASSERT_TRUE(waitForPhase(SellItCharacter::IDLE));
    EXPECT_EQ(std::vector<std::string>{"arrived 0"}, store->events);
    EXPECT_EQ(boothX + tFixed(360), visitor.localTransform.getTranslation().x) << "back where it came from";
    const std::vector<std::string> heard = bench->soundFilesFrom(mark);
    const auto effect = std::find(heard.begin(), heard.end(), SellItCharacter::kDisappointedEffect);
    ASSERT_NE(heard.end(), effect);
    const std::vector<std::string> lines =
        heardOf(mark, row(SellItCharacterSpeech::disappointedSpeech[Pelmora_Character::Hap], 3));
    ASSERT_EQ(1u, lines.size());
    EXPECT_LT(effect - heard.begin(), std::find(heard.begin(), heard.end(), lines[0]) - heard.begin());
    EXPECT_TRUE(passedThrough(SellItCharacter::DISAPPOINTED_SPEECH));
    EXPECT_TRUE(passedThrough(SellItCharacter::LEAVING));
}

// Word of a request the child did not follow brings customers who greet, never show a
// bubble, and leave.
TEST_F(SellItCustomer, ACustomerTheRequestKeptAwayGreetsAndLeaves)
{
    for (const int reason : {9, 14})
    {
        SCOPED_TRACE("reason " + std::to_string(reason));
        ASSERT_TRUE(
            open({customer(Pelmora_Character::Ivy, 3, 20000, Reason_For_Purchase::Type(reason))}, GameCharacter::Zad));
        const std::size_t mark = bench->soundMark();
        store->customer().MoveToBooth();
        ASSERT_TRUE(waitForPhase(SellItCharacter::DISAPPOINTED_SPEECH));
        ASSERT_TRUE(waitForPhase(SellItCharacter::IDLE));
        EXPECT_EQ(std::vector<std::string>{"arrived 0"}, store->events);
        EXPECT_EQ(std::vector<std::string>{"KVB_IVY_1005.ogg"},
                  heardOf(mark, {"KVB_IVY_1005.ogg", "KVB_IVY_1004.ogg", "KVB_IVY_1006.ogg"}));
        EXPECT_FALSE(bench->heardSince(mark, SellItCharacter::kBubbleEffect)) << "no bubble";
        EXPECT_FALSE(passedThrough(SellItCharacter::WAITING_FOR_ITEMS));
    }
}

// A customer who needs change asks for it with the coin in its bubble, and only then
// does a tap on it start the change game.
TEST_F(SellItCustomer, ServedItAsksForChangeAndATapStartsIt)
{
    Planned p = customer(Pelmora_Character::X, 1);
    p.needsChange = true;
    ASSERT_TRUE(open({p}));
    SellItCharacter& visitor = store->customer();
    ASSERT_TRUE(waitingWith(4000));
    ASSERT_TRUE(visitor.characterButton()->releasedGeo) << "the title has the customer's picture";
    bench->touchObject(*visitor.characterButton());
    EXPECT_TRUE(store->events.empty()) << "no change while waiting for items";
    const std::size_t mark = bench->soundMark();
    visitor.IncrementItemsGiven(1);
    ASSERT_TRUE(waitForPhase(SellItCharacter::NEEDS_CHANGE));
    ASSERT_TRUE(bench->waitUntil([&] { return visitor.bubbleButton()->cullMode == Spatial::CullNever; }, "the bubble"));
    const std::vector<SpatialPtr> parts = visitor.bubbleParts(); // the coin third, the items from the fifth
    if (parts[2])
    {
        EXPECT_EQ(Spatial::CullNever, parts[2]->cullMode);
    }
    for (std::size_t i = 4; i < parts.size(); ++i)
        if (parts[i])
        {
            EXPECT_EQ(Spatial::CullHidden, parts[i]->cullMode);
        }
    EXPECT_EQ(Spatial::CullNever, visitor.characterButton()->cullMode);
    EXPECT_EQ(1u, heardOf(mark, row(SellItCharacterSpeech::needsChangeSpeech[Pelmora_Character::X], 2)).size());
    store->events.clear();
    bench->touchObject(*visitor.characterButton());
    EXPECT_EQ(std::vector<std::string>{"change 0"}, store->events);
    bench->touchObject(*visitor.bubbleButton());
    EXPECT_EQ((std::vector<std::string>{"change 0", "change 0"}), store->events) << "the bubble takes it too";
    store->events.clear();

    // The how-to-play customer's change bubble takes the tap too; one on its way takes none.
    setUpVisit(visitor, [](SellItCharacter::Visit& v) { v.phase = SellItCharacter::WAITING_TO_LEAVE; });
    bench->touchObject(*visitor.bubbleButton());
    EXPECT_TRUE(store->events.empty()) << "no change for one on its way";
    visitor.ShowTutorialChangeBubble();
    bench->touchObject(*visitor.bubbleButton());
    EXPECT_EQ(std::vector<std::string>{"change 0"}, store->events);
}

// When the change game closes the customer thanks the seller, leaves the goodbye to the
// store, or, while speech plays, just walks off; its change bubble goes in every case.
TEST_F(SellItCustomer, AfterTheChangeItThanksHandsOffOrLeaves)
{
    const struct
    {
        const char* what;
        bool thanks;
        bool speechBusy;
        std::vector<std::string> events;
        SellItCharacter::SELL_IT_CHARACTER_STATE then;
    } cases[] = {
        {"its own thank-you", true, false, {}, SellItCharacter::THANK_YOU_SPEECH},
        {"the store's goodbye", false, false, {"handoff 0"}, SellItCharacter::WAITING_TO_LEAVE},
        {"speech playing", true, true, {}, SellItCharacter::LEAVING},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Planned p = customer(Pelmora_Character::Yup, 1);
        p.needsChange = true;
        p.saysThankYou = c.thanks;
        ASSERT_TRUE(open({p}, GameCharacter::Rud));
        SellItCharacter& visitor = store->customer();
        ASSERT_TRUE(waitingWith(3000));
        visitor.IncrementItemsGiven(1);
        ASSERT_TRUE(waitForPhase(SellItCharacter::NEEDS_CHANGE));
        bench->runFor(4000);
        if (c.speechBusy)
            store->audio().playSpeech("KVB_BN_0315.ogg");
        const std::size_t mark = bench->soundMark();
        store->events.clear();
        visitor.EndChangeItGame();
        EXPECT_EQ(c.events, store->events);
        EXPECT_EQ(c.then, visitor.phase());
        EXPECT_EQ(Spatial::CullHidden, visitor.bubbleButton()->cullMode);
        EXPECT_EQ(Spatial::CullHidden, visitor.characterButton()->cullMode);
        EXPECT_FALSE(visitor.isCoinFlashing());
        if (c.then == SellItCharacter::WAITING_TO_LEAVE)
        {
            bench->runFor(1000);
            EXPECT_EQ(SellItCharacter::WAITING_TO_LEAVE, visitor.phase()) << "until the store sends it off";
            visitor.MoveOffscreen();
        }
        ASSERT_TRUE(waitForPhase(SellItCharacter::IDLE));
        EXPECT_EQ(c.thanks && !c.speechBusy ? 1u : 0u,
                  heardOf(mark, row(SellItCharacterSpeech::thankYouSpeech[Pelmora_Character::Yup], 3)).size());
    }

    // A how-to-play customer only puts its change bubble away.
    ASSERT_TRUE(open({customer(Pelmora_Character::Obe)}));
    SellItCharacter& shown = store->customer();
    shown.makeTutorialCustomer();
    shown.SetActive(true);
    shown.ShowTutorialChangeBubble();
    bench->frames(20);
    shown.EndChangeItGame();
    EXPECT_EQ(SellItCharacter::TUTORIAL_NEEDS_CHANGE, shown.phase());
    EXPECT_EQ(Spatial::CullHidden, shown.bubbleButton()->cullMode);
    EXPECT_TRUE(store->events.empty());
}

// The greeting goes by why the customer came, whose store it is and, for the upgrade's
// customers, which upgrade the record holds; the patience runs from the greeting.
TEST_F(SellItCustomer, TheGreetingGoesByReasonCustomerSellerAndUpgrade)
{
    const struct
    {
        Pelmora_Character::Type type;
        GameCharacter::Type seller;
        int reason;
        int upgrade;
        Lines lines;
    } cases[] = {
        {Pelmora_Character::Ali,
         GameCharacter::Zad,
         0,
         5,
         {"KVB_ALI_0034.ogg", "KVB_ALI_0035.ogg", "KVB_ALI_0036.ogg"}},
        {Pelmora_Character::Cam, GameCharacter::Zoz, 1, 3, {"KVB_CAM_0007.ogg"}},
        {Pelmora_Character::Zad,
         GameCharacter::Rud,
         2,
         0,
         {"KVB_ZAD_0047.ogg", "KVB_ZAD_0048.ogg", "KVB_ZAD_0049.ogg"}},
        {Pelmora_Character::Rud, GameCharacter::Zoz, 4, 1, {"KVB_RUD_1009.ogg"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("customer " + std::to_string(c.type) + " reason " + std::to_string(c.reason));
        ASSERT_TRUE(open({customer(c.type, 1, 20000, Reason_For_Purchase::Type(c.reason))}, c.seller));
        bench->player()->upgradeChoice = c.upgrade;
        const std::size_t mark = bench->soundMark();
        ASSERT_TRUE(waitingWith(0));
        const std::vector<std::string> heard = bench->soundFilesFrom(mark);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(1u, c.lines.count(heard.back())) << heard.back();
        EXPECT_TRUE(bench->heardSince(mark, SellItCharacter::kBubbleEffect));
        EXPECT_EQ(0u, store->customer().patienceElapsedMs());
    }
}

// The seller's hint follows only the game's first wrong count; with speech playing the
// wrong-count line is skipped, and a disappointed customer leaves without its line.
TEST_F(SellItCustomer, LinesFollowTheGameAndGiveWayToSpeech)
{
    Planned second = customer(Pelmora_Character::Cam, 2, 40000);
    second.slot = 1;
    ASSERT_TRUE(open({customer(Pelmora_Character::Ali, 2, 40000), second}));
    const Lines ali = row(SellItCharacterSpeech::wrongCountSpeech[Pelmora_Character::Ali], 3);
    const Lines cam = row(SellItCharacterSpeech::wrongCountSpeech[Pelmora_Character::Cam], 3);
    store->customer(1).MoveToBooth();
    ASSERT_TRUE(waitingWith(4000));
    ASSERT_EQ(SellItCharacter::WAITING_FOR_ITEMS, store->customer(1).phase());
    ASSERT_TRUE(bench->waitUntil([&] { return !store->audio().isSpeechPlaying(); }, "the greetings said"));

    std::size_t mark = bench->soundMark();
    store->customer().IncrementItemsGiven(3);
    ASSERT_TRUE(bench->waitForLine(SellItCharacterSpeech::kFirstWrongCountHint, mark));
    ASSERT_TRUE(bench->waitUntil([&] { return !store->audio().isSpeechPlaying(); }, "the hint said"));
    EXPECT_EQ(1u, heardOf(mark, ali).size()) << "before the hint";

    mark = bench->soundMark();
    store->customer(1).IncrementItemsGiven(5);
    ASSERT_TRUE(bench->waitUntil([&] { return passedThrough(SellItCharacter::WRONG_ITEM_ANIMATION); }, "the shake"));
    ASSERT_TRUE(waitForPhase(SellItCharacter::WAITING_FOR_ITEMS, 1));
    ASSERT_TRUE(bench->waitUntil([&] { return !store->audio().isSpeechPlaying(); }, "the line said"));
    EXPECT_EQ(1u, heardOf(mark, cam).size());
    EXPECT_FALSE(bench->heardSince(mark, SellItCharacterSpeech::kFirstWrongCountHint)) << "not the second time";

    store->audio().playSpeechList(std::vector<std::string>(6, "KVB_BN_0315.ogg"));
    mark = bench->soundMark();
    store->customer().IncrementItemsGiven(3);
    ASSERT_TRUE(waitForPhase(SellItCharacter::WAITING_FOR_ITEMS));
    store->customer(1).MoveOffscreen();
    ASSERT_TRUE(waitForPhase(SellItCharacter::WALKING, 1));
    EXPECT_TRUE(heardOf(mark, ali).empty()) << "the wrong-count line gives way";
    EXPECT_TRUE(heardOf(mark, row(SellItCharacterSpeech::disappointedSpeech[Pelmora_Character::Cam], 3)).empty());
    EXPECT_EQ((std::vector<std::string>{"wrong 0", "wrong 1", "wrong 0"}), store->events);
}

// The drop test lights the customer whose picture or bubble the icon overlaps; of two
// under one icon the store lights the nearer, even when a customer's other target is
// far enough away for its squared distance to pass what 16.16 holds.
TEST_F(SellItCustomer, TheNearerOfTwoCustomersUnderAnIconLights)
{
    ASSERT_TRUE(open({customer(Pelmora_Character::Ali), customer(Pelmora_Character::Obe)}));
    SellItCharacter& near = store->customer(0);
    SellItCharacter& far = store->customer(1);
    for (SellItCharacter* c : {&near, &far})
    {
        c->cullMode = Spatial::CullNever;
        show(c->characterButton(), true);
        show(c->bubbleButton(), true);
    }
    if (!near.characterButton()->releasedGeo || !near.bubbleButton()->releasedGeo)
        FAIL() << "the title has no customer pictures";
    bench->frame();
    SpritePtr icon = store->sceneSprite("shared/stylus.png");
    ASSERT_TRUE(icon);
    store->stage()->addChild(icon);
    bench->frame();
    const auto centre = [](const SpatialPtr& s) { return s->worldBound->center; };
    const auto moveBy = [&](const SpatialPtr& s, const Vector3<tFixed>& d)
    {
        s->movePosition(d);
        bench->frame();
    };
    // The icon 10 px above the near customer's picture centre; the far customer's bubble
    // exactly 256 px to its right, whose square wraps to nothing in 16.16.
    moveBy(icon, centre(near.characterButton()) + Vector3<tFixed>(tFixed(), tFixed(10), tFixed()) - centre(icon));
    const Vector3<tFixed> at = centre(icon);
    moveBy(store->customerPtr(1), at + Vector3<tFixed>(tFixed(256), tFixed(), tFixed()) - centre(far.bubbleButton()));
    EXPECT_NEAR(100.0f, near.GetIntersectionDistance(icon), 1.0f);
    EXPECT_NEAR(65536.0f, far.GetIntersectionDistance(icon), 1.0f) << "its bubble, the nearer of its two";
    EXPECT_TRUE(near.IsIntersecting(icon));
    EXPECT_TRUE(near.characterButton()->highlighted);
    EXPECT_TRUE(near.bubbleButton()->highlighted) << "both targets light together";
    EXPECT_FALSE(far.IsIntersecting(icon));
    EXPECT_FALSE(far.characterButton()->highlighted);
}

// Moving to another slot moves every bubble part by the difference of the slots' bubble
// offsets, and not the customer, and names it after the slot.
TEST_F(SellItCustomer, SetIdMovesTheBubblePartsToTheNewSlot)
{
    ASSERT_TRUE(open({customer(Pelmora_Character::Ali), customer(Pelmora_Character::Zoz)}, GameCharacter::Rud));
    const struct
    {
        int index;
        int dx;
    } cases[] = {{0, 20}, {1, 31}};
    for (const auto& c : cases)
    {
        SellItCharacter& visitor = store->customer(c.index);
        const std::vector<SpatialPtr> parts = visitor.bubbleParts();
        std::vector<tFixed> before;
        for (const SpatialPtr& part : parts)
            before.push_back(part ? part->localTransform.getTranslation().x : tFixed());
        const Vector3<tFixed> node = visitor.localTransform.getTranslation();
        visitor.SetId(2);
        EXPECT_EQ(2, visitor.id());
        // Scripts find it by its new slot.
        EXPECT_EQ("customer_2", visitor.characterButton()->getName());
        EXPECT_EQ("customer_2_bubble", visitor.bubbleButton()->getName());
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i])
            {
                EXPECT_EQ(before[i] + tFixed(c.dx), parts[i]->localTransform.getTranslation().x) << "part " << i;
            }
        EXPECT_EQ(node, visitor.localTransform.getTranslation());
        visitor.SetId(0);
        EXPECT_EQ(before[0], visitor.bubbleButton()->localTransform.getTranslation().x);
    }
}

// A paused customer stands still, and resuming plays again exactly what pausing stopped.
TEST_F(SellItCustomer, PausingResumesExactlyWhatItStopped)
{
    Planned p = customer(Pelmora_Character::Cam);
    p.needsChange = true;
    ASSERT_TRUE(open({p, customer(Pelmora_Character::Hap)}));
    SellItCharacter& visitor = store->customer();
    SellItCharacter& never = store->customer(1);
    never.PauseCharacter(false);
    EXPECT_TRUE(never.paused()) << "never made active: nothing to resume";

    ASSERT_TRUE(waitingWith(2000));
    visitor.IncrementItemsGiven(1);
    ASSERT_TRUE(waitForPhase(SellItCharacter::NEEDS_CHANGE));
    visitor.FlashCoinIcon(true);
    if (visitor.bubbleFigureController())
        visitor.bubbleFigureController()->stop();
    visitor.PauseCharacter(true);
    EXPECT_FALSE(visitor.isCoinFlashing());
    if (visitor.GetCharacterControllerPtr())
    {
        EXPECT_FALSE(visitor.GetCharacterControllerPtr()->isPlaying());
    }
    const std::uint32_t patience = visitor.patienceElapsedMs();
    setUpVisit(visitor, [](SellItCharacter::Visit& v) { v.phase = SellItCharacter::WAITING_FOR_ITEMS; });
    bench->frames(5);
    EXPECT_EQ(patience, visitor.patienceElapsedMs()) << "no Update while paused";
    visitor.PauseCharacter(false);
    EXPECT_TRUE(visitor.isCoinFlashing());
    if (visitor.GetCharacterControllerPtr())
    {
        EXPECT_TRUE(visitor.GetCharacterControllerPtr()->isPlaying());
    }
    if (visitor.bubbleFigureController())
    {
        EXPECT_FALSE(visitor.bubbleFigureController()->isPlaying()) << "it was not playing when paused";
    }
    bench->frame();
    EXPECT_EQ(patience + 100, visitor.patienceElapsedMs());
}

// Three customers in their slots on both models, wanting 1, 3 and 5 items; then the
// middle one, served, asks for change with the coin in its bubble.
class SellItCustomerFrames : public SellItCustomer, public testing::WithParamInterface<bool>
{
};

TEST_P(SellItCustomerFrames, ThreeCustomersShowTheirCountsAndACoin)
{
    const bool tablet = GetParam();
    const std::string size = tablet ? "480x272" : "320x240";
    const Pelmora_Character::Type types[3] = {Pelmora_Character::Ali, Pelmora_Character::Hap, Pelmora_Character::Zad};
    std::vector<Planned> planned;
    for (int slot = 0; slot < 3; ++slot)
    {
        Planned p = customer(types[slot], 1 + 2 * slot, 60000);
        p.slot = slot;
        p.needsChange = slot == 1;
        planned.push_back(p);
    }
    ASSERT_TRUE(open(planned, GameCharacter::Rud, tablet ? GameBench::Options() : GameBench::handheld()));
    for (int slot = 0; slot < 3; ++slot)
        store->customer(slot).MoveToBooth();
    const auto settled = [&](SellItCharacter::SELL_IT_CHARACTER_STATE middle)
    {
        return bench->waitUntil(
            [&]
            {
                return store->customer(0).phase() == SellItCharacter::WAITING_FOR_ITEMS &&
                       store->customer(1).phase() == middle &&
                       store->customer(2).phase() == SellItCharacter::WAITING_FOR_ITEMS &&
                       !store->audio().isSpeechPlaying();
            },
            "the customers waiting, nothing said");
    };
    ASSERT_TRUE(settled(SellItCharacter::WAITING_FOR_ITEMS));
    bench->runFor(1000);
    EXPECT_TRUE(bench->matches(REFERENCES "/store-customers-" + size + ".png", OUTPUT));

    store->customer(1).IncrementItemsGiven(3);
    ASSERT_TRUE(settled(SellItCharacter::NEEDS_CHANGE));
    bench->runFor(1000);
    EXPECT_TRUE(bench->matches(REFERENCES "/store-customers-coin-" + size + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(BothModels, SellItCustomerFrames, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Tablet" : "Handheld"; });

// Types, the seller and a walk shorter than a stride stay violated preconditions.
TEST_F(SellItCustomer, TheAssertionsTheStoresPlanKeepsFromFiring)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(open({customer(Pelmora_Character::Ali)}));
    SellItCharacterPtr spare(new SellItCharacter());
    const auto build = [&](SellItState* state, int type, int seller)
    {
        spare->Initialize(state, &store->audio(), Pelmora_Character::Type(type), "Sell_It_Nursery/", 0, 0, 1000, 1,
                          Reason_For_Purchase::Plain, GameCharacter::Type(seller));
    };
    EXPECT_DEATH(build(nullptr, 0, 0), "Sell It State should not be null");
    EXPECT_DEATH(build(store, 10, 0), "Pelmora character type out of bounds");
    EXPECT_DEATH(build(store, 0, 3), "Sales character type out of bounds");
    SellItCharacter& visitor = store->customer();
    EXPECT_DEATH(visitor.AnimateTo(Vector3<tFixed>(tFixed::fromRaw(1000), tFixed(), tFixed()), false),
                 "Animation time should be greater than 0");
    EXPECT_DEATH(visitor.AnimateTo(Vector3<tFixed>(tFixed(-80), tFixed(), tFixed()), false),
                 "Num walk cycles shouldn't be zero");
}

} // namespace

namespace
{

// The warnings written while it is installed.
class Warnings
{
public:
    Warnings() : listener(new Listener(messages)) { Debug::addListener(listener); }
    ~Warnings() { Debug::removeListener(listener); }
    std::vector<std::string> messages;

private:
    class Listener : public TraceListener
    {
    public:
        explicit Listener(std::vector<std::string>& into) : TraceListener(DebugLevel::Warning), into(into) {}

    private:
        void writeMessage(const std::string& message) override { into.push_back(message); }
        std::vector<std::string>& into;
    };
    Listener* listener; // raw: Debug owns it until it is removed
};

// The title's scene of `scene`, on its own: a character name may be in several scenes.
struct TitleScene
{
    explicit TitleScene(const std::string& scene) { manager.addSceneInfo(scene); }
    bool hasPicture(const std::string& name) const { return manager.spriteManager.hasSprite(name); }
    // The animation's frame count, -1 when the figure or the animation is not there.
    int frames(const std::string& figure, const std::string& animation) const
    {
        const auto found = manager.characterInfos.find(figure);
        if (found == manager.characterInfos.end())
            return -1;
        for (const SceneManager::AnimationInfo& info : found->second.animations)
            if (info.name == animation)
                return info.frameCount;
        return -1;
    }
    SceneManager manager;
};

// Every customer's pictures and animations, each background's bubble and item pictures,
// the coin and the customers' effects are in the built title; a stride has the frames
// its walk is timed by.
TEST(SellItCustomerTitle, EveryPictureAnimationAndEffectOfTheCustomersIsInTheTitle)
{
    GameBench bench; // the built title's paths
    for (int t = 0; t < Pelmora_Character::Count; ++t)
    {
        const characterInfo& info = SellItCharacter::sellItCharacterInfo[t];
        SCOPED_TRACE(info.name);
        const TitleScene scene(t < Pelmora_Character::Zoz ? "Sell_It_Other" : "Sell_It_Main");
        EXPECT_TRUE(scene.hasPicture(info.image));
        EXPECT_TRUE(scene.hasPicture(info.image.substr(0, info.image.size() - 4) + "_highlight.png"));
        for (const char* animation : {"walk-p1", "p1_idle", "p1LF", "ca", "no", "timeout"})
            EXPECT_GT(scene.frames(info.name, animation), 0) << animation;
        EXPECT_EQ(int(SellItCharacter::WALK_CYCLE_FRAMES[t]), scene.frames(info.name, "walk"));
    }
    for (const SellItBackground::Type place :
         {SellItBackground::AdventureLand, SellItBackground::Museum, SellItBackground::Nursery})
    {
        const std::string name = CustomerStore::sceneOf(place);
        SCOPED_TRACE(name);
        const TitleScene scene(name);
        EXPECT_GT(scene.frames("bubble", "idle"), 0);
        EXPECT_GT(scene.frames("bubble", "grow"), 0);
        for (const char* picture : {"/bubble_idle_001.png", "/bubble_highlight.png"})
            EXPECT_TRUE(scene.hasPicture(name + picture)) << picture;
        for (int n = 1; n <= 5; ++n)
            for (const char* product : {"box", "game", "potion"})
                EXPECT_TRUE(scene.hasPicture(name + "/" + std::to_string(n) + "_" + product + ".png"))
                    << n << " " << product;
    }
    EXPECT_TRUE(TitleScene("change_it").hasPicture(SellItCharacter::kCoinPicture));
    for (const char* effect : {SellItCharacter::kDisappointedEffect, SellItCharacter::kBubbleEffect})
        EXPECT_TRUE(std::filesystem::exists(ProductBench::builtTitle() + "audio/" + effect)) << effect;
}

} // namespace

// A title without the other customers' figures: each is reported once, and a visit goes
// on without it, its waits for the figure's animations passing at once.
TEST(SellItCustomerTitle, AFigureTheTitleLacksIsReportedAndTheVisitGoesOn)
{
    TempFolder title;
    const std::string folder = title / "title";
    ProductBench::linkBuiltTitle(folder, "metadata/Sell_It_Other.chr");
    GameBench::Options options;
    options.titleFolder = folder;
    options.frameMs = 100;
    Warnings warnings;
    GameBench bench(options);
    CustomerStore* store = new CustomerStore(GameCharacter::Zoz, {customer(Pelmora_Character::Cam)});
    ASSERT_TRUE(bench.push(store));
    SellItCharacter& visitor = store->customer();
    EXPECT_FALSE(visitor.figure());
    EXPECT_FALSE(visitor.GetCharacterControllerPtr());
    EXPECT_TRUE(visitor.bubbleParts()[3]) << "the bubble is the background's";
    EXPECT_EQ(1, std::count(warnings.messages.begin(), warnings.messages.end(),
                            "The title has no character cam; the screen leaves it out\n"));
    visitor.MoveToBooth();
    ASSERT_TRUE(bench.waitUntil([&] { return visitor.phase() == SellItCharacter::WAITING_FOR_ITEMS; }, "the greeting"));
    ASSERT_TRUE(bench.waitUntil([&] { return !store->audio().isSpeechPlaying(); }, "the greeting said"));
    visitor.IncrementItemsGiven(1);
    ASSERT_TRUE(bench.waitUntil([&] { return visitor.phase() == SellItCharacter::WAITING_TO_LEAVE; }, "the hand-off"));
    visitor.MoveOffscreen();
    ASSERT_TRUE(bench.waitUntil([&] { return visitor.phase() == SellItCharacter::IDLE; }, "the walk-off"));
    EXPECT_EQ((std::vector<std::string>{"star 0", "handoff 0", "arrived 0"}), store->events);
}
