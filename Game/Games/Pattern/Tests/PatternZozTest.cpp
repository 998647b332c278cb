// Zoz's shirt game on the product bench, seeded, with drags through the touch path from a
// piece found by what it shows to the spot the game asks for: the questions of each level,
// judging and its feedback, the shown answer, spoken numbers by locale, hints with the
// tutorial trip and the demonstration, the idle line, the level rule with its star,
// badges and achievements, the pre-filled shirt, the outro's pictures, unplayable data,
// and the board and outro on both models.

#include "ZozPatternBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Pattern/ZozPatternLevels.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "CHostStateReport.h"

#include <algorithm>
#include <map>
#include <set>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

// The program starts on an empty stack: each test pushes its own screens.
void Application::pushFirstState() {}

// The static member's one definition, with VozidevUdevGameState's type as its parent. The tests
// below take the arrival at this screen as the sign that the game has left.
const Rtti ZozPatternBelowScreen::RuntimeType("Vandrel.ZozPatternBelowScreen", &VozidevUdevGameState::RuntimeType);

namespace
{

typedef PatternZozGameState Game;

// The callers dereference the result without a check, so a piece passed here must carry its info.
PieceInfo* infoOf(const DragUIPtr& piece) { return PatternGameState::infoOf(piece.get()); }

// Looks at the node's own cull mode only: a node under a hidden parent still counts as shown, and
// a null pointer counts as not shown.
bool shown(const SpatialPtr& node) { return node && node->cullMode != Spatial::CullHidden; }

std::string levelName(int level, int sublevel) { return std::to_string(level) + "." + std::to_string(sublevel); }

// Whether a wrong piece's value keeps the level's rule.
bool wrongValueFits(int level, int sublevel, int value, int answer)
{
    // The answer's own number is ruled out first, so the ranges below need not exclude it.
    if (value == answer)
        return false;
    // Level 0 keeps to 1 to 10, and two sublevels also take a side of the answer. With the answer
    // 7, a 3 passes at 0.4 and fails at 0.5, while a 9 does the reverse.
    if (level == 0)
        return value >= 1 && value <= 10 && (sublevel != 4 || value < answer) && (sublevel != 5 || value > answer);
    if (level == 1 && sublevel <= 1)
        return value >= 1 && value <= 20;
    // The answers of 1.4 are odd, so its wrong pieces are the even numbers from 2 to 20.
    if (level == 1 && sublevel == 4)
        return value % 2 == 0 && value >= 2 && value <= 20;
    // The mirror of 1.4: even answers, odd wrong pieces. No lower bound is needed, because a
    // negative odd number gives -1 as its remainder and fails the first test.
    if (level == 1 && sublevel == 5)
        return value % 2 == 1 && value <= 19;
    // What is left is 1.2, 1.3 and level 2, where 0 is allowed as well.
    return value >= 0 && value <= 20;
}

} // namespace

// Plays three questions at each sublevel of levels 0 to 2, twice over with different seeds. Each
// question is answered right, since that is what brings the next one, and the three answers are
// gathered to be compared at the end.
TEST(ZozPatternQuestions, EachLevelAsksDistinctAnswersInRangeWithWrongPiecesByItsRule)
{
    for (int level = 0; level <= 2; ++level)
        for (int sublevel = 0; sublevel <= ZozPatternLevels::topSublevel(level); ++sublevel)
            for (unsigned seed = 1; seed <= 2; ++seed)
            {
                SCOPED_TRACE(levelName(level, sublevel) + " seed " + std::to_string(seed));
                ZozPatternBench::Options options;
                // Each combination gets a fixed seed of its own, so a failure comes back on the
                // next run: level 1.3 in the second pass uses 213.
                options.seed = unsigned(100 * seed + 10 * level + sublevel);
                ZozPatternBench bench(options);
                Game* game = bench.startWaiting(level, sublevel);
                ASSERT_TRUE(game);
                std::set<int> answers;
                for (int question = 0; question < 3; ++question)
                {
                    SCOPED_TRACE(question);
                    ASSERT_TRUE(bench.waitForDrop(*game));
                    const int a = game->answer();
                    answers.insert(a);
                    const ZozPatternLevels::Range range = ZozPatternLevels::answerRange(level, sublevel);
                    // The level's range is that of the number drawn, not of the answer, so the
                    // answer is turned back into it. At 1.2 and 1.4 the answer is 2d + 1, so 9
                    // gives 4; at 1.3 it is 2d, so 10 gives 5; at 1.5 it is 2d + 2, so 10 gives 4.
                    // Elsewhere the two are the same number.
                    int drawn = a;
                    if (level == 1 && (sublevel == 2 || sublevel == 4))
                        drawn = (a - 1) / 2;
                    else if (level == 1 && sublevel == 3)
                        drawn = a / 2;
                    else if (level == 1 && sublevel == 5)
                        drawn = a / 2 - 1;
                    EXPECT_GE(drawn, range.low);
                    EXPECT_LE(drawn, range.high);
                    // The division above drops the remainder, so an even 10 at 1.2 would give 4
                    // just as 9 does. The parity has to be checked by itself: odd answers at 1.2
                    // and 1.4, even ones at 1.3 and 1.5.
                    if (level == 1 && sublevel >= 2)
                    {
                        EXPECT_EQ(a % 2, sublevel % 2 == 0 ? 1 : 0) << a;
                    }
                    const std::vector<DragUIPtr> wrong = ZozPatternBench::wrongPieces(*game);
                    ASSERT_EQ(wrong.size(), 6u);
                    // The set starts with the right piece's place on the bar and takes in those of
                    // the six wrong ones. Two pieces sharing a place would leave it short of
                    // seven.
                    std::set<int> slots = {infoOf(game->pieces()[std::size_t(game->targetIndex())])->barSlot};
                    for (const DragUIPtr& piece : wrong)
                    {
                        EXPECT_TRUE(wrongValueFits(level, sublevel, infoOf(piece)->value, a)) << infoOf(piece)->value;
                        slots.insert(infoOf(piece)->barSlot);
                        EXPECT_TRUE(shown(piece));
                    }
                    EXPECT_EQ(slots.size(), 7u) << "seven pieces, seven places";
                    // Sums and counts are written on the paper, two blanks for a two-digit answer.
                    const std::string line = game->equationText() ? game->equationText()->getText() : "";
                    if (level == 2)
                    {
                        // Even sublevels add and odd ones subtract. With 11 and 4 at 2.2 the paper
                        // reads "11 + 4 = __", and with 5 and 3 at 2.1 it reads "5 - 3 = _".
                        const char sign = sublevel % 2 == 0 ? '+' : '-';
                        EXPECT_EQ(line, std::to_string(game->operand1()) + " " + sign + " " +
                                            std::to_string(game->operand2()) + " = _" + (a > 9 ? "_" : ""));
                        // The line alone could agree with the wrong answer, so the operands are
                        // worked out here and compared with the number asked.
                        EXPECT_EQ(
                            sign == '+' ? game->operand1() + game->operand2() : game->operand1() - game->operand2(), a);
                        if (sublevel == 0)
                        {
                            EXPECT_GE(game->operand1(), 1);
                        }
                    }
                    else if (level == 1 && sublevel <= 1)
                    {
                        // The paper gives the three numbers that lead to the answer. For the
                        // answer 9, counting up at 1.0 gives "6, 7, 8, _" and counting down at 1.1
                        // gives "12, 11, 10, _".
                        const int step = sublevel == 0 ? -1 : 1;
                        EXPECT_EQ(line, std::to_string(a + 3 * step) + ", " + std::to_string(a + 2 * step) + ", " +
                                            std::to_string(a + step) + ", _");
                    }
                    else
                        EXPECT_TRUE(line.empty()) << line;
                    bench.dropAnswer(*game);
                    // A question answered by its first drop is marked 1, and this must already
                    // stand when the drop returns.
                    EXPECT_EQ(game->questionResults()[std::size_t(question)], 1);
                }
                EXPECT_EQ(answers.size(), 3u) << "three different answers";
            }
}

