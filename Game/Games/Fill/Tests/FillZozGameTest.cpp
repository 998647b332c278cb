// Zoz's fill game on the product bench with the built title and the virtual clock: the
// trapdoor and the re-asked question, the units' reset order, the auto-complete, the
// body's motion, the hints and a frame of the scene.

#include "FillBench.h"
#include "ScreenMoments.h"

#include "CKernelMPI.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <deque>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

typedef FillBench<FillZozGameState> ZozBench;

class ZozFill : public testing::Test
{
protected:
    // A game at level 0, sublevel 0 with both tutorials heard (unless `fresh`), waiting
    // for the first answer with the body settled.
    FillZozGameState* start(bool fresh = false)
    {
        game = bench.start(0, 0, !fresh, !fresh);
        if (!fresh)
        {
            EXPECT_TRUE(waitForQuestion(0));
        }
        return game;
    }

    testing::AssertionResult waitForQuestion(int question)
    {
        return bench.waitForQuestion(question, [this] { return game->motionOfBody() == FillZozGameState::AtRest; });
    }

    void settle()
    {
        EXPECT_TRUE(bench.waitUntil([=] { return !game->isAnyUnitAnimating(); }, "the units at rest"));
    }

    void pump(int units)
    {
        for (int i = 0; i < units; ++i)
        {
            settle();
            bench.press(ZozBench::Pump);
        }
        settle();
    }

    // Fills with `units` and waits for the response to be heard; the phase it led to.
    int answer(int units)
    {
        pump(units);
        bench.press(ZozBench::Fill);
        EXPECT_TRUE(bench.waitUntil([=] { return game->phase() >= FillGameState::WrongHeard; }, "the response", 1500));
        return game->phase();
    }

    ZozBench bench;
    FillZozGameState* game = nullptr;
};

// What the round raises as it plays is watched beside the scene: each question asked,
// each fill judged, the phases entered and the round's end.
TEST_F(ZozFill, TheTrapdoorDropsTheBodyAfterWrongFillsAndEarlyRightOnesAndTheRoundIsLogged)
{
    ScreenMoments watcher;
    FillZozGameState* made = new FillZozGameState();
    watcher.watch(made->events());
    game = bench.start(0, 0, true, true, {}, made);
    ASSERT_TRUE(waitForQuestion(0));
    std::vector<int> amounts = {bench.asked()};
    // Question 1: right; the trapdoor opens and a fresh body comes down.
    EXPECT_EQ(answer(bench.asked()), FillGameState::RightHeard);
    EXPECT_EQ(game->motionOfBody(), FillZozGameState::Falling);
    ASSERT_TRUE(waitForQuestion(1));

    // Question 2: over, then right; the same question is asked again after the fall.
    const int asked = bench.asked();
    amounts.push_back(asked);
    EXPECT_EQ(answer(asked + 1), FillGameState::WrongHeard);
    EXPECT_EQ(game->motionOfBody(), FillZozGameState::Falling);
    ASSERT_TRUE(waitForQuestion(1));
    EXPECT_EQ(bench.asked(), asked);
    EXPECT_EQ(game->wrongFills(), 1);
    EXPECT_EQ(game->unitsInVat(), 0);
    EXPECT_EQ(answer(asked), FillGameState::RightHeard);
    EXPECT_EQ(game->motionOfBody(), FillZozGameState::Falling);

    // Question 3: right; the last question keeps its body and the round end starts at once.
    ASSERT_TRUE(waitForQuestion(2));
    amounts.push_back(bench.asked());
    EXPECT_EQ(answer(bench.asked()), FillGameState::RoundEnding);
    EXPECT_EQ(game->motionOfBody(), FillZozGameState::AtRest);
    ASSERT_TRUE(bench.waitUntil([&] { return !watcher.scores.empty(); }, "the round end", 600));
    EXPECT_EQ(watcher.scores, std::vector<float>{2.0f / 3.0f}) << "the first tries: right, wrong, right";
    EXPECT_EQ(watcher.questions,
              (std::vector<ScreenEvents::Question>{{0, amounts[0]}, {1, amounts[1]}, {2, amounts[2]}}))
        << "a question asked again is not a new one";
    EXPECT_EQ(watcher.judgements, (std::vector<ScreenEvents::Judgement>{
                                      {true, amounts[0]}, {false, asked + 1}, {true, asked}, {true, amounts[2]}}));
    for (int phase : {FillGameState::Asking, FillGameState::Waiting, FillGameState::FillingRight,
                      FillGameState::FillingOver, FillGameState::WrongHeard, FillGameState::RoundEnding})
        EXPECT_TRUE(watcher.wasEntered(phase)) << phase;

    EXPECT_EQ(bench.activity(),
              (std::vector<std::string>{"ActivityStart ZOZ1 1.1", "CorrectAnswer 242", "WrongAnswer 242",
                                        "CorrectAnswer 242", "CorrectAnswer 242", "ActivityExit 1"}));
}

