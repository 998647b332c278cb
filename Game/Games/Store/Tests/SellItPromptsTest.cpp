// The store's prompts and keys on the game bench with the built title: the reminder a
// waiting customer brings after 10 s of play without input, again every 10 s, with the
// change reminders taking turns and a touch ending the hints; the hint key's three
// presses and its answers outside play; the keys the store has no use for on each model;
// and the developer's key that ends the day. Each case plays from the first wave at the
// booth, its customers standing there with patience to spare.

#include "CustomerStore.h"
#include "GameBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItLines.h"
#include "Vandrel/Store/SellItState.h"

#include "CButtonEventQueue.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;

namespace
{

typedef std::vector<std::string> Lines;

const char* const kHintSound = "h_WIXL_HintButtonSfx_6.ogg";
const char* const kLimit = "h_WIXL_LimitSfx_6.ogg";
// Zad's serve reminder and second hint.
const char* const kServe = "KVB_BN_0307.ogg";
const char* const kSecondHint = "KVB_BN_0321.ogg";
const char* const kChange[2] = {"KVB_BN_0310.ogg", "KVB_BN_0322.ogg"};

// Long enough that nobody leaves while a case runs.
const unsigned kPatienceMs = 600000;

class SellItPrompts : public testing::Test
{
protected:
    // A store of Zad's at `level` playing on a fresh bench, the first wave waiting to be
    // served. A coarser clock than the device's keeps the long waits short.
    SellItState& play(int level, GameBench::Options options = coarse())
    {
        store = nullptr;
        bench.reset();
        bench.reset(new GameBench(options));
        VozidevUdevPlayer& record = *bench->player();
        record.playingSubchapter = level;
        record.upgradeChoice = 5;
        record.setTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag), true);
        record.setTutorialPlayed(Tutorials::Type(SellItState::kMultipleItemFlag), true);
        store = new SellItState(GameCharacter::Zad, SellItBackground::AdventureLand);
        EXPECT_TRUE(bench->push(store));
        for (const SellItCharacterPtr& customer : store->booth())
            if (customer->id() != store->emptyBoothSlot())
            {
                customer->SetActive(true);
                standWaiting(*customer, SellItCharacter::WAITING_FOR_ITEMS);
            }
        store->ChangeState(SellItState::SELL_IT_PLAY);
        bench->frame();
        return *store;
    }

    static GameBench::Options coarse()
    {
        GameBench::Options options;
        options.frameMs = 50;
        return options;
    }

    static void standWaiting(SellItCharacter& customer, SellItCharacter::SELL_IT_CHARACTER_STATE phase)
    {
        customer.cullMode = Spatial::CullNever;
        show(customer.characterButton(), true);
        setUpVisit(customer,
                   [phase](SellItCharacter::Visit& v)
                   {
                       v.phase = phase;
                       v.needsChange = phase == SellItCharacter::NEEDS_CHANGE;
                       v.patienceMs = kPatienceMs;
                   });
    }

    // The customers at the booth.
    std::vector<SellItCharacter*> waiting() const
    {
        std::vector<SellItCharacter*> at;
        for (const SellItCharacterPtr& customer : store->booth())
            if (customer->active())
                at.push_back(customer.get());
        return at;
    }

    // The speech and effects started from `mark` on, the music left out.
    Lines heardFrom(std::size_t mark) const
    {
        Lines lines;
        for (const std::string& file : bench->soundFilesFrom(mark))
            if (file != SellItState::kMusic)
                lines.push_back(file);
        return lines;
    }

    // The game times at which `file` started from `mark` on.
    std::vector<unsigned> startsOf(const std::string& file, std::size_t mark) const
    {
        std::vector<unsigned> times;
        const std::vector<Json::Value> sounds = bench->soundsStarted();
        for (std::size_t i = mark; i < sounds.size(); ++i)
        {
            const std::string path = sounds[i]["sound"].asString();
            if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0)
                times.push_back(sounds[i]["time"].asUInt());
        }
        return times;
    }

    // The item icons' highlights blink (shown and hidden in turns).
    bool hintsShown() const
    {
        for (int item = 0; item < 3; ++item)
            if (store->itemBlinker(item) && !store->itemBlinker(item)->isPlaying())
                return false;
        return store->itemBlinker(0) != nullptr;
    }

    bool hintsHidden() const
    {
        for (int item = 0; item < 3; ++item)
            if (store->itemBlinker(item) && store->itemBlinker(item)->isPlaying())
                return false;
        return std::all_of(store->itemHighlightPictures().begin(), store->itemHighlightPictures().end(),
                           [](const SpritePtr& h) { return !h || h->cullMode == Spatial::CullHidden; });
    }

    // Frames until the seller's line has ended and its end been heard.
    testing::AssertionResult saidOut()
    {
        testing::AssertionResult ended =
            bench->waitUntil([&] { return !store->audio().isSpeechPlaying(); }, "the line said");
        bench->frame();
        return ended;
    }

    testing::AssertionResult backInPlay()
    {
        return bench->waitUntil([&] { return store->state() == SellItState::SELL_IT_PLAY; }, "back in play", 2000);
    }

    std::size_t hintRecords() const { return bench->records("AchievementEarned").size(); }

    std::unique_ptr<GameBench> bench;
    SellItState* store = nullptr; // raw: the state stack owns it
};

