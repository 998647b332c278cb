// Zad's anim station: its tables (question ids, tutorials, prompts, row places, the
// world's scrolling and the hero's moves); then the game on the product bench with the
// built title and the virtual clock, answered through the real touch path by reading the
// asked question from the game: the first visit, judging and the reveal, the re-prompt,
// the fades, scoring and its records, the hint key, the developer keys, the shake, a
// review round's tutorial trip, and the rows on both models against references.

#include "ClosingLineQuit.h"
#include "GameBench.h"
#include "ScreenMoments.h"

#include "CButtonEventQueue.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZadGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Shell/ZadWorld.h"

#include <algorithm>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
typedef MultipleChoiceZadGameState Zad;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

// Builds a question without a running game, for the table checks. The answer is a position counted
// from 0, not the number on the button: start 10 with answer 3 means the button showing 13. Fields
// not set here keep the struct's own defaults.
MultipleChoiceStruct asked(int type, int start, int answer, int choices = 10)
{
    MultipleChoiceStruct question;
    question.choices = choices;
    question.numLabeled = choices;
    question.startingNumber = start;
    question.questionType = type;
    question.answer = answer;
    return question;
}

// The ids run on from level to level: level 0 starts at 117, so sublevel 3 gives 120, and level 1
// sublevel 9 gives 130. Other tests rely on this, expecting 121 in the records of level 1 sublevel
// 0 and 138 for level 3.
TEST(ZadMatchTables, QuestionIdsByLevelAndLocale)
{
    EXPECT_EQ(Zad::determineQuestionID(0, 0), 117u);
    EXPECT_EQ(Zad::determineQuestionID(0, 3), 120u);
    EXPECT_EQ(Zad::determineQuestionID(1, 9), 130u);
    EXPECT_EQ(Zad::determineQuestionID(2, 4), 135u);
    EXPECT_EQ(Zad::determineQuestionID(3, 7), 138u);
    // The country is a static that outlives this test, so it is put back at the end. The loop uses
    // EXPECT, which carries on after a failure, so the restoring line is still reached.
    const int country = Player::country;
    for (int code : {0, 1, 2, 3, 4})
    {
        Player::country = code;
        // Only level 2 sublevel 5 is tried against the country here: codes 2 and 3 give 137, while
        // 0, 1 and 4 give 136.
        EXPECT_EQ(Zad::determineQuestionID(2, 5), code == 2 || code == 3 ? 137u : 136u) << "country " << code;
    }
    Player::country = country;
}

TEST(ZadMatchTables, TutorialParametersPerRow)
{
    struct Case
    {
        int level, sublevel;
        const char* module;
        const char* parameters;
    };
    // start 10, answer position 3
    const Case cases[] = {
        {0, 2, "MN_Tutorials.swf", "tutorialId=MN.1.1&myNum=13"},
        {1, 0, "MN_Tutorials.swf", "tutorialId=MN.1.5&myNum=12"},
        {1, 7, "MN_Tutorials.swf", "tutorialId=MN.1.6&myNum=14"},
        {1, 8, "MN_Tutorials.swf", "tutorialId=MN.1.1&myNum=13"},
        {2, 0, "MN_Tutorials.swf", "tutorialId=MN.1.5&myNum=12"},
        {2, 1, "MN_Tutorials.swf", "tutorialId=MN.1.6&myNum=14"},
        {2, 2, "MN_Tutorials.swf", "tutorialId=MN.1.9&myNum=14"},
        {2, 3, "MN_Tutorials.swf", "tutorialId=MN.1.10&myNum=18"},
        {2, 5, "TutorialApp.so", "tutorialId=PV.1.1.1"},
    };
    for (const Case& c : cases)
    {
        // The question's type is 1 in each row, so the differences between rows can come only from
        // the level and sublevel.
        const Zad::Tutorial tutorial = Zad::tutorialFor(c.level, c.sublevel, asked(1, 10, 3));
        EXPECT_EQ(tutorial.module, c.module) << c.level << "." << c.sublevel;
        EXPECT_EQ(tutorial.parameters, c.parameters) << c.level << "." << c.sublevel;
    }
}

