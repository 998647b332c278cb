// The bench itself: a small product screen with one button of the built title's
// "shared" scene, driven as a test drives a real screen. A finger aimed at the
// button's world position releases it, a key reaches the screen's handler, a speech's
// end arrives at an exact game time, each bench starts from a fresh player record,
// and the frame matches its reference on both screen models.

#include "ProductBench.h"
#include "MessageLog.h"
#include "SaveDump.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/Button.h"

#include "CButtonEventQueue.h"
#include "CHostStateReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Vandrel;

// The program starts on an empty stack: each test pushes its own screen.
void Application::pushFirstState() {}

namespace
{

class OneButtonState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(OneButtonState)

public:
    void load() override
    {
        button = sceneButton("shared/popup_yes", false);
        if (button)
        {
            button->releaseEvent += UIBase::UIEvent::fromMethod(this, &OneButtonState::onRelease);
            orthographicRoot->addChild(button);
        }
        VozidevUdevGameState::load();
    }

    void begin() override
    {
        uiManager.setActiveUIScene(orthographicRoot, false);
        VozidevUdevGameState::begin();
    }

    void update(unsigned ms) override
    {
        VozidevUdevGameState::update(ms);
        std::vector<std::function<void()>> actions;
        actions.swap(onUpdate);
        for (auto& action : actions)
            action();
    }

    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& record) override
    {
        keys.push_back(record);
        VozidevUdevGameState::processButtonEvent(record);
    }

    void exit() override
    {
        button.reset();
        VozidevUdevGameState::exit();
    }

    void suspend() override
    {
        ++suspends;
        VozidevUdevGameState::suspend();
    }

    void resume() override
    {
        ++resumes;
        VozidevUdevGameState::resume();
    }

    ButtonPtr button;
    int suspends = 0;
    int resumes = 0;
    int releases = 0;
    std::vector<Tovarin::Quenta::tButtonData2> keys;
    // Run once each in the next update: the screen's game code of one frame.
    std::vector<std::function<void()>> onUpdate;

private:
    void onRelease(UIEventArgs const&) { ++releases; }
};

const Rtti OneButtonState::RuntimeType("Vandrel.OneButtonState", &VozidevUdevGameState::RuntimeType);

// The same button on an engine screen, whose picture no product layer changes.
class PictureState : public GameState
{
    VANDREL_GAME_STATE_TYPE(PictureState)

public:
    PictureState() : GameState(false, true) {}

    void load() override
    {
        addButton("shared/popup_yes");
        addButton("shared/popup_no");
        GameState::load();
    }

private:
    // The button is placed by its picture in the scene, as the title lays it out.
    void addButton(const std::string& name) { orthographicRoot->addChild(Button::create(sceneManager, name, false)); }
};

const Rtti PictureState::RuntimeType("Vandrel.PictureState", &GameState::RuntimeType);

struct Model
{
    const char* name;
    ProductBench::Options options;
};

class ProductBenchTest : public ::testing::TestWithParam<Model>
{
};

TEST_P(ProductBenchTest, TouchAimedAtTheButtonReleasesItAndAMissDoesNot)
{
    ProductBench bench(GetParam().options);
    OneButtonState* state = new OneButtonState();
    ASSERT_TRUE(bench.push(state));
    ASSERT_TRUE(state->button);
    EXPECT_EQ(bench.topName(), "Vandrel.OneButtonState");
    EXPECT_EQ(bench.topAs<OneButtonState>(), state);

    // Away from the button: the far corner of the screen.
    bench.tap(2, 2);
    EXPECT_EQ(state->releases, 0);
    bench.touchObject(*state->button);
    EXPECT_EQ(state->releases, 1);
    // The "Yes" picture's centre, laid out at (120, 72) with y up, 100 x 44.
    const ProductBench::Point point = bench.screenPointOf(*state->button);
    EXPECT_EQ(point.x, 170);
    EXPECT_EQ(point.y, GetParam().options.screenHeight - 94);

    // A script's tap by name aims at the same place: the button by the name it was made
    // from, and its picture by its file name, each also with '*' for any run of
    // characters; nothing hidden.
    for (const char* name : {"shared/popup_yes", "shared/popup_yes_up", "shared/popup_yes_up.png", "shared/popup_*",
                             "*_yes", "shared/*_up.png", "*", "shared/popup_y*s"})
    {
        const CHostStateReport::tNamedPoint named = CHostStateReport::FindObject(name);
        EXPECT_TRUE(named.found) << name;
        EXPECT_EQ(named.x, point.x) << name;
        EXPECT_EQ(named.y, point.y) << name;
    }
    for (const char* name : {"shared/popup_*no", "*_yes_", "shared/popup_yes*_down"})
        EXPECT_FALSE(CHostStateReport::FindObject(name).found) << name;
    const CHostStateReport::tNamedPoint missing = CHostStateReport::FindObject("shared/popup_no");
    EXPECT_FALSE(missing.found);
    EXPECT_NE(missing.known.find("shared/popup_yes"), std::string::npos) << missing.known;
    state->button->cullMode = Spatial::CullHidden;
    EXPECT_FALSE(CHostStateReport::FindObject("shared/popup_yes").found);
}

