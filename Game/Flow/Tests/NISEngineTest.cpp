// The cutscene engine on the product bench, its steps driven by hand at chosen game
// times: which request wins, how timed commands measure, a draw kept, an animation's
// listener replaced, a speech list that ends in a later step, what each command does
// to its sprite or character, and scripts beyond the limits refused.

#include "ProductBench.h"
#include "TempFolder.h"

#include "Vandrel/Flow/NISEngine.h"
#include "Vandrel/Flow/NISHost.h"
#include "Vandrel/Flow/NISScriptReader.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/LipFlapController.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <climits>
#include <filesystem>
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
        // This node is what cutsceneContent() hands to the engine, so it has to exist and hang
        // under the scene root before a script is played.
        content.reset(new Node());
        orthographicRoot->addChild(content);
        VozidevUdevGameState::load();
    }
    void exit() override
    {
        // The engine holds references to the audio player and to this screen, so it goes first,
        // while both are still whole.
        engine.reset();
        VozidevUdevGameState::exit();
    }

    bool addCutsceneScene(const std::string& scene) override
    {
        sceneManager.addSceneInfo(scene);
        // Reports success for whatever scene is named. A sprite or character the title lacks shows
        // up later, as a null pointer from the lookups below.
        return true;
    }
    SpritePtr cutsceneSprite(const std::string& name) override { return sceneSprite(name); }
    CharacterPtr cutsceneCharacter(const std::string& name) override { return sceneCharacter(name, false); }
    NodePtr cutsceneContent() override { return content; }
    // Leaving and pushing are only counted. The screen stays on top whatever the script asks, so a
    // test can go on stepping the engine and compare the counts.
    void leaveCutscene() override { ++leaves; }
    void pushChangeMaking() override { ++pushes; }

    // Files the script `json` into a new engine.
    NISEngine& play(const std::string& json)
    {
        // The reader takes a path, so the script makes a detour through a file. The folder goes
        // away when this returns, while the engine plays on from what the reader loaded.
        TempFolder folder;
        TempFolder::write(folder / "script.json", json);
        NISScriptReader reader;
        reader.read(folder / "script.json", "script.json");
        // Scripts given as text must be free of problems. A test of refused elements runs the
        // reader itself and uses the other overload.
        EXPECT_TRUE(reader.problems.empty());
        return play(reader);
    }
    NISEngine& play(const NISScriptReader& reader)
    {
        // Replaces the engine of an earlier play(), so references returned before this call no
        // longer hold. No step has run yet when the new engine is returned: the first Step()
        // starts step 0.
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

// `elements` is the inside of the JSON array, so callers put in the commas between elements
// themselves.
std::string level(const std::string& elements) { return "{\"level\": [" + elements + "]}"; }

} // namespace

class NISEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        screen = new EngineScreen();
        // A fatal failure in SetUp() makes the framework skip the test body, so the tests can use
        // `screen` without checking it.
        ASSERT_TRUE(bench.push(screen));
    }

    ProductBench bench;
    EngineScreen* screen = nullptr;
};