// Nothing done for more than 10 s of play: the serve reminder, with the item icons
// blinking; again 10 s after it started while the child still does nothing; a touch stops
// the blinking and starts the 10 s again. A customer waiting for change adds the change
// reminders, in turns, its coin flashing as they are said, and alone the change reminder.
// With nobody waiting the count stops without a word.
TEST_F(SellItPrompts, AWaitingCustomerBringsAReminderEveryTenSeconds)
{
    SellItState& s = play(1);
    const unsigned frameMs = bench->options().frameMs;
    const unsigned lateMs = SellItState::kInactivityPromptMs + frameMs;
    std::size_t mark = bench->soundMark();
    bench->runFor(SellItState::kInactivityPromptMs - frameMs);
    EXPECT_TRUE(heardFrom(mark).empty());
    ASSERT_TRUE(bench->waitForLine(kServe, mark));
    EXPECT_TRUE(hintsShown());
    ASSERT_TRUE(saidOut());
    EXPECT_TRUE(hintsHidden());
    ASSERT_TRUE(bench->waitUntil([&] { return startsOf(kServe, mark).size() == 2; }, "the reminder again"));
    const std::vector<unsigned> starts = startsOf(kServe, mark);
    EXPECT_GT(starts[1] - starts[0], SellItState::kInactivityPromptMs);
    EXPECT_LE(starts[1] - starts[0], lateMs);
    EXPECT_EQ((Lines{kServe, kServe}), heardFrom(mark));

    // A touch while it is said stops the icons' blinking; a touch starts the 10 s again.
    ASSERT_TRUE(hintsShown());
    bench->tap(240, 20);
    EXPECT_TRUE(hintsHidden());
    bench->runFor(SellItState::kInactivityPromptMs / 2);
    bench->tap(240, 20);
    const unsigned touchedAt = unsigned(bench->nowMs());
    mark = bench->soundMark();
    ASSERT_TRUE(bench->waitForLine(kServe, mark));
    EXPECT_GT(startsOf(kServe, mark)[0] - touchedAt, SellItState::kInactivityPromptMs - 2 * frameMs);

    // A second customer now waits for change: serve and change reminders, the change ones
    // in turns, the coin flashing from the end of the serve reminder to the list's end.
    SellItCharacter& payer = *waiting().back();
    standWaiting(payer, SellItCharacter::NEEDS_CHANGE);
    ASSERT_TRUE(saidOut());
    for (int turn = 0; turn < 3; ++turn)
    {
        SCOPED_TRACE("change reminder " + std::to_string(turn));
        mark = bench->soundMark();
        const char* const change = kChange[turn % 2];
        ASSERT_TRUE(bench->waitForLine(change, mark, 1000));
        EXPECT_EQ((Lines{kServe, change}), heardFrom(mark));
        EXPECT_TRUE(payer.isCoinFlashing());
        EXPECT_TRUE(hintsHidden());
        ASSERT_TRUE(saidOut());
        EXPECT_FALSE(payer.isCoinFlashing());
    }

    // Only change waits: its reminder alone, the coin flashing from its start.
    for (SellItCharacter* customer : waiting())
        if (customer != &payer)
            setUpVisit(*customer, [](SellItCharacter::Visit& v) { v.phase = SellItCharacter::IDLE; });
    mark = bench->soundMark();
    ASSERT_TRUE(bench->waitForLine(kChange[1], mark));
    EXPECT_EQ(Lines{kChange[1]}, heardFrom(mark));
    EXPECT_TRUE(payer.isCoinFlashing());
    EXPECT_TRUE(hintsHidden());
    ASSERT_TRUE(saidOut());
    EXPECT_FALSE(payer.isCoinFlashing());

    // Nobody waits any more: no reminder, and the count stops.
    for (SellItCharacter* customer : waiting())
        setUpVisit(*customer, [](SellItCharacter::Visit& v) { v.phase = SellItCharacter::IDLE; });
    mark = bench->soundMark();
    bench->runFor(lateMs + frameMs);
    EXPECT_TRUE(heardFrom(mark).empty());
    EXPECT_FALSE(s.inactivityCounting());
    EXPECT_EQ(0u, s.inactivityMs());
}