// The number in the second file name follows the type. From 24, type 0 says 25, type 1 says 23,
// type 4 says 26 and type 5 says 22. Types 7 and 8 start from 28 and say 26 and 30. Type 9 says 4,
// padded to 04. A type without a prompt, such as 11, must give an empty list rather than a stray
// line.
TEST(ZadMatchTables, PromptsByType)
{
    struct Case
    {
        int type;
        int line;
        // When set, an extra line closes the prompt: KVB_BN_0522.ogg in the rows of types 6 and 3,
        // KVB_BN_0523.ogg in the row of type 9 at sublevel 5. For type 3 that line is the whole
        // prompt.
        bool second;
        int level, sublevel;
        std::vector<std::string> said;
    };
    // start 20, answer position 4 (shown 24, or 28 counting by two)
    const Case cases[] = {
        {0, 0, false, 1, 0, {"KVB_BN_0511.ogg", "V9BN_OT_25_3.ogg"}},
        {1, 1, false, 1, 0, {"KVB_BN_0509.ogg", "V9BN_OT_23_3.ogg"}},
        {2, 2, false, 1, 0, {"KVB_BN_0507.ogg", "V9BN_OT_24_3.ogg"}},
        {4, 0, false, 1, 0, {"KVB_BN_0517.ogg", "V9BN_OT_26_3.ogg"}},
        {5, 0, false, 1, 0, {"KVB_BN_0514.ogg", "V9BN_OT_22_3.ogg"}},
        {6, 0, true, 1, 0, {"KVB_BN_0505.ogg", "V9BN_OT_24_3.ogg", "KVB_BN_0522.ogg"}},
        {7, 0, false, 2, 2, {"KVB_BN_0514.ogg", "V9BN_OT_26_3.ogg"}},
        {8, 0, false, 2, 3, {"KVB_BN_0517.ogg", "V9BN_OT_30_3.ogg"}},
        {9, 0, false, 2, 4, {"KVB_BN_0505.ogg", "V9BN_OT_04_3.ogg", "V9T20134.ogg"}},
        {9, 0, true, 2, 5, {"KVB_BN_0505.ogg", "V9BN_OT_04_3.ogg", "V9T20134.ogg", "KVB_BN_0523.ogg"}},
        {3, 0, true, 1, 0, {"KVB_BN_0522.ogg"}},
        {11, 0, false, 1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zad::promptLines(asked(c.type, 20, 4), c.line, c.second, c.level, c.sublevel), c.said)
            << "type " << c.type;
}

// The expected places lie 75 to the right of buttonX. Ten buttons stand 31 apart from buttonX 0;
// five stand twice as far apart, 62, from buttonX 14, so the fifth is at 14 + 4 * 62 = 262,
// expected as 337.
TEST(ZadMatchTables, RowPlacesAndNumbers)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Vandrel::ZadAnimStationScene::buttonX(10, i) + 75.0f, 75.0f + 31.0f * float(i)) << i;
    const float five[5] = {89, 151, 213, 275, 337};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Vandrel::ZadAnimStationScene::buttonX(5, i) + 75.0f, five[i]) << i;
    // Types 7 and 8 count by twos from the start: 2 + 2 * 3 = 8 and 2 + 2 * 9 = 20. Type 1 counts
    // by ones: 11 + 3 = 14.
    EXPECT_EQ(Vandrel::ZadAnimStationScene::shownNumber(asked(7, 2, 0), 3), 8);
    EXPECT_EQ(Vandrel::ZadAnimStationScene::shownNumber(asked(8, 2, 0), 9), 20);
    EXPECT_EQ(Vandrel::ZadAnimStationScene::shownNumber(asked(1, 11, 0), 3), 14);
}

TEST(ZadWorldTables, ALongScrollStaysWithinOneWidth)
{
    // At 70 a second, a 16 ms frame moves 1.12, so 2000 frames cover about 2240, or seven widths
    // of 320. An offset that failed to wrap, or wrapped by the wrong amount, would leave the range
    // on the way.
    tFixed offset(-240);
    for (int frame = 0; frame < 2000; ++frame)
    {
        offset = ZadWorld::scrolledOffset(offset, 70.0f, 1, 16);
        ASSERT_GE(float(offset), -320.0f) << frame;
        ASSERT_LT(float(offset), 0.0f) << frame;
    }
    // Right: never above 160, wrapping to just over -160.
    EXPECT_NEAR(float(ZadWorld::scrolledOffset(tFixed(159), 70.0f, 2, 100)), 166.0f - 320.0f, 0.01f);
}

TEST(ZadWorldTables, TheHerosMoves)
{
    // One Moves object serves all the calls, so the exact lists expected below also show that each
    // call replaces the queue instead of adding to it. After run, jump, run a leftover entry would
    // make the lists differ.
    ZadWorld::Moves moves;
    ASSERT_TRUE(ZadWorld::moves(4, ZadWorld::kMonkey, 4, moves));
    EXPECT_EQ(moves.queued, std::vector<std::string>{"jumpInPlace"});
    ASSERT_TRUE(ZadWorld::moves(4, 0, 4, moves));
    EXPECT_EQ(moves.queued, std::vector<std::string>{"jump"});
    ASSERT_TRUE(ZadWorld::moves(5, 3, 2, moves));
    EXPECT_EQ(moves.queued.size(), 2u);
    EXPECT_EQ(moves.effect, 2);
    ASSERT_TRUE(ZadWorld::moves(3, 0, 4, moves));
    EXPECT_EQ(moves.queued, (std::vector<std::string>{"run", "jump", "run"}));
    EXPECT_EQ(moves.turn, -1);
    EXPECT_EQ(moves.direction, 2);
    // A first argument outside the table is refused through the return value, so callers must
    // check it before using the moves.
    EXPECT_FALSE(ZadWorld::moves(6, 0, 4, moves));
}

// Zad's game on the bench at a level, answered through the touch path.
class ZadMatch : public testing::Test
{
protected:
    // The bench is built from these options once, in the constructor, so a fixture that needs
    // another frame time or device has to pass its options here and cannot change them in a test
    // body.
    explicit ZadMatch(const ProductBench::Options& options = ProductBench::Options()) : bench(options) {}

