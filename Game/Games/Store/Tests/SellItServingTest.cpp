// The store's serving on the game bench with the built title: item icons dragged by a
// finger onto a customer (too few, then the rest; too many; onto nobody), the coins,
// badges and stars they bring, the nearer of two customers under a dragged icon, the
// seller's thanks, the coin popup for change and its star, and the booth slots filled
// from the queue as customers leave, until the last one leaving ends the day. The
// customers' own clocks stand still until a case lets the first wave walk in: the others
// put them in the phase they need.

#include "CustomerStore.h"
#include "GameBench.h"
#include "ScreenMoments.h"
#include "ServeStep.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"
#include "Vandrel/Shell/ScreenEvents.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItState.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

class UnderServing : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(UnderServing)
};

const Rtti UnderServing::RuntimeType("Vandrel.UnderServing", &VozidevUdevGameState::RuntimeType);

class Warnings : public TraceListener
{
public:
    explicit Warnings(std::vector<std::string>& into) : TraceListener(DebugLevel::Warning), into(into) {}

private:
    void writeMessage(const std::string& message) override { into.push_back(message); }
    std::vector<std::string>& into;
};

const char* const kItemGiven = "h_SX_ItemGivenToCustomerSfx_6.ogg";
const char* const kCorrect = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const kWrong = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const kLimit = "h_WIXL_LimitSfx_6.ogg";
const char* const kStar = "h_SX_StarEarnedSfx_6.ogg";

// How far a customer walks in from where it waits off-screen.
const int kWalkIn = 360;
const ProductBench::Point kNobody{30, 30};

class SellItServing : public testing::Test
{
protected:
    // A store of `seller` at `level` on a fresh bench, playing.
    SellItState& start(int level, GameCharacter::Type seller = GameCharacter::Zad)
    {
        fresh(GameBench::Options());
        return open(level, seller);
    }

    // A new bench, the one before gone first.
    void fresh(const GameBench::Options& options)
    {
        store = nullptr;
        bench.reset();
        bench.reset(new GameBench(options));
    }

    // A store of `seller` at `level` on the current bench, playing.
    SellItState& open(int level, GameCharacter::Type seller = GameCharacter::Zad)
    {
        bench->player()->playingSubchapter = level;
        bench->player()->upgradeChoice = 5;
        EXPECT_TRUE(bench->push(new UnderServing()));
        store = new SellItState(seller, SellItBackground::AdventureLand);
        EXPECT_TRUE(bench->push(store));
        bench->frame();
        store->ChangeState(SellItState::SELL_IT_PLAY);
        return *store;
    }

    // The store's first wave walks in, greets and waits, its clocks running from then on.
    SellItState& walkIn(SellItState& s)
    {
        s.ChangeState(SellItState::SELL_IT_START_WAVE);
        EXPECT_TRUE(bench->waitUntil(
            [&]
            {
                for (int slot = 0; slot < int(s.booth().size()); ++slot)
                    if (slot != s.emptyBoothSlot() &&
                        s.booth()[std::size_t(slot)]->phase() != SellItCharacter::WAITING_FOR_ITEMS)
                        return false;
                return !bench->lineSounding();
            },
            "the first wave waiting", 3000));
        return s;
    }

    // The customer of `slot` at the booth, waiting for `wanted` items.
    SellItCharacter& waiting(int slot, int wanted)
    {
        SellItCharacter& c = *store->booth()[std::size_t(slot)];
        c.cullMode = Spatial::CullNever;
        show(c.characterButton(), true);
        show(c.bubbleButton(), true);
        setUpVisit(c,
                   [wanted](SellItCharacter::Visit& v)
                   {
                       v.phase = SellItCharacter::WAITING_FOR_ITEMS;
                       v.itemsWanted = wanted;
                       v.itemsGiven = 0;
                   });
        return c;
    }

    // The customer of `slot` waiting for `wanted` items where it stands once it has
    // walked in, in reach of a finger (a frame puts it there on the screen).
    SellItCharacter& atBooth(int slot, int wanted)
    {
        SellItCharacter& c = waiting(slot, wanted);
        c.movePosition(tFixed(-kWalkIn), tFixed(), tFixed());
        bench->frame();
        return c;
    }

    ProductBench::Point iconPoint(int items) const
    {
        return bench->screenPointOf(*store->itemIcons()[std::size_t(items - 1)]);
    }

    // The icon of `items` dragged by a finger onto `customer` and let go: a drop counts
    // once the customer has been lit under the icon, so the finger rests there a frame.
    void drop(int items, const SellItCharacter& customer)
    {
        bench->drag(iconPoint(items), bench->screenPointOf(*customer.characterButton()), 1);
    }

