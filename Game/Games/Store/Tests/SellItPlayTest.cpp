// The store's play states on the game bench with the built title: the first visit's
// intro and tutorial played by finger through to the first wave, the short intro with
// the multiple-item how-to-play once, which customers lose patience while the store
// speaks, the stylus's drag demonstration, and the tutorial, popup and a bad outro as a
// child sees them on each screen model. The states the store went through are read from
// its notes in the usage log.

#include "CustomerStore.h"
#include "GameBench.h"

#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/ChangeItLevels.h"
#include "Vandrel/Store/MathTestState.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItCheatState.h"
#include "Vandrel/Store/SellItLines.h"
#include "Vandrel/Store/SellItState.h"
#include "Vandrel/Store/StoreScreens.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

class UnderPlay : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(UnderPlay)
};

const Rtti UnderPlay::RuntimeType("Vandrel.UnderPlay", &VozidevUdevGameState::RuntimeType);

// The store family's screens in the stage table for one case; the stand-ins come back
// after it, so that no other case finds them.
class StoreInstalled
{
public:
    StoreInstalled() { StoreScreens::install(); }
    ~StoreInstalled()
    {
        for (const Rtti* screen :
             {&SellItState::RuntimeType, &SellItCheatState::RuntimeType, &MathTestState::RuntimeType})
            StageScreens::add(*screen, StageScreens::Builder());
    }
};

class SellItPlay : public testing::Test
{
protected:
    // A store of `seller` at `level` pushed over a screen of its own and begun, on a fresh
    // bench of `options` (the clock's step made longer: the store's lines run long).
    SellItState& start(int level, bool tutorialHeard, bool howToPlayHeard,
                       GameBench::Options options = GameBench::Options())
    {
        store = nullptr;
        bench.reset();
        options.frameMs = 40;
        bench.reset(new GameBench(options));
        bench->player()->playingSubchapter = level;
        bench->player()->setTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag), tutorialHeard);
        bench->player()->setTutorialPlayed(Tutorials::Type(SellItState::kMultipleItemFlag), howToPlayHeard);
        bench->player()->setTutorialPlayed(Tutorials::Type(ChangeItPopup::kIntroFlag), true);
        EXPECT_TRUE(bench->push(new UnderPlay()));
        store = new SellItState(GameCharacter::Zoz, SellItBackground::AdventureLand);
        EXPECT_TRUE(bench->push(store));
        return *store;
    }

    // The play states the store has started, in order, from its notes.
    std::vector<int> statesStarted() const
    {
        std::vector<int> states;
        const std::string prefix = std::string(SellItState::kStateNote) + "=";
        for (const Json::Value& record : bench->records("DebugInfo"))
        {
            const std::string message = record["message"].asString();
            if (message.compare(0, prefix.size(), prefix) == 0)
                states.push_back(std::stoi(message.substr(prefix.size())));
        }
        return states;
    }

    testing::AssertionResult waitFor(const std::function<bool()>& done, const std::string& what, int frameLimit = 2000)
    {
        return bench->waitUntil(done, what, frameLimit);
    }
    testing::AssertionResult waitForState(SellItState::SELL_IT_GAMESTATE state, int frameLimit = 2000)
    {
        return waitFor([this, state] { return store->state() == state && !store->stateStarting(); },
                       "store state " + std::to_string(int(state)), frameLimit);
    }
    testing::AssertionResult waitForStep(int step)
    {
        return waitFor([this, step] { return store->tutorialStep() == step; }, "tutorial step " + std::to_string(step));
    }

    // A finger on `object`, moved to `to` and lifted there.
    void drag(const Spatial& object, ProductBench::Point to) { bench->drag(bench->screenPointOf(object), to); }

    bool lipFlapping(const SellItCharacterPtr& character) const
    {
        return character && character->GetCharacterControllerPtr() &&
               character->GetCharacterControllerPtr()->isLipFlapPlaying();
    }

    std::vector<int> shownSlots() const
    {
        std::vector<int> slots;
        for (int slot = 0; slot < 3; ++slot)
            if (store->booth()[std::size_t(slot)]->cullMode != Spatial::CullHidden)
                slots.push_back(slot);
        return slots;
    }

    std::unique_ptr<GameBench> bench;
    SellItState* store = nullptr; // raw: the state stack owns it
};