TEST_F(ZozFill, ResetLiftsTheTopmostUnitFirstAndMovingUnitsRefusePumpAndReset)
{
    start();
    pump(3);
    bench.press(ZozBench::Reset);
    typedef std::deque<std::string> Queue;
    EXPECT_EQ(game->unitControllers()[0]->animationQueue, (Queue{"sit", "sit", "sit", "rise"}));
    EXPECT_EQ(game->unitControllers()[1]->animationQueue, (Queue{"sit", "sit", "rise"}));
    EXPECT_EQ(game->unitControllers()[2]->animationQueue, (Queue{"sit", "rise"}));
    EXPECT_EQ(game->unitsInVat(), 0);

    // While they rise PUMP and RESET only give the limit effect; FILL is taken.
    std::size_t before = bench.soundMark();
    bench.press(ZozBench::Pump);
    bench.press(ZozBench::Reset);
    EXPECT_EQ(bench.soundFilesFrom(before),
              (std::vector<std::string>{FillGameState::kLimitSound, FillGameState::kLimitSound}));
    EXPECT_EQ(game->unitsInVat(), 0);
    bench.press(ZozBench::Fill);
    EXPECT_EQ(game->phase(), FillGameState::FillingUnder);
    // An empty vat skips the sinking straight to the fluff.
    EXPECT_EQ(game->responseCount(), 1);
}

TEST_F(ZozFill, TheThirdWrongFillDropsTheRightAmountButKeepsTheChildsCount)
{
    start();
    for (int heard : {FillGameState::WrongHeard, FillGameState::WrongHeard})
    {
        EXPECT_EQ(answer(bench.wrongAmount()), heard);
        ASSERT_TRUE(waitForQuestion(0));
    }
    const int tried = bench.wrongAmount();
    pump(tried);
    bench.press(ZozBench::Fill);
    ASSERT_TRUE(
        bench.waitUntil([=] { return game->phase() == FillGameState::AutoCompleteHeard; }, "auto-complete", 1500));
    EXPECT_EQ(game->unitsInVat(), tried);
    int sitting = 0;
    for (const CharacterControllerPtr& unit : game->unitControllers())
        sitting += unit->getIdleAnimationName() == "sit";
    EXPECT_EQ(sitting, bench.asked());
    EXPECT_EQ(game->firstTries()[0], 0);
}