    // The icon of `items` dragged to the counter's empty corner, away from every
    // customer, and let go.
    void dropOnNobody(int items) { bench->drag(iconPoint(items), kNobody, 1); }

    // A store at `level` on a fresh bench with the developer keys, its tutorials heard
    // before (so three customers pay with money needing change), playing.
    SellItState& cheatingOpen(int level)
    {
        GameBench::Options options;
        options.cheats = true;
        options.frameMs = 50;
        fresh(options);
        VozidevUdevPlayer& record = *bench->player();
        record.setTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag), true);
        record.setTutorialPlayed(Tutorials::Type(SellItState::kMultipleItemFlag), true);
        record.setTutorialPlayed(Tutorials::Type(ChangeItPopup::kIntroFlag), true);
        return open(level);
    }

    // One step of serving (serveStep) the booth's customers, or only `only` when given.
    void serveOne(SellItState& s, const SellItCharacter* only = nullptr)
    {
        std::vector<SellItCharacterPtr> customers;
        for (const SellItCharacterPtr& customer : s.booth())
            if (!only || customer.get() == only)
                customers.push_back(customer);
        serveStep(*bench, s, customers);
    }

    // `customer` served, and frames until it has left.
    testing::AssertionResult serveUntilGone(SellItState& s, const SellItCharacter& customer)
    {
        return bench->waitUntil(
            [&]
            {
                if (!customer.active())
                    return true;
                serveOne(s, &customer);
                return false;
            },
            "a customer served and gone", 4000);
    }

    bool heard(std::size_t mark, const char* file) const { return bench->heardSince(mark, file); }

    std::unique_ptr<GameBench> bench;
    SellItState* store = nullptr; // raw: the state stack owns it
};

// What the store raises for tests and scripts: each play state as it starts, each
// customer's ask with the items it wants (none for change), each drop on a waiting
// customer judged by whether its items fit, and the day's end with its share of the goal.
TEST_F(SellItServing, TheDaysMomentsAreRaisedAsTheKitsEvents)
{
    ScreenMoments watcher;
    SellItState& s = start(2);
    watcher.watch(s.events());
    bench->frame();
    EXPECT_EQ(std::vector<int>{SellItState::SELL_IT_PLAY}, watcher.steps);

    SellItCharacter& c = atBooth(0, 3);
    c.tellAsked(false);
    SellItCharacter& payer = waiting(1, 1);
    payer.tellAsked(true);
    ASSERT_EQ(2u, watcher.questions.size());
    EXPECT_EQ(0, watcher.questions[0].index);
    EXPECT_EQ(3, watcher.questions[0].answer);
    EXPECT_EQ(1, watcher.questions[1].index);
    EXPECT_EQ(0, watcher.questions[1].answer) << "change asks for no items";

    drop(2, c);
    drop(2, c);
    ASSERT_EQ(2u, watcher.judgements.size());
    EXPECT_TRUE(watcher.judgements[0].right);
    EXPECT_EQ(2, watcher.judgements[0].choice);
    EXPECT_FALSE(watcher.judgements[1].right) << "four is one too many";
    dropOnNobody(1);
    EXPECT_EQ(2u, watcher.judgements.size()) << "a drop on nobody is not judged";

    s.ChangeState(SellItState::SELL_IT_OUTRO);
    bench->frame();
    EXPECT_EQ((std::vector<int>{SellItState::SELL_IT_PLAY, SellItState::SELL_IT_OUTRO}), watcher.steps);
    ASSERT_EQ(1u, watcher.scores.size());
    EXPECT_FLOAT_EQ(float(s.coins()) / float(s.coinGoal()), watcher.scores[0]);
}