TEST(ZozPatternQuestions, LetterRoundsLabelTheWrongPiecesWithLetters)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(1, 3);
    ASSERT_TRUE(game);
    // The flag tells the right piece from a wrong one: with true the value is drawn as a number,
    // with false as a letter.
    EXPECT_EQ(game->labelPicture(game->answer(), true), "pattern_zoz/num_" + std::to_string(game->answer()) + ".png");
    for (const DragUIPtr& piece : ZozPatternBench::wrongPieces(*game))
    {
        const std::string label = game->labelPicture(infoOf(piece)->value, false);
        // The prefix is 19 characters long, so the character at index 19 is the letter itself. The
        // assertion stops the test on a shorter label before that index is read.
        ASSERT_EQ(label.compare(0, 19, "pattern_zoz/letter_"), 0) << label;
        EXPECT_EQ(std::string("BIOQS").find(label[19]), std::string::npos) << label;
        // Counts the children so that a label which was never attached, or was attached twice, is
        // noticed.
        EXPECT_EQ(piece->getChildQuantity(), 3) << "its pictures and its label";
    }
}

// Drops a wrong piece on the asked spot three times. After the first two the piece goes back and
// the question stands; after the third the game fills the spot itself and goes on to the next
// question.
TEST(ZozPatternDrops, WrongDropsAreNamedAndTheThirdFliesTheAnswerIn)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 2);
    ASSERT_TRUE(game);
    // Kept from before the drops: by the end the game is on the next question, and the checks
    // there are about the spot of this one.
    const int target = game->targetIndex();
    for (int wrong = 1; wrong <= 3; ++wrong)
    {
        SCOPED_TRACE(wrong);
        ASSERT_TRUE(bench.waitForDrop(*game));
        const DragUIPtr piece = ZozPatternBench::wrongPieces(*game).at(0);
        const int value = infoOf(piece)->value;
        // Sounds are looked up from this mark on, so what an earlier drop played cannot satisfy
        // the checks for this one.
        const std::size_t mark = bench.soundMark();
        bench.dragTo(*game, piece, game->points()[std::size_t(target)]);
        // The drop is judged by the time the drag returns, so the state is read without waiting.
        EXPECT_EQ(game->roundState(), Game::WrongFeedback);
        EXPECT_EQ(game->questionResults()[0], 0);
        ASSERT_TRUE(bench.waitForLine("h_WIXL_WrongAnswerSfx_6.ogg", mark));
        const std::vector<std::string> heard = bench.soundFilesFrom(mark);
        EXPECT_EQ(heard.front(), Vandrel::ZozPatternQuestion::endNumber(value)) << "the number dropped is named";
        if (wrong < 3)
        {
            // Only the first two drops are waited out here. The third leads on to the shown
            // answer, which is followed after the loop.
            ASSERT_TRUE(
                bench.waitUntil([&] { return game->roundState() != Game::WrongFeedback; }, "the feedback", 900));
            // This line belongs to the second wrong drop and must not come after the first. It is
            // looked for once the feedback is over, when it has had its chance to play.
            EXPECT_EQ(bench.heardSince(mark, "KVB_BN_0206.ogg"), wrong == 2);
        }
        if (wrong < 3)
        {
            // The next turn takes the first wrong piece again, which may be this very one, so it
            // has to be at rest on the bar and in no spot before it is dragged.
            ASSERT_TRUE(bench.waitUntil([&] { return !infoOf(piece)->moving && infoOf(piece)->pattern_slot == -1; },
                                        "the piece back on the bar", 900));
        }
    }
    // The lines and the state are awaited in the order in which the third drop brings them: the
    // spoken lines, the flight of the answer, then the line that follows it.
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0050.ogg", 0, 900));
    EXPECT_TRUE(bench.heardSince(0, "KVB_ZOZ_0043.ogg"));
    ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == Game::ShowingAnswer; }, "the answer flying"));
    ASSERT_TRUE(bench.waitForLine("ZOHBN0321.ogg", 0, 1200));
    // Child 2 of a spot's node is the picture that shows when the spot is filled.
    EXPECT_TRUE(shown(game->pointNodes()[std::size_t(target)]->getChild(2)));
    // The answer has left the bar for the shirt, so its piece must no longer be in play.
    EXPECT_FALSE(infoOf(game->pieces()[std::size_t(target)])->active);
    EXPECT_EQ(game->questionIndex(), 1);
    // The spot is filled and the round has moved on, yet the question stays marked 0: an answer
    // the game shows does not count as one given.
    EXPECT_EQ(game->questionResults()[0], 0);
    EXPECT_EQ(bench.records("WrongAnswer").size(), 3u);
}

// At 0.2 the first sound after a wrong drop is the number dropped. Here the piece shows a letter,
// so saying its hidden value would make no sense to the child, and the wrong-answer sound must
// come first.
TEST(ZozPatternDrops, LetterRoundsDoNotNameAWrongLetter)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(1, 2);
    ASSERT_TRUE(game);
    const DragUIPtr piece = ZozPatternBench::wrongPieces(*game).at(0);
    const std::size_t mark = bench.soundMark();
    bench.dragTo(*game, piece, game->points()[std::size_t(game->targetIndex())]);
    ASSERT_TRUE(bench.waitForLine("h_WIXL_WrongAnswerSfx_6.ogg", mark));
    EXPECT_EQ(bench.soundFilesFrom(mark).front(), "h_WIXL_WrongAnswerSfx_6.ogg");
}