// Level 0, first visit: the intro in the seller's voice with the mouth moving on the
// lines, the tutorial with Ali (an early drop is not taken; the item dropped by finger
// when asked; Ali tapped for change and paid through the coin popup), then the first
// wave: the plan's two customers walk in, the empty slot stays hidden, and play begins
// with the tutorial remembered.
TEST_F(SellItPlay, TheFirstVisitPlaysTheIntroAndTheTutorialIntoTheFirstWave)
{
    SellItState& s = start(0, false, false);
    ASSERT_TRUE(waitForState(SellItState::SELL_IT_INTRO));
    EXPECT_TRUE(lipFlapping(s.sellerFigure()));
    const SellItLines::List intro = SellItLines::firstVisitIntro();
    ASSERT_TRUE(bench->waitForLine(intro[1]));
    bench->frame();
    EXPECT_FALSE(lipFlapping(s.sellerFigure())) << "quiet in the silence";
    ASSERT_TRUE(bench->waitForLine(intro[2]));
    bench->frame();
    EXPECT_TRUE(lipFlapping(s.sellerFigure()));

    ASSERT_TRUE(waitForState(SellItState::SELL_IT_TUTORIAL));
    EXPECT_TRUE(bench->heardSince(0, intro.back()));
    EXPECT_TRUE(bench->heardSince(0, SellItLines::kOpeningLine));
    ASSERT_TRUE(waitForStep(2)) << "Ali arrived";
    SellItCharacter& ali = *s.tutorialShopper();
    ASSERT_FALSE(s.itemIcons().empty());
    const ProductBench::Point aliAt = bench->screenPointOf(*ali.characterButton());
    drag(*s.itemIcons()[0], aliAt);
    EXPECT_EQ(0, ali.itemsGiven()) << "not asked for yet";
    EXPECT_EQ(2, s.tutorialStep());

    ASSERT_TRUE(waitForStep(4));
    EXPECT_TRUE(s.itemBlinker(0)->isPlaying()) << "the first icon blinks";
    EXPECT_TRUE(bench->heardSince(0, SellItLines::tutorial('B')[0]));
    drag(*s.itemIcons()[0], aliAt);
    EXPECT_EQ(1, ali.itemsGiven());
    EXPECT_EQ(s.itemHomes()[0], s.itemIcons()[0]->localTransform.getTranslation());

    ASSERT_TRUE(waitForStep(10));
    EXPECT_FALSE(s.itemIcons()[0]->active);
    // Tapped for change once the line is over.
    ASSERT_TRUE(bench->waitForLine(SellItLines::tutorial('E').back()));
    ASSERT_TRUE(waitFor([&] { return !s.audio().isSpeechPlaying(); }, "E said"));
    EXPECT_FALSE(lipFlapping(s.tutorialShopper()));
    bench->touchObject(*ali.characterButton());
    ASSERT_TRUE(waitFor([&] { return s.popup()->state() == ChangeItPopup::StateWaitForAnswer; }, "the popup asks"));
    ChangeItPopup& popup = *s.popup();
    const int amount = popup.asked().result;
    ASSERT_GT(amount, 0);
    int counts[ChangeItLevels::kCoinCount];
    ASSERT_TRUE(ChangeItLevels::greedyCoins(amount, popup.asked().level().coinTypesAvailable, counts));
    const ProductBench::Point changeArea = bench->screenPointOf(*popup.dropArea());
    for (int type = 0; type < ChangeItLevels::kCoinCount; ++type)
        for (int n = 0; n < counts[type]; ++n)
        {
            DraggableButtonPtr top;
            for (const DraggableButtonPtr& coin : popup.stacksInBank()[std::size_t(type)])
                if (coin->cullMode != Spatial::CullHidden)
                    top = coin;
            ASSERT_TRUE(top) << type;
            drag(*top, changeArea);
        }
    ASSERT_EQ(amount, popup.changeGiven());
    bench->touchObject(*popup.ok());
    ASSERT_TRUE(waitForStep(12)) << "the popup closed";
    EXPECT_FALSE(popup.isOpen());

    ASSERT_TRUE(waitForState(SellItState::SELL_IT_PLAY));
    EXPECT_TRUE(bench->player()->getTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag)));
    for (char list : {'A', 'C', 'D', 'E', 'F'})
        EXPECT_TRUE(bench->heardSince(0, SellItLines::tutorial(list).back())) << list;
    for (const DraggableButtonPtr& item : s.itemIcons())
        EXPECT_TRUE(item->active);
    EXPECT_EQ((std::vector<int>{SellItState::SELL_IT_INTRO, SellItState::SELL_IT_TUTORIAL,
                                SellItState::SELL_IT_START_WAVE, SellItState::SELL_IT_PLAY}),
              statesStarted());
    ASSERT_EQ(2, s.firstWaveSize());
    ASSERT_GE(s.emptyBoothSlot(), 0);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(slot != s.emptyBoothSlot(), s.booth()[std::size_t(slot)]->active()) << slot;
    ASSERT_TRUE(waitFor([&] { return shownSlots().size() == 2; }, "the wave walks in"));
    for (int slot : shownSlots())
        EXPECT_NE(s.emptyBoothSlot(), slot);
}

