// The fill games' base on the product bench, played by the tests' own small kid on the
// built title with the virtual clock: the answer check, the phases that let buttons
// act, the first-try record, the developer keys, the hint key's cycle with its
// tutorial launches and counting hint, level data that cannot be played, and the round
// end that moves the child's level, as the player record and the activity log show it.

#include "FillBench.h"
#include "ProductBench.h"
#include "SaveDump.h"
#include "TestFillGameState.h"

#include "Vandrel/Fill/FillRound.h"
#include "Vandrel/Fill/FillRudGameState.h"
#include "Vandrel/Fill/FillZadGameState.h"
#include "Vandrel/Fill/FillZozGameState.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CMilestones.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

using namespace Vandrel;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

std::string fixture(const char* name) { return std::string(FILL_FIXTURES) + name; }

// A game of `kid` at the record's (level, sublevel), begun and waiting for the first
// answer.
TestFillGameState* startGame(ProductBench& bench, GameCharacter::Type kid, int level, int sublevel,
                             const char* data = "fill_test_data.json")
{
    bench.player()->gameLevel[kid][LS_Game::Fill] = level;
    bench.player()->gameSublevel[kid][LS_Game::Fill] = sublevel;
    TestFillGameState* game = new TestFillGameState(kid, fixture(data));
    EXPECT_TRUE(bench.push(game));
    return game;
}

testing::AssertionResult waitForPhase(ProductBench& bench, TestFillGameState* game, int phase)
{
    return bench.waitUntil([=] { return game->phase() == phase; }, "phase " + std::to_string(phase));
}

TestFillGameState* startWaiting(ProductBench& bench, GameCharacter::Type kid, int level, int sublevel,
                                const char* data = "fill_test_data.json")
{
    TestFillGameState* game = startGame(bench, kid, level, sublevel, data);
    EXPECT_TRUE(waitForPhase(bench, game, FillGameState::Waiting));
    return game;
}

// File names of the sounds started from the `from`-th on.
std::vector<std::string> soundsFrom(const ProductBench& bench, std::size_t from) { return bench.soundFilesFrom(from); }

// The activity records of the log ("ActivityStart", "HintRequest", ...), as
// "<record> <field>" with the field that tells them apart.
std::vector<std::string> activity(const ProductBench& bench)
{
    std::vector<std::string> records;
    for (const Json::Value& record : bench.log())
    {
        const std::string kind = record["record"].asString();
        if (kind == "ActivityStart")
            records.push_back(kind + " " + record["activity"].asString() + " " + record["text2"].asString());
        else if (kind == "ActivityExit")
            records.push_back(kind + " " + std::to_string(record["reason"].asInt()));
        else if (kind == "HintRequest")
            records.push_back(kind + " " + std::to_string(record["question"].asInt()));
        else if (kind == "LevelUp" || kind == "LevelDown")
            records.push_back(kind + " " + record["level"].asString());
    }
    return records;
}

// Answers the question waiting now with `units` units; the phase its response led to.
int answer(ProductBench& bench, TestFillGameState* game, int units)
{
    const std::size_t heard = game->responsesHeard.size();
    for (int i = 0; i < units; ++i)
        game->pressButton(0);
    game->pressButton(1);
    if (!bench.waitUntil([=] { return game->responsesHeard.size() > heard; }, "the response"))
        return -1;
    return game->responsesHeard.back();
}

testing::AssertionResult waitForQuestion(ProductBench& bench, TestFillGameState* game, int question)
{
    return bench.waitUntil([=] { return game->questionIndex() == question && game->phase() == FillGameState::Waiting; },
                           "question " + std::to_string(question));
}

// Plays the round from its first question with these first tries (1: right; 0: an empty
// vat filled, then right), up to the scoring of its end.
testing::AssertionResult playRound(ProductBench& bench, TestFillGameState* game,
                                   const std::vector<std::int32_t>& firstTries)
{
    if (firstTries.size() != game->firstTries().size())
        return testing::AssertionFailure() << "a round of " << game->firstTries().size() << " questions";
    for (int question = 0; question < int(firstTries.size()); ++question)
    {
        testing::AssertionResult asked = waitForQuestion(bench, game, question);
        if (asked && firstTries[std::size_t(question)] == 0)
        {
            if (answer(bench, game, 0) != FillGameState::WrongHeard)
                return testing::AssertionFailure() << "question " << question << ": the empty vat not wrong";
            asked = waitForQuestion(bench, game, question);
        }
        if (!asked)
            return asked;
        if (answer(bench, game, game->askedAmount()) != FillGameState::RightHeard)
            return testing::AssertionFailure() << "question " << question << ": the amount asked not right";
    }
    return bench.waitUntil([=] { return game->isRoundScored(); }, "the round end");
}

} // namespace

TEST(FillGame, CheckComparesTheVatWithTheAskedNumber)
{
    ProductBench bench;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zoz, 0, 0);
    // Level 0 asks 1 to 5 of the ten slots.
    const int asked = game->askedAmount();
    ASSERT_GE(asked, 1);
    ASSERT_LE(asked, 5);
    for (int units = 0; units <= 9; ++units)
    {
        game->pressButton(2);
        for (int i = 0; i < units; ++i)
            game->pressButton(0);
        ASSERT_EQ(game->unitsInVat(), units);
        EXPECT_EQ(game->checkCA(), units == asked  ? FillGameState::Right
                                   : units < asked ? FillGameState::Under
                                                   : FillGameState::Over)
            << units << " units";
    }
    // The fixture's ten slots share the vat's 200 pixels.
    EXPECT_FLOAT_EQ(game->unitHeight(), 20.0f);
}