// A customer wanting 3 gets 2 (the item-given sound, no coins), then 1: served, three
// coins for the game and the player, the correct effect and a star for a quick serve.
// Too many is a wrong count with its effect, and a drop on nobody the limit effect. The
// icon is home after every drop.
TEST_F(SellItServing, ItemsDroppedOnTheLitCustomerAreCountedAndPaid)
{
    SellItState& s = start(2);
    ASSERT_EQ(3u, s.itemIcons().size());
    VozidevUdevPlayer& record = *bench->player();
    const int coinsBefore = record.coinsEarned;
    SellItCharacter& c = atBooth(0, 3);

    std::size_t mark = bench->soundMark();
    drop(2, c);
    EXPECT_EQ(s.itemHomes()[1], s.itemIcons()[1]->localTransform.getTranslation());
    EXPECT_EQ(2, c.itemsGiven());
    EXPECT_EQ(0, s.coins());
    EXPECT_TRUE(heard(mark, kItemGiven));
    EXPECT_FALSE(c.characterButton()->highlighted) << "every waiting customer goes dark after a drop";

    mark = bench->soundMark();
    drop(1, c);
    EXPECT_EQ(3, s.coins());
    EXPECT_EQ(coinsBefore + 3, record.coinsEarned);
    EXPECT_EQ(1, s.served());
    EXPECT_EQ(1, s.starsEarned()) << "served before half its patience";
    EXPECT_TRUE(heard(mark, kCorrect));
    EXPECT_FALSE(heard(mark, kItemGiven));

    SellItCharacter& greedy = atBooth(1, 2);
    mark = bench->soundMark();
    drop(3, greedy);
    EXPECT_EQ(1, s.wrongCounts());
    EXPECT_EQ(0, greedy.itemsGiven()) << "the customer starts counting again";
    EXPECT_EQ(3, s.coins());
    EXPECT_TRUE(heard(mark, kWrong));
    EXPECT_TRUE(heard(mark, kItemGiven)) << "the item-given sound follows on the one effect channel";

    mark = bench->soundMark();
    dropOnNobody(1);
    EXPECT_TRUE(heard(mark, kLimit));
    EXPECT_EQ(0, greedy.itemsGiven());
}