// On the handheld an unused key says a line of its own. Pressed in each frame where one
// of the store's lines (not the key's) has just ended, before the store hears of it, the
// key must leave the first visit's intro and tutorial going on.
TEST_F(SellItPlay, AKeyAsEachLineEndsLeavesTheFirstVisitGoingOn)
{
    SellItState& s = start(0, false, false, ProductBench::handheld());
    bool sounded = false;
    bool down = false;
    int presses = 0;
    ASSERT_TRUE(waitFor(
        [&]
        {
            if (down)
                bench->release(Tovarin::Quenta::kButtonA);
            const bool sounding = bench->lineSounding();
            down = sounded && !sounding && bench->soundFilesFrom(0).back() != SellItLines::kHandheldKeyLine;
            sounded = sounding;
            if (down)
            {
                bench->press(Tovarin::Quenta::kButtonA);
                ++presses;
            }
            return s.state() == SellItState::SELL_IT_TUTORIAL && s.tutorialStep() == 2;
        },
        "Ali arrived", 3000))
        << "store state " << s.state() << ", tutorial step " << s.tutorialStep() << ", heard "
        << testing::PrintToString(bench->soundFilesFrom(0));
    EXPECT_GE(presses, int(SellItLines::firstVisitIntro().size()));
}

// Level 2 after the tutorial: the short intro, then the multiple-item how-to-play (Obe,
// the stylus, both icons home again), then the wave; the next visit goes straight from
// the short intro to the wave.
TEST_F(SellItPlay, TheMultipleItemHowToPlayIsShownOnceAfterTheShortIntro)
{
    SellItState& s = start(2, true, false);
    ASSERT_TRUE(waitForState(SellItState::SELL_IT_MULTIPLE_ITEM_HTP));
    EXPECT_NE(Spatial::CullHidden, s.howToPlayShopper()->cullMode);
    ASSERT_TRUE(waitFor([&] { return s.htpSpeechItem() == 2; }, "the first drag"));
    EXPECT_NE(Spatial::CullHidden, s.stylusPicture()->cullMode);
    ASSERT_TRUE(waitForState(SellItState::SELL_IT_PLAY));
    EXPECT_EQ(Spatial::CullHidden, s.stylusPicture()->cullMode);
    EXPECT_EQ(Spatial::CullHidden, s.howToPlayShopper()->cullMode);
    for (std::size_t item = 0; item < 2; ++item)
        EXPECT_EQ(s.itemHomes()[item], s.itemIcons()[item]->localTransform.getTranslation());
    EXPECT_TRUE(bench->player()->getTutorialPlayed(Tutorials::Type(SellItState::kMultipleItemFlag)));
    EXPECT_TRUE(bench->heardSince(0, SellItLines::multipleItemHowToPlay(GameCharacter::Zoz).back()));
    EXPECT_EQ((std::vector<int>{SellItState::SELL_IT_SUBSEQUENT_INTRO, SellItState::SELL_IT_MULTIPLE_ITEM_HTP,
                                SellItState::SELL_IT_START_WAVE, SellItState::SELL_IT_PLAY}),
              statesStarted());

    start(2, true, true);
    ASSERT_TRUE(waitForState(SellItState::SELL_IT_PLAY));
    EXPECT_EQ((std::vector<int>{SellItState::SELL_IT_SUBSEQUENT_INTRO, SellItState::SELL_IT_START_WAVE,
                                SellItState::SELL_IT_PLAY}),
              statesStarted());
}