// A script answers by names alone: the log gives the asked number and its spot, the
// piece carrying that number is found by it, and dragged onto the spot it is right.
TEST(ZozPatternDrops, TheAskedPieceDraggedByNameOntoTheAskedSpotIsRight)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    std::map<std::string, std::string> asked, spot;
    // The record that matches is copied into the map, and its "code" field holds the asked number
    // or the spot's index as text.
    ASSERT_TRUE(bench.waitForRecord("DebugInfo", {{"message", Game::kAskedNote}}, asked, 10));
    ASSERT_TRUE(bench.waitForRecord("DebugInfo", {{"message", Game::kSpotNote}}, spot, 10));
    EXPECT_EQ(asked["code"], std::to_string(game->answer()));
    EXPECT_EQ(spot["code"], std::to_string(game->targetIndex()));
    // The names are built from the log alone: an asked 7 is looked up as "piece_7". Nothing from
    // the game object is used to find the two ends of the drag.
    const CHostStateReport::tNamedPoint piece = CHostStateReport::FindObject("piece_" + asked["code"]);
    const CHostStateReport::tNamedPoint target = CHostStateReport::FindObject("spot_" + spot["code"]);
    ASSERT_TRUE(piece.found) << piece.known;
    ASSERT_TRUE(target.found) << target.known;
    // Names the base class's drag, which goes from one point to another, so the reported places
    // are used as they are, without the game's help.
    bench.ProductBench::drag({piece.x, piece.y}, {target.x, target.y});
    EXPECT_EQ(game->roundState(), Game::RightFeedback);
    EXPECT_EQ(bench.records("CorrectAnswer").size(), 1u);
}

// Takes one round through three moments: a drop while it waits, one during the praise and one
// during the next prompt. Only the first and last may be judged.
TEST(ZozPatternDrops, OnlyPromptsAndWaitsJudgeOtherDropsBounceSilently)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    // Right: praised the first time (the countdown starts at 0).
    std::size_t mark = bench.soundMark();
    bench.dropAnswer(*game);
    EXPECT_EQ(game->roundState(), Game::RightFeedback);
    ASSERT_TRUE(bench.waitForLine("h_WIXL_CorrectAnswerSfx_6.ogg", mark));
    std::vector<std::string> heard = bench.soundFilesFrom(mark);
    // The number must come second, straight after the first sound, and at least one more sound,
    // the praise, has to follow it.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[1], Vandrel::ZozPatternQuestion::endNumber(game->answer()));
    // Praise sets the countdown to 3, so it is not given again at the very next right answer.
    EXPECT_EQ(game->praiseCountdown(), 3);
    // During the praise, a wrong piece goes straight back without a sound or a record.
    const DragUIPtr piece = ZozPatternBench::wrongPieces(*game).at(0);
    const PieceInfo* info = infoOf(piece);
    mark = bench.soundMark();
    // The first spot still open. One answer out of three has been given, so two are left and the
    // search cannot run off the end; with none left the index would be one past the last spot.
    const int freeSpot =
        int(std::find(game->pointTaken().begin(), game->pointTaken().end(), false) - game->pointTaken().begin());
    bench.dragTo(*game, piece, game->points()[std::size_t(freeSpot)]);
    EXPECT_EQ(info->pattern_slot, -1);
    // A piece is placed by its left edge, so its x is the slot's place less half the width: a slot
    // at 300 and a half width of 40 give 260. This is compared with no wait after the drag, so the
    // piece must already be there.
    EXPECT_EQ(piece->localTransform.getTranslation().x, game->getBarPos(info->barSlot, 0) - info->halfWidth);
    EXPECT_FALSE(bench.heardSince(mark, "h_WIXL_WrongAnswerSfx_6.ogg"));
    EXPECT_FALSE(bench.heardSince(mark, PatternGameState::kResetSound));
    EXPECT_TRUE(bench.records("WrongAnswer").empty());
    // A drop during the next prompt is judged.
    ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == Game::Prompting; }, "the next prompt", 900));
    // Makes sure the prompt is still being spoken, so that the drop comes in the middle of it and
    // not in the wait that follows.
    ASSERT_TRUE(bench.waitUntil([&] { return game->audio().isSpeechPlaying(); }, "the prompt's lines"));
    bench.dragTo(*game, ZozPatternBench::wrongPieces(*game).at(0), game->points()[std::size_t(game->targetIndex())]);
    EXPECT_EQ(game->roundState(), Game::WrongFeedback);
    // A single record in all, the one for this drop: the piece dropped during the praise has left
    // none behind.
    EXPECT_EQ(bench.records("WrongAnswer").size(), 1u);
}

TEST(ZozPatternDrops, TappingAnEmptySpotAnswersAndAFilledOneDoesNot)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    // Goes over every spot of the shirt, so both kinds are met: an open one answers a tap with a
    // sound and a filled one stays silent.
    for (std::size_t k = 0; k < game->points().size(); ++k)
    {
        const std::size_t mark = bench.soundMark();
        bench.touchObject(*game->pointButtons()[k]);
        EXPECT_EQ(bench.heardSince(mark, "h_WIXL_LimitSfx_6.ogg"), !game->pointTaken()[k]) << k;
        // Lets a frame pass between two taps. The mark is taken anew for each, so a sound counts
        // only for the spot that was just touched.
        bench.frame();
    }
}

TEST(ZozPatternSpeech, NumbersAreSaidByLocale)
{
    // Only zero depends on the country here: 0 and 1 share one pair of recordings, 2 and 3
    // another. The 7 and the 20 in the loop must give the same file for all four.
    const struct
    {
        int country;
        const char* midZero;
        const char* endZero;
    } cases[] = {{0, "KVB_BN_0230.ogg", "KVB_BN_0231.ogg"},
                 {1, "KVB_BN_0230.ogg", "KVB_BN_0231.ogg"},
                 {2, "KVB_BN_0232.ogg", "KVB_BN_0233.ogg"},
                 {3, "KVB_BN_0232.ogg", "KVB_BN_0233.ogg"}};
    // The country is a static of Player and would carry over into later tests, so it is kept here
    // and put back at the end. The loop uses EXPECT for that reason: a failed ASSERT would return
    // before the old value is restored.
    const int country = Player::country;
    for (const auto& c : cases)
    {
        Player::country = c.country;
        EXPECT_EQ(Vandrel::ZozPatternQuestion::midNumber(0), c.midZero) << c.country;
        EXPECT_EQ(Vandrel::ZozPatternQuestion::endNumber(0), c.endZero) << c.country;
        EXPECT_EQ(Vandrel::ZozPatternQuestion::midNumber(7), "V9BN_OT_07_2.ogg");
        EXPECT_EQ(Vandrel::ZozPatternQuestion::endNumber(20), "V9BN_OT_20_3.ogg");
    }
    Player::country = country;
}