    // Must come before the other helpers, which all read the game pointer it sets. Passing a
    // ready-made game lets a test attach to its events before the bench starts it; otherwise a new
    // one is made. With introHeard false the game plays its first-visit introduction.
    Zad* start(int level, int sublevel, bool introHeard = true, std::vector<int> picks = {0, 0, 0}, Zad* made = nullptr)
    {
        GameBench::Setup setup{GameCharacter::Zad, LS_Game::MultipleChoice, level, sublevel, {}, picks};
        setup.tutorials = {{Zad::kIntroFlag, introHeard}};
        game = bench.start(made ? made : new Zad(), setup);
        return game;
    }

    // The limit counts frames, not milliseconds, so the time it allows depends on the bench's
    // frame time.
    testing::AssertionResult waitForState(int state, int frameLimit = 3000)
    {
        return bench.waitUntil([=] { return game->step() == state; }, "state " + std::to_string(state), frameLimit);
    }
    // Until question `question` waits for a tap.
    testing::AssertionResult waitForTap(int question, int frameLimit = 3000)
    {
        // All three conditions are needed. The step alone would also match the previous question
        // still waiting, and a tap sent before the game takes answers would not be judged.
        return bench.waitUntil(
            [=] { return game->questionNumber() == question && game->step() == Zad::AwaitTap && game->takesAnswers(); },
            "question " + std::to_string(question) + " waiting", frameLimit);
    }
    // Read from the live game, so it holds only for the question being asked now. A test that
    // needs the position after the round has moved on must save it first.
    int right() const { return game->question().answer; }
    // Position 0 is wrong unless it is the answer, in which case 1 is, so the result is in range
    // for any row of two or more.
    int wrong() const { return right() == 0 ? 1 : 0; }
    testing::AssertionResult tap(int position) { return bench.press("answer" + std::to_string(position)); }
    // Taps `position` and waits for its judgement's feedback to end.
    void answer(int position)
    {
        // Both counts are saved before the tap, since the wait below recognises the judgement by
        // how they change.
        const int question = game->questionNumber();
        const int tries = game->wrongTriesMade();
        ASSERT_TRUE(tap(position));
        // A judged tap shows in one of three ways: a right one moves to another question, an early
        // wrong one changes the number of tries, and the third wrong one enters the reveal.
        // Without the last case the wait could pass over the reveal while the other two values
        // stood still.
        ASSERT_TRUE(bench.waitUntil(
            [=] {
                return game->questionNumber() != question || game->wrongTriesMade() != tries ||
                       game->step() == Zad::Reveal;
            },
            "the tap judged", 3000));
    }
    // A round with `rightCount` questions right at once, the rest three times wrong.
    void playRound(int rightCount)
    {
        // The right answers come first, so the round's score is rightCount out of three. This
        // returns once the last tap is judged, not when the round is over; callers wait for the
        // later step they need. A failed ASSERT inside leaves only this helper, and the caller
        // goes on.
        for (int q = 0; q < Zad::NUM_QUESTIONS; ++q)
        {
            ASSERT_TRUE(waitForTap(q));
            if (q < rightCount)
                answer(right());
            else
                for (int i = 0; i < 3; ++i)
                {
                    // Each wrong tap is followed by feedback and a new prompt, so the next one has
                    // to wait until the same question takes answers again.
                    ASSERT_TRUE(waitForTap(q));
                    answer(wrong());
                }
        }
    }
    // Strings and integers both come back as text, so question 121 and level "2.6" can be compared
    // in the same way. A missing field is null in JsonCpp and comes back as "0".
    std::vector<std::string> recordsNamed(const std::string& name, const char* field) const
    {
        std::vector<std::string> found;
        for (const Json::Value& record : bench.records(name))
            found.push_back(record[field].isString() ? record[field].asString()
                                                     : std::to_string(record[field].asInt()));
        return found;
    }

    GameBench bench;
    Zad* game = nullptr;
};

TEST_F(ZadMatch, TheFirstVisitIntroducesThenAsks)
{
    ASSERT_TRUE(start(1, 0, false));
    ASSERT_TRUE(waitForTap(0));
    const std::vector<std::string> heard = bench.soundFilesFrom(0);
    const std::vector<std::string> expected = {"KVB_ZAD_0241.ogg", "KVB_ZAD_0242.ogg", "VRU_BN_0046.ogg",
                                               "VRE_NA_0002.ogg",  "KVB_BN_0504.ogg",  "KVB_BN_0508.ogg"};
    // Looks for the expected files in order, with other sounds allowed in between. The index moves
    // only when the next expected file turns up, so a file heard too early does not count, and the
    // failure message tells how far the sequence got.
    std::size_t at = 0;
    for (const std::string& file : heard)
        if (at < expected.size() && file == expected[at])
            ++at;
    EXPECT_EQ(at, expected.size()) << "heard in order up to " << at;
    EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(Zad::kIntroFlag)));
    const std::vector<Json::Value> starts = bench.records("ActivityStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["activity"].asString(), "ZAD2");
    // Records write level and sublevel counted from 1, so level 1 sublevel 0 is "2.1". The same
    // holds for the other level texts below, such as "1.4" for level 0 sublevel 3.
    EXPECT_EQ(starts[0]["text2"].asString(), "2.1");
}