// The multiple-item how-to-play as the stylus carries the first icon halfway to Obe, on
// each screen model.
TEST_F(SellItPlay, TheMultipleItemHowToPlayMidDragOnBothModels)
{
    for (bool tablet : {true, false})
    {
        SellItState& s = start(2, true, false, tablet ? GameBench::Options() : ProductBench::handheld());
        // Where the stylus is 800 of its 1,700 ms along its 155 pixels from the first icon.
        const tFixed along = s.handheldX() + tFixed(165) + tFixed(155) * (tFixed(800) / tFixed(1700));
        ASSERT_TRUE(waitFor(
            [&]
            {
                return s.state() == SellItState::SELL_IT_MULTIPLE_ITEM_HTP && s.htpSpeechItem() == 2 &&
                       s.stylusPicture()->localTransform.getTranslation().x >= along;
            },
            "halfway"));
        EXPECT_TRUE(bench->matches(
            std::string(REFERENCES) + "/store-htp-drag-" + (tablet ? "480x272" : "320x240") + ".png", OUTPUT));
    }
}

// A customer waiting for items keeps its patience while the store speaks, and loses it
// in play; one walking in walks on either way.
TEST_F(SellItPlay, PatienceRunsOnlyInPlay)
{
    SellItState& s = start(0, true, true);
    ASSERT_TRUE(waitForState(SellItState::SELL_IT_SUBSEQUENT_INTRO));
    SellItCharacter& waiting = *s.booth()[0];
    SellItCharacter& walking = *s.booth()[1];
    waiting.SetActive(true);
    setUpVisit(waiting,
               [](SellItCharacter::Visit& v)
               {
                   v.phase = SellItCharacter::WAITING_FOR_ITEMS;
                   v.patienceElapsedMs = 100;
               });
    const tFixed walkFrom = walking.localTransform.getTranslation().x;
    walking.MoveToBooth();
    setUpVisit(walking, [](SellItCharacter::Visit& v) { v.enterDelayMs = 0; });
    bench->frames(5);
    EXPECT_EQ(100u, waiting.patienceElapsedMs());
    EXPECT_LT(walking.localTransform.getTranslation().x, walkFrom) << "walking in";

    s.ChangeState(SellItState::SELL_IT_PLAY);
    bench->frames(5);
    EXPECT_GT(waiting.patienceElapsedMs(), 100u);
}