TEST(FillGame, ButtonsActOnlyWhileTheQuestionIsOpen)
{
    ProductBench bench;
    TestFillGameState* game = startGame(bench, GameCharacter::Zoz, 0, 2);
    // Outside phases 2 to 4 every button only gives the limit effect: pressed at each such
    // phase as the round comes to it, from the opening before the first question.
    std::vector<int> pressedAt;
    std::size_t before = 0;
    const auto pressAll = [&]
    {
        const int phase = game->phase();
        const int units = game->unitsInVat();
        before = bench.soundsStarted().size();
        for (int id = 0; id < 3; ++id)
            game->pressButton(id);
        EXPECT_EQ(game->unitsInVat(), units) << "phase " << phase;
        EXPECT_EQ(game->phase(), phase);
        EXPECT_EQ(soundsFrom(bench, before), std::vector<std::string>(3, FillGameState::kLimitSound))
            << "phase " << phase;
        pressedAt.push_back(phase);
    };
    const auto pressAllAt = [&](int phase)
    {
        ASSERT_TRUE(waitForPhase(bench, game, phase));
        pressAll();
    };
    pressAllAt(FillGameState::Opening);
    ASSERT_TRUE(waitForPhase(bench, game, FillGameState::Waiting));
    // An empty vat: FILL and RESET show their off forms.
    EXPECT_EQ(game->buttonNodes()[0]->cullMode, Spatial::CullNever);
    EXPECT_EQ(game->buttonNodes()[1]->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->buttonNodes()[4]->cullMode, Spatial::CullNever);
    EXPECT_EQ(game->buttonNodes()[5]->cullMode, Spatial::CullNever);
    for (int i = 0; i < 10; ++i)
        game->pressButton(0);
    // A full vat: PUMP shows its off form.
    EXPECT_EQ(game->unitsInVat(), 10);
    EXPECT_EQ(game->buttonNodes()[0]->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->buttonNodes()[3]->cullMode, Spatial::CullNever);
    EXPECT_EQ(game->buttonNodes()[1]->cullMode, Spatial::CullNever);
    game->pressButton(2);
    EXPECT_EQ(game->unitsInVat(), 0);
    // The off forms only give the limit effect in the open phases.
    before = bench.soundsStarted().size();
    game->pressButton(4);
    EXPECT_EQ(soundsFrom(bench, before), std::vector<std::string>{FillGameState::kLimitSound});

    // Question 0: an empty vat filled (the wrong fill heard), then the amount asked (the
    // fill carried out, the right fill heard, on to the next question). This kid leaves
    // the phase a response leads to at its next frame: the buttons are pressed as the
    // response is heard.
    game->onResponseHeard = pressAll;
    game->pressButton(1);
    ASSERT_TRUE(waitForQuestion(bench, game, 0));
    for (int i = 0; i < game->askedAmount(); ++i)
        game->pressButton(0);
    game->onResponseHeard = nullptr;
    game->pressButton(1);
    pressAllAt(FillGameState::FillingRight);
    game->onResponseHeard = pressAll;
    pressAllAt(FillGameState::NextQuestion);
    game->onResponseHeard = nullptr;
    // Questions 1 and 2 right: the round's end.
    for (int question = 1; question < 3; ++question)
    {
        ASSERT_TRUE(waitForQuestion(bench, game, question));
        ASSERT_EQ(answer(bench, game, game->askedAmount()), FillGameState::RightHeard);
    }
    pressAllAt(FillGameState::RoundEnding);
    EXPECT_EQ(pressedAt, (std::vector<int>{0, 8, 5, 10, 1, 11}));
}

TEST(FillGame, OnlyTheFirstFillCountsAndTheThirdWrongCompletesItself)
{
    ProductBench bench;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zoz, 0, 2);
    // Question 0: over, then right.
    EXPECT_EQ(answer(bench, game, game->askedAmount() + 1), FillGameState::WrongHeard);
    EXPECT_EQ(game->firstTries()[0], 0);
    ASSERT_TRUE(waitForQuestion(bench, game, 0));
    EXPECT_EQ(answer(bench, game, game->askedAmount()), FillGameState::RightHeard);
    EXPECT_EQ(game->firstTries()[0], 0);

    // Question 1: right at once.
    ASSERT_TRUE(waitForQuestion(bench, game, 1));
    EXPECT_EQ(answer(bench, game, game->askedAmount()), FillGameState::RightHeard);
    EXPECT_EQ(game->firstTries()[1], 1);

    // Question 2: three fills short; the third completes itself and the 0 stays.
    for (int heard : {FillGameState::WrongHeard, FillGameState::WrongHeard, FillGameState::AutoCompleteHeard})
    {
        ASSERT_TRUE(waitForQuestion(bench, game, 2));
        EXPECT_EQ(answer(bench, game, 0), heard);
    }
    EXPECT_EQ(game->unitsInVat(), game->askedAmount());
    EXPECT_EQ(game->firstTries(), (std::vector<std::int32_t>{0, 1, 0}));

    // The round ends by itself: one right of three, with no waiting score.
    ASSERT_TRUE(bench.waitUntil([=] { return game->isRoundScored(); }, "the round end"));
    EXPECT_FLOAT_EQ(game->roundScore(), 1.0f / 3.0f);
    EXPECT_EQ(game->grade, 0);
    EXPECT_FLOAT_EQ(bench.player()->previousScores[GameCharacter::Zoz][LS_Game::Fill][0], 1.0f / 3.0f);
}

TEST(FillGame, RoundOverAdvancesTheStoryOnce)
{
    ProductBench bench;
    bench.player()->playStage = 6;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zoz, 0, 0);
    ASSERT_TRUE(playRound(bench, game, {1, 1, 1}));
    ASSERT_TRUE(bench.waitForState("PickerMenuState"));
    bench.frames(5);
    EXPECT_EQ(bench.player()->playStage, 7);
}