TEST_P(ProductBenchTest, KeyPressAndReleaseReachTheScreensHandler)
{
    ProductBench bench(GetParam().options);
    OneButtonState* state = new OneButtonState();
    ASSERT_TRUE(bench.push(state));
    bench.press(Tovarin::Quenta::kButtonA);
    bench.frame();
    ASSERT_FALSE(state->keys.empty());
    EXPECT_EQ(state->keys.front().buttonState, Tovarin::Quenta::kButtonA);
    EXPECT_EQ(state->keys.front().buttonTransition, Tovarin::Quenta::kButtonA);
    state->keys.clear();
    bench.release(Tovarin::Quenta::kButtonA);
    bench.frame();
    ASSERT_FALSE(state->keys.empty());
    EXPECT_EQ(state->keys.front().buttonState, 0u);
    EXPECT_EQ(state->keys.front().buttonTransition, Tovarin::Quenta::kButtonA);
}

TEST_P(ProductBenchTest, ScreenshotMatchesItsReference)
{
    ProductBench bench(GetParam().options);
    ASSERT_TRUE(bench.push(new PictureState()));
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/bench-" + GetParam().name + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Models, ProductBenchTest,
                         ::testing::Values(Model{"480x272", ProductBench::Options()},
                                           Model{"320x240", ProductBench::handheld()}),
                         [](const ::testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

// 1.5 s of speech, started in an update, ends in the frame at the first step on or
// after 1.5 s of game time: with 16 ms frames, 94 frames later.
TEST(ProductBench, SpeechCompletionArrivesAtAnExactGameTime)
{
    ProductBench bench;
    OneButtonState* state = new OneButtonState();
    ASSERT_TRUE(bench.push(state));
    struct Probe
    {
        ProductBench* bench; // raw: the bench outlives the speech
        std::uint64_t endedAt = 0;
        int status = 0;
        void on(const AudioEventArgs& args)
        {
            endedAt = bench->nowMs();
            status = args.status;
        }
    } probe{&bench};
    std::uint64_t startedAt = 0;
    state->onUpdate.push_back(
        [&]
        {
            startedAt = bench.nowMs();
            state->audio().playSpeech("h_SX_DeveloperLogoSfx_6.ogg",
                                      AudioPlayer::AudioEvent::fromMethod(&probe, &Probe::on));
        });
    bench.frame();
    ASSERT_NE(startedAt, 0u);
    ASSERT_TRUE(bench.waitUntil([&] { return probe.endedAt != 0; }, "the speech's end", 200));
    EXPECT_EQ(probe.status, AudioEventArgs::Finished);
    EXPECT_EQ(probe.endedAt - startedAt, 1504u);
    // The record of sounds started has it at the frame it began.
    const std::vector<Json::Value> sounds = bench.soundsStarted();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["sound"], bench.options().titleFolder + "audio/h_SX_DeveloperLogoSfx_6.ogg");
    EXPECT_EQ(sounds[0]["time"].asUInt64(), startedAt);
}

TEST(ProductBench, EachBenchStartsFromAFreshRecordAndTheDumpReadsItsSaves)
{
    std::string firstFolder;
    {
        ProductBench bench;
        ASSERT_TRUE(bench.push(new OneButtonState()));
        EXPECT_EQ(bench.player()->starCount, 0);
        bench.player()->starCount = 7;
        firstFolder = bench.playerFolder();
        // Leaving the screen saves the record.
        Application::PopGameState();
        bench.frame();
        // The package's folder, the player's folder the launcher names, and the data root
        // all lead the dump to the same three files.
        for (const std::string& folder : {firstFolder, bench.dataRoot() + "players/0/", bench.dataRoot()})
        {
            SCOPED_TRACE(folder);
            const SaveDump dump = SaveDump::of(folder);
            EXPECT_TRUE(dump.allGood()) << dump.err << dump.json;
            EXPECT_EQ(dump.file("data.bin")["fields"]["starCount"].asInt(), 7) << dump.json;
            EXPECT_EQ(dump.json["folder"].asString(), firstFolder);
        }
        EXPECT_TRUE(bench.closeRequested());
    }
    ProductBench bench(ProductBench::handheld());
    ASSERT_TRUE(bench.push(new OneButtonState()));
    EXPECT_NE(bench.playerFolder(), firstFolder);
    EXPECT_EQ(bench.player()->starCount, 0);
    const SaveDump dump = SaveDump::of(bench.playerFolder());
    EXPECT_EQ(dump.code, 1);
    EXPECT_EQ(dump.status("data.bin"), "missing") << dump.json;
}

TEST(ProductBench, FocusLostSuspendsTheGameOnceUntilItComesBack)
{
    ProductBench bench;
    OneButtonState* state = new OneButtonState();
    ASSERT_TRUE(bench.push(state));
    bench.focusLost();
    bench.focusLost(); // the application manager never suspends twice
    bench.frame();
    EXPECT_TRUE(bench.isSuspended());
    EXPECT_EQ(state->suspends, 1);
    bench.focusGained();
    bench.frame();
    EXPECT_FALSE(bench.isSuspended());
    EXPECT_EQ(state->resumes, 1);
}

TEST(ProductBench, WaitThatRunsOutNamesWhatItAwaitedAndTheTopState)
{
    ProductBench bench;
    ASSERT_TRUE(bench.push(new OneButtonState()));
    const testing::AssertionResult result = bench.waitForState("MainMenuState", 5);
    EXPECT_FALSE(result);
    EXPECT_STREQ(result.message(),
                 "bench: game state 'MainMenuState' shown loaded and begun did not happen in 5 frames (top state: "
                 "'Vandrel.OneButtonState', loaded)");
}

// An atlas picture the title lacks leaves out every sprite on it, each named, and the
// missing file is named once, so a person knows what to restore.
TEST(ProductBench, AMissingAtlasPictureIsNamedOnceBesideThePicturesItLeavesOut)
{
    TempFolder title;
    ProductBench::linkBuiltTitle(title.folder(), "images/atlases/menu_0.png");
    ProductBench::Options options;
    options.titleFolder = title.folder();
    ProductBench bench(options);
    OneButtonState* state = new OneButtonState();
    ASSERT_TRUE(bench.push(state));
    ASSERT_TRUE(state->addTitleScene("menu"));
    std::vector<std::string> onTheAtlas;
    for (const char* name :
         {"menu/menu_bg.png", "menu/options_title.png", "menu/credits_bg.png", "menu/menu_play_up.png"})
    {
        const SpriteInfo* info = state->scenes().spriteManager.findSpriteInfo(name);
        if (info && info->textureName == "atlases/menu_0.png")
            onTheAtlas.push_back(name);
    }
    ASSERT_GE(onTheAtlas.size(), 2u);
    MessageLog::take();
    for (const std::string& name : onTheAtlas)
        EXPECT_FALSE(state->sceneSprite(name)) << name;
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(1u, MessageLog::count(messages, "atlas picture images/atlases/menu_0.png", DebugLevel::Warning));
    for (const std::string& name : onTheAtlas)
        EXPECT_EQ(1u, MessageLog::count(messages, "picture " + name, DebugLevel::Warning)) << name;
}
} // namespace