// What a script watches: each question as it is asked, each tap as it is judged, the
// steps and the round's end, raised as the round plays.
TEST_F(ZadMatch, ARoundRaisesItsMoments)
{
    ScreenMoments watcher;
    // The game is made here rather than in start so that the watcher is attached before anything
    // can be raised; moments from the start itself would otherwise be lost.
    Zad* made = new Zad();
    watcher.watch(made->events());
    ASSERT_TRUE(start(1, 0, true, {0, 0, 0}, made));
    std::vector<int> rights;
    for (int q = 0; q < Zad::NUM_QUESTIONS; ++q)
    {
        ASSERT_TRUE(waitForTap(q));
        ASSERT_EQ(watcher.questions.size(), std::size_t(q + 1));
        EXPECT_EQ(watcher.questions.back().index, q);
        EXPECT_EQ(watcher.questions.back().answer, right());
        // Kept per question, because right() will answer for another question by the time the
        // judgements are checked.
        rights.push_back(right());
        if (q == 0)
        {
            answer(wrong());
            ASSERT_TRUE(waitForTap(q));
        }
        answer(right());
    }
    ASSERT_TRUE(waitForState(Zad::OutroLeadIn));
    // Four judgements for three questions: the wrong tap on question 0 is entry 0, so the right
    // tap on question q is entry q + 1.
    ASSERT_EQ(watcher.judgements.size(), 4u);
    EXPECT_FALSE(watcher.judgements[0].right);
    for (int q = 0; q < Zad::NUM_QUESTIONS; ++q)
    {
        EXPECT_TRUE(watcher.judgements[std::size_t(q + 1)].right);
        EXPECT_EQ(watcher.judgements[std::size_t(q + 1)].choice, rights[std::size_t(q)]);
    }
    EXPECT_EQ(watcher.questions.size(), 3u) << "a question asked again is not a new one";
    // Question 0 was answered right only at the second try and earns nothing, which leaves two of
    // three. The floats are compared exactly.
    EXPECT_EQ(watcher.scores, std::vector<float>{2.0f / 3.0f});
    for (int step : {int(Zad::Prompt), int(Zad::AwaitTap), int(Zad::Judging), int(Zad::Scoring)})
        EXPECT_TRUE(watcher.wasEntered(step)) << step;
}

TEST_F(ZadMatch, TheSceneKnowsTheFaceFinderSharedAndStationSprites)
{
    ASSERT_TRUE(start(1, 0));
    const SpriteManager& sprites = game->scenes().spriteManager;
    for (const char* sprite : {"face_finder/faces_hud.png", "shared/stylus.png", "anim_station/Button.png"})
        EXPECT_TRUE(sprites.hasSprite(sprite)) << sprite;
}

// A late right answer is still recorded as CorrectAnswer, so two such records stand beside a score
// of 1. The hero makes one move per finished question, not per tap, and two in a row differ.
TEST_F(ZadMatch, ARightTapAfterAWrongOneEarnsNothing)
{
    ASSERT_TRUE(start(1, 0));
    ASSERT_TRUE(waitForTap(0));
    answer(wrong());
    ASSERT_TRUE(waitForTap(0));
    answer(right());
    ASSERT_TRUE(waitForTap(1));
    EXPECT_EQ(game->rightAnswers(), 0);
    answer(right());
    ASSERT_TRUE(waitForTap(2));
    EXPECT_EQ(game->rightAnswers(), 1);
    EXPECT_EQ(recordsNamed("WrongAnswer", "question"), std::vector<std::string>{"121"});
    EXPECT_EQ(recordsNamed("CorrectAnswer", "question"), (std::vector<std::string>{"121", "121"}));
    ASSERT_EQ(game->heroMoves().size(), 2u);
    EXPECT_NE(game->heroMoves()[0], game->heroMoves()[1]);
}

TEST_F(ZadMatch, ThreeWrongTapsShowTheAnswer)
{
    ASSERT_TRUE(start(1, 0));
    for (int q = 0; q < 3; ++q)
    {
        const std::size_t mark = bench.soundMark();
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(waitForTap(q));
            // Taps directly instead of through answer(), because the third tap must be followed
            // closely: the highlight is checked while the answer is being shown.
            ASSERT_TRUE(tap(wrong()));
            if (i < 2)
            {
                ASSERT_TRUE(bench.waitUntil([=] { return game->wrongTriesMade() == i + 1; }, "a wrong try", 3000));
            }
        }
        ASSERT_TRUE(bench.waitForLine("KVB_BN_0524.ogg", mark, 3000));
        // Fetched while the question is still the current one, since right() changes with the
        // next. Holding the sprite itself lets the same highlight be checked again after the
        // question has gone.
        const SpritePtr highlight = game->stationScene().rowHighlights().at(std::size_t(right()));
        EXPECT_NE(highlight->cullMode, Spatial::CullHidden) << "question " << q;
        ASSERT_TRUE(bench.waitUntil([=] { return game->questionNumber() != q; }, "the next question", 3000));
        EXPECT_EQ(highlight->cullMode, Spatial::CullHidden);
        EXPECT_TRUE(bench.heardSince(mark, "KVB_ZAD_0264.ogg"));
        // This line is expected after the first two questions but not after the last, when no
        // question follows.
        EXPECT_EQ(bench.heardSince(mark, "ZOHBN0321.ogg"), q < 2) << "question " << q;
        if (q == 1)
        {
            EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0522.ogg")) << "the second re-ask's extra line";
        }
    }
    // The third wrong tap of each question is recorded too, though it leads to the reveal: 3
    // questions of 3 taps make 9.
    EXPECT_EQ(bench.records("WrongAnswer").size(), 9u);
}

