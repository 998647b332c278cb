// The multiple-choice games' quit question on the product bench, on both models, played
// by the tests' own small game over the built title: the keys that open it, yes in the
// middle of a question (one quit record, the single-stage flag cleared, the screen left
// after the goodbye), no (the game's button answers at once), the game's guard, and the
// round a missing level file falls back to.

#include "MessageLog.h"
#include "ProductBench.h"
#include "TestMultipleChoiceGame.h"
#include "WavSound.h"

#include "CButtonEventQueue.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>

using namespace Vandrel;

// The program starts on an empty stack: each test pushes its own screens.
void Application::pushFirstState() {}

namespace
{
using Tovarin::Quenta::kButtonHome;

const char* const LevelFile = "data/ZAD_MC_1.1.json";

class BelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(BelowScreen)
};

const Rtti BelowScreen::RuntimeType("Vandrel.BelowScreen", &VozidevUdevGameState::RuntimeType);

struct Model
{
    const char* name;
    ProductBench::Options options;
};

std::vector<Model> models() { return {{"tablet", ProductBench::Options()}, {"handheld", ProductBench::handheld()}}; }

// The game over a screen it can leave to, begun and waiting.
TestMultipleChoiceGame* startGame(ProductBench& bench, const std::string& levelFile = LevelFile)
{
    EXPECT_TRUE(bench.push(new BelowScreen()));
    TestMultipleChoiceGame* game = new TestMultipleChoiceGame(levelFile, 3);
    EXPECT_TRUE(bench.push(game));
    return game;
}

// The activity's exit records, as their reasons.
std::vector<int> activityExits(const ProductBench& bench)
{
    std::vector<int> reasons;
    for (const Json::Value& record : bench.log())
        if (record["record"].asString() == "ActivityExit")
            reasons.push_back(record["reason"].asInt());
    return reasons;
}

// The tablet's on-screen back key; null on the handheld.
ButtonPtr backKey(const TestMultipleChoiceGame& game)
{
    for (const ButtonPtr& key : game.onScreenKeys())
        if (key->tag == 1 && key->cullMode != Spatial::CullHidden)
            return key;
    return ButtonPtr();
}

} // namespace

TEST(MultipleChoiceQuit, HomeAndTheBackKeyOpenTheDialogInFrontOfTheGame)
{
    for (const Model& model : models())
    {
        SCOPED_TRACE(model.name);
        ProductBench bench(model.options);
        TestMultipleChoiceGame* game = startGame(bench);
        bench.pressAndRelease(kButtonHome);
        ASSERT_TRUE(game->quitQuestion().isShown());
        EXPECT_EQ(game->quitQuestion().dialogBox()->getParent(), game->screenRoot().get());
        EXPECT_EQ(game->quitQuestion().dialogBox()->localTransform.getTranslation().z, tFixed(4.0));
        // Home while it shows starts nothing more.
        const std::size_t heard = bench.soundsStarted().size();
        bench.pressAndRelease(kButtonHome);
        const std::vector<std::string> again = bench.soundFilesFrom(heard);
        EXPECT_EQ(std::count(again.begin(), again.end(), "h_WIXL_HomeSfx_6.wav"), 0);

        ButtonPtr back = backKey(*game);
        EXPECT_EQ(bool(back), std::string(model.name) == "tablet");
        if (!back)
            continue;
        bench.touchObject(*game->quitQuestion().dialogBox()->noButton);
        ASSERT_TRUE(bench.waitUntil([=] { return !game->quitQuestion().isAnswering(); }, "the no answer spoken"));
        bench.touchObject(*back);
        EXPECT_TRUE(game->quitQuestion().isShown());
    }
}