TEST(FillGame, DeveloperKeysEndTheRoundAtOnce)
{
    struct Case
    {
        std::uint32_t keys;
        float ratio;
    };
    for (const Case& c : std::vector<Case>{{0x1, 1.0f}, {0x2, 0.0f}, {0x3, 0.0f}})
    {
        ProductBench::Options options;
        options.cheats = true;
        ProductBench bench(options);
        TestFillGameState* game = startWaiting(bench, GameCharacter::Zad, 1, 2);
        bench.pressAndRelease(c.keys);
        ASSERT_TRUE(bench.waitUntil([=] { return game->isRoundScored(); }, "the round end"));
        EXPECT_FLOAT_EQ(game->roundScore(), c.ratio) << c.keys;
        EXPECT_EQ(game->hintStepNow(), 7);
        EXPECT_EQ(game->firstTries(), std::vector<std::int32_t>(3, c.ratio == 1.0f ? 1 : 0));
        const float previous = bench.player()->previousScores[GameCharacter::Zad][LS_Game::Fill][0];
        const int sublevel = bench.player()->gameSublevel[GameCharacter::Zad][LS_Game::Fill];

        // Once the round end has begun the keys score nothing again.
        bench.pressAndRelease(0x1);
        bench.runFor(1500);
        EXPECT_EQ(bench.player()->previousScores[GameCharacter::Zad][LS_Game::Fill][0], previous);
        EXPECT_EQ(bench.player()->gameSublevel[GameCharacter::Zad][LS_Game::Fill], sublevel);
    }

    // Without the cheats setting they are only keys the game does not use.
    ProductBench bench;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zad, 1, 2);
    const std::size_t before = bench.soundsStarted().size();
    bench.pressAndRelease(0x1);
    bench.runFor(1000);
    EXPECT_FALSE(game->roundEndBegun());
    EXPECT_EQ(game->firstTries(), std::vector<std::int32_t>(3, -1));
    ASSERT_FALSE(soundsFrom(bench, before).empty());
    EXPECT_EQ(soundsFrom(bench, before)[0], FillGameState::kLimitSound);
}

TEST(FillGame, ADeveloperKeyCutShortByAHintStillLetsTheRoundEndOnce)
{
    ProductBench::Options options;
    options.cheats = true;
    ProductBench bench(options);
    bench.player()->playStage = 21;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zad, 1, 2);
    // The key's silence starts; the hint key's line replaces it before it ends.
    bench.press(0x1);
    bench.frame();
    bench.release(0x1);
    bench.pressAndRelease(kButtonHint);
    EXPECT_TRUE(game->hintPlaying());
    ASSERT_TRUE(bench.waitUntil([=] { return !game->hintPlaying(); }, "the question asked again"));
    EXPECT_FALSE(game->isRoundScored());

    // The child answers the three questions right; the round ends by itself, once.
    for (int question = 0; question < 3; ++question)
    {
        ASSERT_TRUE(waitForQuestion(bench, game, question));
        EXPECT_EQ(answer(bench, game, game->askedAmount()), FillGameState::RightHeard) << question;
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->isRoundScored(); }, "the round end", 900));
    EXPECT_EQ(game->grade, 2);
    ASSERT_TRUE(bench.waitForState("PosterRewardState"));
    const std::vector<std::string> records = activity(bench);
    EXPECT_EQ(std::count(records.begin(), records.end(), "ActivityExit 1"), 1);
    EXPECT_EQ(bench.player()->previousScores[GameCharacter::Zad][LS_Game::Fill][0], 1.0f);
}

TEST(FillGame, EachWrongAnswerIsHeardOnce)
{
    ProductBench bench;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zoz, 0, 2);
    const int target = game->askedAmount() - 1;
    // Over, then under: each response's end reaches the kid's handler once.
    EXPECT_EQ(answer(bench, game, target + 2), FillGameState::WrongHeard);
    EXPECT_EQ(game->responsesHeard.size(), 1u);
    ASSERT_TRUE(waitForQuestion(bench, game, 0));
    EXPECT_EQ(answer(bench, game, target), FillGameState::WrongHeard);
    EXPECT_EQ(game->responsesHeard.size(), 2u);
}

TEST(FillGame, TheHintKeyCyclesAskTutorialDemonstration)
{
    struct Case
    {
        int level;
        int sublevel;
        std::string tutorial; // the launch's parameters less the number
        int base;             // the pair's "number_base"
    };
    for (const Case& c :
         std::vector<Case>{{0, 0, "tutorialId=MN.1.1&myNum=", 0}, {1, 2, "tutorialId=MN.1.11&myNum=", 10}})
    {
        ProductBench bench;
        TestFillGameState* game = startWaiting(bench, GameCharacter::Zoz, c.level, c.sublevel);
        const int prompts = game->prompts;

        bench.pressAndRelease(kButtonHint); // ask again
        ASSERT_TRUE(bench.waitUntil([=] { return game->prompts == prompts + 1 && game->phase() == 4; }, "asked"));
        EXPECT_TRUE(bench.launches().empty());

        bench.pressAndRelease(kButtonHint); // the tutorial module
        bench.frames(2);
        ASSERT_EQ(bench.launches().size(), 1u);
        const std::string expected =
            "MN_Tutorials.swf " + c.tutorial + std::to_string(c.base + game->askedAmount() - 1);
        const std::string& launch = bench.launches()[0];
        EXPECT_EQ(launch.substr(launch.size() - std::min(launch.size(), expected.size())), expected);
        EXPECT_EQ(game->phase(), FillGameState::Waiting);

        bench.pressAndRelease(kButtonHint); // the demonstration
        ASSERT_TRUE(bench.waitUntil([=] { return game->demonstrations == 1 && game->phase() == 4; }, "demonstrated"));

        bench.pressAndRelease(kButtonHint); // round again: ask
        ASSERT_TRUE(bench.waitUntil([=] { return game->prompts == prompts + 2; }, "asked again"));
        EXPECT_EQ(bench.launches().size(), 1u);

        // Each use is logged with the pair's question id, and earns achievement 2.
        const unsigned id = FillRound::questionID(GameCharacter::Zoz, c.level, c.sublevel);
        const std::vector<std::string> records = activity(bench);
        EXPECT_EQ(std::count(records.begin(), records.end(), "HintRequest " + std::to_string(id)), 4);
        EXPECT_EQ(records[0], "ActivityStart ZOZ1 " + Vandrel::RoundEnd::levelText(c.level, c.sublevel));
        EXPECT_TRUE(bench.player()->hasAchievement(AchievementName::Type(2)));
    }
}