// Coins past 24 over every store earn "TONS OF FUNDS" once; the 20th star earns
// "TWINKLE TWINKLE" once, and the stars stop at 99.
TEST_F(SellItServing, CoinsAndStarsEarnTheirBadgesOnce)
{
    const struct
    {
        int coinsBefore, starsBefore, coinsAfter, starsAfter;
        bool funds, twinkle;
    } cases[] = {
        {21, 18, 24, 19, false, false},
        {22, 19, 25, 20, true, true},
        {60, 99, 63, 99, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("coins " + std::to_string(c.coinsBefore) + ", stars " + std::to_string(c.starsBefore));
        SellItState& s = start(2);
        VozidevUdevPlayer& record = *bench->player();
        record.coinsEarned = c.coinsBefore;
        record.starCount = c.starsBefore;
        const std::size_t mark = bench->soundMark();
        drop(3, atBooth(0, 3));
        EXPECT_EQ(c.coinsAfter, record.coinsEarned);
        EXPECT_EQ(c.starsAfter, record.starCount);
        EXPECT_EQ(c.funds, record.hasBadge(BadgeName::TonsOfFunds));
        EXPECT_EQ(c.twinkle, record.hasBadge(BadgeName::TwinkleTwinkle));
        EXPECT_TRUE(heard(mark, kStar));
        EXPECT_EQ("1", s.starCounter()->getText());
    }
}

// Two waiting customers under the dragged icon: the nearer stays lit and gets the drop;
// at equal distance the lower slot.
TEST_F(SellItServing, TheNearerOfTwoCustomersUnderTheIconIsLitAndServed)
{
    SellItState& s = start(1);
    const int a = s.emptyBoothSlot() == 0 ? 1 : 0;
    const int b = s.emptyBoothSlot() == 2 ? 1 : 2;
    SellItCharacter& low = atBooth(a, 2);
    SellItCharacter& high = atBooth(b, 2);
    if (!low.characterButton()->releasedGeo || !high.characterButton()->releasedGeo)
        FAIL() << "the title has no customer pictures";
    const DraggableButtonPtr icon = s.itemIcons()[0];
    bench->frame();
    // A finger holds the icon over the lower customer.
    const ProductBench::Point from = iconPoint(1);
    const ProductBench::Point over = bench->screenPointOf(*low.characterButton());
    bench->touchDown(from.x, from.y);
    bench->frame();
    bench->touchMove(over.x, over.y);
    bench->frame();
    // The two pictures 20 px apart with the icon between them, then the icon 4 px nearer
    // the higher slot.
    const auto centre = [](const SpatialPtr& n) { return n->worldBound->center; };
    const Vector3<tFixed> halfApart(tFixed(10), tFixed(), tFixed());
    s.booth()[std::size_t(a)]->movePosition(centre(icon) - halfApart - centre(low.characterButton()));
    s.booth()[std::size_t(b)]->movePosition(centre(icon) + halfApart - centre(high.characterButton()));
    // A frame to place the pictures, one to light who is under the icon.
    bench->frames(2);
    EXPECT_TRUE(low.characterButton()->highlighted) << "a tie goes to the lower slot";
    EXPECT_FALSE(high.characterButton()->highlighted);

    bench->touchMove(over.x + 4, over.y);
    bench->frames(2);
    EXPECT_FALSE(low.characterButton()->highlighted);
    EXPECT_TRUE(high.characterButton()->highlighted);
    bench->touchUp(over.x + 4, over.y);
    bench->frame();
    EXPECT_EQ(1, high.itemsGiven());
    EXPECT_EQ(0, low.itemsGiven());
}

// The seller thanks a customer served who has no thanks of its own, with one of its own
// five lines; when the line ends, customers waiting to leave are sent off and the others
// stay.
TEST_F(SellItServing, TheSellerThanksAndSendsOffWhoWaitsToLeave)
{
    SellItState& s = walkIn(start(1, GameCharacter::Rud));
    std::vector<SellItCharacter*> wave;
    for (int slot = 0; slot < int(s.booth().size()); ++slot)
        if (slot != s.emptyBoothSlot())
            wave.push_back(s.booth()[std::size_t(slot)].get());
    ASSERT_LE(2u, wave.size());
    SellItCharacter& leaving = *wave[0];
    SellItCharacter& staying = *wave[1];
    setUpVisit(leaving,
               [](SellItCharacter::Visit& v)
               {
                   v.saysThankYou = false;
                   v.needsChange = false;
               });
    const std::size_t mark = bench->soundMark();
    for (int left = leaving.itemsWanted(); left > 0; left -= 3)
        drop(std::min(3, left), leaving);
    ASSERT_TRUE(bench->waitUntil([&] { return leaving.phase() == SellItCharacter::WAITING_TO_LEAVE; },
                                 "the served customer waiting to leave"));
    bench->frame();
    std::vector<std::string> thanks;
    for (const std::string& file : bench->soundFilesFrom(mark))
        if (file.rfind("KVB_RUD_00", 0) == 0)
            thanks.push_back(file);
    ASSERT_EQ(1u, thanks.size());
    EXPECT_GE(thanks[0], "KVB_RUD_0088.ogg");
    EXPECT_LE(thanks[0], "KVB_RUD_0092.ogg");
    ASSERT_TRUE(bench->lineSounding());
    EXPECT_EQ(SellItCharacter::WAITING_TO_LEAVE, leaving.phase()) << "it waits for the seller's line";

    ASSERT_TRUE(bench->waitUntil([&] { return !bench->lineSounding(); }, "the thanks' end"));
    bench->frames(2);
    EXPECT_EQ(SellItCharacter::WAITING_TO_WALK, leaving.phase()) << "sent off, to walk back out";
    EXPECT_EQ(SellItCharacter::WAITING_FOR_ITEMS, staying.phase());
    EXPECT_LT(staying.patienceElapsedMs(), staying.patienceMs());
}

// A tap on a customer waiting for change: the booth stands still, the meter hides and
// the popup asks; its end sends the customer off, with a star only for the third change
// made at the first try. A day brings three who pay with money needing change.
TEST_F(SellItServing, ChangeOpensThePopupAndItsThirdFirstTryEarnsAStar)
{
    const struct
    {
        const char* what;
        std::vector<bool> rightFirst;
        std::vector<int> stars;
    } cases[] = {
        {"all three right at once", {true, true, true}, {0, 0, 1}},
        {"the first wrong at first", {false, true, true}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SellItState& s = walkIn(cheatingOpen(1));
        std::vector<int> stars;
        int starsBefore = 0;
        bool answered = false;
        SellItCharacter* asking = nullptr;
        const bool played = bench->waitUntil(
            [&]
            {
                const ChangeItPopupPtr& popup = s.popup();
                if (asking && !popup->isOpen())
                {
                    // The popup has closed.
                    EXPECT_EQ(Spatial::CullNever, s.coinBar()->cullMode);
                    EXPECT_NE(SellItCharacter::NEEDS_CHANGE, asking->phase()) << "the customer is on its way";
                    if (asking->GetCharacterControllerPtr())
                    {
                        EXPECT_TRUE(asking->GetCharacterControllerPtr()->isPlaying());
                    }
                    stars.push_back(s.starsEarned() - starsBefore);
                    asking = nullptr;
                    return stars.size() == c.rightFirst.size();
                }
                if (asking)
                {
                    if (!answered && (popup->state() == ChangeItPopup::StateQuestion ||
                                      popup->state() == ChangeItPopup::StateWaitForAnswer))
                    {
                        answered = true;
                        bench->pressAndRelease(c.rightFirst[stars.size()] ? ChangeItPopup::kRightKey
                                                                          : ChangeItPopup::kWrongKey);
                    }
                    return false;
                }
                for (const SellItCharacterPtr& customer : s.booth())
                    if (customer->active() && customer->phase() == SellItCharacter::NEEDS_CHANGE)
                    {
                        starsBefore = s.starsEarned();
                        bench->touchObject(*customer->characterButton());
                        EXPECT_TRUE(popup->isOpen());
                        EXPECT_EQ(customer->id(), s.changeSlot());
                        EXPECT_EQ(Spatial::CullHidden, s.coinBar()->cullMode);
                        if (customer->GetCharacterControllerPtr())
                        {
                            EXPECT_FALSE(customer->GetCharacterControllerPtr()->isPlaying());
                        }
                        asking = customer.get();
                        answered = false;
                        return false;
                    }
                serveOne(s);
                return false;
            },
            "three changes made", 8000);
        ASSERT_TRUE(played) << stars.size() << " changes made";
        EXPECT_EQ(c.stars, stars);
    }
}

// No customer at the booth raises a slot past it, so the store's handler is given one.
TEST_F(SellItServing, ChangeForASlotPastTheBoothIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SellItState& s = start(1);
            s.ChangeItGameStarted(SellItCharacterEventArgs{3});
        },
        "character_id out of bounds");
}