// Three hint presses in play (the first over the inactivity reminder): the serve reminder; "KVB_BN_0319.ogg" with the seller's
// second hint (and the change reminder while a customer waits for change); then the hint
// effect alone, the booth emptied and paused, and the how-to-play of the level. The fourth
// press starts over. Each press earns the hint achievement again.
TEST_F(SellItPrompts, ThreeHintPressesEndInTheHowToPlayAndTheFourthStartsOver)
{
    SellItState& s = play(1);
    ASSERT_EQ(2, s.mostWanted());
    const std::size_t achievements = hintRecords();

    // The first press comes as the 10 s reminder is said: the hint takes its place, and
    // play waits for the hint's end.
    ASSERT_TRUE(bench->waitForLine(kServe, bench->soundMark()));
    std::size_t mark = bench->soundMark();
    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(SellItState::SELL_IT_HINT, s.state());
    EXPECT_TRUE(hintsShown());
    ASSERT_TRUE(backInPlay());
    EXPECT_FALSE(s.audio().isSpeechPlaying()) << "play comes back as the hint ends";
    EXPECT_EQ((Lines{kHintSound, kServe}), heardFrom(mark));
    EXPECT_TRUE(hintsHidden());

    SellItCharacter& payer = *waiting().back();
    standWaiting(payer, SellItCharacter::NEEDS_CHANGE);
    mark = bench->soundMark();
    bench->pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench->waitForLine(kSecondHint, mark));
    EXPECT_TRUE(payer.isCoinFlashing()) << "the coins flash as the hint is said";
    ASSERT_TRUE(backInPlay());
    EXPECT_EQ((Lines{kHintSound, "KVB_BN_0319.ogg", kSecondHint, kChange[1]}), heardFrom(mark));
    EXPECT_FALSE(payer.isCoinFlashing());

    const std::vector<SellItCharacter*> booth = waiting();
    mark = bench->soundMark();
    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(SellItState::SELL_IT_HINT, s.state());
    EXPECT_EQ(0, s.hintKeyPresses());
    for (SellItCharacter* customer : booth)
    {
        EXPECT_EQ(Spatial::CullHidden, customer->cullMode);
        EXPECT_TRUE(customer->paused());
    }
    ASSERT_TRUE(
        bench->waitUntil([&] { return s.state() == SellItState::SELL_IT_MULTIPLE_ITEM_HTP; }, "the how-to-play"));
    ASSERT_FALSE(heardFrom(mark).empty());
    EXPECT_EQ(kHintSound, heardFrom(mark).front());

    // The demonstration over, the customers are back in play: the first hint again.
    ASSERT_TRUE(
        bench->waitUntil([&] { return s.state() == SellItState::SELL_IT_PLAY; }, "the how-to-play's end", 4000));
    for (SellItCharacter* customer : booth)
    {
        EXPECT_NE(Spatial::CullHidden, customer->cullMode);
        EXPECT_FALSE(customer->paused());
    }
    bench->frame();
    mark = bench->soundMark();
    bench->pressAndRelease(kButtonHint);
    ASSERT_TRUE(backInPlay());
    EXPECT_EQ((Lines{kHintSound, kServe, kChange[0]}), heardFrom(mark));
    EXPECT_EQ(achievements + 4, hintRecords());
}

// A level whose customers want one item each shows the single-item how-to-play at the
// third press.
TEST_F(SellItPrompts, TheThirdHintPressOfASingleItemLevelShowsItsHowToPlay)
{
    SellItState& s = play(0);
    ASSERT_EQ(1, s.mostWanted());
    for (int press = 0; press < 2; ++press)
    {
        bench->pressAndRelease(kButtonHint);
        ASSERT_TRUE(backInPlay());
    }
    bench->pressAndRelease(kButtonHint);
    EXPECT_TRUE(bench->waitUntil([&] { return s.state() == SellItState::SELL_IT_SINGLE_ITEM_HTP; },
                                 "the single-item how-to-play"));
}