TEST(FillGame, TheHintKeyWaitsForTheQuestion)
{
    ProductBench bench;
    TestFillGameState* game = startGame(bench, GameCharacter::Zoz, 0, 0);
    // The first question being asked.
    ASSERT_TRUE(waitForPhase(bench, game, FillGameState::Asking));
    bench.pressAndRelease(kButtonHint);
    EXPECT_EQ(game->phase(), FillGameState::Asking);
    EXPECT_EQ(game->hintLevelNow(), -1);
    // The question asked again after a wrong fill.
    ASSERT_TRUE(waitForPhase(bench, game, FillGameState::Waiting));
    ASSERT_EQ(answer(bench, game, 0), FillGameState::WrongHeard);
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::Asking && game->hintPlaying(); },
                                "the question asked again"));
    bench.pressAndRelease(kButtonHint);
    EXPECT_EQ(game->hintLevelNow(), 0);
}

TEST(FillGame, TheCountingHintCountsTheSlots)
{
    struct Case
    {
        int sublevel;
        const char* data;
        std::vector<std::string> lines; // after the hint effect
    };
    const std::vector<Case> cases = {
        {4,
         "fill_test_data.json",
         {"KVB_BN_0406.ogg", "KVB_BN_0407.ogg", "KVB_BN_0409.ogg", "KVB_BN_0410.ogg", "quarter_second_silence.ogg"}},
        {1,
         "fill_test_data.json",
         {"KVB_BN_0400.ogg", "KVB_BN_0403.ogg", "KVB_BN_0402.ogg", "V9BN_OT_01_2.ogg", "V9BN_OT_02_2.ogg",
          "V9BN_OT_03_2.ogg", "V9BN_OT_04_2.ogg", "V9BN_OT_05_2.ogg", "quarter_second_silence.ogg"}},
        // A list without its end line stops at its end.
        {0,
         "fill_short_count.json",
         {"KVB_BN_0400.ogg", "KVB_BN_0401.ogg", "KVB_BN_0402.ogg", "V9BN_OT_01_2.ogg", "V9BN_OT_02_2.ogg",
          "V9BN_OT_03_2.ogg", "V9BN_OT_04_2.ogg", "quarter_second_silence.ogg"}},
    };
    for (const Case& c : cases)
    {
        ProductBench bench;
        TestFillGameState* game = startWaiting(bench, GameCharacter::Rud, 2, c.sublevel, c.data);
        // The hint key's first use asks again; the next is the second level.
        int prompts = game->prompts;
        bench.pressAndRelease(kButtonHint);
        ASSERT_TRUE(bench.waitUntil([=] { return game->prompts == prompts + 1 && game->phase() == 4; }, "asked"));
        ASSERT_EQ(game->hintLevelNow(), 0);
        prompts = game->prompts;
        const std::size_t before = bench.soundsStarted().size();
        bench.pressAndRelease(kButtonHint);
        // The first slot's label blinks while its number is spoken.
        ASSERT_TRUE(bench.waitUntil([=] { return game->hintStepNow() == 1; }, "the first slot"));
        EXPECT_TRUE(game->numberNodes()[0]->getController(0)->isPlaying());
        ASSERT_TRUE(bench.waitUntil([=] { return game->prompts == prompts + 1; }, "asked again", 2000));
        std::vector<std::string> expected = c.lines;
        expected.insert(expected.begin(), FillGameState::kHintSound);
        std::vector<std::string> heard = soundsFrom(bench, before);
        heard.resize(std::min(heard.size(), expected.size()));
        EXPECT_EQ(heard, expected) << "sublevel " << c.sublevel;
        for (const auto& node : game->numberNodes())
            EXPECT_FALSE(node->getController(0)->isPlaying());
    }
}

TEST(FillGame, LevelDataThatCannotBePlayedSkipsTheGame)
{
    for (const char* data : {"fill_short_slots.json", "no_such_file.json", "fill_extreme_vat.json"})
    {
        ProductBench bench;
        bench.player()->playStage = 6;
        bench.player()->previousScores[GameCharacter::Zoz][LS_Game::Fill][0] = 0.5f;
        TestFillGameState* game = new TestFillGameState(GameCharacter::Zoz, fixture(data));
        bench.player()->gameLevel[GameCharacter::Zoz][LS_Game::Fill] = 0;
        bench.player()->gameSublevel[GameCharacter::Zoz][LS_Game::Fill] = 0;
        ASSERT_TRUE(bench.push(game));
        EXPECT_NE(game->levelDataProblem(), "") << data;
        if (std::string(data) == "fill_extreme_vat.json")
        {
            EXPECT_NE(game->levelDataProblem().find("fill_extreme_vat.json, fill_data \"vat_data\"[2]"),
                      std::string::npos)
                << game->levelDataProblem();
        }
        ASSERT_TRUE(bench.waitForState("PickerMenuState"));
        EXPECT_EQ(bench.player()->playStage, 7);
        EXPECT_EQ(bench.player()->previousScores[GameCharacter::Zoz][LS_Game::Fill][0], 0.5f);
        EXPECT_EQ(activity(bench), (std::vector<std::string>{"ActivityStart ZOZ1 1.1", "ActivityExit 5"}));
    }
}