// startFlag tells that a step is waiting to start and currentStep tells which. The delay that ends
// sets both, and the next Step() starts that step.
TEST_F(NISEngineTest, TheFirstDelayOfAStepEndsItAndStepZeroMeasuresFromItsFirstUpdate)
{
    NISEngine& engine = screen->play(level(R"(
        {"command": "add_timedelay", "step": 0, "time_delay": 500},
        {"command": "add_timedelay", "step": 0, "time_delay": 800},
        {"command": "add_timedelay", "step": 1, "time_delay": 100})"));
    engine.Step(10000); // the screen's first update: step 0 starts
    // The 500 ms count from the first update at 10000, not from time zero, so at 10499 the step
    // must still be running.
    engine.Step(10499);
    EXPECT_FALSE(engine.startFlag);
    engine.Step(10500);
    EXPECT_TRUE(engine.startFlag);
    EXPECT_EQ(engine.currentStep, 1);
    engine.Step(10500); // step 1 starts
    engine.Step(11000); // the 800 ms delay is no longer updated; step 1's delay ends
    // At 11000 a full 1000 ms have passed since step 0 started, more than the 800 asked for. The
    // delay is still not done, because only the current step's commands are updated.
    EXPECT_FALSE(engine.steps[0][1]->done);
    EXPECT_EQ(engine.currentStep, 2);

    // Back to step 0: its delays kept their elapsed time, so the first ends at once.
    engine.startFlag = false;
    engine.RequestStep(0);
    engine.Step(20000);
    // Only 1 ms after step 0 started again. A delay that measured afresh would need 500 ms, so
    // reaching step 1 here shows that the old elapsed time was kept.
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
    // `at` counts from the update that starts the move: 500 of 1000 ms gives 100 * 500 / 1000 =
    // 50. Past the end, at 1500, the move stays at 100. A time of 0 arrives at the first update
    // after the start, and the 40000 ms rows check that a long move keeps the same proportion.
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
        // Read after the starting update, so that update must not move the sprite yet, not even
        // when the time is 0. The sprite need not start at 0, so only the difference counts.
        const tFixed startX = engine.GetSprite(0)->localTransform.getTranslation().x;
        engine.Step(3000 + c.at);
        const Vector3<tFixed> now = engine.GetSprite(0)->localTransform.getTranslation();
        // Comparing raw values allows no rounding at all: halfway has to be exactly 50.
        EXPECT_EQ((now.x - startX).raw(), tFixed(c.x).raw()) << c.time << " ms at " << c.at;
        // The flag must be set only on arrival. In this table x is 100 in just the rows where the
        // time is up, so it doubles as the expected answer.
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
    // Types 1 to 4 each have a row where the comparison holds: 1 against 2, 3 against 2, then 2
    // against 2 twice. Type 4 fails for 3 against 2. Types 0 and 7 take the false branch.
    for (const Case& c : cases)
    {
        NISEngine& engine = screen->play(level(
            R"({"command": "check_val_then_jump_to_step", "step": 0, "valueToCheckAgainst": 2, "statementTrue": 7,
                "statementFalse": 9, "valueToCheck": )" +
            std::to_string(c.value) + ", \"statementType\": " + std::to_string(c.type) + "}"));
        // A single update both starts the step and makes the jump. The target is stored even
        // though the script has no elements at step 7 or 9.
        engine.Step(100);
        EXPECT_EQ(engine.currentStep, c.step) << c.value << " type " << c.type;
    }

    // A valueToCheck of -1 asks for a draw between the two bounds. Both branches lead back to step
    // 0, so the same command runs again on each update, whatever was drawn.
    NISEngine& engine = screen->play(level(
        R"({"command": "check_val_then_jump_to_step", "step": 0, "valueToCheck": -1, "minRandVal": 1, "maxRandVal": 3,
            "valueToCheckAgainst": 2, "statementType": 4, "statementTrue": 0, "statementFalse": 0})"));
    engine.Step(100);
    const int drawn = engine.steps[0][0]->value;
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 3);
    // With three possible values, a command that drew again would match the first draw 20 times
    // running only about once in 3.5 billion tries.
    for (int again = 0; again < 20; ++again)
    {
        engine.Step(100);
        EXPECT_EQ(engine.steps[0][0]->value, drawn);
    }
}

TEST_F(NISEngineTest, OnlyTheLatestAnimationOnACharacterMovesTheScriptOn)
{
    // The second run pushes the same animation again without the flag. That replaces the listener
    // of the flagged one, so neither ending moves the script on.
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
        // The engine is stepped only once, at the bench's own time. After that the bench's frames
        // play the animation, and its end alone must move the script from step 0 to 1.
        engine.Step(static_cast<unsigned>(bench.nowMs()));
        ASSERT_TRUE(engine.GetCharacter(0));
        bench.runFor(3000);
        EXPECT_EQ(engine.startFlag, !overridden);
        EXPECT_EQ(engine.currentStep, overridden ? 0 : 1);
    }
}

