// The end of a store day on the game bench with the built title, each day played by finger
// to the coins it needs: the outcome of the coins against the goal as the seller tells
// it, the high score of the chapter and level, the records and badges of the day, and
// where the child goes when the outro ends.

#include "GameBench.h"
#include "ServeStep.h"

#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItLines.h"
#include "Vandrel/Store/SellItState.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHome;

namespace
{

class UnderOutro : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(UnderOutro)
};

const Rtti UnderOutro::RuntimeType("Vandrel.UnderOutro", &VozidevUdevGameState::RuntimeType);

enum Outcome
{
    Good,
    Average,
    Bad
};

// How a played day ends: the developer's end key as soon as the coins are in (every
// customer counted as served), or the last customer leaving.
enum Ending
{
    EndKey,
    LastOneLeaves
};

class SellItOutro : public testing::Test
{
protected:
    // A store day on the current bench, played until `coins` are earned, then ended; its
    // outro starts.
    struct Day
    {
        int level;
        int coins;
        GameCharacter::Type seller = GameCharacter::Zad;
        bool singleStage = true;
        int chapter = 1;
        Ending ending = EndKey;
    };
    SellItState& endDay(const Day& day)
    {
        VozidevUdevPlayer& record = *bench->player();
        record.playingSubchapter = day.level;
        record.playingChapter = day.chapter;
        record.singleStage = day.singleStage;
        record.playStage = 24;
        record.setTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag), true);
        record.setTutorialPlayed(Tutorials::Type(SellItState::kMultipleItemFlag), true);
        record.setTutorialPlayed(Tutorials::Type(ChangeItPopup::kIntroFlag), true);
        EXPECT_TRUE(bench->push(new UnderOutro()));
        store = new SellItState(day.seller, SellItBackground::AdventureLand);
        EXPECT_TRUE(bench->push(store));
        const std::vector<SellItCharacterPtr> served = servedFor(day.coins);
        EXPECT_FALSE(served.empty() && day.coins > 0) << "no customers of the day want " << day.coins << " in all";
        bool keyPressed = false;
        const bool ended = bench->waitUntil(
            [&]
            {
                if (store->state() == SellItState::SELL_IT_OUTRO)
                {
                    // The last one gone in this frame: the outro starts in the next.
                    if (!keyPressed)
                        mark = bench->soundMark();
                    return true;
                }
                if (serveStep(*bench, *store, served))
                    return false;
                if (day.ending == EndKey && store->coins() == day.coins && !store->popup()->isOpen())
                {
                    mark = bench->soundMark();
                    keyPressed = true;
                    bench->pressAndRelease(SellItState::kDeveloperEndKey);
                }
                return false;
            },
            "the day's end", 6000);
        EXPECT_TRUE(ended) << "coins " << store->coins() << " of " << day.coins;
        bench->frames(2);
        EXPECT_EQ(day.coins, store->coins());
        return *store;
    }

    // Customers of the day (kept here: the store lets go of those who leave) whose wants
    // make `coins` in all, those who pay without needing change taken first where they
    // can; none when no choice makes them.
    std::vector<SellItCharacterPtr> servedFor(int coins) const
    {
        std::vector<SellItCharacterPtr> day;
        for (int slot = 0; slot < int(store->booth().size()); ++slot)
            if (slot != store->emptyBoothSlot())
                day.push_back(store->booth()[std::size_t(slot)]);
        for (const SellItCharacterPtr& later : store->waitingLine())
            day.push_back(later);
        std::stable_partition(day.begin(), day.end(), [](const SellItCharacterPtr& c) { return !c->needsChange(); });
        std::vector<SellItCharacterPtr> chosen;
        const std::function<bool(std::size_t, int)> choose = [&](std::size_t from, int left)
        {
            if (left == 0)
                return true;
            for (std::size_t n = from; n < day.size(); ++n)
                if (day[n]->itemsWanted() <= left)
                {
                    chosen.push_back(day[n]);
                    if (choose(n + 1, left - day[n]->itemsWanted()))
                        return true;
                    chosen.pop_back();
                }
            return false;
        };
        return choose(0, coins) ? chosen : std::vector<SellItCharacterPtr>();
    }

    // The same on a fresh bench.
    SellItState& finish(int level, int coins, GameCharacter::Type seller = GameCharacter::Zad, bool singleStage = true,
                        Ending ending = EndKey)
    {
        fresh();
        Day day{level, coins, seller, singleStage};
        day.ending = ending;
        return endDay(day);
    }

    // A new bench, the one before gone first.
    void fresh()
    {
        store = nullptr;
        bench.reset();
        // Cheats on, for the developer keys; the clock's step made longer: a day runs long.
        GameBench::Options options;
        options.cheats = true;
        options.frameMs = 50;
        bench.reset(new GameBench(options));
    }

    // The outcome the seller told, by the line said first of its own.
    Outcome told(GameCharacter::Type seller) const
    {
        for (const std::string& file : bench->soundFilesFrom(mark))
            for (int draw = 0; draw < 4; ++draw)
            {
                if (file == SellItLines::goodLine(seller, draw))
                    return Good;
                if (file == SellItLines::averageLine(seller, draw))
                    return Average;
                if (file == SellItLines::badLine(seller, draw))
                    return Bad;
            }
        ADD_FAILURE() << "no outcome line heard";
        return Bad;
    }

    bool heard(const std::string& file) const { return bench->heardSince(mark, file); }

    // Frames until the outro's list has ended and the store has gone.
    testing::AssertionResult storeLeft()
    {
        return bench->waitUntil([&] { return bench->topAs<SellItState>() == nullptr; }, "the store gone", 3000);
    }

    std::unique_ptr<GameBench> bench;
    SellItState* store = nullptr; // raw: the state stack owns it
    std::size_t mark = 0;
};