TEST_F(ZozFill, TheBodyIgnoresLongFramesAndComesDownEvenWhenTheTrapdoorEndsFirst)
{
    // The body comes down as the intro ends. A frame of more than 300 ms (a stall between
    // two frames) leaves it where it is; the next one moves it on.
    game = bench.start(0, 0, true, true);
    ASSERT_TRUE(bench.waitUntil([=] { return game->motionOfBody() == FillZozGameState::Descending; }, "the descent"));
    bench.frame();
    const float high = float(game->bodyNode()->localTransform.getTranslation().y);
    Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(301 - bench.options().frameMs);
    bench.frame();
    EXPECT_EQ(float(game->bodyNode()->localTransform.getTranslation().y), high);
    bench.frame();
    EXPECT_NEAR(float(game->bodyNode()->localTransform.getTranslation().y),
                high - 0.4f * float(bench.options().frameMs), 0.01f)
        << "0.4 pixels a millisecond";
    ASSERT_TRUE(waitForQuestion(0));

    // A stall as the body starts to fall: the trapdoor's play runs on through it and ends
    // first, and the question is still asked again and a fresh body still comes down.
    pump(bench.asked() + 1);
    bench.press(ZozBench::Fill);
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() == FillGameState::WrongHeard; }, "the response", 1500));
    ASSERT_FALSE(game->trapdoorAnimator()->animationQueue.empty()) << "the trapdoor plays";
    Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(2000 - bench.options().frameMs);
    bench.frames(2);
    EXPECT_TRUE(game->trapdoorAnimator()->animationQueue.empty()) << "the trapdoor's play is over";
    // Had the fall ended first, the trapdoor's end would have sent the fresh body down.
    EXPECT_EQ(game->motionOfBody(), FillZozGameState::Falling);
    ASSERT_TRUE(waitForQuestion(0));
    EXPECT_EQ(game->wrongFills(), 1);
}

TEST_F(ZozFill, TheIdleHintPointsFirstThenAsksAgain)
{
    start();
    std::size_t before = bench.soundMark();
    bench.runFor(10200);
    EXPECT_TRUE(bench.heardSince(before, "KVB_BN_0044.ogg"));
    EXPECT_EQ(game->stylusNode()->cullMode, Spatial::CullNever);
    ASSERT_TRUE(bench.waitUntil([=] { return game->stylusNode()->cullMode == Spatial::CullHidden; }, "the hint's end"));

    before = bench.soundMark();
    bench.runFor(10100);
    EXPECT_TRUE(game->hintPlaying());
    ASSERT_TRUE(bench.waitUntil([=] { return !game->hintPlaying(); }, "the question asked again"));
    EXPECT_FALSE(bench.heardSince(before, "KVB_BN_0044.ogg"));
    EXPECT_TRUE(
        bench.heardSince(before, game->fillData()["number_speech"][0u][0u][unsigned(bench.asked() - 1)].asString()));
}

TEST_F(ZozFill, ThePumpHintCutShortLeavesItsFlagClearAndHeardWholeSetsIt)
{
    start();
    VozidevUdevPlayer* player = bench.player();
    const Tutorials::Type flag = Tutorials::Type(FillZozGameState::kPumpHintFlag);
    player->setTutorialPlayed(flag, false);
    std::size_t before = bench.soundMark();
    bench.press(ZozBench::Pump);
    bench.frame();
    EXPECT_TRUE(bench.heardSince(before, "KVB_BN_0046.ogg"));
    EXPECT_TRUE(game->hintPlaying());

    // Other speech cuts its first line short: no second line, the flag stays clear and
    // its highlight goes.
    game->audio().playSpeech("quarter_second_silence.ogg");
    before = bench.soundMark();
    bench.frames(40);
    EXPECT_FALSE(bench.heardSince(before, "KVB_BN_0048.ogg"));
    EXPECT_FALSE(player->getTutorialPlayed(flag));
    EXPECT_FALSE(game->hintPlaying());
    EXPECT_EQ(game->htpButtonImages()[4]->cullMode, Spatial::CullHidden);

    // Heard whole at a later visit, the second line follows and the flag is set at its end.
    FillZozGameState* next = new FillZozGameState();
    ASSERT_TRUE(bench.push(next));
    bench.game = game = next;
    ASSERT_TRUE(waitForQuestion(0));
    before = bench.soundMark();
    bench.press(ZozBench::Pump);
    ASSERT_TRUE(bench.waitUntil([&] { return bench.heardSince(before, "KVB_BN_0048.ogg"); }, "the second line"));
    ASSERT_TRUE(bench.waitUntil([&] { return player->getTutorialPlayed(flag); }, "the flag"));
    EXPECT_FALSE(game->hintPlaying());
}