TEST(FillGame, TargetsFollowThePoolsWithoutRepeats)
{
    ProductBench bench;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Rud, 0, 0);
    // Three passes, each drawing on from where the last left the game's draws.
    for (int pass = 0; pass < 3; ++pass)
        for (int level = 0; level < 3; ++level)
            for (int sublevel = 0; sublevel <= FillLevels::topSublevel(level); ++sublevel)
            {
                game->setLevel(level, sublevel);
                const FillLevels::Pool pool = FillLevels::pool(level, sublevel);
                std::set<int> asked;
                for (int question = 0; question < pool.size; ++question)
                {
                    game->setQuestion(question);
                    game->selectCA();
                    EXPECT_TRUE(asked.insert(game->askedAmount()).second) << level << "." << sublevel;
                }
                std::set<int> all;
                for (int b = 0; b < pool.size; ++b)
                    all.insert(pool.targetIndex(b) + 1);
                EXPECT_EQ(asked, all) << level << "." << sublevel;
            }

    // Rud's fourth question at level 1, sublevel 5 starts a fresh pool of three.
    game->setLevel(1, 5);
    for (int question = 0; question < 5; ++question)
    {
        game->setQuestion(question);
        game->selectCA();
        if (question == 3)
        {
            EXPECT_EQ(std::count(game->usedTargets().begin(), game->usedTargets().end(), true), 1);
        }
    }

    // At level 0, sublevels 0 and 1 only the asked number is labelled.
    game->setLevel(0, 0);
    game->setQuestion(0);
    game->selectCA();
    for (int i = 0; i < int(game->numberNodes().size()); ++i)
        EXPECT_EQ(game->numberNodes()[i]->getChild(1)->cullMode,
                  i == game->askedAmount() - 1 ? Spatial::CullNever : Spatial::CullHidden);
}

TEST(FillGame, TheMasteredLevelReplaysAnEarlierOne)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u})
    {
        ProductBench::Options options;
        options.seed = seed;
        ProductBench bench(options);
        TestFillGameState* game = startWaiting(bench, GameCharacter::Zad, 3, 0);
        EXPECT_TRUE(game->level() == 1 || game->level() == 2) << game->level();
        EXPECT_TRUE(FillLevels::isPlayable(game->level(), game->sublevel()))
            << game->level() << "." << game->sublevel();
        EXPECT_EQ(bench.player()->gameLevel[GameCharacter::Zad][LS_Game::Fill], 3);
        EXPECT_EQ(activity(bench)[0], "ActivityStart ZAD3 4.1");
    }
}

TEST(FillGame, LeadInsFollowTheAmount)
{
    ProductBench bench;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zoz, 0, 0);
    struct Case
    {
        int level, sublevel, targetIndex;
        FillGameState::LeadIn zadRud, zoz;
    };
    for (const Case& c : std::vector<Case>{
             {0, 3, 2, FillGameState::NormalLeadIn, FillGameState::NormalLeadIn},
             {1, 0, 2, FillGameState::OddLeadIn, FillGameState::OddLeadIn},
             {1, 1, 1, FillGameState::EvenLeadIn, FillGameState::EvenLeadIn},
             {1, 2, 1, FillGameState::ShouldEvenLeadIn, FillGameState::ShouldEvenLeadIn},
             {1, 3, 2, FillGameState::ShouldOddLeadIn, FillGameState::ShouldOddLeadIn},
             {1, 4, 4, FillGameState::OddLeadIn, FillGameState::OddLeadIn},
             {1, 5, 3, FillGameState::EvenLeadIn, FillGameState::EvenLeadIn},
             {2, 0, 0, FillGameState::NormalLeadIn, FillGameState::ShouldLeadIn},
             {2, 2, 2, FillGameState::ShouldLeadIn, FillGameState::ShouldLeadIn},
             {2, 4, 1, FillGameState::FractionLeadIn, FillGameState::FractionLeadIn},
         })
    {
        game->setLevel(c.level, c.sublevel);
        game->setAsked(c.targetIndex + 1);
        EXPECT_EQ(game->chooseLeadIn(false), c.zadRud) << c.level << "." << c.sublevel;
        EXPECT_EQ(game->chooseLeadIn(true), c.zoz) << c.level << "." << c.sublevel;
    }
    // The round's first question opens with entry 0; Rud draws from three, the others four.
    game->setQuestion(0);
    EXPECT_EQ(game->leadInEntry(3), 0);
    // Later questions draw one of the table's entries, each in turn.
    game->setQuestion(1);
    std::set<int> drawn;
    for (int draw = 0; draw < 60; ++draw)
        drawn.insert(game->leadInEntry(3));
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

namespace
{

// One round end: the record's (level, sublevel) and waiting score before it, and the
// round's first-try results.
struct RoundCase
{
    GameCharacter::Type kid;
    int level, sublevel;
    float previous;
    std::vector<std::int32_t> results;
    // What follows.
    int grade;
    int newLevel, newSublevel;
    float newPrevious;
    std::vector<std::string> records; // level changes and the exit
    bool levelUpShown;
};

std::vector<std::string> levelRecords(const ProductBench& bench)
{
    std::vector<std::string> records;
    for (const std::string& record : activity(bench))
        if (record.rfind("Level", 0) == 0 || record.rfind("ActivityExit", 0) == 0)
            records.push_back(record);
    return records;
}

// The round played with the case's first tries, up to its scoring.
TestFillGameState* endRound(ProductBench& bench, const RoundCase& round)
{
    TestFillGameState* game = startWaiting(bench, round.kid, round.level, round.sublevel);
    bench.player()->previousScores[round.kid][LS_Game::Fill][0] = round.previous;
    EXPECT_TRUE(playRound(bench, game, round.results));
    return game;
}

} // namespace