TEST_F(NISEngineTest, AFlaggedSpeechListAdvancesFromTheStepCurrentWhenItEnds)
{
    // The command at step 6 has no part in the result. It makes the script long enough for steps 4
    // and 5 to exist.
    NISEngine& engine = screen->play(level(R"(
        {"command": "playspeechList", "step": 2, "useIncrementStateCB": true, "list": ["KVB_BN_0702.ogg"]},
        {"command": "pop_gamestate", "step": 6})"));
    // Clears the pending start of step 0, so that the script begins at step 2.
    engine.startFlag = false;
    engine.RequestStep(2);
    engine.Step(100);
    engine.RequestStep(4);
    engine.Step(200);
    ASSERT_TRUE(bench.waitUntil([&] { return engine.startFlag; }, "the list's end"));
    // Step 4 was current when the sound ended, so the script goes to 5. Counting from the list's
    // own step, 2, would have given 3.
    EXPECT_EQ(engine.currentStep, 5);
}

TEST_F(NISEngineTest, ItemsTheTitleLacksKeepTheirIdsAndCommandsOnThemDoNothing)
{
    // The missing sprite still takes id 0, so popup.png gets id 1 and a script's numbering holds
    // whatever the title lacks. In step 1 only "MathTestState" leads to a push; the name "Other"
    // pushes nothing.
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
    // Step 1 runs only now. The move's 10 ms had passed by the update at 200, which left the next
    // step waiting to start.
    engine.Step(300);
    EXPECT_EQ(screen->pushes, 1);
    EXPECT_EQ(screen->leaves, 1);
}

namespace
{

// What the commands on items can change: sprite 0 and character 0 (with its mouth, its
// blink and its "wave" animation), and the sounds started.
struct ItemsSeen
{
    // Positions are kept at full precision, since the moves under test use fractions such as 12.5
    // and 0.25. The mouth and blink offsets below are cut to whole units.
    Vector3<tFixed> spriteAt, characterAt;
    int spriteCull = 0, characterCull = 0;
    std::string lipFlap;
    bool lipFlapPlaying = false;
    bool mouthRandom = false; // driven by a lip-flap controller, not a plain animation
    int mouthX = 0, mouthY = 0, mouthCull = 0;
    std::string blink;
    int blinkX = 0, blinkY = 0;
    std::vector<std::int32_t> waveCoordinates; // of every frame of the wave
    // see() leaves this false. The test sets it by comparing the wave's coordinates before and
    // after the step.
    bool waveMirrored = false;
    std::vector<std::string> sounds;
    std::vector<bool> looping;
};

ItemsSeen see(const NISEngine& engine, const ProductBench& bench, std::size_t soundsBefore)
{
    ItemsSeen seen;
    const SpritePtr sprite = engine.GetSprite(0);
    const CharacterPtr character = engine.GetCharacter(0);
    const CharacterControllerPtr controller = engine.GetCharacterController(0);
    EXPECT_TRUE(sprite && character && controller);
    // The missing item has already failed the EXPECT above. Returning here only avoids reading
    // through a null pointer.
    if (!sprite || !character || !controller)
        return seen;
    seen.spriteAt = sprite->localTransform.getTranslation();
    seen.characterAt = character->localTransform.getTranslation();
    seen.spriteCull = sprite->cullMode;
    seen.characterCull = character->cullMode;
    seen.lipFlap = controller->lipFlapAnimation;
    seen.lipFlapPlaying = controller->isLipFlapPlaying();
    // When the character has no animation of that name, the mouth fields keep their zeros. The
    // blink below is handled the same way.
    if (const AnimatedSpritePtr mouth = character->getAnimation(seen.lipFlap))
    {
        // The cast gives null for a plain animation controller, so the type of the controller
        // tells how the mouth is driven.
        seen.mouthRandom =
            bool(boost::dynamic_pointer_cast<LipFlapController>(character->getAnimationController(mouth)));
        seen.mouthX = int(mouth->localTransform.getTranslation().x);
        seen.mouthY = int(mouth->localTransform.getTranslation().y);
        seen.mouthCull = mouth->cullMode;
    }
    seen.blink = controller->blinkAnimation;
    if (const AnimatedSpritePtr blink = character->getAnimation(seen.blink))
    {
        seen.blinkX = int(blink->localTransform.getTranslation().x);
        seen.blinkY = int(blink->localTransform.getTranslation().y);
    }
    const AnimatedSpritePtr wave = character->getAnimation("wave");
    EXPECT_TRUE(wave);
    for (int i = 0; wave && i < wave->getFrameCount(); ++i)
        if (const SpritePtr frame = boost::dynamic_pointer_cast<Sprite>(wave->getChild(i)))
        {
            // Each vertex has two texture coordinates, hence the factor of 2 in the loop.
            // Mirroring is seen through these numbers, since it changes no position recorded here.
            const tFixed* coordinates = frame->vertexBuffer->getTextureCoordinates(0);
            for (int k = 0; k < 2 * frame->vertexBuffer->getVertexCount(); ++k)
                seen.waveCoordinates.push_back(coordinates[k].raw());
        }
    // Two empty lists would compare equal and hide a mirroring that was never looked at.
    EXPECT_FALSE(seen.waveCoordinates.empty());
    const std::vector<Json::Value> started = bench.soundsStarted();
    for (std::size_t i = soundsBefore; i < started.size(); ++i)
    {
        seen.sounds.push_back(std::filesystem::path(started[i]["sound"].asString()).filename().string());
        seen.looping.push_back(started[i]["looping"].asBool());
    }
    return seen;
}

} // namespace

// Each row plays a script of its own. After step 0 a snapshot is taken and copied, the row edits
// the copy into what it expects, and step 1 runs. Every field is then compared, so a command that
// also changes something the row does not name fails too.
TEST_F(NISEngineTest, WhatEachCommandDoesToItsItem)
{
    // Step 0 sets the items up; each row's elements make step 1.
    const std::string setUp = R"(
        {"command": "addsceneInfo", "scene": "nis_castle"},
        {"command": "addsprite", "step": 0, "filename": "nis_castle/balloon.png"},
        {"command": "add_character", "step": 0, "character_name": "nis_zoz"},
        {"command": "setIdleAnimation", "step": 0, "character_ID": 0, "animation_name": "idle"},)";
    // Each row: the elements of step 1, then how what they change differs from step 0's
    // (everything not named stays as it was).
    struct Row
    {
        const char* what;
        std::string elements;
        std::function<void(ItemsSeen&)> expected;
    };
    // The mouth "talk", as it ends up.
    const auto mouth = [](bool playing, bool random, int x, int y, int cull)
    {
        // The returned function runs after mouth() has ended, so it must copy the five arguments.
        // Capturing them by reference would leave it reading dead variables.
        return [=](ItemsSeen& s)
        {
            s.lipFlap = "talk";
            s.lipFlapPlaying = playing;
            s.mouthRandom = random;
            s.mouthX = x;
            s.mouthY = y;
            s.mouthCull = cull;
        };
    };
    // Some rows pin down less obvious rules. Moves add up: 12.5 and then 1 give 13.5. show_item
    // without showVal hides. Naming the mouth when talking starts puts it under a lip-flap
    // controller at offset 0, 0, while talking with the mouth already set keeps 2, 30. Stopping
    // ignores the animation named, so "talk" stays the mouth.
    const Row rows[] = {
        {"show a sprite", R"({"command": "show_item", "step": 1, "itemID": 0, "item_type": 0, "showVal": true})",
         [](ItemsSeen& s) { s.spriteCull = Spatial::CullNever; }},
        {"hide a sprite", R"({"command": "show_item", "step": 1, "itemID": 0, "item_type": 0, "showVal": false})",
         [](ItemsSeen& s) { s.spriteCull = Spatial::CullHidden; }},
        {"hide a character", R"({"command": "show_item", "step": 1, "itemID": 0, "item_type": 1})",
         [](ItemsSeen& s) { s.characterCull = Spatial::CullHidden; }},
        {"move a sprite",
         R"({"command": "sprite_moveposition", "step": 1, "spriteID": 0, "x": 12.5, "y": -4, "z": 0.25},
            {"command": "sprite_moveposition", "step": 1, "spriteID": 0, "x": 1})",
         [](ItemsSeen& s) { s.spriteAt = s.spriteAt + Vector3<tFixed>(tFixed(13.5), tFixed(-4), tFixed(0.25)); }},
        {"move a character", R"({"command": "moveCharacter", "step": 1, "character_ID": 0, "x": -150, "y": 3.5})",
         [](ItemsSeen& s) { s.characterAt = s.characterAt + Vector3<tFixed>(tFixed(-150), tFixed(3.5), tFixed(0)); }},
        {"set the mouth",
         R"({"command": "setLipFlapAnimation", "step": 1, "character_ID": 0, "animation_name": "talk",
             "x": 2, "y": 30, "z": 0.2})",
         mouth(false, false, 2, 30, Spatial::CullHidden)},
        {"talk with the mouth set",
         R"({"command": "setLipFlapAnimation", "step": 1, "character_ID": 0, "animation_name": "talk",
             "x": 2, "y": 30},
            {"command": "playLipFlapAnimation", "step": 1, "character_ID": 0, "play": true})",
         mouth(true, false, 2, 30, Spatial::CullNever)},
        {"talk naming the mouth",
         R"({"command": "setLipFlapAnimation", "step": 1, "character_ID": 0, "animation_name": "talk",
             "x": 2, "y": 30},
            {"command": "playLipFlapAnimation", "step": 1, "character_ID": 0, "play": true,
             "animation_name": "talk"})",
         mouth(true, true, 0, 0, Spatial::CullNever)},
        {"stop talking",
         R"({"command": "playLipFlapAnimation", "step": 1, "character_ID": 0, "play": true,
             "animation_name": "talk"},
            {"command": "playLipFlapAnimation", "step": 1, "character_ID": 0, "play": false,
             "animation_name": "jump"})",
         mouth(false, true, 0, 0, Spatial::CullHidden)},
        {"set the blink",
         R"({"command": "setBlinkAnimation", "step": 1, "character_ID": 0, "animation_name": "blink",
             "x": 1, "y": 40, "z": 0.1})",
         [](ItemsSeen& s)
         {
             s.blink = "blink";
             s.blinkX = 1;
             s.blinkY = 40;
         }},
        {"mirror an animation",
         R"({"command": "flipAnimation", "step": 1, "character_ID": 0, "animation_name": "wave"})",
         [](ItemsSeen& s) { s.waveMirrored = true; }},
        {"an effect", R"({"command": "play_sfx", "step": 1, "sfx_filename": "NIS_Whoosh_Sfx.ogg"})",
         [](ItemsSeen& s)
         {
             s.sounds = {"NIS_Whoosh_Sfx.ogg"};
             // The element names no "looping", so this also checks that an effect plays once by
             // default.
             s.looping = {false};
         }},
        {"a looping effect",
         R"({"command": "play_sfx", "step": 1, "sfx_filename": "NIS_Whoosh_Sfx.ogg", "looping": true})",
         [](ItemsSeen& s)
         {
             s.sounds = {"NIS_Whoosh_Sfx.ogg"};
             s.looping = {true};
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // setUp ends in a comma, so a row's elements follow it directly and must not be empty.
        NISEngine& engine = screen->play(level(setUp + row.elements));
        engine.Step(100);
        // Counted after step 0 has run, so a sound started while the items are set up is not
        // charged to the row.
        const std::size_t soundsBefore = bench.soundsStarted().size();
        const ItemsSeen before = see(engine, bench, soundsBefore);
        ItemsSeen expected = before;
        row.expected(expected);
        engine.RequestStep(1);
        engine.Step(200);
        ItemsSeen seen = see(engine, bench, soundsBefore);
        // This shows that the wave's coordinates changed, not that they are the exact mirror
        // image.
        seen.waveMirrored = seen.waveCoordinates != before.waveCoordinates;

        EXPECT_EQ(seen.spriteAt.x.raw(), expected.spriteAt.x.raw());
        EXPECT_EQ(seen.spriteAt.y.raw(), expected.spriteAt.y.raw());
        EXPECT_EQ(seen.spriteAt.z.raw(), expected.spriteAt.z.raw());
        EXPECT_EQ(seen.characterAt.x.raw(), expected.characterAt.x.raw());
        EXPECT_EQ(seen.characterAt.y.raw(), expected.characterAt.y.raw());
        EXPECT_EQ(seen.characterAt.z.raw(), expected.characterAt.z.raw());
        EXPECT_EQ(seen.spriteCull, expected.spriteCull);
        EXPECT_EQ(seen.characterCull, expected.characterCull);
        EXPECT_EQ(seen.lipFlap, expected.lipFlap);
        EXPECT_EQ(seen.lipFlapPlaying, expected.lipFlapPlaying);
        EXPECT_EQ(seen.mouthRandom, expected.mouthRandom);
        EXPECT_EQ(seen.mouthX, expected.mouthX);
        EXPECT_EQ(seen.mouthY, expected.mouthY);
        EXPECT_EQ(seen.mouthCull, expected.mouthCull);
        EXPECT_EQ(seen.blink, expected.blink);
        EXPECT_EQ(seen.blinkX, expected.blinkX);
        EXPECT_EQ(seen.blinkY, expected.blinkY);
        EXPECT_EQ(seen.waveMirrored, expected.waveMirrored);
        EXPECT_EQ(seen.sounds, expected.sounds);
        EXPECT_EQ(seen.looping, expected.looping);
    }
}