// Outside play the hint key only meets the limit effect, but in the tutorial's two waits
// for the child, which repeat their instruction (the change one flashing Ali's coin).
// Before the first state the key gives the first hint. Every press is recorded.
TEST_F(SellItPrompts, TheHintKeyAnswersByState)
{
    SellItState& s = play(0);
    const struct
    {
        SellItState::SELL_IT_GAMESTATE state;
        int tutorialStep;
        const char* heard;
        bool coinFlashes;
    } cases[] = {
        {SellItState::SELL_IT_INTRO, 0, kLimit, false},
        {SellItState::SELL_IT_SUBSEQUENT_INTRO, 0, kLimit, false},
        {SellItState::SELL_IT_HINT, 0, kLimit, false},
        {SellItState::SELL_IT_SINGLE_ITEM_HTP, 0, kLimit, false},
        {SellItState::SELL_IT_MULTIPLE_ITEM_HTP, 0, kLimit, false},
        {SellItState::SELL_IT_START_WAVE, 0, kLimit, false},
        {SellItState::SELL_IT_OUTRO, 0, kLimit, false},
        {SellItState::SELL_IT_TUTORIAL, 2, kLimit, false},
        {SellItState::SELL_IT_TUTORIAL, 4, SellItLines::kServeInstruction, false},
        {SellItState::SELL_IT_TUTORIAL, 8, kLimit, false},
        {SellItState::SELL_IT_TUTORIAL, 10, SellItLines::kChangeInstruction, true},
        {SellItState::SELL_IT_NONE, 0, kHintSound, false},
    };
    ASSERT_TRUE(s.tutorialShopper());
    for (const auto& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", tutorial step " + std::to_string(c.tutorialStep));
        // The key is answered before the state starts, in the frame of the press.
        s.ChangeState(c.state);
        s.goToTutorialStep(c.tutorialStep);
        const std::size_t records = hintRecords();
        const std::size_t mark = bench->soundMark();
        bench->pressAndRelease(kButtonHint);
        const Lines heard = heardFrom(mark);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(c.heard, heard[0]);
        if (c.heard != std::string(kLimit))
        {
            EXPECT_EQ(heard.end(), std::find(heard.begin(), heard.end(), kLimit));
        }
        EXPECT_EQ(c.coinFlashes, s.tutorialShopper()->isCoinFlashing());
        EXPECT_EQ(records + 1, hintRecords());
        // The first wave walks in and play starts at once.
        const SellItState::SELL_IT_GAMESTATE after = c.state == SellItState::SELL_IT_NONE ? SellItState::SELL_IT_HINT
                                                     : c.state == SellItState::SELL_IT_START_WAVE
                                                         ? SellItState::SELL_IT_PLAY
                                                         : c.state;
        EXPECT_EQ(after, s.state());
        EXPECT_EQ(c.state == SellItState::SELL_IT_NONE ? 1 : 0, s.hintKeyPresses());
        s.tutorialShopper()->FlashCoinIcon(false);
        // What the state started says no more into the next case.
        s.audio().stopSpeech();
    }
}

// A key the store has no use for: on the handheld any of the low byte, the limit effect
// and, with nothing being said, the line that says so; on the tablet only the low four
// bits, with the effect alone.
TEST_F(SellItPrompts, KeysWithoutUseMeetTheLimitAndOnTheHandheldItsLine)
{
    for (const bool tablet : {false, true})
    {
        SCOPED_TRACE(tablet ? "tablet" : "handheld");
        GameBench::Options options = tablet ? GameBench::Options() : ProductBench::handheld();
        options.frameMs = coarse().frameMs;
        play(0, options);
        std::size_t mark = bench->soundMark();
        bench->pressAndRelease(Tovarin::Quenta::kButtonA);
        EXPECT_EQ(tablet ? Lines{} : (Lines{kLimit, SellItLines::kHandheldKeyLine}), heardFrom(mark));

        mark = bench->soundMark();
        bench->pressAndRelease(Tovarin::Quenta::kButtonLeft);
        ASSERT_FALSE(heardFrom(mark).empty());
        EXPECT_EQ(kLimit, heardFrom(mark)[0]);

        // While the seller speaks, the effect alone.
        store->audio().playSpeech(kServe);
        mark = bench->soundMark();
        bench->pressAndRelease(Tovarin::Quenta::kButtonB);
        EXPECT_EQ(tablet ? Lines{} : Lines{kLimit}, heardFrom(mark));
    }
}

// With cheats on, the developer's key ends the day as if every customer had been served:
// the booth empties and the outro counts the coins. Without cheats it does nothing of
// the kind.
TEST_F(SellItPrompts, TheDevelopersKeyEndsTheDayInTheOutro)
{
    SellItState& s = play(2);
    bench->player()->cheatsEnabled = 0;
    bench->pressAndRelease(SellItState::kDeveloperEndKey);
    EXPECT_EQ(SellItState::SELL_IT_PLAY, s.state());
    EXPECT_EQ(0, s.served());

    bench->player()->cheatsEnabled = 1;
    const std::size_t mark = bench->soundMark();
    bench->pressAndRelease(SellItState::kDeveloperEndKey);
    EXPECT_EQ(SellItState::SELL_IT_OUTRO, s.state());
    EXPECT_EQ(s.totalCustomers(), s.served());
    for (const SellItCharacterPtr& customer : s.booth())
        EXPECT_EQ(Spatial::CullHidden, customer->cullMode);
    EXPECT_TRUE(bench->waitForLine(SellItLines::kCountOpening, mark));
}

} // namespace
