// The cutscene screen on the product bench, playing small scripts of its own from a
// title folder that is the built one plus those scripts: where it leaves to, that it
// leaves once however skip and the script's end meet, the quit question, the awards,
// the change-making game pushed once a visit, the keys of each model, and every script
// of the built title played to its end.

#include "ProductBench.h"
#include "TempFolder.h"

#include "Vandrel/Flow/NISEngine.h"
#include "Vandrel/Flow/NISTestGameState.h"
#include "Vandrel/Flow/ScuttlebuttOverlay.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StandInState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <filesystem>
#include <map>

using namespace Vandrel;
namespace fs = std::filesystem;

namespace
{

const std::uint32_t kAKey = 0x10;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

// The built title with the scripts `scripts` (name under "data/" to text) added; the
// sounds and the picture a cutscene needs are lent from others when the built title
// has none yet.
class FixtureTitle
{
public:
    explicit FixtureTitle(const std::map<std::string, std::string>& scripts)
    {
        const fs::path built = ProductBench::builtTitle();
        const fs::path title = folder.folder();
        for (const fs::directory_entry& entry : fs::directory_iterator(built))
        {
            const std::string name = entry.path().filename().string();
            if (name == "audio" || name == "images" || name == "data")
                mirror(entry.path(), title / name);
            else
                fs::create_directory_symlink(entry.path(), title / name);
        }
        fs::create_directories(title / "data");
        for (const char* music :
             {"MUS_NIS_BouncyCastle_Loop.ogg", "MUS_NIS_Volcano_Loop.ogg", "MUS_NIS_AnimalNursery_Loop.ogg"})
            lend(title / "audio" / music, built / "audio/half_second_silence.ogg");
        fs::create_directories(title / "images/shared");
        lend(title / "images/shared/BarelyVisibleDot.png", built / "images/shared/loading.png");
        for (const auto& script : scripts)
        {
            // In place of the link, never through it into the built title.
            fs::remove(title / "data" / script.first);
            TempFolder::write((title / "data" / script.first).string(), script.second);
        }
    }