TEST(FillGame, TheRoundEndMovesTheLevelByTwoRounds)
{
    const float two = 2.0f / 3.0f;
    const GameCharacter::Type zoz = GameCharacter::Zoz;
    const std::vector<RoundCase> rounds = {
        {zoz, 0, 2, -1.0f, {1, 1, 1}, 2, 0, 2, 1.0f, {"ActivityExit 1"}, false},
        {zoz, 0, 2, 1.0f, {1, 1, 0}, 1, 0, 3, -1.0f, {"LevelUp 1.4", "ActivityExit 1"}, true},
        {zoz, 0, 2, two, {1, 0, 0}, 0, 0, 1, -1.0f, {"LevelDown 1.2", "ActivityExit 1"}, false},
        {zoz, 0, 2, two, {1, 1, 0}, 1, 0, 2, -1.0f, {"ActivityExit 1"}, false},
        {zoz, 0, 2, -1.0f, {0, 0, 0}, 0, 0, 1, -1.0f, {"LevelDown 1.2", "ActivityExit 1"}, false},
        {zoz, 0, 0, -1.0f, {0, 0, 0}, 0, 0, 0, -1.0f, {"ActivityExit 1"}, false},
        {zoz, 3, 0, 1.0f, {1, 1, 1}, 2, 3, 0, -1.0f, {"ActivityExit 1"}, false},
        {zoz, 3, 0, 0.5f, {1, 0, 0}, 0, 2, 4, -1.0f, {"LevelDown 3.5", "ActivityExit 1"}, false},
        {GameCharacter::Rud, 1, 1, -1.0f, {1, 1, 0, 1, 1}, 2, 1, 1, 0.8f, {"ActivityExit 1"}, false},
    };
    for (const RoundCase& round : rounds)
    {
        const std::string name = std::to_string(round.level) + "." + std::to_string(round.sublevel) + " after " +
                                 std::to_string(round.previous);
        ProductBench bench;
        TestFillGameState* game = endRound(bench, round);
        VozidevUdevPlayer* player = bench.player();
        EXPECT_EQ(game->grade, round.grade) << name;
        EXPECT_EQ(player->gameLevel[round.kid][LS_Game::Fill], round.newLevel) << name;
        EXPECT_EQ(player->gameSublevel[round.kid][LS_Game::Fill], round.newSublevel) << name;
        EXPECT_FLOAT_EQ(player->previousScores[round.kid][LS_Game::Fill][0], round.newPrevious) << name;
        EXPECT_EQ(levelRecords(bench), round.records) << name;
        EXPECT_EQ(game->isAchievementWindowVisible(), round.levelUpShown) << name;
        EXPECT_FALSE(game->activityLog()) << name;
    }
    // A score with no question decided (which no round played to its end has) keeps the
    // waiting one.
    EXPECT_FLOAT_EQ(FillRound::ratio({-1, -1, -1}, 0.5f), 0.5f);
}

TEST(FillGame, RoundEndAchievementsAndTheMilestoneComeOnce)
{
    ProductBench bench;
    TestFillGameState* game = endRound(bench, {GameCharacter::Zoz, 0, 5, 1.0f, {1, 1, 1}, 2, 1, 0, -1.0f, {}, true});
    VozidevUdevPlayer* player = bench.player();
    EXPECT_EQ(player->gameLevel[GameCharacter::Zoz][LS_Game::Fill], 1);
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(28)));
    EXPECT_TRUE(game->isAchievementWindowVisible());
    const auto milestones = []
    {
        int count = 0;
        for (const Glib::ustring& entry : CMilestones::Instance()->Get())
            count += entry == "MANU30009";
        return count;
    };
    EXPECT_EQ(milestones(), 1);

    // A later perfect round at (level, sublevel) after a perfect one, on top of the last.
    const auto laterRound = [&](int level, int sublevel)
    {
        player->previousScores[GameCharacter::Zoz][LS_Game::Fill][0] = 1.0f;
        game = startWaiting(bench, GameCharacter::Zoz, level, sublevel);
        ASSERT_TRUE(playRound(bench, game, {1, 1, 1}));
    };
    // The step again: the milestone is already held.
    laterRound(0, 5);
    EXPECT_EQ(player->gameLevel[GameCharacter::Zoz][LS_Game::Fill], 1);
    EXPECT_EQ(milestones(), 1);

    // Level 2, sublevel 4 and the mastered level bring the kid's own achievements.
    laterRound(2, 3);
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(21)));
    laterRound(2, 4);
    EXPECT_EQ(player->gameLevel[GameCharacter::Zoz][LS_Game::Fill], 3);
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(6)));
}

TEST(FillGame, APerfectRoundEarnsAStarWhenTheKidsOtherGamesWerePerfect)
{
    struct Case
    {
        GameCharacter::Type kid;
        float otherGame; // the multiple-choice game's last round score
        int starsBefore;
        std::vector<std::string> outro;
        int starsAfter;
        bool badge11;
    };
    const std::string praise = "KVB_BN_0702.ogg";
    const std::string star = "h_SX_StarEarnedSfx_6.ogg";
    const std::vector<Case> cases = {
        {GameCharacter::Rud, 1.0f, 0, {praise, star, "KVB_BN_0703.ogg", "KVB_BN_0704.ogg"}, 1, false},
        {GameCharacter::Rud, 1.0f, 5, {praise, star, "KVB_BN_0703.ogg"}, 6, false},
        {GameCharacter::Rud, 1.0f, 19, {praise, star, "KVB_BN_0703.ogg"}, 20, true},
        {GameCharacter::Rud, 1.0f, 99, {praise, star, "KVB_BN_0703.ogg"}, 99, true},
        {GameCharacter::Rud, 0.9f, 5, {praise}, 5, false},
        {GameCharacter::Zoz, 1.0f, 5, {praise}, 5, false},
    };
    for (const Case& c : cases)
    {
        ProductBench bench;
        VozidevUdevPlayer* player = bench.player();
        player->starCount = c.starsBefore;
        player->chapterScore[c.kid][LS_Game::MultipleChoice] = c.otherGame;
        TestFillGameState* game = endRound(bench, {c.kid,
                                                   0,
                                                   2,
                                                   -1.0f,
                                                   std::vector<std::int32_t>(FillRound::roundLength(c.kid), 1),
                                                   2,
                                                   0,
                                                   2,
                                                   1.0f,
                                                   {},
                                                   false});
        EXPECT_EQ(game->outro, c.outro) << c.starsBefore;
        EXPECT_EQ(player->starCount, c.starsAfter);
        EXPECT_EQ(player->hasBadge(BadgeName::TwinkleTwinkle), c.badge11) << c.starsBefore;
        EXPECT_EQ(game->isAchievementWindowVisible(), c.badge11);
    }
}