TEST_F(ZadMatch, SevenQuietSecondsRepeatTheReminder)
{
    ASSERT_TRUE(start(1, 0));
    ASSERT_TRUE(waitForTap(0));
    const std::size_t mark = bench.soundMark();
    // Stops 100 ms short of the seven seconds, to show the reminder does not come early; the 60
    // frames allowed next let it come on time.
    bench.runFor(6900);
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0520.ogg"));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0520.ogg", mark, 60));
    ASSERT_TRUE(waitForTap(0));
    // The second pass takes a new mark and waits the full time again, which shows that the quiet
    // time starts over after a reminder instead of the line sounding once or in quick succession.
    const std::size_t again = bench.soundMark();
    bench.runFor(6900);
    EXPECT_FALSE(bench.heardSince(again, "KVB_BN_0520.ogg"));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0520.ogg", again, 60));
}

// The round's end: the fades take their times whatever the frame, and the score moves
// the level with its records.
class ZadMatchFrames : public ZadMatch, public testing::WithParamInterface<unsigned>
{
protected:
    // Static, because it runs while the base class is still waiting to be built. GetParam can be
    // called this early, as it is static too and the parameter is set before the fixture is made.
    static ProductBench::Options options()
    {
        ProductBench::Options options;
        options.frameMs = GetParam();
        return options;
    }
    ZadMatchFrames() : ZadMatch(options()) {}
};

TEST_P(ZadMatchFrames, TheFadesTakeTheirTime)
{
    ASSERT_TRUE(start(1, 0));
    playRound(3);
    ASSERT_TRUE(waitForState(Zad::FadingOut));
    const std::uint64_t fadeOut = bench.nowMs();
    ASSERT_TRUE(waitForState(Zad::HidingBars));
    const std::uint64_t fadedOut = bench.nowMs();
    ASSERT_TRUE(waitForState(Zad::FadingIn));
    const std::uint64_t fadeIn = bench.nowMs();
    ASSERT_TRUE(waitForState(Zad::Scoring));
    const std::uint64_t end = bench.nowMs();
    // Each measure holds the frame that starts the state, and the last step's rounding.
    EXPECT_NEAR(double(fadedOut - fadeOut), 1500.0, 2.0 * GetParam());
    EXPECT_NEAR(double(end - fadeIn), 2250.0, 2.0 * GetParam());
    EXPECT_EQ(game->stationScene().bars()->cullMode, Spatial::CullHidden);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, ZadMatchFrames, testing::Values(16u, 100u));

TEST_F(ZadMatch, ThreeThenTwoRightGoUp)
{
    VozidevUdevPlayer* record = bench.player();
    // Set before the game starts. The level is decided on the mean of the stored round and this
    // one: (1.0 + 0.667) / 2 is about 0.83, enough to go up.
    record->previousScores[1][1][0] = 1.0f; // the first round of three right, stored
    ASSERT_TRUE(start(1, 4));
    playRound(2);
    ASSERT_TRUE(waitForState(Zad::OutroLeadIn));
    EXPECT_EQ(record->gameSublevel[1][1], 5);
    // A value of -1 marks the slot as empty. The pair has been used up, so the next round starts a
    // new pair, while chapterScore keeps this round's own two thirds.
    EXPECT_FLOAT_EQ(record->previousScores[1][1][0], -1.0f);
    EXPECT_FLOAT_EQ(record->chapterScore[1][1], 2.0f / 3.0f);
    EXPECT_EQ(recordsNamed("LevelUp", "level"), std::vector<std::string>{"2.6"});
    EXPECT_TRUE(bench.waitUntil([&] { return game->isAchievementWindowVisible(); }, "the \"Level Up\" pop-up", 60));
    EXPECT_EQ(recordsNamed("ActivityExit", "reason"), std::vector<std::string>{"1"});
}

TEST_F(ZadMatch, NothingRightDropsAtOnceAndForgets)
{
    VozidevUdevPlayer* record = bench.player();
    // Even with a perfect round stored, which would bring the mean to 0.5, a round with nothing
    // right lowers the level and empties the slot. From level 1 sublevel 0 the step down lands on
    // level 0 sublevel 3, recorded as "1.4".
    record->previousScores[1][1][0] = 1.0f;
    ASSERT_TRUE(start(1, 0));
    playRound(0);
    ASSERT_TRUE(waitForState(Zad::OutroLeadIn));
    EXPECT_EQ(record->gameLevel[1][1], 0);
    EXPECT_EQ(record->gameSublevel[1][1], 3);
    EXPECT_FLOAT_EQ(record->previousScores[1][1][0], -1.0f);
    EXPECT_EQ(recordsNamed("LevelDown", "level"), std::vector<std::string>{"1.4"});
}