TEST_F(ZozFill, TheDemonstrationsResetLineFollowsTheCountry)
{
    start();
    const int country = Player::country;
    for (auto c : std::vector<std::pair<int, const char*>>{
             {0, "KVB_BN_0026.ogg"}, {2, "KVB_BN_0027.ogg"}, {3, "KVB_BN_0027.ogg"}, {4, "KVB_BN_0026.ogg"}})
    {
        Player::country = c.first;
        const std::vector<DemonstrationStep> steps = game->demonstrationSteps();
        const std::size_t before = bench.soundMark();
        game->demonstration().start(game->audio(), {steps.begin() + 4, steps.end()}, 4);
        EXPECT_EQ(bench.soundFilesFrom(before), std::vector<std::string>{c.second}) << "country " << c.first;
    }
    Player::country = country;
}

TEST_F(ZozFill, TheHintKeyAroundTheFirstDemonstrationsEndLeavesAQuestionToAnswer)
{
    // The hint key pressed as the demonstration's last line plays, as it ends, during the
    // silence before the first question and as that question is asked: the question
    // always gets its amount and can be answered right.
    struct Moment
    {
        const char* what;
        int step;   // the demonstration's step to wait for
        int frames; // then this many frames
    };
    const Moment moments[] = {
        {"during the last line", 5, 10}, {"as it ends", 6, 0},   {"one frame later", 6, 1},
        {"in the silence", 6, 12},       {"while asked", 6, 40}, {"later still", 6, 80},
    };
    for (const Moment& moment : moments)
    {
        start(true);
        ASSERT_TRUE(bench.waitUntil(
            [=]
            {
                return moment.step == 6
                           ? bench.player()->getTutorialPlayed(Tutorials::Type(FillZozGameState::kDemonstrationFlag))
                           : game->demonstration().step() == std::size_t(moment.step);
            },
            moment.what, 3000));
        bench.frames(moment.frames);
        bench.pressAndRelease(kButtonHint);
        ASSERT_TRUE(bench.waitUntil(
            [=]
            {
                return game->questionIndex() == 0 && game->phase() == FillGameState::Waiting && !game->hintPlaying() &&
                       game->motionOfBody() == FillZozGameState::AtRest;
            },
            std::string("the first question after the hint ") + moment.what, 3000));
        ASSERT_GT(bench.asked(), 0) << moment.what;
        bench.player()->setTutorialPlayed(Tutorials::Type(FillZozGameState::kPumpHintFlag), true);
        EXPECT_EQ(answer(bench.asked()), FillGameState::RightHeard) << moment.what;
        EXPECT_EQ(game->firstTries()[0], 1) << moment.what;
    }
}

// A right fill while the hint key's question is asked again ends that hint: the next
// question is asked, not taken for the hint's repeat.
TEST_F(ZozFill, ARightFillDuringTheRepeatedQuestionLeadsToTheNextQuestion)
{
    start();
    pump(bench.asked());
    const std::size_t before = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    // The hint's effect, then the question's first line: the child fills at once.
    ASSERT_TRUE(bench.waitUntil([&] { return bench.soundFilesFrom(before).size() >= 2; }, "the question again"));
    ASSERT_TRUE(game->hintPlaying());
    bench.press(ZozBench::Fill);
    ASSERT_TRUE(bench.waitUntil([=] { return game->phase() >= FillGameState::WrongHeard; }, "the response", 1500));
    EXPECT_EQ(game->phase(), FillGameState::RightHeard);
    EXPECT_TRUE(waitForQuestion(1));
}

TEST_F(ZozFill, ABadBodyPickShowsTheFirstBody)
{
    start();
    EXPECT_EQ(game->bodyNode()->getParent(), game->screenRoot().get());
    for (int pick : {-1, 8, 2, 7})
    {
        bench.player()->picks[0] = pick;
        EXPECT_EQ(game->bodyName(), pick == 2 ? "body3" : pick == 7 ? "body8" : "body1") << "pick " << pick;
    }
}

TEST_F(ZozFill, ThreeUnitsInTheBodyLookAsTheReference)
{
    start();
    game->stylusNode()->cullMode = Spatial::CullHidden;
    pump(3);
    bench.frames(2);
    EXPECT_TRUE(bench.matches(std::string(FILL_ZOZ_REFERENCES) + "/zoz-fill-three-units-480x272.png", FILL_ZOZ_OUTPUT));
}

} // namespace