TEST(ZozPatternSpeech, TheFirstPromptOfASubtractionSaysItTwiceInTheLocalesWords)
{
    for (const char* locale : {"en-us", "en-gb"})
    {
        SCOPED_TRACE(locale);
        ZozPatternBench::Options options;
        options.locale = locale;
        ZozPatternBench bench(options);
        Game* game = bench.startWaiting(2, 1);
        ASSERT_TRUE(game);
        const std::string minus = std::string(locale) == "en-gb" ? "KVB_BN_0179.ogg" : "KVB_BN_0178.ogg";
        // The subtraction is said twice with a line between and one at the end. The first operand
        // takes the form for the middle of a phrase and the second the form for its end; only the
        // word for minus changes with the locale.
        const std::vector<std::string> expected = {"KVB_BN_0175.ogg",
                                                   Vandrel::ZozPatternQuestion::midNumber(game->operand1()),
                                                   minus,
                                                   Vandrel::ZozPatternQuestion::endNumber(game->operand2()),
                                                   "KVB_BN_0228.ogg",
                                                   Vandrel::ZozPatternQuestion::midNumber(game->operand1()),
                                                   minus,
                                                   Vandrel::ZozPatternQuestion::endNumber(game->operand2()),
                                                   "KVB_BN_0229.ogg"};
        // Read from the start of the log, because the prompt has already been said when the game
        // gets to waiting.
        const std::vector<std::string> heard = bench.soundFilesFrom(0);
        const auto start = std::find(heard.begin(), heard.end(), "KVB_BN_0175.ogg");
        // If the first line was never heard, the search gives the end and the difference is 0. The
        // test then stops here, before the slice below could reach past the log.
        ASSERT_GE(heard.end() - start, std::ptrdiff_t(expected.size()));
        EXPECT_EQ(std::vector<std::string>(start, start + std::ptrdiff_t(expected.size())), expected);
    }
}

TEST(ZozPatternRound, TenQuietSecondsBringTheReminder)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    const std::size_t mark = bench.soundMark();
    // Half a second is left on either side of the ten: nothing by 9.5 seconds, the line by 10.5.
    // The test does not depend on the exact frame.
    bench.runFor(9500);
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0180.ogg"));
    bench.runFor(1000);
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0180.ogg"));
}

// What a script watches: each number as it is asked, each drop as it is judged (the number
// dropped), the round's states and its end.
TEST(ZozPatternRound, ARoundRaisesItsMoments)
{
    ZozPatternBench bench;
    ScreenMoments moments;
    Game* made = new Game();
    // The watching starts before the game does, so the moment of the first question is not missed.
    // That is why the game is made here and handed to the bench.
    moments.watch(made->events());
    Game* game = bench.startGame(0, 0, true, {0, 0, 0}, made);
    ASSERT_TRUE(game);
    std::vector<int> asked;
    for (int question = 0; question < 3; ++question)
    {
        ASSERT_TRUE(bench.waitForDrop(*game));
        // Exactly one more question than in the last turn, so one announced twice shows up at
        // once.
        ASSERT_EQ(moments.questions.size(), std::size_t(question + 1));
        EXPECT_EQ(moments.questions.back().index, question);
        EXPECT_EQ(moments.questions.back().answer, game->answer());
        asked.push_back(game->answer());
        // Only the first question gets a wrong drop. The wait after it lets the feedback run out,
        // so the right piece is dropped on the same question.
        if (question == 0)
        {
            const std::vector<DragUIPtr> wrong = ZozPatternBench::wrongPieces(*game);
            ASSERT_FALSE(wrong.empty());
            bench.dragTo(*game, wrong[0], game->points()[std::size_t(game->targetIndex())]);
            ASSERT_TRUE(bench.waitForDrop(*game));
        }
        bench.dropAnswer(*game);
    }
    ASSERT_TRUE(bench.waitForState("ZozPatternBelowScreen", 2500));
    // One wrong drop and three right ones. The wrong one comes first, so the right drop of
    // question 0 is judgement 1, and so on.
    ASSERT_EQ(moments.judgements.size(), 4u);
    EXPECT_FALSE(moments.judgements[0].right);
    EXPECT_NE(moments.judgements[0].choice, asked[0]);
    for (int question = 0; question < 3; ++question)
    {
        EXPECT_TRUE(moments.judgements[std::size_t(question + 1)].right);
        EXPECT_EQ(moments.judgements[std::size_t(question + 1)].choice, asked[std::size_t(question)]);
    }
    EXPECT_EQ(moments.questions.size(), 3u) << "a question asked again is not a new one";
    // Two of the three questions were right at the first drop; the first stays lost although it
    // was answered later. The score is compared exactly, so the game must arrive at the same float
    // as 2 / 3.
    EXPECT_EQ(moments.scores, std::vector<float>{2.0f / 3.0f});
    for (int step : {int(Game::Waiting), int(Game::RightFeedback), int(Game::WrongFeedback), int(Game::OutroFading)})
        EXPECT_TRUE(moments.wasEntered(step)) << step;
}