// A customer notes in the usage log what it asks as it asks it; one still waiting for
// items when the coin popup closes asks again, after the popup's records, so a script
// that paid a customer's change first reads it there.
TEST_F(SellItPlay, ACustomerStillWaitingAsksAgainAsTheCoinPopupCloses)
{
    GameBench::Options cheats;
    cheats.cheats = true;
    SellItState& s = start(0, true, true, cheats);
    ASSERT_TRUE(waitForState(SellItState::SELL_IT_PLAY, 4000));
    // Only those who pay with money needing change are served, till one asks for change
    // while another waits for items.
    SellItCharacter* paid = nullptr;
    SellItCharacter* waiting = nullptr;
    ASSERT_TRUE(waitFor(
        [&]
        {
            paid = waiting = nullptr;
            for (const SellItCharacterPtr& c : s.booth())
                if (c->active() && c->phase() == SellItCharacter::NEEDS_CHANGE)
                    paid = c.get();
                else if (c->active() && c->phase() == SellItCharacter::WAITING_FOR_ITEMS && !c->needsChange())
                    waiting = c.get();
            if (paid && waiting)
                return true;
            for (const SellItCharacterPtr& c : s.booth())
                if (c->active() && c->phase() == SellItCharacter::WAITING_FOR_ITEMS && c->needsChange())
                {
                    bench->drag(bench->screenPointOf(*s.itemIcons()[std::size_t(c->itemsWanted() - 1)]),
                                bench->screenPointOf(*c->characterButton()), 1);
                    break;
                }
            return false;
        },
        "a customer asking for change beside one waiting", 6000));
    setUpVisit(*waiting,
               [](SellItCharacter::Visit& v)
               {
                   v.itemsWanted = 3;
                   v.itemsGiven = 1;
               });
    bench->touchObject(*paid->characterButton());
    ASSERT_TRUE(s.popup()->isOpen());
    const std::size_t before = bench->records("DebugInfo").size();
    ASSERT_TRUE(waitFor(
        [&]
        {
            const int state = s.popup()->state();
            if (state == ChangeItPopup::StateQuestion || state == ChangeItPopup::StateWaitForAnswer)
                bench->pressAndRelease(ChangeItPopup::kRightKey);
            return !s.popup()->isOpen();
        },
        "the popup answered and closed"));
    std::vector<std::string> notes;
    const std::vector<Json::Value> records = bench->records("DebugInfo");
    for (std::size_t n = before; n < records.size(); ++n)
        notes.push_back(records[n]["message"].asString() + " " + std::to_string(records[n]["code"].asInt()));
    const std::string slot = std::to_string(waiting->id());
    const std::vector<std::string> asks{"customer asks " + slot, "customer asks items 2", "customer asks change 0"};
    ASSERT_LT(asks.size(), notes.size()) << "the popup's records come first";
    EXPECT_EQ(asks, std::vector<std::string>(notes.end() - 3, notes.end()));
}

// The stylus carries the first icon from its place to the customer over 1,700 ms, the
// second from higher up, and both stay at the end.
TEST_F(SellItPlay, TheDragDemonstrationMovesTheStylusAndTheIcon)
{
    SellItState& s = start(2, true, true);
    ASSERT_GE(s.itemIcons().size(), 2u);
    const tFixed x = s.handheldX(), y = s.handheldY(), z = SellItState::STYLUS_Z_OFFSET;
    struct Case
    {
        bool second;
        unsigned ms;
        double stylusX, stylusY, iconDx, iconDy;
    };
    const Case cases[] = {
        {false, 0, 165, 140, 0, 0},        {false, 850, 242.5, 120, 77.5, -20}, {false, 850, 320, 100, 155, -40},
        {false, 1000, 320, 100, 155, -40}, {true, 0, 165, 105, 0, 0},           {true, 850, 242.5, 102.5, 77.5, -2.5},
        {true, 850, 320, 100, 155, -5},
    };
    bool started[2] = {false, false};
    for (const Case& c : cases)
    {
        if (!started[c.second])
        {
            s.PlayDraggingIconAnimation(c.second);
            started[c.second] = true;
        }
        s.UpdateDraggingIconAnimation(c.ms);
        const std::size_t item = c.second ? 1 : 0;
        const Vector3<tFixed> stylus = s.stylusPicture()->localTransform.getTranslation();
        const Vector3<tFixed> moved = s.itemIcons()[item]->localTransform.getTranslation() - s.itemHomes()[item];
        EXPECT_NEAR(double(x) + c.stylusX, double(stylus.x), 0.01) << c.second << " " << c.ms;
        EXPECT_NEAR(double(y) + c.stylusY, double(stylus.y), 0.01) << c.second << " " << c.ms;
        EXPECT_EQ(z, stylus.z);
        EXPECT_NEAR(c.iconDx, double(moved.x), 0.01) << c.second << " " << c.ms;
        EXPECT_NEAR(c.iconDy, double(moved.y), 0.01) << c.second << " " << c.ms;
        EXPECT_EQ(tFixed(), moved.z);
        EXPECT_NE(Spatial::CullHidden, s.stylusPicture()->cullMode);
    }
}