TEST_F(ZadMatch, TheStayBandKeepsTheLevelAndStillGrantsTheMilestones)
{
    VozidevUdevPlayer* record = bench.player();
    // The mean (0.34 + 1.0) / 2 = 0.67 changes nothing, where 0.83 goes up in the test above. The
    // slot is emptied all the same, and the achievement does not depend on going up.
    record->previousScores[1][1][0] = 0.34f; // with 1.0: 0.67
    ASSERT_TRUE(start(1, 8));
    playRound(3);
    ASSERT_TRUE(waitForState(Zad::OutroLeadIn));
    EXPECT_EQ(record->gameLevel[1][1], 1);
    EXPECT_EQ(record->gameSublevel[1][1], 8);
    EXPECT_TRUE(bench.records("LevelUp").empty());
    EXPECT_TRUE(bench.records("LevelDown").empty());
    EXPECT_TRUE(record->hasAchievement(AchievementName::Type(24)));
    EXPECT_FLOAT_EQ(record->previousScores[1][1][0], -1.0f);
}

TEST_F(ZadMatch, ReachingLevelThreeGrantsAchievementTen)
{
    VozidevUdevPlayer* record = bench.player();
    record->previousScores[1][1][0] = 1.0f;
    ASSERT_TRUE(start(2, 5));
    // Without this the key would only give the limit sound. It has to be set before the press.
    bench.player()->cheatsEnabled = true;
    ASSERT_TRUE(waitForTap(0));
    // The two models give the developer keys different codes: where isHalvix holds, 0x1 wins,
    // elsewhere 0x4 does. Winning at level 2 sublevel 5 carries over to level 3 sublevel 0, "4.1".
    bench.pressAndRelease(Application::isHalvix() ? 0x1 : 0x4); // the developer's win
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}));
    EXPECT_EQ(record->gameLevel[1][1], 3);
    EXPECT_TRUE(record->hasAchievement(AchievementName::Type(10)));
    EXPECT_EQ(recordsNamed("LevelUp", "level"), std::vector<std::string>{"4.1"});
}

TEST_F(ZadMatch, AYesAsTheClosingLineEndsLeavesTheStoryWhereItWas)
{
    expectAYesAsTheClosingLineEndsToLeaveTheStory<Zad>(
        bench,
        [&]() -> Zad*
        {
            // A null result tells the shared check that the game never reached its first question.
            Zad* made = start(0, 0);
            return made && waitForTap(0) ? made : nullptr;
        },
        "KVB_ZAD_2001.ogg", 19);
}

// The presses go through repeating the question, the tutorial, the demonstration, and then the
// question again. Each step waits for the game to take answers before the next press, so that no
// press falls into the previous hint's playback.
TEST_F(ZadMatch, FourHintPressesCycle)
{
    ASSERT_TRUE(start(1, 0));
    ASSERT_TRUE(waitForTap(0));
    const std::size_t mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(waitForTap(0));
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0508.ogg")) << "asked again";
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.launches().empty(); }, "a tutorial launch"));
    // The number after myNum= depends on the answer, so only the text before it is compared.
    EXPECT_NE(bench.launches()[0].find("MN_Tutorials.swf tutorialId=MN.1.5&myNum="), std::string::npos)
        << bench.launches()[0];
    ASSERT_TRUE(waitForTap(0, 3000));
    const std::size_t demo = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0504.ogg", demo, 1500));
    ASSERT_TRUE(waitForTap(0));
    const std::size_t fourth = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(waitForTap(0));
    // The fourth press may word the question in any of three ways. Not hearing the demonstration's
    // line is what shows that the cycle has begun again.
    EXPECT_TRUE(bench.heardSince(fourth, "KVB_BN_0508.ogg") || bench.heardSince(fourth, "KVB_BN_0509.ogg") ||
                bench.heardSince(fourth, "KVB_BN_0510.ogg"));
    EXPECT_FALSE(bench.heardSince(fourth, "KVB_BN_0504.ogg"));
    EXPECT_EQ(bench.records("HintRequest").size(), 4u);
    EXPECT_EQ(bench.launches().size(), 1u);
    EXPECT_TRUE(bench.player()->hasAchievement(AchievementName::Type(2)));
    EXPECT_EQ(bench.records("ActivityStart").size(), 1u) << "the trip keeps the activity";
}