TEST_F(NISEngineTest, ScriptsBeyondTheLimitsAreRefusedAndCostNothing)
{
    // The reader puts this name in front of each problem it reports, so the expected texts below
    // start with it.
    const std::string name = "limits.json";
    TempFolder folder;
    TempFolder::write(folder / name, level(R"(
        {"command": "add_timedelay", "step": 0, "time_delay": 5},
        {"command": "pop_gamestate", "step": 2147483647},
        {"command": "check_val_then_jump_to_step", "step": 1, "valueToCheck": -1, "minRandVal": 2147483647,
         "maxRandVal": -2147483648},
        {"command": "check_val_then_jump_to_step", "step": 1, "valueToCheck": -1, "minRandVal": -2147483648,
         "maxRandVal": 2147483647, "statementType": 3, "valueToCheckAgainst": -2147483648,
         "statementTrue": 2, "statementFalse": 3},
        {"command": "check_val_then_jump_to_step", "step": 2, "valueToCheck": -1, "minRandVal": 2147483647,
         "maxRandVal": 2147483647, "statementType": 4, "valueToCheckAgainst": 2147483647,
         "statementTrue": 4, "statementFalse": 5})"));
    NISScriptReader reader;
    reader.read(folder / name, name);
    // Elements are numbered from 0, so the refused ones are the second and third in the script.
    // The other three must still load.
    EXPECT_EQ(reader.problems,
              (std::vector<std::string>{"limits.json: element 1: step 2147483647 is above the last step allowed, 1000",
                                        "limits.json: element 2: random minimum 2147483647 is above the maximum "
                                        "-2147483648"}));
    NISEngine& engine = screen->play(reader);
    // Steps 0 to 2 remain once the refused element is gone. A list for each step up to 2147483647
    // would need an enormous amount of memory.
    EXPECT_EQ(engine.steps.size(), 3u) << "no list is made for the refused step";

    // The widest bounds still draw, within them.
    engine.Step(100);
    // Goes straight to step 1 instead of waiting out the delay in step 0.
    engine.RequestStep(1);
    engine.Step(200);
    // The bounds span 4294967295, more than an int can hold. Whatever is drawn is at least the
    // smallest int it is compared with, so the jump to 2 does not depend on the draw.
    EXPECT_EQ(engine.currentStep, 2);
    engine.Step(300);
    // Minimum and maximum are equal here, so only one value can be drawn and the comparison must
    // hold, which leads to step 4.
    EXPECT_EQ(engine.steps[2][0]->value, INT_MAX);
    EXPECT_EQ(engine.currentStep, 4);
}