TEST(MultipleChoiceQuit, YesInMidQuestionLogsOneQuitAndLeavesAfterTheGoodbye)
{
    for (const Model& model : models())
    {
        SCOPED_TRACE(model.name);
        ProductBench bench(model.options);
        TestMultipleChoiceGame* game = startGame(bench);
        bench.player()->singleStage = true;
        bench.runFor(500);
        bench.pressAndRelease(kButtonHome);
        ASSERT_TRUE(game->quitQuestion().isShown());
        const std::size_t heard = bench.soundsStarted().size();
        const std::uint64_t answeredAt = bench.nowMs();
        bench.touchObject(*game->quitQuestion().dialogBox()->yesButton);
        EXPECT_FALSE(game->quitQuestion().isShown());
        EXPECT_FALSE(game->activity());
        EXPECT_FALSE(bench.player()->singleStage);
        EXPECT_EQ(activityExits(bench), std::vector<int>{3});
        // A second home during the goodbye asks nothing.
        bench.pressAndRelease(kButtonHome);
        EXPECT_FALSE(game->quitQuestion().isShown());
        EXPECT_EQ(bench.top(), game);
        ASSERT_TRUE(bench.waitForState("BelowScreen"));
        // Not before the goodbye has been heard to its end.
        const WavSound goodbye = WavSound::read(bench.builtTitle() + "/audio/VRE_NA_0036.wav");
        ASSERT_FALSE(goodbye.empty());
        EXPECT_GE(bench.nowMs() - answeredAt, std::uint64_t(goodbye.frames() * 1000 / goodbye.rate));
        const std::vector<std::string> sounds = bench.soundFilesFrom(heard);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), "VRE_NA_0036.wav");
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "h_WIXL_HomeSfx_6.wav"), 0);
        // The game's own exit finds the activity ended.
        EXPECT_EQ(activityExits(bench), std::vector<int>{3});
    }
}

TEST(MultipleChoiceQuit, NoGivesTheButtonsBackAtOnce)
{
    for (const Model& model : models())
    {
        SCOPED_TRACE(model.name);
        ProductBench bench(model.options);
        TestMultipleChoiceGame* game = startGame(bench);
        bench.touchObject(game->answer());
        EXPECT_EQ(game->tapsHeard(), 1);
        bench.pressAndRelease(kButtonHome);
        ASSERT_TRUE(game->quitQuestion().isShown());
        bench.touchObject(game->answer());
        EXPECT_EQ(game->tapsHeard(), 1);
        bench.touchObject(*game->quitQuestion().dialogBox()->noButton);
        EXPECT_FALSE(game->quitQuestion().isShown());
        // While the answer is still being spoken.
        ASSERT_TRUE(game->quitQuestion().isAnswering());
        bench.touchObject(game->answer());
        EXPECT_EQ(game->tapsHeard(), 2);
        bench.runFor(3000);
        EXPECT_EQ(bench.top(), game);
        EXPECT_TRUE(activityExits(bench).empty());
    }
}

TEST(MultipleChoiceQuit, TheGamesGuardRefusesTheQuestion)
{
    ProductBench bench;
    TestMultipleChoiceGame* game = startGame(bench);
    game->allowQuit(false);
    bench.pressAndRelease(kButtonHome);
    EXPECT_FALSE(game->quitQuestion().isShown());
    EXPECT_EQ(game->unusedKeysHeard(), 1);
    game->allowQuit(true);
    bench.pressAndRelease(kButtonHome);
    EXPECT_TRUE(game->quitQuestion().isShown());
    EXPECT_EQ(game->unusedKeysHeard(), 1);
}

TEST(MultipleChoiceLoad, AMissingLevelFilePlaysTheSafeLevel)
{
    MessageLog::take();
    ProductBench bench;
    TestMultipleChoiceGame* game = startGame(bench, "data/ZAD_MC_9.9.json");
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(MessageLog::count(messages, "data/ZAD_MC_9.9.json refused: it cannot be read", 4), 1u);
    for (int q = 0; q < 3; ++q)
    {
        const MultipleChoiceStruct& question = game->roundQuestion(q);
        EXPECT_EQ(question.choices, 5);
        EXPECT_EQ(question.startingNumber, 1);
        EXPECT_EQ(question.numLabeled, 5);
        EXPECT_EQ(question.questionType, 6);
        EXPECT_TRUE(question.labels.empty());
    }
}

TEST(MultipleChoiceLevels, TheTablesPlayEveryLevelTheRecordAllows)
{
    ProductBench bench;
    const struct
    {
        GameCharacter::Type kid;
        const MultipleChoiceLevels::Game& game;
    } kids[] = {{GameCharacter::Zad, MultipleChoiceLevels::zad()}, {GameCharacter::Zoz, MultipleChoiceLevels::zoz()}};
    for (const auto& kid : kids)
    {
        SCOPED_TRACE(kid.game.name);
        const int review = bench.player()->getLevelCap(kid.kid, LS_Game::MultipleChoice);
        ASSERT_EQ(int(kid.game.sublevelTops.size()), review);
        for (int level = 0; level < review; ++level)
            EXPECT_EQ(kid.game.sublevelTops[unsigned(level)],
                      bench.player()->getSublevelCap(kid.kid, LS_Game::MultipleChoice, level));
    }
}
