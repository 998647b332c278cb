// The cutscene engine on the product bench, its steps driven by hand at chosen game
// times: which request wins, how timed commands measure, a draw kept, an animation's
// listener replaced, and a speech list that ends in a later step.

#include "ProductBench.h"
#include "TempFolder.h"

#include "Vandrel/Flow/NISEngine.h"
#include "Vandrel/Flow/NISHost.h"
#include "Vandrel/Flow/NISScriptReader.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <memory>

using namespace Vandrel;

namespace
{

// A plain screen that hosts an engine the test drives.
class EngineScreen : public VozidevUdevGameState, public NISHost
{
    VANDREL_GAME_STATE_TYPE(EngineScreen)

public:
    void load() override
    {
        content.reset(new Node());
        orthographicRoot->addChild(content);
        VozidevUdevGameState::load();
    }
    void exit() override
    {
        engine.reset();
        VozidevUdevGameState::exit();
    }

    bool addCutsceneScene(const std::string& scene) override
    {
        sceneManager.addSceneInfo(scene);
        return true;
    }
    SpritePtr cutsceneSprite(const std::string& name) override { return sceneSprite(name); }
    CharacterPtr cutsceneCharacter(const std::string& name) override { return sceneCharacter(name, false); }
    NodePtr cutsceneContent() override { return content; }
    void leaveCutscene() override { ++leaves; }
    void pushChangeMaking() override { ++pushes; }

    // Files the script `json` into a new engine.
    NISEngine& play(const std::string& json)
    {
        TempFolder folder;
        TempFolder::write(folder / "script.json", json);
        NISScriptReader reader;
        reader.read(folder / "script.json", "script.json");
        EXPECT_TRUE(reader.problems.empty());
        engine.reset(new NISEngine(*audioPlayer, *this));
        engine->LoadScript(reader);
        return *engine;
    }

    NodePtr content;
    std::unique_ptr<NISEngine> engine;
    int leaves = 0;
    int pushes = 0;
};

const Rtti EngineScreen::RuntimeType("Vandrel.EngineScreen", &VozidevUdevGameState::RuntimeType);

std::string level(const std::string& elements) { return "{\"level\": [" + elements + "]}"; }

} // namespace

class NISEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        screen = new EngineScreen();
        ASSERT_TRUE(bench.push(screen));
    }

    ProductBench bench;
    EngineScreen* screen = nullptr;
};

TEST_F(NISEngineTest, TheFirstDelayOfAStepEndsItAndStepZeroMeasuresFromItsFirstUpdate)
{
    NISEngine& engine = screen->play(level(R"(
        {"command": "add_timedelay", "step": 0, "time_delay": 500},
        {"command": "add_timedelay", "step": 0, "time_delay": 800},
        {"command": "add_timedelay", "step": 1, "time_delay": 100})"));
    engine.Step(10000); // the screen's first update: step 0 starts
    engine.Step(10499);
    EXPECT_FALSE(engine.startFlag);
    engine.Step(10500);
    EXPECT_TRUE(engine.startFlag);
    EXPECT_EQ(engine.currentStep, 1);
    engine.Step(10500); // step 1 starts
    engine.Step(11000); // the 800 ms delay is no longer updated; step 1's delay ends
    EXPECT_FALSE(engine.steps[0][1]->done);
    EXPECT_EQ(engine.currentStep, 2);

    // Back to step 0: its delays kept their elapsed time, so the first ends at once.
    engine.startFlag = false;
    engine.RequestStep(0);
    engine.Step(20000);
    engine.Step(20001);
    EXPECT_EQ(engine.currentStep, 1);
}

TEST_F(NISEngineTest, AMoveOverTimeIsLinearAndEndsExactlyWhereAsked)
{
    struct Case
    {
        const char* time;
        unsigned at;
        int x; // whole scene units moved at `at`
    };
    const Case cases[] = {{"1000", 0, 0}, {"1000", 500, 50},    {"1000", 1000, 100},  {"1000", 1500, 100},
                          {"0", 0, 100},  {"40000", 20000, 50}, {"40000", 40000, 100}};
    for (const Case& c : cases)
    {
        NISEngine& engine = screen->play(level(std::string(R"(
            {"command": "addsceneInfo", "scene": "shared"},
            {"command": "addsprite", "step": 0, "filename": "shared/popup.png"},
            {"command": "translate_over_time", "step": 0, "item_ID": 0, "item_type": 0, "x": 100, "y": -10,
             "useIncrementStateCB": true, "time": )") +
                                               c.time + "}"));
        engine.Step(3000);
        ASSERT_TRUE(engine.GetSprite(0));
        const tFixed startX = engine.GetSprite(0)->localTransform.getTranslation().x;
        engine.Step(3000 + c.at);
        const Vector3<tFixed> now = engine.GetSprite(0)->localTransform.getTranslation();
        EXPECT_EQ((now.x - startX).raw(), tFixed(c.x).raw()) << c.time << " ms at " << c.at;
        EXPECT_EQ(engine.startFlag, c.x == 100) << c.time << " ms at " << c.at;
    }
}

TEST_F(NISEngineTest, ARandomCheckKeepsItsDrawAndJumpsByTheComparison)
{
    struct Case
    {
        int value;
        int type;
        int step; // where the jump goes: 7 when the comparison holds, else 9
    };
    // 2 against 2.
    const Case cases[] = {{2, 0, 9}, {1, 1, 7}, {3, 2, 7}, {2, 3, 7}, {2, 4, 7}, {3, 4, 9}, {1, 7, 9}};
    for (const Case& c : cases)
    {
        NISEngine& engine = screen->play(level(
            R"({"command": "check_val_then_jump_to_step", "step": 0, "valueToCheckAgainst": 2, "statementTrue": 7,
                "statementFalse": 9, "valueToCheck": )" +
            std::to_string(c.value) + ", \"statementType\": " + std::to_string(c.type) + "}"));
        engine.Step(100);
        EXPECT_EQ(engine.currentStep, c.step) << c.value << " type " << c.type;
    }

    NISEngine& engine = screen->play(level(
        R"({"command": "check_val_then_jump_to_step", "step": 0, "valueToCheck": -1, "minRandVal": 1, "maxRandVal": 3,
            "valueToCheckAgainst": 2, "statementType": 4, "statementTrue": 0, "statementFalse": 0})"));
    engine.Step(100);
    const int drawn = engine.steps[0][0]->value;
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 3);
    for (int again = 0; again < 20; ++again)
    {
        engine.Step(100);
        EXPECT_EQ(engine.steps[0][0]->value, drawn);
    }
}