// The false given to startGame makes this the first visit; the other tests pass true and go
// straight to the questions. The demonstration must then run by itself, with no hint asked for.
TEST(ZozPatternRound, AFirstVisitShowsHowToPlayThenAsksAndSetsItsFlag)
{
    ZozPatternBench bench;
    Game* game = bench.startGame(0, 0, false);
    ASSERT_TRUE(game);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0147.ogg", 0, 1500));
    EXPECT_EQ(game->roundState(), Game::Demonstrating);
    EXPECT_TRUE(shown(game->htpText()));
    EXPECT_EQ(game->htpText()->getText(), "3 + 5 = _");
    // The demonstration's pieces: the 8 for a free spot; the others never 8, never for it.
    ASSERT_EQ(game->htpPieces().size(), 7u);
    // The piece at index 0 is the demonstration's answer, 8 for the 3 + 5 on the paper.
    EXPECT_EQ(infoOf(game->htpPieces()[0])->value, 8);
    EXPECT_FALSE(game->pointTaken()[std::size_t(game->htpTargetPoint())]);
    // A piece's name is the shirt's folder, a slash and the name of the spot it fits. The match
    // shows that the 8 has the shape of the target spot, and the loop below that no other piece
    // has it.
    EXPECT_EQ(infoOf(game->htpPieces()[0])->name,
              game->shirtFolder() + "/" + game->pieceNames()[std::size_t(game->htpTargetPoint())]);
    for (std::size_t i = 1; i < game->htpPieces().size(); ++i)
    {
        EXPECT_NE(infoOf(game->htpPieces()[i])->value, 8);
        EXPECT_NE(infoOf(game->htpPieces()[i])->name,
                  game->shirtFolder() + "/" + game->pieceNames()[std::size_t(game->htpTargetPoint())]);
    }
    // The round's own pieces are put away while the demonstration's are out, and must be back once
    // it is over.
    for (const DragUIPtr& piece : ZozPatternBench::wrongPieces(*game))
        EXPECT_FALSE(shown(piece));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0149.ogg", 0, 600));
    const std::vector<std::string> heard = bench.soundFilesFrom(0);
    // Gives the place of a file's first hearing, or the length of the log if it was never heard.
    // Each file but the last stands on the left of a comparison, where that length fails, and the
    // last one has been waited for above, so a missing line cannot pass.
    const auto at = [&](const std::string& file)
    { return std::find(heard.begin(), heard.end(), file) - heard.begin(); };
    EXPECT_LT(at("KVB_ZOZ_0149.ogg"), at("VRU_BN_0046.ogg"));
    EXPECT_LT(at("VRU_BN_0046.ogg"), at("VRE_NA_0002.ogg"));
    EXPECT_LT(at("VRE_NA_0002.ogg"), at("KVB_BN_0147.ogg"));
    EXPECT_LT(at("KVB_BN_0147.ogg"), at("KVB_BN_0149.ogg"));
    EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(7)));
    EXPECT_FALSE(shown(game->htpText()));
    for (const DragUIPtr& piece : ZozPatternBench::wrongPieces(*game))
        EXPECT_TRUE(shown(piece));
}

// Asks for three hints on one question, each of which gives more help than the one before: the
// prompt again, the tutorial, the demonstration. The game then has to be left with a single exit
// record, the trip to the tutorial adding none.
TEST(ZozPatternHints, ReAskThenTheTutorialTripThenTheDemonstrationThenOneExitOnQuit)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 1);
    ASSERT_TRUE(game);
    const int asked = game->answer();
    std::size_t mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0149.ogg", mark));
    EXPECT_TRUE(bench.heardSince(mark, "h_WIXL_HintButtonSfx_6.ogg"));
    // Each hint is pressed only when the round waits again, so that it counts as the next step and
    // does not fall into the one before.
    ASSERT_TRUE(bench.waitForDrop(*game));

    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.launches().empty(); }, "the tutorial"));
    // The asked number travels in the command line: for a 7 it holds "myNum=7". Only this part is
    // searched for, so the rest of the command may vary.
    EXPECT_NE(bench.launches()[0].find("MN_Tutorials.swf tutorialId=MN.1.1&myNum=" + std::to_string(asked)),
              std::string::npos)
        << bench.launches()[0];
    ASSERT_TRUE(bench.waitForState("PatternZozGameState"));
    ASSERT_TRUE(bench.waitForDrop(*game));
    // The round goes on: the same question, its pieces built again, one activity.
    EXPECT_EQ(game->answer(), asked);
    // The pieces are looked up afresh, since those from before the trip have been replaced; a
    // pointer kept across it would not be one of the pieces now on the bar.
    EXPECT_TRUE(ZozPatternBench::pieceShowing(*game, asked, true));
    EXPECT_EQ(ZozPatternBench::wrongPieces(*game).size(), 6u);
    EXPECT_TRUE(shown(game->targetNumberSprite()));
    EXPECT_FALSE(game->returningFromTutorial()) << "cleared once the return has begun";
    // Coming back enters the screen again, but it is the same activity: no second start may be
    // logged, and no exit.
    EXPECT_EQ(bench.records("ActivityStart").size(), 1u);
    EXPECT_TRUE(bench.records("ActivityExit").empty());

    mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitForLine("VRU_BN_0046.ogg", mark));
    EXPECT_EQ(game->roundState(), Game::Demonstrating);
    ASSERT_TRUE(bench.waitForDrop(*game, 2000));
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0149.ogg")) << "a hint's demonstration ends without the prompt";
    // Each press leaves its record, the one that opened the tutorial included.
    EXPECT_EQ(bench.records("HintRequest").size(), 3u);

    // Home, then yes: the one exit record.
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog().isShown());
    bench.touchObject(*game->quitDialog().dialogBox()->yesButton);
    ASSERT_TRUE(bench.waitForState("ZozPatternBelowScreen", 900));
    // A quit is logged with the reason 5; a round played to its end gives 1 in the tests below.
    EXPECT_EQ(bench.exitReasons(), std::vector<int>{5});
}

// The answer dropped on its spot just as the first hint's sound has played out, before
// the game has heard of its end: the drop's praise leads on to the next question, and
// the hint's end does not ask the answered question again over it.
TEST(ZozPatternHints, AHintEndingAsTheAnswerIsDroppedLeavesTheRoundToGoOn)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 1);
    ASSERT_TRUE(game);
    bench.pressAndRelease(kButtonHint);
    const Vandrel::DragUIPtr piece = ZozPatternBench::pieceShowing(*game, game->answer(), true);
    ASSERT_TRUE(piece);
    const Vandrel::Vector2<tFixed> spot = game->points()[std::size_t(game->targetIndex())];
    // Holds the piece over its spot with the finger still down, so the moment of the drop can be
    // chosen below.
    bench.dragOver(*game, piece, spot);
    // The test needs the narrow gap between two facts: the sound itself is over, but the game
    // still takes it as playing. Both are asserted, so the test stops if the gap was missed
    // instead of passing without having tried it.
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.lineSounding(); }, "the hint's sound played out"));
    ASSERT_TRUE(game->audio().isSpeechPlaying()) << "the game has not heard of its end yet";
    // The spot is in the game's own coordinates, while the lift of the finger takes a place on the
    // screen.
    const auto at = bench.screenOf(*game, spot);
    bench.touchUp(at.first, at.second);
    bench.frame();
    ASSERT_EQ(bench.records("CorrectAnswer").size(), 1u);
    // Both conditions must hold at the same moment. Waiting alone would also be true if the hint's
    // end had brought the old question back.
    ASSERT_TRUE(bench.waitUntil([&] { return game->questionIndex() == 1 && game->roundState() == Game::Waiting; },
                                "the next question", 1500))
        << "question " << game->questionIndex() << ", round state " << game->roundState();
}