namespace
{

// The closing lines a round end says, and the player's stars after it.
struct Closing
{
    std::vector<std::string> lines;
    int stars;
};

// Plays the round from its first question with these first tries (1: the amount asked
// pumped and filled; 0: a wrong amount pumped and filled first, then the same), up to
// its end.
template <class Kid>
testing::AssertionResult playRound(FillBench<Kid>& bench, const std::vector<std::int32_t>& firstTries)
{
    Kid* game = bench.game;
    if (firstTries.size() != game->firstTries().size())
        return testing::AssertionFailure() << "a round of " << game->firstTries().size() << " questions";
    for (int question = 0; question < int(firstTries.size()); ++question)
    {
        const auto settled = [&] { return bench.atRest(); };
        testing::AssertionResult done = bench.waitForQuestion(question, settled, 3000);
        if (done && firstTries[std::size_t(question)] == 0)
        {
            done = bench.fillWith(bench.wrongAmount());
            if (done)
                done = bench.waitUntil([=] { return game->phase() != FillGameState::Waiting; }, "the fill judged");
            if (done)
                done = bench.waitForQuestion(question, settled, 3000);
        }
        if (done)
            done = bench.fillWith(bench.asked());
        if (!done)
            return done << " (question " << question << ")";
        done = bench.waitUntil([=] { return game->questionIndex() > question || game->roundEndBegun(); },
                               "question " + std::to_string(question) + " answered", 3000);
        if (!done)
            return done;
    }
    return testing::AssertionSuccess();
}

// A round of a kid's own game at level 0, sublevel 2, both its tutorials heard and the
// player's record set by `record`, with these first tries up to its scoring: all right
// or all wrong by the developer keys, else played question by question.
template <class Kid>
Closing closingOf(const std::vector<std::int32_t>& firstTries, const std::function<void(VozidevUdevPlayer&)>& record)
{
    typename FillBench<Kid>::Options options;
    options.cheats = true;
    FillBench<Kid> bench(options);
    record(*bench.player());
    Kid* game = bench.start(0, 2);
    if (!game)
        return {};
    EXPECT_TRUE(bench.waitForQuestion(0, {}, 3000));
    if (std::count(firstTries.begin(), firstTries.end(), firstTries[0]) == std::ptrdiff_t(firstTries.size()))
        bench.pressAndRelease(firstTries[0] == 1 ? FillGameState::kAllRightKey : FillGameState::kAllWrongKey);
    else
        EXPECT_TRUE(playRound(bench, firstTries));
    EXPECT_TRUE(bench.waitUntil([=] { return game->isRoundScored(); }, "the round end", 6000));
    EXPECT_EQ(game->firstTries(), firstTries);
    Closing closing{{}, bench.player()->starCount};
    for (unsigned i = 0; !game->audio().getSpeechAtIndex(i).empty(); ++i)
        closing.lines.push_back(game->audio().getSpeechAtIndex(i));
    return closing;
}

Closing closingOf(GameCharacter::Type kid, const std::vector<std::int32_t>& firstTries,
                  const std::function<void(VozidevUdevPlayer&)>& record)
{
    if (kid == GameCharacter::Zoz)
        return closingOf<FillZozGameState>(firstTries, record);
    if (kid == GameCharacter::Zad)
        return closingOf<FillZadGameState>(firstTries, record);
    return closingOf<FillRudGameState>(firstTries, record);
}

} // namespace

TEST(FillGame, EachKidsOutroFollowsTheGrade)
{
    typedef std::vector<std::string> Lines;
    const GameCharacter::Type Zoz = GameCharacter::Zoz, Zad = GameCharacter::Zad, Rud = GameCharacter::Rud;
    struct Case
    {
        GameCharacter::Type kid;
        std::vector<std::int32_t> results;
        std::vector<Lines> outros; // the lists the grade may draw
    };
    // The rounds of grade 1 are played (three of five is Rud's); the others come by the
    // developer keys, all right or all wrong.
    const std::vector<Case> cases = {
        {Zoz, {1, 1, 1}, {{"KVB_CHK_0005.ogg", "KVB_ZOZ_0057.ogg"}, {"KVB_ZOZ_0059.ogg"}, {"KVB_ZOZ_0061.ogg"}}},
        {Zoz, {1, 1, 0}, {{"KVB_ZOZ_0063.ogg"}, {"KVB_ZOZ_0064.ogg"}, {"KVB_ZOZ_0066.ogg"}}},
        {Zoz, {0, 0, 0}, {{"KVB_ZOZ_2001.ogg"}}},
        {Zad, {1, 1, 1}, {{"KVB_ZAD_0324.ogg"}, {"KVB_ZAD_0326.ogg"}, {"KVB_ZAD_0329.ogg"}}},
        {Zad, {1, 0, 1}, {{"KVB_ZAD_0330.ogg"}, {"KVB_ZAD_0331.ogg"}, {"KVB_ZAD_0332.ogg"}}},
        {Zad, {0, 0, 0}, {{"half_second_silence.ogg"}}},
        {Rud, {1, 1, 1, 1, 1}, {{"KVB_RUD_0246.ogg"}, {"KVB_RUD_0247.ogg"}, {"KVB_RUD_0250.ogg"}}},
        {Rud, {1, 0, 1, 1, 0}, {{"KVB_RUD_0253.ogg"}, {"KVB_RUD_0254.ogg"}, {"KVB_RUD_0255.ogg"}}},
        {Rud, {0, 0, 0, 0, 0}, {{"KVB_RUD_2001.ogg"}}},
    };
    for (const Case& c : cases)
    {
        // No star: the kid's other games were not perfect.
        const Lines outro =
            closingOf(c.kid, c.results,
                      [&](VozidevUdevPlayer& player) { player.chapterScore[c.kid][LS_Game::MultipleChoice] = 0.5f; })
                .lines;
        EXPECT_NE(std::find(c.outros.begin(), c.outros.end(), outro), c.outros.end())
            << c.kid << " " << testing::PrintToString(c.results) << ": " << testing::PrintToString(outro);
    }
}

