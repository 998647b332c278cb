// The store's developer menu on the bench with the built title: its arrows step round
// at both ends, its check writes the run's store and starts it, the store comes back to
// the menu at its defaults, and the keys only answer with the limit sound but Home, which
// leaves.

#include "GameBench.h"

#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCheatState.h"
#include "Vandrel/Store/SellItState.h"

#include "CButtonEventQueue.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

// The jump menu's place: the screen below the developer menu.
class JumpMenu : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(JumpMenu)
};

const Rtti JumpMenu::RuntimeType("Vandrel.JumpMenu", &VozidevUdevGameState::RuntimeType);

class SellItCheat : public testing::Test
{
protected:
    SellItCheatState* start()
    {
        if (!bench.push(new JumpMenu()))
            return nullptr;
        menu = new SellItCheatState();
        return bench.push(menu) ? menu : nullptr;
    }

    std::vector<std::string> labels() const { return menu->labels(); }

    int soundsOf(const std::string& file, std::size_t from) const
    {
        const std::vector<std::string> heard = bench.soundFilesFrom(from);
        return int(std::count(heard.begin(), heard.end(), file));
    }

    GameBench bench;
    SellItCheatState* menu = nullptr; // raw: the state stack owns it
};

const std::vector<std::string> Defaults = {"FLASHING_BOOTH_SIGN", "Scuttlebutt OFF", "Random buyers", "ZOZ - seller"};

TEST_F(SellItCheat, TheArrowsStepRoundAtBothEnds)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(Defaults, labels());
    EXPECT_FALSE(SellItCheatState::_overrideBuyer);
    const std::size_t mark = bench.soundMark();
    const struct
    {
        const char* arrow;
        int row;
        const char* label;
    } steps[] = {
        {"buyer_left", 2, "Rud - buyer"},
        {"buyer_right", 2, "Random buyers"},
        {"buyer_right", 2, "Ali - buyer"},
        {"upgrade_left", 0, "PIGGY_BANK"},
        {"upgrade_right", 0, "FLASHING_BOOTH_SIGN"},
        {"upgrade_right", 0, "RED_CARPET"},
        {"scuttlebutt_left", 1, "Scuttlebutt ON"},
        {"scuttlebutt_right", 1, "Scuttlebutt OFF"},
        {"seller_left", 3, "RUD - seller"},
        {"seller_right", 3, "ZOZ - seller"},
        {"seller_right", 3, "ZAD - seller"},
    };
    for (const auto& step : steps)
    {
        ASSERT_TRUE(bench.press(step.arrow));
        EXPECT_EQ(step.label, labels()[std::size_t(step.row)]) << step.arrow;
    }
    EXPECT_EQ(int(sizeof steps / sizeof steps[0]), soundsOf("h_SX_SelectSfx_6.ogg", mark)) << "one select a press";
}

// The check writes the run's store for the choices and starts it over the menu; the
// store's end brings the menu back at its defaults.
TEST_F(SellItCheat, TheCheckStartsTheChosenStoreAndItsEndReturnsToTheDefaults)
{
    ASSERT_TRUE(start());
    const struct
    {
        int seller;
        int scuttlebutt;
        int buyerSteps; // right from random buyers
        int upgradeSteps;
        int stage;
    } cases[] = {
        {2, 1, 5, 2, 34}, // Rud, followed, Obe, the balloon
        {0, 0, 0, 0, 13},
        {1, 0, 10, 5, 24},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("seller " + std::to_string(c.seller));
        for (int n = 0; n < c.seller; ++n)
            menu->IncrementSeller(true);
        for (int n = 0; n < c.scuttlebutt; ++n)
            menu->IncrementScuttle(true);
        for (int n = 0; n < c.buyerSteps; ++n)
            menu->IncrementBuyer(true);
        for (int n = 0; n < c.upgradeSteps; ++n)
            menu->IncrementUpgrade(true);
        const int buyer = SellItCheatState::_buyer;
        ASSERT_TRUE(bench.press("shared/check"));
        ASSERT_TRUE(bench.waitForState("SellItState"));
        const VozidevUdevPlayer& record = *bench.player();
        EXPECT_TRUE(record.singleStage);
        EXPECT_FALSE(record.keepGoing);
        EXPECT_EQ(3, record.posterExtraCustomers);
        EXPECT_EQ(c.upgradeSteps, record.upgradeChoice);
        EXPECT_EQ(c.scuttlebutt == 1 ? 1 : 2, record.scuttlebuttCompliance);
        EXPECT_EQ(6 * c.seller, record.scuttlebuttType);
        EXPECT_EQ(0, record.scuttlebuttParam);
        EXPECT_EQ(c.stage, record.playStage);
        EXPECT_EQ(buyer, SellItCheatState::_buyer);
        EXPECT_EQ(buyer != SellItCheatState::RANDOM_BUYERS, SellItCheatState::_overrideBuyer);
        const SellItState* store = bench.topAs<SellItState>();
        ASSERT_TRUE(store);
        EXPECT_EQ(c.seller, store->sellerKid());
        EXPECT_EQ(record.playingChapter, store->place());
        EXPECT_LT(unsigned(store->place()), 3u);
        bench.topAs<SellItState>()->AdvanceToNextGameStage();
        ASSERT_TRUE(bench.waitForState("SellItCheatState"));
        EXPECT_EQ(Defaults, labels());
        EXPECT_FALSE(SellItCheatState::_overrideBuyer);
        EXPECT_FALSE(bench.player()->singleStage);
    }
}

TEST_F(SellItCheat, TheKeysAnswerWithTheLimitSoundAndHomeLeaves)
{
    ASSERT_TRUE(start());
    std::size_t mark = bench.soundMark();
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    bench.pressAndRelease(0x10);
    EXPECT_EQ(2, soundsOf("h_WIXL_LimitSfx_6.ogg", mark));
    EXPECT_EQ(Defaults, labels()) << "the keys choose nothing";
    mark = bench.soundMark();
    bench.pressAndRelease(Tovarin::Quenta::kButtonHome | 0x1);
    ASSERT_TRUE(bench.waitForState("JumpMenu"));
    EXPECT_EQ(1, soundsOf("h_WIXL_LimitSfx_6.ogg", mark));
}

} // namespace