// The hint key opens the tutorial while the quit question's answer is still being said:
// the screen is left with its audio stopped, and the answer line's end never comes. After
// no the screen comes back to a round it can play to its end; after yes it leaves at once.
TEST(ZozPatternHints, ATutorialOpenedWhileTheAnswerIsSaidLeavesTheScreenAsTheAnswerSays)
{
    for (bool yes : {false, true})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        // A bench of its own for each answer, so the count of hints and the records start from
        // nothing.
        ZozPatternBench bench;
        Game* game = bench.startWaiting(0, 1);
        ASSERT_TRUE(game);
        std::size_t mark = bench.soundMark();
        bench.pressAndRelease(kButtonHint); // the first hint asks again; the second opens the tutorial
        ASSERT_TRUE(bench.waitForLine("KVB_BN_0149.ogg", mark));
        ASSERT_TRUE(bench.waitForDrop(*game));

        bench.pressAndRelease(kButtonHome);
        ASSERT_TRUE(game->quitDialog().isShown());
        mark = bench.soundMark();
        bench.touchObject(
            *(yes ? game->quitDialog().dialogBox()->yesButton : game->quitDialog().dialogBox()->noButton));
        // The short limit matters: the line has to have only just begun, so that the hint key
        // below is pressed while it is still sounding.
        ASSERT_TRUE(bench.waitForLine(yes ? "VRE_NA_0036.wav" : "VRE_NA_0037.wav", mark, 5));
        ASSERT_TRUE(game->quitDialog().isAnswering()) << "the answer is still being said";
        bench.pressAndRelease(kButtonHint);
        ASSERT_TRUE(bench.waitUntil([&] { return !bench.launches().empty(); }, "the tutorial"));
        // With yes, no further input is given: the screen must leave on its own after the tutorial
        // and log the exit once, as a quit.
        if (yes)
        {
            ASSERT_TRUE(bench.waitForState("ZozPatternBelowScreen", 900));
            EXPECT_EQ(bench.exitReasons(), std::vector<int>{5});
            continue;
        }
        ASSERT_TRUE(bench.waitForState("PatternZozGameState"));
        // The end of the spoken line will not come any more, so the dialog must have been closed
        // by other means; left answering, it would stand in the way of the round.
        EXPECT_FALSE(game->quitDialog().isAnswering());
        // Nothing was answered before the trip, so all three questions are still to be played, the
        // interrupted one first.
        for (int question = 0; question < 3; ++question)
        {
            ASSERT_TRUE(bench.waitForDrop(*game, 2500));
            bench.dropAnswer(*game);
        }
        ASSERT_TRUE(bench.waitForState("ZozPatternBelowScreen", 3000));
        EXPECT_EQ(bench.exitReasons(), std::vector<int>{1});
    }
}

TEST(ZozPatternHints, TheTutorialFollowsTheLevel)
{
    // Levels 0 and 1 open the number tutorials with the answer alone, even when it is 0, and their
    // operands are left out. Level 2 opens the math facts with both operands and the result.
    // Sublevel 2.3 has two rows because its lesson depends on the operands: 23 - 5 crosses a ten
    // and gives MF.2.4, 23 - 3 does not and gives MF.2.3. Level 3 has no tutorial, so both strings
    // are empty.
    const struct
    {
        int level, sublevel, answer, operand1, operand2;
        const char* module;
        const char* parameters;
    } cases[] = {
        {0, 3, 14, -1, -1, "MN_Tutorials.swf", "tutorialId=MN.1.1&myNum=14"},
        {0, 4, 7, -1, -1, "MN_Tutorials.swf", "tutorialId=MN.1.9&myNum=7"},
        {0, 5, 0, -1, -1, "MN_Tutorials.swf", "tutorialId=MN.1.10&myNum=0"},
        {1, 0, 9, 1, -1, "MN_Tutorials.swf", "tutorialId=MN.1.2&myNum=9"},
        {1, 1, 9, 1, -1, "MN_Tutorials.swf", "tutorialId=MN.1.3&myNum=9"},
        {1, 4, 9, -1, -1, "MN_Tutorials.swf", "tutorialId=MN.1.11&myNum=9"},
        {2, 0, 7, 4, 3, "EnglishMathFactsTutorial.so", "tutorialId=MF.1.1&operand1=4&operand2=3&result=7"},
        {2, 1, 2, 5, 3, "EnglishMathFactsTutorial.so", "tutorialId=MF.1.2&operand1=5&operand2=3&result=2"},
        {2, 2, 15, 11, 4, "EnglishMathFactsTutorial.so", "tutorialId=MF.2.1&operand1=11&operand2=4&result=15"},
        {2, 3, 18, 23, 5, "EnglishMathFactsTutorial.so", "tutorialId=MF.2.4&operand1=23&operand2=5&result=18"},
        {2, 3, 20, 23, 3, "EnglishMathFactsTutorial.so", "tutorialId=MF.2.3&operand1=23&operand2=3&result=20"},
        {3, 0, 5, -1, -1, "", ""},
    };
    for (const auto& c : cases)
    {
        const auto tutorial =
            Vandrel::ZozPatternQuestion::tutorialFor(c.level, c.sublevel, c.answer, c.operand1, c.operand2);
        EXPECT_EQ(tutorial.first, c.module) << c.parameters;
        EXPECT_EQ(tutorial.second, c.parameters);
    }
}

TEST(ZozPatternRound, EveryDesignIsFilledButTheRoundsThreeSpots)
{
    for (int design = 0; design < ZozPatternLevels::kDesigns; ++design)
    {
        SCOPED_TRACE(design);
        ZozPatternBench bench;
        // The third pick is the shirt's design; the other two stay at 0, so only the design
        // differs from one turn to the next.
        Game* game = bench.startGame(0, 0, true, {0, 0, design});
        ASSERT_TRUE(game);
        const std::size_t spots = game->points().size();
        EXPECT_GE(spots, 5u);
        EXPECT_LE(spots, 10u);
        // A round asks three questions and each fills one spot, so the rest must be filled from
        // the start: a shirt of seven spots begins with four.
        const std::size_t filled = std::size_t(std::count(game->pointTaken().begin(), game->pointTaken().end(), true));
        EXPECT_EQ(filled, spots - 3);
        // The flag and the picture are held apart, so both are compared: a spot marked as taken
        // must also show its piece, and an open one must not.
        for (std::size_t k = 0; k < spots; ++k)
            EXPECT_EQ(shown(game->pointNodes()[k]->getChild(2)), bool(game->pointTaken()[k])) << k;
    }
}