TEST_F(ZadMatch, AReviewRoundsTutorialTripKeepsItsLevel)
{
    ASSERT_TRUE(start(3, 0));
    // Level 3 is a review: the round is played with the content of level 2. The sublevel is read
    // from the game rather than assumed, then compared after the trip.
    const int playedSublevel = game->sublevelPlayed();
    EXPECT_EQ(game->levelPlayed(), 2);
    ASSERT_TRUE(waitForTap(0));
    const int answerBefore = right();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(waitForTap(0));
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.launches().empty(); }, "a tutorial launch"));
    ASSERT_TRUE(waitForTap(0, 3000));
    EXPECT_EQ(game->levelPlayed(), 2);
    EXPECT_EQ(game->sublevelPlayed(), playedSublevel);
    // The answer has to survive as well: a question drawn afresh on the way back would leave the
    // child with a different one from the one the tutorial explained.
    EXPECT_EQ(right(), answerBefore);
    const std::vector<Json::Value> starts = bench.records("ActivityStart");
    ASSERT_EQ(starts.size(), 1u);
    // The records keep to the level entered, not the one played: "4.1" here and question 138 in
    // the hints, although levelPlayed is 2.
    EXPECT_EQ(starts[0]["text2"].asString(), "4.1");
    EXPECT_EQ(recordsNamed("HintRequest", "question"), (std::vector<std::string>{"138", "138"}));
    // A third hint at the review level still finds its demonstration.
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(waitForState(Zad::HowToPlay));
}

// A device with an accelerometer waits for a shake after the round, reminding every ten
// seconds; one axis moving is no shake, two are; the three moves replay in order and
// the closing line follows.
class ZadMatchShaken : public ZadMatch
{
protected:
    static ProductBench::Options options()
    {
        ProductBench::Options options;
        options.accelerometer = true;
        return options;
    }
    ZadMatchShaken() : ZadMatch(options()) {}
};

TEST_F(ZadMatchShaken, AShakeReplaysTheMovesThenCloses)
{
    ASSERT_TRUE(start(1, 0));
    playRound(1);
    ASSERT_TRUE(waitForState(Zad::ShakePrompt));
    // Copied here for the checks after the game has left the top. Only one question was answered
    // right, yet there are three moves, so a question ended by the reveal adds one too.
    const std::vector<CharacterAnimation::Type> moves = game->heroMoves();
    ASSERT_EQ(moves.size(), 3u);
    const std::size_t mark = bench.soundMark();
    bench.runFor(10100);
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0521.ogg")) << "the tablet's reminder";
    // Gives the game a first reading to compare the next with, so that the following sample is
    // seen as a change in x alone.
    bench.accelerometer(0, 0, 0); // primes
    bench.frame();
    bench.accelerometer(30, 0, 0); // one axis
    bench.frame();
    bench.frame();
    EXPECT_EQ(game->step(), Zad::ShakePrompt);
    const std::size_t shaken = bench.soundMark();
    // Coming from (30, 0, 0), all three axes change by 30 at once.
    bench.accelerometer(0, 30, 30);
    ASSERT_TRUE(bench.waitForLine("SX_ZAD_AnimStation_Shake.ogg", shaken, 10));
    std::vector<int> played;
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            // The wait looks once per check, so the same move is seen many times; only a change is
            // noted. The result is the order of the moves, without their lengths.
            if (game->step() == Zad::OutroMoves && (played.empty() || played.back() != game->outroMove()))
                played.push_back(game->outroMove());
            return bench.heardSince(shaken, "KVB_ZAD_2001.ogg");
        },
        "the closing line", 3000));
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(game->heroMoves(), moves);
    // Leaving, the round's moves go to the record for Zad's fill game.
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the next stage", 600));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bench.player()->characterAnimation[i], moves[i]) << i;
}

// The outro waits for the shake's sound to end. A key pressed meanwhile (the hint key, a
// key the game has no use for) answers without cutting that sound off, and the outro
// follows, on either model.
class ZadMatchShakenOn : public ZadMatch, public testing::WithParamInterface<bool>
{
protected:
    static ProductBench::Options options(bool handheld)
    {
        ProductBench::Options options = handheld ? ProductBench::handheld() : ProductBench::Options();
        options.accelerometer = true;
        return options;
    }
    ZadMatchShakenOn() : ZadMatch(options(GetParam())) {}
};

TEST_P(ZadMatchShakenOn, AKeyDuringTheShakesSoundLeavesItToEnd)
{
    // Each key gets a full round of its own on the same bench. The shaking starts again from a
    // first reading each time, and the bench's record carries over, though start sets the level.
    for (std::uint32_t key : {kButtonHint, 0x1u})
    {
        SCOPED_TRACE("key " + std::to_string(key));
        ASSERT_TRUE(start(1, 0));
        playRound(Zad::NUM_QUESTIONS);
        ASSERT_TRUE(waitForState(Zad::ShakePrompt));
        bench.accelerometer(0, 0, 0); // primes
        bench.frame();
        const std::size_t shaken = bench.soundMark();
        bench.accelerometer(0, 30, 30);
        ASSERT_TRUE(bench.waitForLine("SX_ZAD_AnimStation_Shake.ogg", shaken, 10));
        // Pressed as soon as the shake's sound has begun, so the key arrives while the outro is
        // still waiting for it.
        bench.pressAndRelease(key);
        ASSERT_TRUE(bench.waitUntil([&] { return game->step() == Zad::OutroMoves; }, "the outro", 600));
        ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the next stage", 3000));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ZadMatchShakenOn, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "handheld" : "tablet"; });

TEST_F(ZadMatch, DeveloperKeysNeedCheats)
{
    ASSERT_TRUE(start(1, 0));
    ASSERT_TRUE(waitForTap(0));
    bench.player()->cheatsEnabled = false;
    const std::size_t mark = bench.soundMark();
    // With cheats off the key must leave the step alone and give the limit sound, as for a key
    // without a use.
    bench.pressAndRelease(0x1); // the tablet's win
    bench.frames(3);
    EXPECT_EQ(game->step(), Zad::AwaitTap);
    EXPECT_TRUE(bench.heardSince(mark, "h_WIXL_LimitSfx_6.ogg"));
    bench.player()->cheatsEnabled = true;
    bench.pressAndRelease(0x4); // the tablet's restart
    bench.frames(3);
    EXPECT_EQ(game->questionNumber(), 0);
    bench.pressAndRelease(0x2); // the tablet's loss
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}, 1200));
    // The loss works like a round with nothing right, going from level 1 sublevel 0 down to "1.4".
    // No question had been finished, yet the hero ends with three moves, so the closing part has
    // its full set.
    EXPECT_EQ(recordsNamed("LevelDown", "level"), std::vector<std::string>{"1.4"});
    EXPECT_EQ(game->heroMoves().size(), 3u);
}