TEST_F(NISEngineTest, OnlyTheLatestAnimationOnACharacterMovesTheScriptOn)
{
    for (bool overridden : {false, true})
    {
        std::string script = R"(
            {"command": "addsceneInfo", "scene": "charactertest"},
            {"command": "add_character", "step": 0, "character_name": "walker"},
            {"command": "setIdleAnimation", "step": 0, "character_ID": 0, "animation_name": "idle"},
            {"command": "push_animation", "step": 0, "character_ID": 0, "animation_name": "wave",
             "useIncrementStateCB": true})";
        if (overridden)
            script += R"(, {"command": "push_animation", "step": 0, "character_ID": 0, "animation_name": "wave"})";
        NISEngine& engine = screen->play(level(script));
        engine.Step(static_cast<unsigned>(bench.nowMs()));
        ASSERT_TRUE(engine.GetCharacter(0));
        bench.runFor(3000);
        EXPECT_EQ(engine.startFlag, !overridden);
        EXPECT_EQ(engine.currentStep, overridden ? 0 : 1);
    }
}

TEST_F(NISEngineTest, AFlaggedSpeechListAdvancesFromTheStepCurrentWhenItEnds)
{
    NISEngine& engine = screen->play(level(R"(
        {"command": "playspeechList", "step": 2, "useIncrementStateCB": true, "list": ["KVB_BN_0702.ogg"]},
        {"command": "pop_gamestate", "step": 6})"));
    engine.startFlag = false;
    engine.RequestStep(2);
    engine.Step(100);
    engine.RequestStep(4);
    engine.Step(200);
    ASSERT_TRUE(bench.waitUntil([&] { return engine.startFlag; }, "the list's end"));
    EXPECT_EQ(engine.currentStep, 5);
}

TEST_F(NISEngineTest, ItemsTheTitleLacksKeepTheirIdsAndCommandsOnThemDoNothing)
{
    NISEngine& engine = screen->play(level(R"(
        {"command": "addsceneInfo", "scene": "shared"},
        {"command": "addsprite", "step": 0, "filename": "shared/no_such.png"},
        {"command": "addsprite", "step": 0, "filename": "shared/popup.png"},
        {"command": "add_character", "step": 0, "character_name": "nobody"},
        {"command": "sprite_moveposition", "step": 0, "spriteID": 0, "x": 5},
        {"command": "show_item", "step": 0, "itemID": 0, "item_type": 1, "showVal": true},
        {"command": "push_animation", "step": 0, "character_ID": 0, "animation_name": "wave",
         "useIncrementStateCB": true},
        {"command": "translate_over_time", "step": 0, "item_ID": 0, "item_type": 0, "x": 5, "time": 10,
         "useIncrementStateCB": true},
        {"command": "push_gamestate", "step": 1, "gamestate_name": "MathTestState"},
        {"command": "push_gamestate", "step": 1, "gamestate_name": "Other"},
        {"command": "pop_gamestate", "step": 1})"));
    engine.Step(100);
    EXPECT_FALSE(engine.GetSprite(0));
    EXPECT_TRUE(engine.GetSprite(1));
    EXPECT_FALSE(engine.GetCharacter(0));
    EXPECT_FALSE(engine.GetCharacterController(0));
    engine.Step(200); // the move of nothing still arrives
    engine.Step(300);
    EXPECT_EQ(screen->pushes, 1);
    EXPECT_EQ(screen->leaves, 1);
}