TEST(ZozPatternOutro, PicksChooseTheBodyPrintAndAnimal)
{
    // The picks are listed as colour, animal, print, but the pictures come as body, print, animal.
    // The body's number is the colour plus one. So {2, 1, 7} gives body3, the chicken as print 7
    // and the cat as animal 1. The first and last rows hold picks outside the range, -1 and 9, 8,
    // 8, which fall back to the first picture of each kind.
    const struct
    {
        int colour, animal, print;
        std::vector<std::string> pictures;
    } cases[] = {
        {-1, -1, -1, {"outro_zoz/body1.png", "outro_zoz/shirt_abc.png", "outro_zoz/dog_blue.png"}},
        {2, 1, 7, {"outro_zoz/body3.png", "outro_zoz/shirt_chicken.png", "outro_zoz/cat_pink.png"}},
        {5, 3, 2, {"outro_zoz/body6.png", "outro_zoz/shirt_love.png", "outro_zoz/elephant_blue.png"}},
        {6, 7, 6, {"outro_zoz/body7.png", "outro_zoz/shirt_bolt.png", "outro_zoz/bit_brown.png"}},
        {7, 6, 5, {"outro_zoz/body8.png", "outro_zoz/shirt_star.png", "outro_zoz/monkey_blue.png"}},
        {9, 8, 8, {"outro_zoz/body1.png", "outro_zoz/shirt_abc.png", "outro_zoz/dog_blue.png"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vandrel::ZozPatternScene::outroPictures(c.colour, c.animal, c.print), c.pictures) << c.colour;
}

namespace
{

// Rounds won or lost at once by the developer keys, with the player's kept state.
struct Scoring
{
    // The developer keys have to be switched on when the bench is built, so the options are made
    // by a static function that needs no finished object.
    Scoring() : bench(options()) {}

    static ZozPatternBench::Options options()
    {
        ZozPatternBench::Options options;
        options.cheats = true;
        return options;
    }

    // A round scored `result` (1 all right, 0 all wrong) at the player's level.
    std::vector<std::string> round(int result)
    {
        // The level is read from the player's record, so each round is played where the last one
        // left the child. The indices [0][2] are this game's place in its chapter.
        VozidevUdevPlayer& record = *bench.player();
        Game* game = bench.startGame(record.gameLevel[0][2], record.gameSublevel[0][2]);
        // The key is pressed only once the intro has begun. EXPECT is used because ASSERT returns
        // without a value and so does not compile in a function that gives one back.
        EXPECT_TRUE(game && bench.waitUntil([&] { return game->roundState() == Game::Intro && !game->isLeaving(); },
                                            "the game begun"));
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(result == 1 ? PatternGameState::kAllRightKey : PatternGameState::kAllWrongKey);
        // Waits until the game has left, so the callers read the record after the scoring and the
        // sounds returned are those of the whole ending.
        EXPECT_TRUE(bench.waitForState("ZozPatternBelowScreen", 1500));
        return bench.soundFilesFrom(mark);
    }

    // Kept for the whole test, so level, scores and stars carry over from one round to the next.
    ZozPatternBench bench;
};

bool has(const std::vector<std::string>& heard, const std::string& file)
{
    return std::find(heard.begin(), heard.end(), file) != heard.end();
}

} // namespace

// Goes up by two perfect rounds, down by a single one with nothing right, then tries to go down
// from the bottom. The order matters: each step starts from what the one before left in the
// record.
TEST(ZozPatternScoring, TwoRoundsMoveTheLevelANothingRoundDropsItAtOnce)
{
    Scoring s;
    VozidevUdevPlayer& record = *s.bench.player();
    record.gameLevel[0][2] = 0;
    record.gameSublevel[0][2] = 1;
    std::vector<std::string> heard = s.round(1);
    EXPECT_EQ(record.gameSublevel[0][2], 1) << "the first round waits";
    // The first round's score is kept here until a second one can be judged with it; -1 means that
    // none is kept.
    EXPECT_FLOAT_EQ(record.previousScores[0][2][0], 1.0f);
    EXPECT_FLOAT_EQ(record.chapterScore[0][2], 1.0f);
    // Any one of three closing lines will do, so the test does not depend on which was picked.
    EXPECT_TRUE(has(heard, "KVB_ZOZ_0166.ogg") || has(heard, "KVB_ZOZ_0169.ogg") || has(heard, "KVB_ZOZ_0170.ogg"));
    heard = s.round(1);
    EXPECT_EQ(record.gameSublevel[0][2], 2);
    // The move up clears the kept score, so the next round counts as a first one again. The drop
    // that follows therefore comes from one round alone.
    EXPECT_FLOAT_EQ(record.previousScores[0][2][0], -1.0f);
    EXPECT_EQ(s.bench.records("LevelUp").size(), 1u);
    heard = s.round(0);
    EXPECT_EQ(record.gameSublevel[0][2], 1) << "nothing right drops at once";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "one_second_silence.ogg"), 3);
    EXPECT_EQ(s.bench.records("LevelDown").size(), 1u);
    // At the bottom a round with nothing right changes nothing and logs nothing.
    record.gameSublevel[0][2] = 0;
    s.round(0);
    EXPECT_EQ(record.gameSublevel[0][2], 0);
    // Still the one record from before: there was no lower sublevel to go to.
    EXPECT_EQ(s.bench.records("LevelDown").size(), 1u);
    // Four rounds, each left with the reason 1, the lost ones too. The parentheses make this four
    // ones; braces would make a list of 4 and 1.
    EXPECT_EQ(s.bench.exitReasons(), std::vector<int>(4, 1));
}

TEST(ZozPatternScoring, APerfectRunEarnsAStarAndTheTwentiethItsBadge)
{
    Scoring s;
    VozidevUdevPlayer& record = *s.bench.player();
    // The chapter's other two games are set as perfect, so this game's own round decides whether
    // the star is earned.
    record.chapterScore[0][0] = 1.0f;
    record.chapterScore[0][1] = 1.0f;
    std::vector<std::string> heard = s.round(1);
    EXPECT_EQ(record.starCount, 1);
    EXPECT_TRUE(has(heard, "h_SX_StarEarnedSfx_6.ogg"));
    EXPECT_TRUE(has(heard, "KVB_ZOZ_0172.ogg"));
    EXPECT_TRUE(has(heard, "KVB_ZOZ_0173.ogg")) << "the first star";
    // Set to 19 so that one more round reaches the twentieth. The other two scores are not set
    // again: they must still stand after the first star.
    record.starCount = 19;
    heard = s.round(1);
    EXPECT_EQ(record.starCount, 20);
    EXPECT_FALSE(has(heard, "KVB_ZOZ_0173.ogg"));
    EXPECT_TRUE(record.hasBadge(BadgeName::TwinkleTwinkle));
    // One game below perfect: no star.
    record.chapterScore[0][0] = 0.75f;
    heard = s.round(1);
    EXPECT_EQ(record.starCount, 20);
    EXPECT_FALSE(has(heard, "h_SX_StarEarnedSfx_6.ogg"));
}