    ProductBench::Options options(bool tablet = true) const
    {
        ProductBench::Options options = tablet ? ProductBench::Options() : ProductBench::handheld();
        options.titleFolder = folder.folder();
        return options;
    }

private:
    // A folder of links to the built one's entries, so that files can be added.
    static void mirror(const fs::path& from, const fs::path& to)
    {
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
            if (entry.is_directory())
                mirror(entry.path(), to / entry.path().filename());
            else
                fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    static void lend(const fs::path& to, const fs::path& from)
    {
        if (!fs::exists(to))
            fs::create_symlink(from, to);
    }

    TempFolder folder;
};

std::string level(const std::string& elements) { return "{\"level\": [" + elements + "]}"; }

// A delay, then the end.
const std::string kEnds = level(R"({"command": "add_timedelay", "step": 0, "time_delay": 300},
                                   {"command": "pop_gamestate", "step": 1})");
// Never ends by itself.
const std::string kWaits = level(R"({"command": "add_timedelay", "step": 0, "time_delay": 1000000})");

// The screen under the story, as the main menu is.
class Below : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(Below)
};
const Rtti Below::RuntimeType("Vandrel.Below", &VozidevUdevGameState::RuntimeType);

// The scripts of these tests, in one title for the whole program: the platform keeps
// to the first title folder it is given.
const FixtureTitle& fixtureTitle()
{
    static const FixtureTitle title({
        {"ends.json", kEnds},
        {"waits.json", kWaits},
        {"broken.json", "{\"level\": [ nope"},
        {"pushes.json", level(R"(
            {"command": "play_sfx", "step": 0, "sfx_filename": "NIS_Whoosh_Sfx.ogg"},
            {"command": "push_gamestate", "step": 0, "gamestate_name": "MathTestState"},
            {"command": "add_timedelay", "step": 0, "time_delay": 200},
            {"command": "pop_gamestate", "step": 1})")},
        {"NIS_1.2_zoz_intro.json", kWaits},
        {"NIS_2.2_zoz_intro.json", kWaits},
        {"NIS_2.5_zad_outro.json", kWaits},
        {"NIS_3.1_rud_intro.json", kWaits},
    });
    return title;
}

class CutsceneScreen : public testing::Test
{
protected:
    void start(bool tablet = true)
    {
        // One bench at a time.
        bench.reset();
        bench.reset(new ProductBench(fixtureTitle().options(tablet)));
        below = new Below();
        ASSERT_TRUE(bench->push(below));
    }
    NISTestGameState* play(const std::string& name, int stage)
    {
        bench->player()->playStage = stage;
        NISTestGameState* screen = new NISTestGameState("data/" + name);
        EXPECT_TRUE(bench->push(screen));
        return screen;
    }
    int started(const std::string& sound) const
    {
        int count = 0;
        for (const Json::Value& record : bench->soundsStarted())
            if (fs::path(record["sound"].asString()).filename() == sound)
                ++count;
        return count;
    }

    std::unique_ptr<ProductBench> bench;
    Below* below = nullptr;
};

} // namespace

TEST_F(CutsceneScreen, LeavesForTheNextStageOrBackToTheMenu)
{
    start();
    const struct
    {
        int stage;
        bool singleStage;
        int next;
        const char* nextType;
    } cases[] = {
        {14, false, 2, "SubchapterPickerMenuState"},
        {25, false, 2, "SubchapterPickerMenuState"},
        {26, false, 27, "PickerMenuState"},
        {4, false, 5, "PickerMenuState"},
        {15, true, 15, "Below"},
    };
    for (const auto& c : cases)
    {
        bench->player()->singleStage = c.singleStage;
        play("ends.json", c.stage);
        ASSERT_TRUE(bench->waitForState(c.nextType)) << "from stage " << c.stage;
        EXPECT_EQ(bench->player()->playStage, c.next) << "from stage " << c.stage;
        EXPECT_FALSE(bench->player()->singleStage);
        if (bench->top() != below)
        {
            bench->top()->popGameState();
            ASSERT_TRUE(bench->waitForState("Below"));
        }
    }
}

TEST_F(CutsceneScreen, SkipAndTheScriptsEndLeaveOnceWhicheverComesFirst)
{
    // Key A's effect ends near the script's end at every frame around it, and twice.
    start(false);
    for (int wait = 0; wait < 30; wait += 2)
        for (int presses : {1, 2})
        {
            play("ends.json", 4);
            bench->frames(wait);
            for (int press = 0; press < presses; ++press)
                bench->pressAndRelease(kAKey);
            ASSERT_TRUE(bench->waitForState("PickerMenuState")) << wait << " frames";
            bench->frames(20);
            EXPECT_EQ(bench->player()->playStage, 5) << wait << " frames, " << presses << " presses";
            EXPECT_EQ(bench->topName(), "Vandrel.PickerMenuState");
            bench->pressAndRelease(kButtonHome);
            ASSERT_TRUE(bench->waitForState("Below"));
        }
}

TEST_F(CutsceneScreen, ATouchSkipsOnTheTabletOnly)
{
    for (bool tablet : {true, false})
    {
        start(tablet);
        NISTestGameState* screen = play("waits.json", 15);
        ASSERT_TRUE(screen->skipButton);
        bench->frames(5);
        bench->tap(240, 130);
        bench->frames(30);
        EXPECT_EQ(bench->topName(), tablet ? "Vandrel.PickerMenuState" : "Vandrel.NISTestGameState");
        EXPECT_EQ(started("h_SX_SelectSfx_6.ogg"), tablet ? 1 : 0);
    }
}

TEST_F(CutsceneScreen, KeysOtherThanSkipAnswerWithTheLimitEffect)
{
    const struct
    {
        bool tablet;
        std::uint32_t key;
        int limits;
        int selects;
    } cases[] = {
        {false, 0x1, 1, 0}, {false, kButtonHint, 1, 0}, {false, 0x10, 0, 1}, {true, 0x4, 1, 0}, {true, 0x10, 0, 0},
    };
    for (const auto& c : cases)
    {
        start(c.tablet);
        play("waits.json", 4);
        bench->pressAndRelease(c.key);
        bench->frames(2);
        EXPECT_EQ(started("h_WIXL_LimitSfx_6.ogg"), c.limits) << c.key;
        EXPECT_EQ(started("h_SX_SelectSfx_6.ogg"), c.selects) << c.key;
    }
}

TEST_F(CutsceneScreen, PlaysItsChaptersMusic)
{
    EXPECT_EQ(NISTestGameState::musicFor("data/NIS_1.4_zad_intro.json"), "MUS_NIS_BouncyCastle_Loop.ogg");
    EXPECT_EQ(NISTestGameState::musicFor("data/NIS_2.5_rud_outro.json"), "MUS_NIS_Volcano_Loop.ogg");
    EXPECT_EQ(NISTestGameState::musicFor("data/NIS_3.1_zoz_intro.json"), "MUS_NIS_AnimalNursery_Loop.ogg");
    start();
    play("NIS_2.2_zoz_intro.json", 4);
    EXPECT_EQ(started("MUS_NIS_Volcano_Loop.ogg"), 1);
}

TEST_F(CutsceneScreen, EarnsEachAwardOnce)
{
    start();
    VozidevUdevPlayer& player = *bench->player();
    for (int visit = 0; visit < 2; ++visit)
    {
        NISTestGameState* screen = play("NIS_2.5_zad_outro.json", 25);
        bench->frames(2);
        EXPECT_TRUE(player.hasBadge(BadgeName::KaBoom));
        EXPECT_EQ(screen->isAchievementWindowVisible(), visit == 0) << "the pop-up, on the first visit only";
        EXPECT_FALSE(player.hasAchievement(static_cast<AchievementName::Type>(0)));
        screen->popGameState();
        ASSERT_TRUE(bench->waitForState("Below", 2000));
    }

    play("NIS_3.1_rud_intro.json", 26);
    bench->frames(2);
    EXPECT_TRUE(player.hasAchievement(static_cast<AchievementName::Type>(4)));
    EXPECT_FALSE(player.hasAchievement(static_cast<AchievementName::Type>(3)));
    bench->top()->popGameState();
    ASSERT_TRUE(bench->waitForState("Below"));

    // The three chapter badges earn achievement 0 in any cutscene; all the others, the last badge.
    player.unlockBadge(BadgeName::BounceALot);
    player.unlockBadge(BadgeName::CuddleRanch);
    for (int badge = 0; badge < BadgeName::BounceALot; ++badge)
        player.unlockBadge(static_cast<BadgeName::Type>(badge));
    NISTestGameState* screen = play("NIS_1.2_zoz_intro.json", 4);
    bench->frames(2);
    EXPECT_TRUE(player.hasAchievement(static_cast<AchievementName::Type>(0)));
    EXPECT_TRUE(player.hasBadge(BadgeName::UltimateBadge));
    EXPECT_TRUE(screen->isAchievementWindowVisible());
}

TEST_F(CutsceneScreen, TheChangeMakingGameIsPushedOnceAndTheScriptThenReplays)
{
    start();
    play("pushes.json", 15);
    ASSERT_TRUE(bench->waitForState("MathTestState"));
    EXPECT_EQ(started("NIS_Whoosh_Sfx.ogg"), 1);
    bench->frames(2);
    bench->tap(240, 136);
    // Back on the cutscene, its script runs again from step 0, which asks for the
    // change-making game again: this visit has had it.
    int pushesAgain = 0;
    bool onTop = true;
    ASSERT_TRUE(bench->waitUntil(
        [&]
        {
            const std::string top = bench->topName();
            const bool now = top.size() >= 13 && top.compare(top.size() - 13, 13, "MathTestState") == 0;
            pushesAgain += now && !onTop;
            onTop = now;
            return top == "Vandrel.PickerMenuState";
        },
        "the picker after the script's end"));
    EXPECT_EQ(pushesAgain, 0);
    EXPECT_EQ(started("NIS_Whoosh_Sfx.ogg"), 2) << "step 0 ran again";
    EXPECT_EQ(bench->player()->playStage, 16);
}

TEST_F(CutsceneScreen, AScriptThatCannotBeReadStillPlaysMusicAndCanBeSkipped)
{
    start(false);
    play("broken.json", 4);
    EXPECT_EQ(started("MUS_NIS_AnimalNursery_Loop.ogg"), 1);
    bench->frames(10);
    EXPECT_EQ(bench->topName(), "Vandrel.NISTestGameState");
    bench->pressAndRelease(kAKey);
    ASSERT_TRUE(bench->waitForState("PickerMenuState"));
}

TEST_F(CutsceneScreen, HomeAsksWhetherToQuitAndTheScriptWaitsForTheAnswer)
{
    start();
    NISTestGameState* screen = play("ends.json", 4);
    SpokenQuitDialog& quit = *screen->quitDialog;
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(quit.isShown());
    ASSERT_TRUE(bench->waitUntil([&] { return quit.speechStep() == 2; }, "the question's yes line"));
    EXPECT_TRUE(quit.yesBlinking());
    // The script stands still while the question is open, well past its end.
    bench->runFor(2000);
    EXPECT_EQ(bench->top(), screen);
    bench->pressAndRelease(kButtonHome);
    EXPECT_EQ(quit.speechStep(), 2) << "home again does nothing";

    // No: skip and the script's end wait until the answer has been spoken.
    bench->touchObject(*quit.dialogBox()->noButton);
    EXPECT_FALSE(quit.isShown());
    EXPECT_TRUE(quit.isAnswering());
    bench->frames(3);
    EXPECT_EQ(bench->top(), screen) << "the script's end waits for the answer";
    ASSERT_TRUE(bench->waitForState("PickerMenuState"));
    EXPECT_EQ(bench->player()->playStage, 5);
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(bench->waitForState("Below"));

    // A touch skips again once the "no" has been said.
    screen = play("waits.json", 4);
    bench->pressAndRelease(kButtonHome);
    bench->frames(2);
    bench->touchObject(*screen->quitDialog->dialogBox()->noButton);
    bench->tap(240, 130);
    bench->frames(10);
    EXPECT_EQ(bench->top(), screen) << "no skip while the answer is spoken";
    ASSERT_TRUE(bench->waitUntil([&] { return !screen->quitDialog->isAnswering(); }, "the answer"));
    bench->tap(240, 130);
    ASSERT_TRUE(bench->waitForState("PickerMenuState"));
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(bench->waitForState("Below"));

    // Yes: back to the screen below, the script's end notwithstanding.
    bench->player()->singleStage = true;
    screen = play("ends.json", 4);
    bench->pressAndRelease(kButtonHome);
    bench->frames(2);
    bench->touchObject(*screen->quitDialog->dialogBox()->yesButton);
    ASSERT_TRUE(bench->waitForState("Below"));
    EXPECT_EQ(bench->player()->playStage, 4);
    EXPECT_FALSE(bench->player()->singleStage);
    bench->frames(30);
    EXPECT_EQ(bench->top(), below);
}

// A skip taken just before home: its effect ends while the question is open, and the
// screen leaves once the "no" has been said (the skip stopped the script and its music).
TEST_F(CutsceneScreen, ASkipCaughtByTheQuestionLeavesAfterTheNo)
{
    start();
    NISTestGameState* screen = play("waits.json", 4);
    bench->frames(5);
    bench->tap(240, 130);
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(screen->quitDialog->isShown());
    ASSERT_TRUE(bench->waitUntil([&] { return screen->quitDialog->speechStep() == 2; }, "the question's yes line"));
    bench->touchObject(*screen->quitDialog->dialogBox()->noButton);
    ASSERT_TRUE(bench->waitForState("PickerMenuState"));
    EXPECT_EQ(bench->player()->playStage, 5);
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(bench->waitForState("Below"));
}

TEST_F(CutsceneScreen, TheRequestLineStandsTheScriptStillWhileItIsOpen)
{
    ProductBench::Options options = fixtureTitle().options();
    options.cheats = true;
    bench.reset(new ProductBench(options));
    ASSERT_TRUE(bench->push(new Below()));
    bench->player()->playingChapter = 1;
    bench->player()->playingSubchapter = 0;
    NISTestGameState* screen = play("ends.json", 4);
    EXPECT_GE(bench->player()->scuttlebuttType, 0) << "drawn on entering the intro";
    EXPECT_LE(bench->player()->scuttlebuttType, 5);
    bench->pressAndRelease(0x1);
    ASSERT_TRUE(screen->overlay->isVisible());
    bench->frames(2);
    EXPECT_EQ(bench->player()->scuttlebuttType, 0);
    EXPECT_EQ(bench->player()->scuttlebuttParam, 0);
    bench->runFor(4000);
    EXPECT_EQ(bench->top(), screen) << "the script waited";
    ASSERT_TRUE(bench->waitForState("PickerMenuState"));
    EXPECT_EQ(bench->player()->scuttlebuttType, 0) << "the forced request stays for the run";
}