TEST(FillGame, ZadsStarNeedsAllThreeGamesPerfectAndRudsTwo)
{
    const std::string star = "h_SX_StarEarnedSfx_6.ogg";
    struct Case
    {
        GameCharacter::Type kid;
        float multipleChoice;
        float pattern;
        std::vector<std::string> starLines; // after the praise; none without a star
    };
    const std::vector<Case> cases = {
        {GameCharacter::Zad, 1.0f, 1.0f, {star, "KVB_ZAD_0201.ogg", "KVB_ZAD_0202.ogg"}},
        {GameCharacter::Zad, 1.0f, 0.99f, {}},
        {GameCharacter::Zad, 0.99f, 1.0f, {}},
        {GameCharacter::Zad, 1.0f, -1.0f, {}},
        {GameCharacter::Rud, 1.0f, 0.0f, {star, "KVB_RUD_1007.ogg", "KVB_RUD_1008.ogg"}},
        {GameCharacter::Rud, 0.99f, 1.0f, {}},
        {GameCharacter::Zoz, 1.0f, 1.0f, {}},
    };
    for (const Case& c : cases)
    {
        const Closing closing = closingOf(c.kid, std::vector<std::int32_t>(FillRound::roundLength(c.kid), 1),
                                          [&](VozidevUdevPlayer& player)
                                          {
                                              player.starCount = 0;
                                              player.chapterScore[c.kid][LS_Game::MultipleChoice] = c.multipleChoice;
                                              player.chapterScore[c.kid][LS_Game::Pattern] = c.pattern;
                                          });
        const std::vector<std::string>& outro = closing.lines;
        ASSERT_FALSE(outro.empty());
        const std::size_t praise = c.kid == GameCharacter::Zoz ? outro.size() : 1;
        EXPECT_EQ(std::vector<std::string>(outro.begin() + std::ptrdiff_t(std::min(praise, outro.size())), outro.end()),
                  c.starLines)
            << c.kid << " " << c.multipleChoice << " " << c.pattern;
        EXPECT_EQ(closing.stars, c.starLines.empty() ? 0 : 1);
    }
}

TEST(FillGame, TheRoundEndIsSavedWithTheRecord)
{
    ProductBench bench;
    endRound(bench, {GameCharacter::Zad, 1, 2, 1.0f, {1, 1, 0}, 1, 1, 3, -1.0f, {}, true});
    bench.player()->playStage = 21;
    // The outro heard: on to the next stage.
    ASSERT_TRUE(bench.waitForState("PosterRewardState"));
    const SaveDump dump = SaveDump::of(bench.playerFolder());
    ASSERT_EQ(dump.status("data.bin"), "good") << dump.err;
    const Json::Value& fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(fields["gameLevel"][GameCharacter::Zad][LS_Game::Fill].asInt(), 1);
    EXPECT_EQ(fields["gameSublevel"][GameCharacter::Zad][LS_Game::Fill].asInt(), 3);
    EXPECT_EQ(fields["previousScores"][GameCharacter::Zad][LS_Game::Fill][0].asFloat(), -1.0f);
}

TEST(FillSounds, TheOneSecondSilenceLastsOneSecond)
{
    SF_INFO info{};
    SNDFILE* file =
        sf_open((std::string(VANDREL_TEST_TITLE_DIR) + "audio/" + "one_second_silence.ogg").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    sf_close(file);
    EXPECT_EQ(info.frames * 1000 / info.samplerate, 1000);
}

namespace
{

// The screen below the game, where a quit returns.
class BelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(BelowScreen)
};

const Rtti BelowScreen::RuntimeType("Vandrel.BelowScreen", &VozidevUdevGameState::RuntimeType);

} // namespace

TEST(FillGame, QuitYesLogsTheQuitClearsSingleStageAndLeaves)
{
    ProductBench bench;
    ASSERT_TRUE(bench.push(new BelowScreen()));
    bench.player()->singleStage = true;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Rud, 0, 1);
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog().isShown());
    bench.touchObject(*game->quitDialog().dialogBox()->yesButton);
    EXPECT_TRUE(game->exiting());
    EXPECT_TRUE(game->quitConfirmed());
    ASSERT_TRUE(bench.waitForState("BelowScreen"));
    EXPECT_FALSE(bench.player()->singleStage);
    EXPECT_EQ(activity(bench), (std::vector<std::string>{"ActivityStart RUD2 1.2", "ActivityExit 3"}));
}

TEST(FillGame, QuitNoGivesTheGameBackAndRearmsHomeOnceSpoken)
{
    ProductBench bench;
    TestFillGameState* game = startWaiting(bench, GameCharacter::Zoz, 0, 1);
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog().isShown());
    // Home while the dialog is shown does nothing more.
    bench.pressAndRelease(kButtonHome);
    EXPECT_TRUE(game->quitDialog().isShown());
    bench.touchObject(*game->quitDialog().dialogBox()->noButton);
    EXPECT_TRUE(game->exiting());
    bench.pressAndRelease(kButtonHome);
    EXPECT_FALSE(game->quitDialog().isShown());
    ASSERT_TRUE(bench.waitUntil([=] { return !game->exiting(); }, "the answer spoken"));
    bench.pressAndRelease(kButtonHome);
    EXPECT_TRUE(game->quitDialog().isShown());
    EXPECT_EQ(activity(bench), std::vector<std::string>{"ActivityStart ZOZ1 1.2"});
    bench.touchObject(*game->quitDialog().dialogBox()->noButton);
    ASSERT_TRUE(bench.waitUntil([=] { return !game->exiting(); }, "the answer spoken again"));

    // The home key asks as the round's closing line starts (after a round of wrong first
    // tries, a quarter second of silence): the dialog holds the line, the no gives it
    // back, and the round is over while the no is still spoken. The game stays until then.
    ASSERT_TRUE(playRound(bench, game, {0, 0, 0}));
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog().isShown());
    bench.touchObject(*game->quitDialog().dialogBox()->noButton);
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::RoundOver || !game->exiting(); },
                                "the round over or the no spoken"));
    EXPECT_EQ(game->phase(), FillGameState::RoundOver);
    ASSERT_TRUE(game->exiting());
    bench.frames(2);
    EXPECT_EQ(bench.top(), game);
    // Once it has been spoken the game goes on to the next stage.
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the game left"));
}