// The story's store stages build the kid's store in the playing chapter's place; a
// chapter of none stands it in Adventure Land.
TEST_F(SellItPlay, TheStoryStagesBuildTheSellersStore)
{
    StoreInstalled installed;
    bench.reset(new GameBench());
    struct Case
    {
        int stage, chapter;
        GameCharacter::Type seller;
        SellItBackground::Type place;
    };
    const Case cases[] = {{13, 0, GameCharacter::Zoz, SellItBackground::AdventureLand},
                          {24, 1, GameCharacter::Zad, SellItBackground::Museum},
                          {34, 2, GameCharacter::Rud, SellItBackground::Nursery},
                          {13, 3, GameCharacter::Zoz, SellItBackground::AdventureLand}};
    for (const Case& c : cases)
    {
        bench->player()->playStage = c.stage;
        bench->player()->playingChapter = c.chapter;
        StageScreens::Stage stage = StageScreens::forStage(*bench->player());
        const SellItState* built = dynamic_cast<const SellItState*>(stage.screen.get());
        ASSERT_TRUE(built) << c.stage;
        EXPECT_EQ(c.seller, built->sellerKid()) << c.stage;
        EXPECT_EQ(c.place, built->place()) << c.stage;
        EXPECT_EQ(StageScreens::Replace, stage.placement);
    }
}

// The story at play stage 12 moves on to Zoz's store in the chapter's place, on each
// screen model: a player who heard the tutorial gets the short intro and the first wave
// (the plan's empty slot stays empty); customers nobody serves run out of patience and
// leave, the queue refills the booth until the last one leaves, the outro tells a bad
// day, and the story goes back to the chapter picker (play stage 2).
TEST_F(SellItPlay, TheStoryReachesTheStoreWhichPlaysToItsOutro)
{
    StoreInstalled installed;
    for (bool tablet : {true, false})
    {
        SCOPED_TRACE(tablet ? "tablet" : "handheld");
        store = nullptr;
        bench.reset();
        GameBench::Options options = tablet ? GameBench::Options() : ProductBench::handheld();
        options.frameMs = 100;
        bench.reset(new GameBench(options));
        VozidevUdevPlayer& record = *bench->player();
        record.setTutorialPlayed(Tutorials::Type(SellItState::kTutorialFlag), true);
        record.posterExtraCustomers = 0;
        record.upgradeChoice = 5;
        record.playingChapter = 1;
        record.playingSubchapter = 0;
        UnderPlay* story = new UnderPlay();
        ASSERT_TRUE(bench->push(story));
        record.playStage = 12;
        story->AdvanceToNextGameStage();
        ASSERT_TRUE(bench->waitForState("SellItState"));
        store = bench->topAs<SellItState>();
        ASSERT_TRUE(store);
        EXPECT_EQ(13, record.playStage);
        EXPECT_EQ(GameCharacter::Zoz, store->sellerKid());
        EXPECT_EQ(SellItBackground::Museum, store->place());

        std::string note;
        for (const Json::Value& told : bench->records("DebugInfo"))
            if (told["message"].asString().rfind(SellItState::kPlanNote, 0) == 0)
                note = told["message"].asString();
        const std::size_t at = note.find("empty=");
        ASSERT_NE(std::string::npos, at);
        const int empty = std::stoi(note.substr(at + 6));
        ASSERT_TRUE(waitForState(SellItState::SELL_IT_PLAY));
        ASSERT_TRUE(waitFor([&] { return shownSlots().size() == 2; }, "the wave walks in", 200));
        for (int slot : shownSlots())
            EXPECT_NE(empty, slot);

        ASSERT_TRUE(waitForState(SellItState::SELL_IT_OUTRO, 3000));
        EXPECT_EQ(0, store->customersToCome());
        EXPECT_EQ(0, store->coins());
        ASSERT_TRUE(bench->waitForState("SubchapterPickerMenuState", 600));
        EXPECT_EQ(2, record.playStage);
        EXPECT_TRUE(bench->heardSince(0, SellItLines::badLine(GameCharacter::Zoz, 0)) ||
                    bench->heardSince(0, SellItLines::badLine(GameCharacter::Zoz, 1)) ||
                    bench->heardSince(0, SellItLines::badLine(GameCharacter::Zoz, 2)));
        store = nullptr;
    }
}

} // namespace