// Level 0 (a first wave of two): a customer served leaving lets in the first queued
// customer of a type not at the booth; with none such the warning is written and the
// slot waits for the next departure; the last one leaving with none to come ends the day.
TEST_F(SellItServing, LeavingCustomersAreReplacedFromTheQueueUntilTheDayEnds)
{
    SellItState& s = walkIn(cheatingOpen(0));
    ASSERT_EQ(2, s.firstWaveSize());
    ASSERT_EQ(3, s.customersToCome());
    std::vector<SellItCharacterPtr> used;
    for (int slot = 0; slot < 3; ++slot)
        if (slot != s.emptyBoothSlot())
            used.push_back(s.booth()[std::size_t(slot)]);
    const Pelmora_Character::Type staying = used[1]->characterType();

    // The first in the queue is of the staying customer's type: the second comes.
    setUpVisit(*s.waitingLine()[0], [staying](SellItCharacter::Visit& v) { v.characterType = staying; });
    const SellItCharacterPtr second = s.waitingLine()[1];
    ASSERT_TRUE(serveUntilGone(s, *used[0]));
    EXPECT_EQ(2, s.customersToCome());
    ASSERT_EQ(2u, s.waitingLine().size());
    EXPECT_EQ(staying, s.waitingLine()[0]->characterType()) << "the skipped one keeps its place";
    const int taken = second->id();
    EXPECT_TRUE(taken == used[0]->id() || taken == s.emptyBoothSlot());
    EXPECT_EQ(second, s.booth()[std::size_t(taken)]);
    EXPECT_TRUE(second->active());

    // Everyone queued is of a type at the booth: the slot stays free.
    for (const SellItCharacterPtr& queued : s.waitingLine())
        setUpVisit(*queued, [&second](SellItCharacter::Visit& v) { v.characterType = second->characterType(); });
    std::vector<std::string> warnings;
    Warnings* listener = new Warnings(warnings);
    Debug::addListener(listener);
    const bool gone = serveUntilGone(s, *used[1]);
    Debug::removeListener(listener);
    ASSERT_TRUE(gone);
    EXPECT_EQ(1, std::count(warnings.begin(), warnings.end(),
                            "Might be a problem. Same character in queue as one on screen.\n"));
    EXPECT_EQ(2, s.customersToCome());
    EXPECT_EQ(2u, s.waitingLine().size());

    // The next departure lets one of them in.
    ASSERT_TRUE(serveUntilGone(s, *second));
    EXPECT_EQ(1, s.customersToCome());
    EXPECT_EQ(1u, s.waitingLine().size());
    EXPECT_NE(SellItState::SELL_IT_OUTRO, s.state());

    // The rest are served and leave; the last one ends the day.
    EXPECT_TRUE(bench->waitUntil(
        [&]
        {
            if (s.state() == SellItState::SELL_IT_OUTRO)
                return true;
            serveOne(s);
            return false;
        },
        "the day's end", 8000));
    EXPECT_EQ(0, s.customersToCome());
    EXPECT_TRUE(s.waitingLine().empty());
}

} // namespace