TEST(ZozPatternScoring, TheTopSublevelsMilestoneAndTheReviewLevelsAchievement)
{
    Scoring s;
    VozidevUdevPlayer& record = *s.bench.player();
    record.gameLevel[0][2] = 2;
    record.gameSublevel[0][2] = 2;
    // A kept score of 1 stands in for a first perfect round, so a single round is enough to move
    // from 2.2 to 2.3.
    record.previousScores[0][2][0] = 1.0f;
    s.round(1);
    EXPECT_EQ(record.gameSublevel[0][2], 3);
    EXPECT_TRUE(record.hasAchievement(AchievementName::Type(30)));
    EXPECT_TRUE(record.hasMilestone("NEW_MATH(2077)"));
    EXPECT_FALSE(record.hasAchievement(AchievementName::Type(8)));
    // The move has cleared the kept score, so leaving the top sublevel takes two full rounds.
    // Level 3 and its achievement come only with the second.
    s.round(1);
    s.round(1);
    EXPECT_EQ(record.gameLevel[0][2], 3);
    EXPECT_TRUE(record.hasAchievement(AchievementName::Type(8)));
    EXPECT_EQ(s.bench.records("LevelUp").size(), 2u);
}

TEST(ZozPatternScoring, ShirtsTheChildFinishesEarnTheShirtBadges)
{
    ZozPatternBench bench;
    // Four shirts are counted beforehand, so this one is the fifth. Both badges must be held by
    // then.
    bench.player()->zozPatternCount = 4;
    Game* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    for (int question = 0; question < 3; ++question)
    {
        ASSERT_TRUE(bench.waitForDrop(*game));
        bench.dropAnswer(*game);
    }
    // Read straight after the last drop, while the game is still on the screen: the shirt counts
    // when it is finished, not when the round is left.
    EXPECT_EQ(bench.player()->zozPatternCount, 5);
    EXPECT_TRUE(bench.player()->hasBadge(BadgeName::Type(0)));
    EXPECT_TRUE(bench.player()->hasBadge(BadgeName::Type(1)));
    ASSERT_TRUE(bench.waitForState("ZozPatternBelowScreen", 2500));
    EXPECT_EQ(bench.exitReasons(), std::vector<int>{1});
}

TEST(ZozPatternScoring, AShirtFinishedByTheShownAnswerDoesNotCount)
{
    ZozPatternBench bench;
    Game* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    // Two questions are answered right, so the third alone decides whether the shirt is the
    // child's work.
    for (int question = 0; question < 2; ++question)
    {
        ASSERT_TRUE(bench.waitForDrop(*game));
        bench.dropAnswer(*game);
    }
    for (int wrong = 0; wrong < 3; ++wrong)
    {
        // The longer limit leaves time for the praise or the feedback of the drop before, since a
        // drop made during those would not be judged.
        ASSERT_TRUE(bench.waitForDrop(*game, 2500));
        bench.dragTo(*game, ZozPatternBench::wrongPieces(*game).at(0),
                     game->points()[std::size_t(game->targetIndex())]);
    }
    ASSERT_TRUE(bench.waitForState("ZozPatternBelowScreen", 3000));
    EXPECT_EQ(bench.player()->zozPatternCount, 0);
    EXPECT_FALSE(bench.player()->hasBadge(BadgeName::Type(0)));
}

TEST(ZozPatternData, UnplayableDataLeavesWithoutScoring)
{
    ZozPatternBench bench;
    // The game is given a data file with only two spots, fewer than the three a round has to ask
    // for.
    Game* game = bench.startGame(0, 0, true, {0, 0, 0}, new Game(std::string(PATTERN_FIXTURES) + "zoz_two_spots.json"));
    ASSERT_TRUE(game);
    // The game object is made all the same and keeps the reason as text, which must name the field
    // at fault.
    EXPECT_NE(game->dataProblem().find("\"pieces\" is not a list of 3 spots or more"), std::string::npos)
        << game->dataProblem();
    ASSERT_TRUE(bench.waitForState("ZozPatternBelowScreen"));
    EXPECT_EQ(bench.exitReasons(), std::vector<int>{5});
    EXPECT_TRUE(bench.records("LevelUp").empty() && bench.records("LevelDown").empty());
    // Still -1, so no score was kept and the next real round will count as a first one.
    EXPECT_FLOAT_EQ(bench.player()->previousScores[0][2][0], -1.0f);
}

// What the child sees: the board waiting for a drop, and the outro with its star, on both
// models.
TEST(ZozPatternRender, TheBoardAndTheOutro)
{
    // The name goes into the reference's file name, as in "zoz-shirt-board-tablet.png", so each
    // model is compared with pictures of its own.
    const std::pair<const char*, ZozPatternBench::Options> models[] = {{"tablet", ZozPatternBench::Options()},
                                                                       {"handheld", ZozPatternBench::handheld()}};
    for (const auto& model : models)
    {
        SCOPED_TRACE(model.first);
        ZozPatternBench bench(model.second);
        // With the other two games perfect, a round without a mistake earns the star that the
        // outro's picture is to show.
        bench.player()->chapterScore[0][0] = 1.0f;
        bench.player()->chapterScore[0][1] = 1.0f;
        // The picks are fixed, so the shirt is the same on each run and can be compared with a
        // stored picture.
        Game* game = bench.startWaiting(2, 0, {2, 1, 4});
        ASSERT_TRUE(game);
        EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/zoz-shirt-board-" + model.first + ".png", OUTPUT));
        for (int question = 0; question < 3; ++question)
        {
            ASSERT_TRUE(bench.waitForDrop(*game));
            bench.dropAnswer(*game);
        }
        // The star's sound marks a known moment in the outro, and the picture is taken a fixed 300
        // milliseconds later, so the animation is at about the same point each time.
        ASSERT_TRUE(bench.waitForLine("h_SX_StarEarnedSfx_6.ogg", 0, 1500));
        bench.runFor(300);
        EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/zoz-shirt-outro-" + model.first + ".png", OUTPUT));
    }
}