// What a child sees of a first visit in the story, on each screen model: Ali at the booth
// asking for the product, the coin popup asking over the store, then the developer key
// ending the day with no coin earned: the bad outcome told, and the chapter picker next
// (play stage 2), not the kid's outro.
TEST_F(SellItPlay, TheTutorialThePopupAndABadOutroOnBothModels)
{
    for (bool tablet : {true, false})
    {
        const std::string model = tablet ? "480x272" : "320x240";
        SellItState& s = start(0, false, false, tablet ? GameBench::Options() : ProductBench::handheld());
        bench->player()->singleStage = false;
        bench->player()->cheatsEnabled = true;
        bench->player()->playStage = 34;
        ASSERT_TRUE(waitForStep(4));
        ASSERT_TRUE(waitFor([&] { return !s.audio().isSpeechPlaying(); }, "Ali asked"));
        EXPECT_TRUE(bench->matches(std::string(REFERENCES) + "/store-tutorial-ali-" + model + ".png", OUTPUT));

        drag(*s.itemIcons()[0], bench->screenPointOf(*s.tutorialShopper()->characterButton()));
        ASSERT_TRUE(waitForStep(10));
        ASSERT_TRUE(bench->waitForLine(SellItLines::tutorial('E').back()));
        ASSERT_TRUE(waitFor([&] { return !s.audio().isSpeechPlaying(); }, "E said"));
        bench->touchObject(*s.tutorialShopper()->characterButton());
        ASSERT_TRUE(waitFor([&] { return s.popup()->state() == ChangeItPopup::StateWaitForAnswer; }, "the popup asks"));
        ASSERT_TRUE(waitFor([&] { return !s.audio().isSpeechPlaying(); }, "the question said"));
        EXPECT_TRUE(bench->matches(std::string(REFERENCES) + "/store-popup-" + model + ".png", OUTPUT));

        // The right answer by the popup's own developer key, then the tutorial's end.
        bench->pressAndRelease(tablet ? 0x1 : 0x4);
        ASSERT_TRUE(waitForState(SellItState::SELL_IT_PLAY, 3000));
        const std::size_t mark = bench->soundMark();
        bench->pressAndRelease(0x1);
        ASSERT_TRUE(waitForState(SellItState::SELL_IT_OUTRO));
        EXPECT_EQ(0, s.coins());
        EXPECT_EQ(s.totalCustomers(), s.served()) << "counted as all served";
        ASSERT_TRUE(bench->waitForLine("KVB_BN_0316.ogg"));
        EXPECT_TRUE(bench->heardSince(mark, "KVB_CHK_0009.ogg")) << "Zoz's cluck before a bad line";
        EXPECT_TRUE(shownSlots().empty()) << "the first wave, on its way in, stays away";
        EXPECT_TRUE(bench->matches(std::string(REFERENCES) + "/store-outro-bad-" + model + ".png", OUTPUT));
        ASSERT_TRUE(waitFor([&] { return bench->topAs<SellItState>() == nullptr; }, "the store gone", 3000));
        EXPECT_EQ(2, bench->player()->playStage) << "the chapter picker, not the kid's outro";
    }
}