// Restarted while the first visit's intro speaks, before the bars came in: the round
// starts over with the bars and the answers on show, and takes a tap.
TEST_F(ZadMatch, ARestartDuringTheFirstIntroShowsTheAnswers)
{
    ASSERT_TRUE(start(1, 0, false));
    bench.player()->cheatsEnabled = true;
    ASSERT_TRUE(bench.waitForLine("KVB_ZAD_0241.ogg", 0));
    // Makes sure the key really lands during the introduction; a later press would test an
    // ordinary restart instead.
    ASSERT_EQ(game->step(), Zad::FirstIntro);
    bench.pressAndRelease(0x4); // the tablet's restart
    ASSERT_TRUE(waitForTap(0));
    for (const ButtonPtr& button : game->stationScene().row())
        EXPECT_NE(button->cullMode, Spatial::CullHidden);
    EXPECT_NE(game->stationScene().lowerBar()->cullMode, Spatial::CullHidden);
    answer(right());
    EXPECT_EQ(recordsNamed("CorrectAnswer", "question"), std::vector<std::string>{"121"});
}

} // namespace

// A restarted round keeps the moves of the questions already ended, so it can end with
// more than three; the record's three slots get the last three.
TEST_F(ZadMatch, ARestartedRoundHandsOnItsLastThreeMoves)
{
    ASSERT_TRUE(start(1, 0));
    bench.player()->cheatsEnabled = true;
    for (int round = 0; round < 2; ++round)
    {
        // Two questions are finished in each pass, and the third is only reached. The restart
        // keeps the first two moves, so four stand when the win is pressed, and the win adds none
        // to them.
        for (int q = 0; q < 2; ++q)
        {
            ASSERT_TRUE(waitForTap(q));
            answer(right());
        }
        ASSERT_TRUE(waitForTap(2));
        bench.pressAndRelease(round == 0 ? 0x4 : 0x1); // the tablet's restart, then its win
    }
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}));
    const std::vector<CharacterAnimation::Type> moves = game->heroMoves();
    ASSERT_EQ(moves.size(), 4u);
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the next stage", 1200));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bench.player()->characterAnimation[i], moves[i + 1]) << i;
}

// The rows of five and of ten on both models, as a child sees them while asked.
struct RowCase
{
    const char* name;
    int sublevelOfLevelOne; // of level 0 for the five
    int level;
    bool handheld;
};

// Separate from ZadMatch because the model comes with the row: the bench is built in the test
// body, from the parameter.
class ZadMatchRows : public testing::TestWithParam<RowCase>
{
};

TEST_P(ZadMatchRows, LooksLikeItsReference)
{
    const RowCase row = GetParam();
    GameBench bench(row.handheld ? ProductBench::handheld() : ProductBench::Options());
    GameBench::Setup setup{GameCharacter::Zad,     LS_Game::MultipleChoice,   row.level,
                           row.sublevelOfLevelOne, {{Zad::kIntroFlag, true}}, {0, 0, 0}};
    Zad* game = bench.start(new Zad(), setup);
    ASSERT_TRUE(game);
    // The picture is taken only once the question waits for a tap, when the row is on show.
    ASSERT_TRUE(bench.waitUntil([&] { return game->step() == Zad::AwaitTap; }, "the first question", 3000));
    EXPECT_EQ(int(game->stationScene().row().size()), game->question().choices);
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + row.name + ".png", OUTPUT));
}

// Level 0 gives the rows of five and level 2 sublevel 1 the rows of ten. The generated names use
// only the model and whether the level is zero, and GoogleTest needs them unique, so another case
// with the same pair would need a longer name.
INSTANTIATE_TEST_SUITE_P(
    Models, ZadMatchRows,
    testing::Values(RowCase{"zad-match-five-480x272", 0, 0, false}, RowCase{"zad-match-five-320x240", 0, 0, true},
                    RowCase{"zad-match-ten-480x272", 2, 1, false}, RowCase{"zad-match-ten-320x240", 2, 1, true}),
    [](const testing::TestParamInfo<RowCase>& info)
    { return std::string(info.param.handheld ? "handheld" : "tablet") + (info.param.level ? "Ten" : "Five"); });