// Goals 3, 6, 10, 15 and 20 at levels 0 to 4: the goal met is good; short of it, more
// than 58981 / 65536 of it is average, else bad.
TEST_F(SellItOutro, TheCoinsAgainstTheGoalGiveTheOutcome)
{
    const struct
    {
        int level, coins;
        Outcome outcome;
    } cases[] = {
        {0, 3, Good},     {0, 2, Bad},  {1, 5, Bad},      {1, 7, Good},     {2, 10, Good}, {2, 9, Average}, {2, 8, Bad},
        {3, 14, Average}, {3, 13, Bad}, {4, 18, Average}, {4, 19, Average}, {4, 17, Bad},  {4, 20, Good},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", coins " + std::to_string(c.coins));
        finish(c.level, c.coins);
        ASSERT_TRUE(storeLeft());
        EXPECT_EQ(c.outcome, told(GameCharacter::Zad));
        EXPECT_TRUE(heard(SellItLines::kCountOpening));
        EXPECT_EQ(c.outcome != Good, heard(SellItLines::joiningWord(GameCharacter::Zad, c.coins)));
    }
    // Only Zoz clucks before a bad day's line.
    finish(2, 8, GameCharacter::Zoz);
    ASSERT_TRUE(storeLeft());
    EXPECT_EQ(Bad, told(GameCharacter::Zoz));
    EXPECT_TRUE(heard(SellItLines::kCluck));
    finish(2, 8, GameCharacter::Rud);
    ASSERT_TRUE(storeLeft());
    EXPECT_FALSE(heard(SellItLines::kCluck));
}

// A good day stores coins x 100 when it beats the chapter and level's score, telling of a
// new high score only over one that was not 0; a chapter of none is drawn and stored first.
TEST_F(SellItOutro, AGoodDayKeepsTheBetterHighScore)
{
    const struct
    {
        int old, coins, stored;
        bool told;
    } cases[] = {{0, 10, 1000, false}, {500, 10, 1000, true}, {1200, 11, 1200, false}, {-7, 10, 1000, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("old " + std::to_string(c.old));
        fresh();
        const int level = 2;
        VozidevUdevPlayer* record = bench->player();
        record->highScore[1][level] = c.old;
        SellItState& s = endDay({level, c.coins});
        EXPECT_EQ(c.stored, record->highScore[1][level]);
        EXPECT_EQ(c.told, s.newHighScore());
        ASSERT_TRUE(storeLeft());
        EXPECT_EQ(c.told, heard(SellItLines::kNewHighScore));
    }

    fresh();
    Day none{0, 4, GameCharacter::Zoz};
    none.chapter = 3;
    endDay(none);
    const int chapter = bench->player()->playingChapter;
    ASSERT_GE(chapter, 0);
    ASSERT_LT(chapter, 3);
    EXPECT_EQ(400, bench->player()->highScore[chapter][0]);
}

// Every outro counts a play of the seller and earns "FUNDRAISER"; a day with every
// customer served (as the developer's end key counts it) counts, and the third such earns
// "MEGA SMILES".
TEST_F(SellItOutro, TheDayIsCountedAndItsBadgesEarned)
{
    for (int served = 0; served < 3; ++served)
    {
        SellItState& s = finish(0, 3, GameCharacter::Zad, true, LastOneLeaves);
        EXPECT_LT(s.served(), s.totalCustomers());
        VozidevUdevPlayer& record = *bench->player();
        EXPECT_EQ(1, record.kidPlayCount[GameCharacter::Zad]);
        EXPECT_TRUE(record.hasBadge(BadgeName::Fundraiser));
        EXPECT_EQ(0, record.storeOutroCount) << "not everyone was served";
    }
    fresh();
    VozidevUdevPlayer* record = bench->player();
    record->storeOutroCount = 1;
    for (int game = 2; game <= 3; ++game)
    {
        endDay({0, 3, GameCharacter::Rud});
        EXPECT_EQ(game, record->storeOutroCount);
        EXPECT_EQ(game == 3, record->hasBadge(BadgeName::MegaSmiles));
        ASSERT_TRUE(storeLeft());
    }
}

// When the list ends: a store from the developer menu goes back to it whatever the day;
// otherwise a day short of the goal sets play stage 2 (the chapter picker); after a yes to
// the quit question the outro leaves nothing to do.
TEST_F(SellItOutro, TheEndLeadsBackOrOn)
{
    finish(2, 10);
    ASSERT_TRUE(storeLeft());
    EXPECT_TRUE(bench->topAs<UnderOutro>());
    EXPECT_EQ(24, bench->player()->playStage);

    finish(2, 8);
    ASSERT_TRUE(storeLeft());
    EXPECT_TRUE(bench->topAs<UnderOutro>());

    finish(2, 9, GameCharacter::Zad, false);
    ASSERT_TRUE(storeLeft());
    EXPECT_EQ(2, bench->player()->playStage);

    // The child asks to quit as a good day's outro ends and answers yes: the outro's end,
    // heard while the yes is said, does not move the story on.
    SellItState& s = finish(2, 10, GameCharacter::Zad, false);
    ASSERT_TRUE(bench->waitUntil([&] { return heard(SellItLines::kSilence); }, "the outro's last item", 3000));
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(s.quitQuestion().isShown());
    bench->frames(2);
    bench->touchObject(*s.quitQuestion().dialogBox()->yesButton);
    ASSERT_TRUE(storeLeft());
    EXPECT_TRUE(bench->topAs<UnderOutro>());
    EXPECT_EQ(24, bench->player()->playStage);
}

} // namespace
