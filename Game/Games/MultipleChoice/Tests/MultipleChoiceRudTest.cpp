// Rud's potion mixer: its question rules over many seeded draws and as tables (types,
// potions, ids, ingredient order), the equation of every type and its trace; then the
// game on the product bench with the built title: the equation and placards it builds,
// the visit's records and the tutorial flag, the quit question, and a picture and a
// number question on both models against references.

#include "ClosingLineQuit.h"
#include "GameBench.h"
#include "MessageLog.h"
#include "SaveDump.h"
#include "SceneSource.h"

#include "CButtonEventQueue.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/MultipleChoice/MultipleChoiceRudGameState.h"
#include "Vandrel/MultipleChoice/PotionEquation.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHome;
typedef MultipleChoiceRudGameState Rud;
typedef PotionEquation Eq;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

// The sweep uses this to decide whether the three placards must show three different ingredients;
// a numbers-only question is not held to that.
bool isPictureType(int type) { return !PotionQuestion::isNumbersOnly(type); }

// The amounts a question of `type` may show.
std::pair<int, int> amountBounds(int type)
{
    // The bounds are inclusive and hold for the wrong placards as well as the right one: the sweep
    // checks the amount in each slot against them.
    switch (type)
    {
    case 2:
    case 3: return {1, 5};
    case 6:
    case 7:
    case 10:
    case 11: return {1, 6};
    case 8:
    case 9: return {1, 12};
    // Types 0, 1, 4 and 5 land here. With both bounds at 1 their placards cannot be told apart by
    // amount, so the ingredient has to make the difference.
    default: return {1, 1};
    }
}

// Plays the question numbers of a round for many seeds and each type, and checks the drawn values
// themselves, without a bench or a running game.
TEST(RudPotionQuestions, ASeededSweepKeepsEveryRule)
{
    for (unsigned seed = 1; seed <= 400; ++seed)
        for (int type = 0; type < PotionQuestion::kTypes; ++type)
        {
            // Each pair of seed and type gets its own random sequence: seed 1 with type 11 starts
            // from 142, seed 2 with type 0 from 262. A failing case can therefore be drawn again
            // alone from the two numbers in its trace.
            std::srand(seed * 131u + unsigned(type));
            PotionQuestion q;
            q.questionType = type;
            // The seed also walks through the potions 0 to 7: seed 7 takes potion 7, seed 8 takes
            // potion 0 again, and 400 seeds give each potion 50 rounds.
            q.potionType = int(seed % 8);
            // One question object is drawn again and again through the round. Values left from the
            // question before must not survive a draw, or the checks below fail from the second
            // question on.
            for (int index = 0; index < Rud::NUM_QUESTIONS; ++index)
            {
                q.generate(index);
                SCOPED_TRACE("seed " + std::to_string(seed) + " type " + std::to_string(type) + " question " +
                             std::to_string(index));
                // The question's own check answers with the text of a broken rule, and an empty
                // string stands for none. The assertions after it work out the same draw
                // independently, so the two do not lean on each other.
                ASSERT_EQ(q.problem(), "");
                const std::pair<int, int> bounds = amountBounds(type);
                for (const PotionQuestion::AnswerSlot& slot : q.answerSlots)
                {
                    ASSERT_GE(slot.amount, bounds.first);
                    ASSERT_LE(slot.amount, bounds.second);
                }
                // Ingredients are numbered in threes by potion, so dividing by 3 gives the potion
                // and the remainder gives the place in it. Potion 2 owns 6, 7 and 8: ingredient 7
                // is 7 / 3 = 2 and 7 % 3 = 1.
                const int target = q.correct().ingredient;
                ASSERT_EQ(target / 3, q.potionType);
                // The first three questions go through the potion's ingredients in order. Later
                // ones may repeat any of the three, so for them just the potion is checked.
                if (index < 3)
                {
                    ASSERT_EQ(target % 3, index);
                }
                const int x = q.correct().amount;
                // Types 6 to 9 keep the total in terms[2] and the known part in both terms[0] and
                // terms[1]; terms[3] stays 0 because the answer is on the placard, not in the
                // terms. With terms 5, 5, 12, 0 the right placard must say 7, since 5 + 7 = 12.
                if (type >= 6 && type <= 9)
                {
                    ASSERT_EQ(q.terms[3], 0);
                    ASSERT_EQ(q.terms[0] + x, q.terms[2]);
                    ASSERT_EQ(q.terms[0], q.terms[1]);
                }
                if (type >= 10)
                {
                    // The terms are copied so that the answer can be put in its gap without
                    // changing the question, which the next draw reuses. With terms 3, 0, 4, 1,
                    // the gap at term 1 and the answer 2, the check is 3 + 2 = 4 + 1.
                    int t[4] = {q.terms[0], q.terms[1], q.terms[2], q.terms[3]};
                    // The gap itself must hold 0, so the answer cannot be read out of the terms.
                    ASSERT_EQ(t[q.unknownTerm], 0);
                    t[q.unknownTerm] = x;
                    ASSERT_EQ(t[0] + t[1], t[2] + t[3]);
                    // Type 10 has its gap fixed at the second term. Type 11 may have it at another
                    // place, so there the balance above is the whole check.
                    if (type == 10)
                    {
                        ASSERT_EQ(q.unknownTerm, 1);
                    }
                }
                if (isPictureType(type))
                {
                    // Comparing the wrong placards with the right one is not enough, because two
                    // wrong ones could still show the same picture. The set must end with three
                    // members, which rules that out too.
                    std::set<int> shown;
                    for (int slot = 0; slot < PotionQuestion::kSlots; ++slot)
                    {
                        shown.insert(q.answerSlots[slot].ingredient);
                        if (slot != q.correctSlot)
                        {
                            ASSERT_NE(q.answerSlots[slot].ingredient, target);
                        }
                    }
                    ASSERT_EQ(shown.size(), 3u) << "no picture twice";
                }
            }
        }
}

TEST(RudPotionQuestions, TypesFromLevelAndSublevel)
{
    // Rows are levels and columns sublevels, both counted from 0. The type is 4 * level +
    // sublevel, and the fifth column wraps to the row's first type: level 1 with sublevel 4 gives
    // 4, not 8.
    const int expected[3][5] = {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 4}, {8, 9, 10, 11, 8}};
    for (int level = 0; level < 3; ++level)
        for (int sublevel = 0; sublevel < 5; ++sublevel)
        {
            // The level and sublevel are taken by reference and may be rewritten, so the loop
            // counters are not handed over themselves. For levels 0 to 2 the level must come back
            // unchanged.
            int l = level;
            int s = sublevel;
            EXPECT_EQ(PotionQuestion::questionTypeFor(l, s), expected[level][sublevel]) << level << "." << sublevel;
            EXPECT_EQ(l, level);
        }
    // Level 3 is the review: it has no types of its own but draws a level of 1 or 2 and a
    // sublevel. Enough seeds are tried to reach each of the types 4 to 11, and the comparison
    // after the loop also shows that types 0 to 3 stay out.
    std::set<int> reviewed;
    for (unsigned seed = 1; seed < 200; ++seed)
    {
        std::srand(seed);
        int level = 3;
        int sublevel = 0;
        const int type = PotionQuestion::questionTypeFor(level, sublevel);
        EXPECT_TRUE(level == 1 || level == 2);
        // The drawn level and sublevel are written back to the caller, and the type must agree
        // with them: level 2 with sublevel 3 has to come with type 11.
        EXPECT_EQ(type, 4 * level + sublevel);
        reviewed.insert(type);
    }
    EXPECT_EQ(reviewed, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(RudPotionQuestions, QuestionIdsAndIngredientNames)
{
    // Up to level 2 the id is 171 + 4 * level + sublevel: level 2 with sublevel 3 gives 171 + 8 +
    // 3 = 182. Level 3 has the one id 183, whatever the sublevel.
    EXPECT_EQ(PotionQuestion::determineQuestionID(0, 0), 171u);
    EXPECT_EQ(PotionQuestion::determineQuestionID(0, 1), 172u);
    EXPECT_EQ(PotionQuestion::determineQuestionID(2, 0), 179u);
    EXPECT_EQ(PotionQuestion::determineQuestionID(2, 3), 182u);
    EXPECT_EQ(PotionQuestion::determineQuestionID(3, 0), 183u);
    EXPECT_EQ(PotionQuestion::determineQuestionID(3, 2), 183u);
    EXPECT_EQ(PotionQuestion::GetIngredientString(POTION_INGREDIENT::CHEESE), "cheese.png");
    EXPECT_EQ(PotionQuestion::GetIngredientSpeech(POTION_INGREDIENT::BUTTER), "HOK_BN0269.ogg");
    EXPECT_EQ(PotionQuestion::GetIngredientString(POTION_INGREDIENT::STINKY_SOCK), "stinky_sock.png");
    EXPECT_EQ(PotionQuestion::GetIngredientSpeech(POTION_INGREDIENT::STINKY_SOCK), "KVB_BN_0605.ogg");
}

// Names the ingredients behind the numbers of the sweep for one potion, so a reordered enum fails
// here even if the arithmetic by threes still holds.
TEST(RudPotionQuestions, PotionTwoUsesItsIngredientsInOrderThenAtRandom)
{
    std::srand(7);
    PotionQuestion q;
    q.questionType = 6;
    q.potionType = 2;
    const POTION_INGREDIENT::Type order[3] = {POTION_INGREDIENT::OATS, POTION_INGREDIENT::CHOCOLATE_CHIP,
                                              POTION_INGREDIENT::BUTTER};
    for (int index = 0; index < 3; ++index)
    {
        q.generate(index);
        EXPECT_EQ(q.correct().ingredient, order[index]);
    }
    for (int index = 3; index < 5; ++index)
    {
        q.generate(index);
        // These two bounds lean on the enum's order: potion 2 owns the values 6 to 8, with the
        // oats first and the butter last.
        EXPECT_GE(q.correct().ingredient, POTION_INGREDIENT::OATS);
        EXPECT_LE(q.correct().ingredient, POTION_INGREDIENT::BUTTER);
    }
}

TEST(RudPotionQuestions, AnInvalidPickWarnsAndDrawsAPotion)
{
    // The picks lie just past the last potion, just below the first and far outside. Each must
    // give a usable potion from 0 to 7 and one warning.
    for (int pick : {8, -1, 1000})
    {
        // Taking the messages empties the log, so the count further down belongs to this pick
        // alone and not to the one before.
        MessageLog::take();
        const int potion = PotionQuestion::potionFor(pick);
        EXPECT_GE(potion, 0);
        EXPECT_LE(potion, 7);
        EXPECT_EQ(MessageLog::count(MessageLog::take(), "Potion type was invalid: picking a new one", 4), 1u) << pick;
    }
    // The last valid picks must pass through unchanged and quietly; a warning here would mean that
    // the range check is too narrow.
    MessageLog::take();
    EXPECT_EQ(PotionQuestion::potionFor(5), 5);
    EXPECT_EQ(MessageLog::take().size(), 0u);
}

// A question as the tests set it: the right placard holds `amount` of cheese.
PotionQuestion asked(int type, int amount = 1, int unknown = 0, std::array<int, 4> terms = {0, 0, 0, 0})
{
    // Nothing is drawn or worked out here: the caller must pass terms that fit the amount, as in
    // asked(9, 7, 0, {5, 5, 12, 0}) for 12 = 7 + 5. The right placard is the middle one, slot 1,
    // which the tests that tap it rely on.
    PotionQuestion q;
    q.questionType = type;
    q.correctSlot = 1;
    // The wrong placards hold garlic and tomato sauce. Where amounts do not matter they hold one
    // piece like the right placard; otherwise they say 9 and 8, so the right amount has to differ
    // from both for the question to have one answer.
    q.answerSlots[0] = {POTION_INGREDIENT::GARLIC, type == 0 || type == 1 || type == 4 || type == 5 ? 1 : 9};
    q.answerSlots[1] = {POTION_INGREDIENT::CHEESE, amount};
    q.answerSlots[2] = {POTION_INGREDIENT::TOMATO_SAUCE, type == 0 || type == 1 || type == 4 || type == 5 ? 1 : 8};
    q.unknownTerm = unknown;
    std::copy(terms.begin(), terms.end(), q.terms);
    return q;
}

TEST(RudEquation, EachTypesSlotsNumbersAndAnswerPicture)
{
    // One letter for each look lets a row of the table read like the equation: P, A, Q, S, P, A, P
    // is picture + ? = picture + picture.
    const Eq::Look E = Eq::Empty, P = Eq::Picture, H = Eq::Placeholder, A = Eq::Plus, Q = Eq::Question, S = Eq::Equal;
    // An equation has seven slots: term k sits in slot 2 * k, the plus signs in slots 1 and 5 and
    // the equal sign in slot 3. Shorter equations leave the outer slots empty.
    struct Case
    {
        PotionQuestion question;
        std::array<Eq::Look, 7> slots;
        std::array<int, 4> numbers; // -1 none
        int hiddenTerm;             // -1 none
        int unknownTerm;
        int answerPictureSlot;
    };
    // The type 9 row, traced: terms 5, 5, 12, 0 and the answer 7 read 12 = ? + 5. Term 1 is the
    // total 12, term 3 the part 5, and term 2 already holds the 7 but is hidden behind the
    // question mark. The first two slots stay empty.
    const Case cases[] = {
        {asked(0, 1, 3), {E, E, P, S, Q, E, E}, {-1, -1, -1, -1}, -1, 2, 4},
        {asked(1, 1, 3), {E, E, Q, S, P, E, E}, {-1, -1, -1, -1}, -1, 1, 2},
        {asked(2, 4), {E, E, Q, S, H, E, E}, {-1, 4, 4, -1}, 1, 1, -1},
        {asked(3, 4), {E, E, H, S, Q, E, E}, {-1, 4, 4, -1}, 2, 2, -1},
        {asked(4, 1, 1), {P, A, Q, S, P, A, P}, {-1, -1, -1, -1}, -1, 1, 2},
        {asked(5, 1, 3), {P, A, P, S, P, A, Q}, {-1, -1, -1, -1}, -1, 3, 6},
        {asked(6, 2, 0, {1, 1, 3, 0}), {E, E, H, S, H, A, Q}, {-1, 3, 1, 2}, 3, 3, -1},
        {asked(9, 7, 0, {5, 5, 12, 0}), {E, E, H, S, Q, A, H}, {-1, 12, 7, 5}, 2, 2, -1},
        {asked(10, 2, 1, {3, 0, 4, 1}), {H, A, Q, S, H, A, H}, {3, 2, 4, 1}, 1, 1, -1},
        {asked(11, 5, 2, {6, 2, 0, 3}), {H, A, H, S, Q, A, H}, {6, 2, 5, 3}, 2, 2, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.question.questionType));
        // The equation is built from the question's values alone, without a scene, which lets the
        // layout be checked as data.
        const Eq eq = Eq::of(c.question);
        for (int slot = 0; slot < Eq::kSlots; ++slot)
            EXPECT_EQ(eq.slots[slot], c.slots[std::size_t(slot)]) << "slot " << slot;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(eq.numbers[k].value, c.numbers[std::size_t(k)]) << "term " << k;
            // A row with -1 as its hidden term matches no k, so there none of the four numbers may
            // be hidden.
            EXPECT_EQ(eq.numbers[k].hidden, k == c.hiddenTerm) << "term " << k;
        }
        EXPECT_EQ(eq.unknownTerm, c.unknownTerm);
        // Types 0 and 1 have a place for the question mark in the table but must leave this flag
        // false. Their rows pass 3 as the question's own unknown term and expect 2 and 1 from the
        // equation, so the two values really differ there.
        EXPECT_EQ(eq.setsUnknownTerm, c.question.questionType > 1);
        // The answer's picture belongs in the slot of the question mark, and exists for the
        // picture types alone: type 5 has its gap at term 3, hence slot 6. Number types expect -1.
        EXPECT_EQ(eq.answerPictureSlot, c.answerPictureSlot);
    }
}

TEST(RudEquation, TheTraceLines)
{
    // The text is compared to the letter, spacing included: the two-sided lines have a space
    // before the equal sign, while types 0 and 3 have none after the ingredient.
    const PotionQuestion four = asked(4, 1, 1);
    EXPECT_EQ(Eq::of(four).traceLine(four), "1 cheese.png + ? = 1 cheese.png + 1 cheese.png");
    PotionQuestion six = asked(6, 2, 0, {1, 1, 3, 0});
    // The ingredient in the line follows the right placard, so changing that one slot to oats
    // changes the name on both sides of the equation.
    six.answerSlots[1].ingredient = POTION_INGREDIENT::OATS;
    EXPECT_EQ(Eq::of(six).traceLine(six), "3 oats.png = 1 oats.png + ?");
    const PotionQuestion zero = asked(0);
    EXPECT_EQ(Eq::of(zero).traceLine(zero), "1 cheese.png= ?");
    const PotionQuestion three = asked(3, 4);
    EXPECT_EQ(Eq::of(three).traceLine(three), "4 cheese.png= ?");
}

// Rud's game on the bench at a level, with the intro heard.
class RudPotion : public testing::Test
{
protected:
    // The bench is built together with the fixture, too early for a test's body to choose
    // anything. Derived fixtures hand their model, frame length or accelerometer through here.
    explicit RudPotion(const ProductBench::Options& options = ProductBench::Options()) : bench(options) {}

    Rud* start(int level, int sublevel, bool introHeard = true, int potion = 0)
    {
        // Levels and sublevels count from 0 here, while the log writes them from 1: start(0, 1) is
        // logged as 1.2. With the intro flag false the visit opens with the intro and the
        // how-to-play before the first question.
        GameBench::Setup setup{GameCharacter::Rud, LS_Game::MultipleChoice, level, sublevel, {}, {potion}};
        setup.tutorials = {{Rud::kIntroFlag, introHeard}};
        // The waits below and the tests' lambdas read this pointer, so they may be used only after
        // a start; a second start in one test points them at the new game.
        game = bench.start(new Rud(), setup);
        return game;
    }
    testing::AssertionResult waitForState(int state, int frameLimit = 3000)
    {
        // The limit counts frames, not milliseconds. A small one, such as 10 for the intro,
        // therefore also checks that the state comes almost at once.
        return bench.waitUntil([=] { return game->step() == state; }, "state " + std::to_string(state), frameLimit);
    }
    // Until question `index` waits for a tap.
    testing::AssertionResult waitForTap(int index, int frameLimit = 3000)
    {
        // The step alone would not do: the placards must be taking answers as well, or the next
        // tap is not judged. The question number keeps the wait from being satisfied by the
        // question that was just answered.
        return bench.waitUntil(
            [=]
            { return game->questionNumber() == index && game->step() == Rud::WAIT_FOR_ANSWER && game->takesAnswers(); },
            "question " + std::to_string(index) + " waiting", frameLimit);
    }
    // Plays on as a child who knows the answers until a question `wanted` waits for its
    // tap: each question answered right, and after a round's last the developer's
    // restart key starts the round again. At most `limit` questions.
    testing::AssertionResult playUntilAsked(const std::function<bool(const PotionQuestion&)>& wanted,
                                            const std::string& what, int limit = 40)
    {
        // The restart key is one of the developer's keys and needs the cheats switched on. They
        // stay on after this returns, for the rest of the test.
        bench.player()->cheatsEnabled = true;
        for (int played = 0; played < limit; ++played)
        {
            const int index = game->questionNumber();
            testing::AssertionResult waiting = waitForTap(index);
            // One return serves two ends: a failed wait goes back as the failure it is, and a
            // wanted question as the success of its wait. The question is looked at only once it
            // waits, so it is the current one.
            if (!waiting || wanted(game->asked()))
                return waiting;
            // The last question is not answered, since that would end the round and start the
            // closing. The restart key is pressed in its place and question 0 comes next. With
            // five questions a round, the default limit of 40 covers eight rounds.
            const bool last = index == Rud::NUM_QUESTIONS - 1;
            if (last)
                bench.pressAndRelease(Application::isHalvix() ? 0x4 : 0x2); // the round again
            else if (testing::AssertionResult pressed =
                         bench.press("placard" + std::to_string(game->asked().correctSlot));
                     !pressed)
                return pressed;
            // Waiting for the exact next number makes a tap that was not judged fail here, rather
            // than count the same question twice.
            waiting = waitForTap(last ? 0 : index + 1);
            if (!waiting)
                return waiting;
        }
        return testing::AssertionFailure() << "no " << what << " asked in " << limit << " questions";
    }
    std::vector<int> activityExits() const
    {
        // The reasons are kept in order, so comparing with {3} checks both the value and that
        // there was one exit. In these tests 1 is a round played to its end, 3 a yes to the quit
        // question and 5 a game taken off the stack in mid-round.
        std::vector<int> reasons;
        for (const Json::Value& record : bench.records("ActivityExit"))
            reasons.push_back(record["reason"].asInt());
        return reasons;
    }

    GameBench bench;
    Rud* game = nullptr;
};

TEST_F(RudPotion, TheEquationAndPlacardsOfAQuestion)
{
    // Level 1 with sublevel 1 is 4 * 1 + 1 = type 5, whose equation fills all seven slots.
    ASSERT_TRUE(start(1, 1)); // type 5: pictures on both sides
    ASSERT_TRUE(waitForTap(0));
    ASSERT_EQ(game->asked().questionType, 5);
    ASSERT_EQ(game->potionScene().blinkersBySlot().size(), 7u);
    // Only slot 3, the equal sign, goes without a blinker in this list; it has one of its own. The
    // plus signs in slots 1 and 5 are included.
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(bool(game->potionScene().blinkersBySlot()[std::size_t(slot)]), slot != 3) << slot;
    // The answer's picture is built with the question and waits hidden inside the equation, so a
    // right answer only has to show it.
    ASSERT_TRUE(game->potionScene().answerShown());
    EXPECT_EQ(game->potionScene().answerShown()->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->potionScene().answerShown()->getParent(), game->potionScene().equation().get());
    // Seven signs and pictures and the answer picture, and nothing else.
    EXPECT_EQ(game->potionScene().equation()->getChildQuantity(), 8);
    for (const SpritePtr& picture : game->potionScene().placardPictures())
        EXPECT_EQ(picture->cullMode, Spatial::CullNever);
}

TEST_F(RudPotion, ANumberQuestionShowsItsTermsInDigits)
{
    ASSERT_TRUE(start(2, 0)); // type 8: m = s + ?
    // A question whose total has two digits, after a right answer showed its placard's
    // picture and its term in the equation.
    ASSERT_TRUE(playUntilAsked([&](const PotionQuestion& q) { return game->questionNumber() > 0 && q.terms[2] >= 10; },
                               "question with a two-digit total after a right answer"));
    // Nothing of the last answer is left.
    EXPECT_FALSE(game->potionScene().answerShown());
    // The five filled slots are the total, the equal sign, the part, the plus and the question
    // mark. A sixth child would be the last answer's picture, or a sign that was not cleared.
    EXPECT_EQ(game->potionScene().equation()->getChildQuantity(), 5);
    EXPECT_EQ(game->asked().unknownTerm, 3);
    // Type 8 starts its equation at slot 2, so the two slots before it hold nothing that could
    // blink.
    for (int slot : {0, 1})
        EXPECT_FALSE(game->potionScene().blinkersBySlot()[std::size_t(slot)]) << slot;
    for (const SpritePtr& picture : game->potionScene().placardPictures())
        EXPECT_EQ(picture->cullMode, Spatial::CullHidden);
    // Term 3 is the unknown one: its number stays hidden, since showing it would give the answer
    // away.
    EXPECT_EQ(game->potionScene().equationTerms()[3]->cullMode, Spatial::CullHidden);
    // Term 1 on the screen shows the total, which the question keeps in terms[2]. A total of 10 or
    // more needs two digit sprites, which is why the question was searched for.
    EXPECT_EQ(game->potionScene().equationTerms()[1]->getChildQuantity(), 2)
        << game->asked().terms[2] << " in two digits";
    // Each digit is a child of its own, so a placard saying 12 has two children and one saying 7
    // has one.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(game->potionScene().placardNumbers()[std::size_t(k)]->getChildQuantity(),
                  game->asked().answerSlots[k].amount >= 10 ? 2 : 1);

    // 12: the tens digit (20 wide) and the units digit (28) centred on the node.
    game->potionScene().AddText(0, 12, game->potionScene().equationTerms());
    const boost::shared_ptr<Node>& twelve = game->potionScene().equationTerms()[0];
    ASSERT_EQ(twelve->getChildQuantity(), 2);
    const SpritePtr tens = boost::dynamic_pointer_cast<Sprite>(twelve->getChild(0));
    const SpritePtr ones = boost::dynamic_pointer_cast<Sprite>(twelve->getChild(1));
    // The widths add up to 20 + 28 = 48, so the number runs from -24 to 24. The tens begin at -24
    // and the units at -24 + 20 = -4, the two offsets used below.
    ASSERT_TRUE(tens && ones);
    // A digit w wide is drawn centred on w / 2 and moved from there.
    EXPECT_EQ(tens->localTransform.getTranslation().x, tFixed(20 / 2 - 24));
    EXPECT_EQ(ones->localTransform.getTranslation().x, tFixed(28 / 2 - 4));
    EXPECT_EQ(tens->localTransform.getTranslation().z, tFixed(0.5f));
}

TEST_F(RudPotion, TheBackButtonSitsAtTheTopLeft)
{
    ASSERT_TRUE(start(0, 0));
    ASSERT_TRUE(game->potionScene().back());
    EXPECT_EQ(game->potionScene().back()->localTransform.getTranslation().x, tFixed(5));
    // Heights count upward from the bottom of the 272-high screen, so 272 - 46 = 226 is near the
    // top.
    EXPECT_EQ(game->potionScene().back()->localTransform.getTranslation().y, tFixed(272 - 46));
    // The tag is how the key is recognised when it is touched, so it must keep the value 1
    // whatever its place.
    EXPECT_EQ(game->potionScene().back()->tag, 1u);
}

TEST_F(RudPotion, AVisitLogsItsLevelAndIdThenLeaves)
{
    // The intro is left unheard on purpose: the end of this test looks for the flag in the saved
    // file, which proves something only if it was not set at the start.
    ASSERT_TRUE(start(0, 1, false));
    ASSERT_TRUE(waitForState(Rud::INTRO, 10));
    const std::vector<Json::Value> starts = bench.records("ActivityStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["activity"].asString(), "RUD1");
    EXPECT_EQ(starts[0]["text2"].asString(), "1.2");
    ASSERT_TRUE(game->activity());
    // The id follows from the level and sublevel: 171 + 4 * 0 + 1 = 172.
    EXPECT_EQ(game->activity()->questionID, 172u);
    EXPECT_EQ(game->asked().questionType, 1);

    // Home opens the quit question; no resumes the round; yes ends it once and leaves.
    ASSERT_TRUE(waitForTap(0, 6000));
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitQuestion().isShown());
    bench.touchObject(*game->quitQuestion().dialogBox()->noButton);
    ASSERT_TRUE(bench.waitUntil([&] { return !game->quitQuestion().isAnswering(); }, "the no answer spoken"));
    EXPECT_EQ(game->step(), Rud::WAIT_FOR_ANSWER);
    EXPECT_TRUE(game->takesAnswers());
    // This time the question is opened by the on-screen back button, not the home key, so both
    // ways in are covered by one visit.
    bench.touchObject(*game->potionScene().back());
    ASSERT_TRUE(game->quitQuestion().isShown());
    bench.touchObject(*game->quitQuestion().dialogBox()->yesButton);
    // The exit is logged at the yes, while the goodbye is still to come. The same check after the
    // screen has gone shows that leaving does not log a second one.
    EXPECT_EQ(activityExits(), std::vector<int>{3});
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the screen left", 600));
    EXPECT_EQ(activityExits(), std::vector<int>{3});

    // The record is read back from the player's folder, not from memory, so the flag must have
    // been written to disk by the time the screen is left.
    const SaveDump dump = SaveDump::of(bench.playerFolder());
    ASSERT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(dump.file("data.bin")["fields"]["tutorialPlayed"][Rud::kIntroFlag].asInt(), 1);
}

TEST_F(RudPotion, AYesAsTheClosingLineEndsLeavesTheStoryWhereItWas)
{
    // The shared check plays the closing twice from stage 28: heard to its end the stage must
    // become 29, and with a yes just before the end it must stay 28. The start is passed in as a
    // function because two games are needed.
    expectAYesAsTheClosingLineEndsToLeaveTheStory<Rud>(
        bench,
        [&]() -> Rud*
        {
            Rud* made = start(1, 2);
            // The order matters: waitForTap reads the game's pointer, so it may run only if the
            // start gave one.
            return made && waitForTap(0) ? made : nullptr;
        },
        "KVB_RUD_2001.ogg", 28);
}

TEST_F(RudPotion, LeavingMidRoundLogsExitFiveOnce)
{
    ASSERT_TRUE(start(0, 0));
    ASSERT_TRUE(waitForTap(0));
    // The game is taken away without the quit question, so it must close its activity itself, with
    // reason 5 and not the 3 of a yes. The frames after it give the change time to happen.
    Application::PopGameState();
    bench.frames(3);
    EXPECT_EQ(activityExits(), std::vector<int>{5});
}

TEST_F(RudPotion, ALevelThreeVisitStillLogsItsOwnId)
{
    ASSERT_TRUE(start(2, 0));
    EXPECT_EQ(bench.records("ActivityStart").at(0)["text2"].asString(), "3.1");
    ASSERT_TRUE(game->activity());
    // Level index 2 is logged as 3.1 and has the id 171 + 8 = 179. The single id 183 belongs to
    // level index 3, the review, and must not appear here.
    EXPECT_EQ(game->activity()->questionID, 179u);
    EXPECT_EQ(game->asked().questionType, 8);
}

TEST(RudPotionTitle, HoldsTheIngredientLinesAndTheMusic)
{
    // The spoken names are gathered from the ingredient list itself, so a new ingredient without a
    // recording in the built title fails here with its file name.
    std::vector<std::string> files = {"h_SX_RudGame1Music_6.ogg"};
    for (int i = 0; i < POTION_INGREDIENT::Count; ++i)
        files.push_back(PotionQuestion::GetIngredientSpeech(POTION_INGREDIENT::Type(i)));
    for (const std::string& file : files)
        EXPECT_TRUE(std::ifstream(ProductBench::builtTitle() + "/audio/" + file).good()) << file;
}

// A picture question shows each ingredient drawn, not its name written.
TEST(RudPotionTitle, EveryIngredientIsADrawingWithoutWords)
{
    // The check answers with a description of what is wrong, and an empty text means the drawing
    // passed, so a failure prints its own cause.
    for (int i = 0; i < POTION_INGREDIENT::Count; ++i)
        EXPECT_EQ(
            "", SceneSource::wordlessDrawingProblem(
                    "potion_mixer", "potion_mixer/" + PotionQuestion::GetIngredientString(POTION_INGREDIENT::Type(i))));
}

// A picture question and a number question with a two-digit term on both models, as a
// child sees them while asked.
struct LookCase
{
    // The name is the reference picture's file name without its ending, and so holds the model's
    // screen size. It must agree with the two flags, which choose the model and the question.
    const char* name;
    bool handheld;
    bool numbers;
};

class RudPotionLooks : public testing::TestWithParam<LookCase>
{
};

TEST_P(RudPotionLooks, LooksLikeItsReference)
{
    const LookCase look = GetParam();
    GameBench bench(look.handheld ? ProductBench::handheld() : ProductBench::Options());
    // The level only has to bring the game to a waiting question, as the question itself is
    // replaced below. The intro counts as heard, so the round starts without it.
    GameBench::Setup setup{GameCharacter::Rud, LS_Game::MultipleChoice, 0, 0, {{Rud::kIntroFlag, true}}, {0}};
    Rud* game = bench.start(new Rud(), setup);
    ASSERT_TRUE(game);
    // The fixed question is put in while the round waits for a tap. No new draw comes before that
    // tap, so the picture shows exactly these values.
    ASSERT_TRUE(bench.waitUntil([&] { return game->step() == Rud::WAIT_FOR_ANSWER; }, "the first question", 3000));
    // The pictures show fixed questions: no draw makes the placards 9, 7 and 8 beside
    // 12 = ? + 5 (one wrong placard is always 12 or 5), and the picture one's placards
    // are one draw in about 1,500.
    game->askInstead(look.numbers ? asked(9, 7, 0, {5, 5, 12, 0}) : asked(4, 1, 1));
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + look.name + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Models, RudPotionLooks,
                         testing::Values(LookCase{"rud-potion-pictures-480x272", false, false},
                                         LookCase{"rud-potion-pictures-320x240", true, false},
                                         LookCase{"rud-potion-numbers-480x272", false, true},
                                         LookCase{"rud-potion-numbers-320x240", true, true}),
                         [](const testing::TestParamInfo<LookCase>& info) {
                             // googletest takes no dashes in a test's name, so the reference's
                             // file name cannot serve and a name is put together from the flags.
                             return std::string(info.param.handheld ? "handheld" : "tablet") +
                                    (info.param.numbers ? "Numbers" : "Pictures");
                         });

// The round: the tint's eases, the prompts and the scoring rule as tables.

TEST(RudPotionTables, TheTintsEasesAtTheirEndsAndMiddles)
{
    // The arguments are the start value, the end value and the elapsed share from 0 to 1. Both
    // ends must come out exactly, since the tint is later compared with a plain zero.
    EXPECT_EQ(RudPotionScene::FadeInEaseMethod(tFixed(), tFixed(1), tFixed()), tFixed());
    EXPECT_EQ(RudPotionScene::FadeInEaseMethod(tFixed(), tFixed(1), tFixed(0.5f)), tFixed(0.5f));
    EXPECT_EQ(RudPotionScene::FadeInEaseMethod(tFixed(), tFixed(1), tFixed(1)), tFixed(1));
    // The curve is made of two arcs: at a quarter of the time it has reached 0.5 * (1 - 0.866),
    // about 0.067, and at three quarters about 0.933. The two values add up to 1, so the fade is
    // as gentle at its end as at its start.
    EXPECT_NEAR(double(RudPotionScene::FadeInEaseMethod(tFixed(), tFixed(1), tFixed(0.25f))),
                0.5 * (1 - std::sqrt(0.75)), 0.001);
    EXPECT_NEAR(double(RudPotionScene::FadeInEaseMethod(tFixed(), tFixed(1), tFixed(0.75f))),
                0.5 * (1 + std::sqrt(0.75)), 0.001);
    EXPECT_EQ(RudPotionScene::FadeOutEaseMethod(tFixed(1), tFixed(), tFixed()), tFixed(1));
    EXPECT_EQ(RudPotionScene::FadeOutEaseMethod(tFixed(1), tFixed(), tFixed(1)), tFixed());
    // Half way through the fade-out the tint has lost just 1/32, which is 0.5 to the fifth power.
    // It holds near full strength at first and drops late.
    EXPECT_EQ(RudPotionScene::FadeOutEaseMethod(tFixed(1), tFixed(), tFixed(0.5f)), tFixed(1.0f - 1.0f / 32.0f));
}

TEST(RudPotionTables, PromptsByTypeAndTry)
{
    typedef std::vector<std::string> Lines;
    // Number questions are asked with a single line, and types 6 and 11 share one that differs
    // from the others'. Picture questions take two lines, spoken in the order of the list.
    EXPECT_EQ(Rud::promptLines(6, true, 0, false), Lines{"KVB_BN_0588.ogg"});
    EXPECT_EQ(Rud::promptLines(11, true, 0, false), Lines{"KVB_BN_0588.ogg"});
    for (int type : {2, 3, 7, 8, 9, 10})
        EXPECT_EQ(Rud::promptLines(type, true, 0, false), Lines{"KVB_BN_0587.ogg"}) << type;
    for (int type : {0, 1, 4, 5})
        EXPECT_EQ(Rud::promptLines(type, true, 0, false), (Lines{"KVB_BN_0583.ogg", "KVB_BN_0584.ogg"})) << type;
    // With the second argument false the line changes although the type does not: type 6 is asked
    // with 0586 here and with 0588 above.
    EXPECT_EQ(Rud::promptLines(6, false, 2, false), Lines{"KVB_BN_0586.ogg"});
    // The last argument adds 0206 behind the line. The reveal test listens for that extra line on
    // each question before the third wrong try.
    EXPECT_EQ(Rud::promptLines(0, false, 1, true), (Lines{"KVB_BN_0585.ogg", "KVB_BN_0206.ogg"}));
}

class RecordedPopUps : public AchievementPopUps
{
public:
    // Only the text is kept and no window opens, so the scoring can run without a screen and a
    // test can read which messages it would have shown, and how many.
    void showAchievementWindow(std::string const& text, bool, AchievementWindow::Type) override
    {
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

// The scoring rule on a fresh record, with the round's activity.
class RudPotionScoring : public testing::Test
{
protected:
    RoundOutcome score(int right, int level, int sublevel, float stored)
    {
        // The entry [2][1] is this game's place in the record's tables, the same one the
        // developer-key tests read after a whole round.
        record.gameLevel[2][1] = level;
        record.gameSublevel[2][1] = sublevel;
        // A stored score of -1 stands for no earlier round; other values are shares of right
        // answers, such as 0.6 for 3 of 5. Level, sublevel and score are set anew on each call,
        // but achievements and pop-ups add up within a test.
        record.previousScores[2][1][0] = stored;
        // A new activity is needed for each call, because the scoring closes the one it is given
        // and leaves the pointer empty.
        activity = boost::make_shared<ActivityLogEvent>("RUD1", "", "");
        return Rud::scoreRound(record, popUps, right, activity);
    }

    // The order of these members matters: they are initialised from top to bottom, and the record
    // is a reference into the bench's player, so the bench must exist first.
    ProductBench bench;
    VozidevUdevPlayer& record = *bench.player();
    RecordedPopUps popUps;
    boost::shared_ptr<ActivityLogEvent> activity;
};

TEST_F(RudPotionScoring, NothingRightDropsAtOnceAndForgets)
{
    // Sublevel 2 becomes 1 although the stored round was perfect, and the stored score goes back
    // to -1, so the next round counts as a first one again.
    score(0, 1, 2, 1.0f);
    EXPECT_EQ(record.gameSublevel[2][1], 1);
    EXPECT_FLOAT_EQ(record.previousScores[2][1][0], -1.0f);
    EXPECT_FALSE(activity) << "closed";
    EXPECT_TRUE(popUps.shown.empty());
}

TEST_F(RudPotionScoring, AFirstRoundOnlyStores)
{
    // 3 right of 5 gives 0.6. With nothing to average it with, it is stored for the next round and
    // the sublevel stays at 2; the chapter score is written all the same.
    score(3, 1, 2, -1.0f);
    EXPECT_EQ(record.gameSublevel[2][1], 2);
    EXPECT_FLOAT_EQ(record.previousScores[2][1][0], 0.6f);
    EXPECT_FLOAT_EQ(record.chapterScore[2][1], 0.6f);
}

TEST_F(RudPotionScoring, TwoRoundsAverageUpStayOrDown)
{
    // Each case scores 3 right, so 0.6, against a different earlier round. The results sit on the
    // edges of the rule: 0.8 already goes up, 0.6 still stays, and 0.4 with 0.6 makes 0.5 and goes
    // down.
    struct Case
    {
        float stored;
        int right;
        int sublevel;
    };
    // 0.6 with 1.0 is exactly 0.8; 0.6 with 0.6 exactly 0.6; 0.6 with 0.4 below it.
    for (const Case& c : {Case{1.0f, 3, 3}, Case{0.6f, 3, 2}, Case{0.4f, 3, 1}})
    {
        score(c.right, 1, 2, c.stored);
        EXPECT_EQ(record.gameSublevel[2][1], c.sublevel) << c.stored;
        // An average uses up the stored score whichever way it goes, so moves come from pairs of
        // rounds, not from a running average.
        EXPECT_FLOAT_EQ(record.previousScores[2][1][0], -1.0f) << c.stored;
    }
    // The three cases share one list of pop-ups, so this also shows that staying and going down
    // showed none.
    EXPECT_EQ(popUps.shown, std::vector<std::string>{"Level Up"});
    EXPECT_FALSE(record.hasAchievement(AchievementName::Type(12)));
}

TEST_F(RudPotionScoring, LevelThreeThroughAnAverageGrantsTwelve)
{
    // Being at level index 3 is not enough for achievement 12. A first round only stores its
    // score, and a round with nothing right skips the average, so neither may grant it.
    score(5, 3, 0, -1.0f); // a first round there
    EXPECT_FALSE(record.hasAchievement(AchievementName::Type(12)));
    score(0, 3, 0, 1.0f); // a round with nothing right
    EXPECT_FALSE(record.hasAchievement(AchievementName::Type(12)));
    // Sublevel 3 is the last of its level: an average of 1.0 moves on to the next level, here from
    // 2 to 3, and that move grants the achievement.
    score(5, 2, 3, 1.0f);
    EXPECT_EQ(record.gameLevel[2][1], 3);
    EXPECT_TRUE(record.hasAchievement(AchievementName::Type(12)));
    EXPECT_EQ(popUps.shown, std::vector<std::string>{"Level Up"});
    // Staying there keeps it, with no second pop-up.
    score(4, 3, 0, 1.0f);
    EXPECT_TRUE(record.hasAchievement(AchievementName::Type(12)));
    EXPECT_EQ(popUps.shown.size(), 1u);
}

// Which of `blinkers` are blinking now, by index.
std::vector<int> playing(const std::vector<BlinkControllerPtr>& blinkers)
{
    // Empty entries are passed over, because some slots have no blinker. The indexes come out in
    // rising order, so the result can be compared with a written list.
    std::vector<int> found;
    for (std::size_t i = 0; i < blinkers.size(); ++i)
        if (blinkers[i] && blinkers[i]->isPlaying())
            found.push_back(int(i));
    return found;
}

// The round on the bench, answered through the touch path by reading the right placard.
class RudPotionRound : public RudPotion
{
protected:
    explicit RudPotionRound(const ProductBench::Options& options = ProductBench::Options()) : RudPotion(options) {}

    // Both helpers read the question being asked at the moment of the call, so they belong before
    // the tap; afterwards the round may have moved on to another question.
    int right() const { return game->asked().correctSlot; }
    // Slot 0 unless that is the right one, then slot 1. Repeated wrong tries on one question thus
    // hit the same placard, which the round must count each time.
    int wrong() const { return right() == 0 ? 1 : 0; }
    testing::AssertionResult tap(int slot) { return bench.press("placard" + std::to_string(slot)); }
    // Taps `slot` and waits until the tap is judged and the round has moved on from it.
    void answer(int slot)
    {
        // Both values are read before the tap, because the wait recognises the judgement by a
        // change in them.
        const int index = game->questionNumber();
        const int tries = game->wrongTriesMade();
        // A failed assertion in this helper leaves the helper only; the calling test goes on to
        // its next line, where a wait for the tap usually fails in turn.
        ASSERT_TRUE(tap(slot));
        ASSERT_TRUE(bench.waitUntil(
            [=] {
                // A right answer shows as a new question number and a wrong one as another try.
                // After the last question there is no next number, so the end of the round counts
                // as well.
                return game->questionNumber() != index || game->wrongTriesMade() != tries ||
                       game->step() == Rud::ROUND_END;
            },
            "the tap judged", 3000));
    }
    // The help key pressed `count` times, each once the question waits for its tap.
    void pressHints(int count)
    {
        for (int press = 0; press < count; ++press)
        {
            // A press while a hint is playing does not move the cycle on, so each press waits for
            // the round to be ready. The last press is not waited for: its hint has only just
            // begun when this returns.
            ASSERT_TRUE(waitForTap(game->questionNumber()));
            bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
        }
    }
    // The cycle's hints that are left heard out, as a child pressing on would: the next
    // press gives its first hint, the chime.
    void finishHintCycle()
    {
        // The presses left until the cycle is complete: after one hint (3 - 1) % 3 = 2, after two
        // 1. The outer remainder turns the 3 of a complete cycle into 0, so nothing is pressed
        // then.
        pressHints((3 - game->hintStep() % 3) % 3);
        ASSERT_TRUE(waitForTap(game->questionNumber()));
        ASSERT_EQ(game->hintStep() % 3, 0);
    }
    // `rightCount` questions right at once, the rest three times wrong.
    void playRound(int rightCount)
    {
        // Three wrong tries end a question without a point. playRound(3) answers questions 0 to 2
        // at once and misses 3 and 4 with six wrong taps, and returns once the last tap is judged,
        // before the closing.
        for (int q = 0; q < Rud::NUM_QUESTIONS; ++q)
        {
            if (q < rightCount)
            {
                ASSERT_TRUE(waitForTap(q));
                answer(right());
                continue;
            }
            for (int i = 0; i < 3; ++i)
            {
                ASSERT_TRUE(waitForTap(q));
                answer(wrong());
            }
        }
    }
};

TEST_F(RudPotionRound, ARightTapAfterAWrongOneEarnsNothing)
{
    // Question 0 is answered right only at the second try: the round moves on, but the count of
    // right answers stays 0. Question 1, right at once, then brings it to 1.
    ASSERT_TRUE(start(1, 2));
    ASSERT_TRUE(waitForTap(0));
    answer(wrong());
    ASSERT_TRUE(waitForTap(0));
    answer(right());
    ASSERT_TRUE(waitForTap(1));
    EXPECT_EQ(game->rightAnswers(), 0);
    answer(right());
    ASSERT_TRUE(waitForTap(2));
    EXPECT_EQ(game->rightAnswers(), 1);
    EXPECT_EQ(bench.records("WrongAnswer").size(), 1u);
    // The log keeps both right taps although just one earned a point, so the number of these
    // records is not the score.
    EXPECT_EQ(bench.records("CorrectAnswer").size(), 2u);
    // Level 1 with sublevel 2 has the id 171 + 4 + 2 = 177.
    EXPECT_EQ(bench.records("CorrectAnswer")[0]["question"].asInt(), 177);
}

TEST_F(RudPotionRound, ThreeWrongTriesRevealTheRightPlacard)
{
    ASSERT_TRUE(start(0, 2));
    for (int q = 0; q < Rud::NUM_QUESTIONS; ++q)
    {
        // This mark covers the whole question, since the extra line of the second re-ask comes
        // before the third tap. The later mark, taken just before that tap, ties the reveal's line
        // to it.
        const std::size_t mark = bench.soundMark();
        for (int i = 0; i < 2; ++i)
        {
            ASSERT_TRUE(waitForTap(q));
            answer(wrong());
        }
        ASSERT_TRUE(waitForTap(q));
        // The blinker is fetched while the question still waits. After the reveal the round goes
        // on, and the right slot might then be read from the next question.
        const BlinkControllerPtr blinker = game->potionScene().placardBlinkers().at(std::size_t(right()));
        const std::size_t tapped = bench.soundMark();
        ASSERT_TRUE(tap(wrong()));
        ASSERT_TRUE(bench.waitForLine("KVB_RUD_0185.ogg", tapped, 3000)) << "the reveal";
        // The count says how many spoken items have ended. The right placard blinks between the
        // end of the first and the end of the second, so it is checked once on each side of that
        // change.
        ASSERT_TRUE(bench.waitUntil([&] { return game->revealItemsPlayed() == 1; }, "the first reveal item", 3000));
        EXPECT_TRUE(blinker->isPlaying()) << "question " << q;
        ASSERT_TRUE(bench.waitUntil([&] { return game->revealItemsPlayed() == 2; }, "the second reveal item", 3000));
        EXPECT_FALSE(blinker->isPlaying());
        EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0206.ogg")) << "the second re-ask's extra line";
        if (q < Rud::NUM_QUESTIONS - 1)
        {
            ASSERT_TRUE(waitForTap(q + 1));
            EXPECT_FALSE(bench.heardSince(mark, "ZOHBN0321.ogg")) << "question " << q;
        }
    }
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}, 3000));
    EXPECT_EQ(game->rightAnswers(), 0);
    // Five questions with three wrong tries each make 15 records.
    EXPECT_EQ(bench.records("WrongAnswer").size(), 15u);
    // The whole session is searched, so the line has to come exactly once, after the last reveal,
    // and not earlier in the visit either.
    const std::vector<std::string> heard = bench.soundFilesFrom(0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ZOHBN0321.ogg"), 1) << "after the fifth question only";
}

TEST(RudPotionProgress, TheProgressLineFollowsTheFirstRightAnswer)
{
    // Several seeds are tried because the line is one of five; the test accepts whichever is said
    // and asks only whether one came.
    for (unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        ProductBench::Options options;
        options.seed = seed;
        GameBench seeded(options);
        GameBench::Setup setup{GameCharacter::Rud, LS_Game::MultipleChoice, 1, 2, {{Rud::kIntroFlag, true}}, {3}};
        Rud* round = seeded.start(new Rud(), setup);
        ASSERT_TRUE(round);
        const char* const lines[5] = {"KVB_RUD_0169.ogg", "KVB_RUD_0170.ogg", "KVB_RUD_0171.ogg", "KVB_RUD_0172.ogg",
                                      "KVB_RUD_0177.ogg"};
        const auto progressSince = [&](std::size_t mark)
        {
            int heard = 0;
            for (const char* line : lines)
                heard += seeded.heardSince(mark, line);
            return heard;
        };
        for (int q = 0; q < 3; ++q)
        {
            ASSERT_TRUE(seeded.waitUntil([&] { return round->step() == Rud::WAIT_FOR_ANSWER; }, "waiting", 3000));
            // The mark is set just before the tap and the wait ends at the next prompt, so the
            // count covers precisely what was said between the two questions.
            const std::size_t mark = seeded.soundMark();
            ASSERT_TRUE(seeded.press("placard" + std::to_string(round->asked().correctSlot)));
            ASSERT_TRUE(
                seeded.waitUntil([&] { return round->step() == Rud::QUESTION_PROMPT; }, "the next question", 3000));
            // After the first right answer always, after the second never.
            if (q < 2)
            {
                EXPECT_EQ(progressSince(mark), q == 0 ? 1 : 0) << "after right answer " << q + 1;
            }
        }
    }
}

// The wrong-answer tint takes its times whatever the frame.
class RudPotionFrames : public RudPotionRound, public testing::WithParamInterface<unsigned>
{
protected:
    // This has to be static: it runs to make the argument of the base class, before the fixture
    // itself exists. GetParam() is static as well and can be used that early.
    static ProductBench::Options options()
    {
        ProductBench::Options options;
        options.frameMs = GetParam();
        return options;
    }
    RudPotionFrames() : RudPotionRound(options()) {}
};

TEST_P(RudPotionFrames, TheTintFadesInAndOutInItsTime)
{
    ASSERT_TRUE(start(1, 2));
    ASSERT_TRUE(waitForTap(0));
    ASSERT_TRUE(tap(wrong()));
    ASSERT_TRUE(bench.waitUntil([&] { return game->potionScene().tintFading(); }, "the tint", 3000));
    const std::uint64_t begun = bench.nowMs();
    // The peak shows that the tint really came in; the last value and the flag follow its
    // direction. Once the tint has begun to fall it may not rise again, apart from 0.001 for
    // rounding.
    float peak = 0.0f;
    float last = 0.0f;
    bool fell = false;
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            const float alpha = float(game->potionScene().tintAlpha());
            if (alpha < last)
                fell = true;
            else if (fell && alpha > last + 0.001f)
                ADD_FAILURE() << "the tint rose again";
            last = alpha;
            peak = std::max(peak, alpha);
            return !game->potionScene().tintFading();
        },
        "the tint's end", 200));
    const std::uint64_t ended = bench.nowMs();
    // The fade takes 1000 ms in all. Its start and end are each noticed only at a frame, hence a
    // tolerance of two frames: 32 ms at 16 ms a frame, 200 ms at 100.
    EXPECT_NEAR(double(ended - begun), 1000.0, 2.0 * GetParam());
    // With 100 ms frames the exact top can fall between two looks, so the peak is only asked to
    // come close to 1.
    EXPECT_GT(peak, 0.9f);
    EXPECT_EQ(game->potionScene().tintAlpha(), tFixed());
    EXPECT_EQ(game->potionScene().tint()->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->step(), Rud::WRONG_ENCOURAGEMENT);
}

// At 16 ms the fade is seen in some sixty steps, at 100 ms in about ten. A fade that moved by a
// fixed amount per frame could not last the same time in both.
INSTANTIATE_TEST_SUITE_P(FrameSteps, RudPotionFrames, testing::Values(16u, 100u));

TEST_F(RudPotionRound, ATouchAnywhereRestartsTheQuietTime)
{
    ASSERT_TRUE(start(1, 2));
    ASSERT_TRUE(waitForTap(0));
    const std::size_t mark = bench.soundMark();
    // Two stretches of 6000 ms with a touch between them: the reminder stays away for 12 seconds
    // because the touch started the count again, then follows soon after. The touch at (2, 2) is
    // in a corner, so it has nothing to do with a placard.
    bench.runFor(6000);
    bench.tap(2, 2);
    bench.runFor(6000);
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0589.ogg"));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0589.ogg", mark, 100));
    ASSERT_TRUE(waitForTap(0));
}

TEST_F(RudPotionRound, FourHintPressesCycle)
{
    ASSERT_TRUE(start(1, 3)); // type 7
    ASSERT_TRUE(waitForTap(0));
    const std::size_t mark = bench.soundMark();
    // The first hint only plays its chime and asks the question again, so the prompt's line is
    // what proves that it has passed.
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->hintStep(), 1);
    ASSERT_TRUE(waitForTap(0));
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0587.ogg") || bench.heardSince(mark, "KVB_BN_0583.ogg"));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    // The second hint is still playing here, so the next press finds the round busy and the step
    // has to stay at 2.
    EXPECT_EQ(game->step(), Rud::HINT);
    // A press while the hint plays changes nothing.
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->hintStep(), 2);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0609.ogg", mark, 1500));
    ASSERT_TRUE(waitForTap(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0614.ogg", mark, 1500));
    ASSERT_TRUE(waitForTap(0));
    const std::size_t fourth = bench.soundMark();
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    // After the third hint the cycle starts again, so the fourth effective press counts as step 1
    // and brings the chime, not another explanation.
    EXPECT_EQ(game->hintStep(), 1);
    ASSERT_TRUE(waitForTap(0));
    EXPECT_FALSE(bench.heardSince(fourth, "KVB_BN_0606.ogg"));
    // Four presses moved the cycle and one came while a hint was playing; the ignored one is
    // logged too.
    EXPECT_EQ(bench.records("HintRequest").size(), 5u) << "every press is logged";
    EXPECT_TRUE(bench.player()->hasAchievement(AchievementName::Type(2)));
}

// The first hint moves on when its chime ends. A press the round has no use for meanwhile
// (a placard while answers are off, a key it does not use, the hint key again) answers
// without cutting the chime off, and the question is asked again, on either model.
class RudHintChime : public RudPotionRound, public testing::WithParamInterface<bool>
{
protected:
    RudHintChime() : RudPotionRound(GetParam() ? ProductBench::handheld() : ProductBench::Options()) {}
};

TEST_P(RudHintChime, APressDuringTheChimeLeavesItToEnd)
{
    ASSERT_TRUE(start(1, 2));
    // Each press is kept as a function, so it can be made at the one moment that matters, while
    // the chime is sounding.
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"a placard", [&] { ASSERT_TRUE(tap(0)); }},
        {"an unused key", [&] { bench.pressAndRelease(0x1); }},
        {"the hint key", [&] { bench.pressAndRelease(Tovarin::Quenta::kButtonHint); }},
    };
    for (const auto& press : presses)
    {
        SCOPED_TRACE(press.first);
        // The chime is the first hint of the cycle. Each pass leaves the cycle at step 1, so the
        // two remaining hints are heard out before the next press can give the chime again.
        finishHintCycle();
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
        // The short limit keeps the test inside the chime: the press that follows has to come
        // while it is still sounding.
        ASSERT_TRUE(bench.waitForLine("h_WIXL_HintButtonSfx_6.ogg", mark, 5));
        ASSERT_EQ(game->step(), Rud::HINT);
        press.second();
        EXPECT_FALSE(bench.heardSince(mark, "h_WIXL_LimitSfx_6.ogg")) << "the chime is left to end";
        // The chime's end is what moves the round on. If the press had replaced that sound, the
        // question would not come back and this wait would run out.
        ASSERT_TRUE(waitForTap(0, 600));
        EXPECT_EQ(game->questionNumber(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, RudHintChime, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "handheld" : "tablet"; });

TEST_F(RudPotionRound, APictureTypesThirdHintShowsHowToPlay)
{
    ASSERT_TRUE(start(1, 0)); // type 4
    // Two hints are used up first, so that the next press is the third. For a picture type it
    // leads to the how-to-play instead of a spoken sum.
    pressHints(2);
    ASSERT_TRUE(waitForTap(0));
    const std::size_t mark = bench.soundMark();
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    ASSERT_TRUE(waitForState(Rud::HOW_TO_PLAY, 5));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_1028.ogg", mark, 1500));
}

// Blinking in step with the third hint: for each item that ends, the term blinkers then
// playing (4 for the "?").
std::vector<std::vector<int>> thirdHintBlinks(GameBench& bench, Rud* game)
{
    std::vector<std::vector<int>> seen;
    // Starting from -1 makes the first look count as a change, so entry 0 shows the state before
    // an item has ended.
    int item = -1;
    EXPECT_TRUE(bench.waitUntil(
        [&]
        {
            // A snapshot is taken only when the count of ended items changes, so entry i shows
            // what blinks after i items. The final change may add one entry more than expected,
            // which is why the callers ask for at least their number.
            if (game->hintItemsPlayed() != item)
            {
                item = game->hintItemsPlayed();
                std::vector<int> now = playing(game->potionScene().termBlinkers());
                if (game->potionScene().questionMarkBlink()->isPlaying())
                    now.push_back(4);
                seen.push_back(now);
            }
            return game->step() == Rud::QUESTION_PROMPT;
        },
        "the third hint's end", 3000));
    return seen;
}

TEST_F(RudPotionRound, TheThirdHintBlinksInStepWithItsSpeech)
{
    ASSERT_TRUE(start(2, 3)); // type 11: its unknown term anywhere
    // The expected lists hold only for a gap at term 2, so type 11 is played until such a question
    // comes. The left side is then terms 0 and 1, the known right part is term 3, and 4 is the
    // question mark.
    ASSERT_TRUE(playUntilAsked([](const PotionQuestion& q) { return q.unknownTerm == 2; }, "question a + b = ? + d"));
    // Items ended: none, the sound, 0615, the total, 0611, 0616, then the end.
    const std::vector<std::vector<int>> expected = {{}, {0, 1}, {0, 1}, {4}, {3, 4}, {0, 1}};
    // The cycle, then the cycle again: the chime, the second hint, then the third.
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        // The second pass goes through the same three hints on the same question, to show that the
        // first left no blinker running and no count standing.
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        pressHints(3);
        const std::vector<std::vector<int>> eleven = thirdHintBlinks(bench, game);
        ASSERT_GE(eleven.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(eleven[i], expected[i]) << "after item " << i;
        EXPECT_TRUE(playing(game->potionScene().termBlinkers()).empty());
    }
}

// Types 6 to 9: m, the "?", s, m again.
TEST_F(RudPotionRound, ASubtractionsThirdHintBlinksTheTotalTheQuestionAndThePart)
{
    ASSERT_TRUE(start(2, 1)); // type 9
    ASSERT_TRUE(waitForTap(0));
    // The cycle: the chime, the second hint, then the third.
    pressHints(3);
    const std::vector<std::vector<int>> nine = thirdHintBlinks(bench, game);
    // Type 9 reads total = ? + part, with the total at term 1 and the part at term 3. The lists
    // are therefore 1 for the total, 4 for the question mark, 3 for the part and 1 again.
    const std::vector<std::vector<int>> nineExpected = {{}, {1}, {4}, {3}, {1}};
    ASSERT_GE(nine.size(), nineExpected.size());
    for (std::size_t i = 0; i < nineExpected.size(); ++i)
        EXPECT_EQ(nine[i], nineExpected[i]) << "after item " << i;
}

TEST_F(RudPotionRound, AHintStoppedHalfWayLeavesNothingBlinking)
{
    ASSERT_TRUE(start(1, 2)); // type 6
    ASSERT_TRUE(waitForTap(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    ASSERT_TRUE(waitForTap(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    // After two items of the second hint the question mark is blinking. The speech is cut at that
    // point, so there is something to clear away.
    ASSERT_TRUE(bench.waitUntil([&] { return game->hintItemsPlayed() == 2; }, "the explanation's second item", 1500));
    EXPECT_TRUE(game->potionScene().questionMarkBlink()->isPlaying());
    game->audio().stopSpeech();
    bench.frames(3);
    // Blinkers are held in several places, the two signs' own ones and the lists by term and by
    // slot, so each place is checked.
    EXPECT_FALSE(game->potionScene().questionMarkBlink()->isPlaying());
    EXPECT_FALSE(game->potionScene().equalSignBlink()->isPlaying());
    EXPECT_TRUE(playing(game->potionScene().termBlinkers()).empty());
    EXPECT_TRUE(playing(game->potionScene().blinkersBySlot()).empty());
    // Cutting the speech stops the blinking but does not count as the hint's end, so the round
    // stays in this step and does not ask the question again.
    EXPECT_EQ(game->step(), Rud::HINT);
}

TEST_F(RudPotionRound, TheHowToPlayPointsItemByItem)
{
    // With the intro unheard the how-to-play comes by itself, without a hint. Type 7 reads total =
    // part + ? in one of its orders, with terms 1 and 3 the given numbers.
    ASSERT_TRUE(start(1, 3, false)); // type 7: terms 1 and 3 are given
    ASSERT_TRUE(waitForState(Rud::HOW_TO_PLAY));
    struct Seen
    {
        bool equal, question, stylus;
        std::vector<int> terms;
    };
    // The key is the number of items ended, and the first look at each number is kept, so the map
    // shows what was switched on as each item began.
    std::map<int, Seen> seen;
    // Both start beyond any place the pointer reaches, so the first look replaces them.
    float leftmost = 1000.0f, rightmost = 0.0f;
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            const int item = game->howToPlayItemsPlayed();
            if (item >= 6 && item <= 8)
            {
                // The tablet's sweep: 20 to the right at 210 high, again and again.
                const Vector3<tFixed> at = game->potionScene().pointer()->localTransform.getTranslation();
                EXPECT_EQ(at.y, tFixed(210));
                leftmost = std::min(leftmost, float(at.x));
                rightmost = std::max(rightmost, float(at.x));
            }
            // The step is checked again because the look that ends the wait comes after the
            // how-to-play has left, when its blinkers are already off.
            if (!seen.count(item) && game->step() == Rud::HOW_TO_PLAY)
                seen[item] = Seen{game->potionScene().equalSignBlink()->isPlaying(),
                                  game->potionScene().questionMarkBlink()->isPlaying(),
                                  game->potionScene().pointer()->cullMode != Spatial::CullHidden,
                                  playing(game->potionScene().termBlinkers())};
            return game->step() != Rud::HOW_TO_PLAY;
        },
        "the how-to-play's end", 6000));
    // The counts run from 0, before the first item has ended, to 10.
    ASSERT_EQ(seen.size(), 11u);
    for (int item = 0; item < 11; ++item)
    {
        SCOPED_TRACE("items ended " + std::to_string(item));
        // In the order of the speech: the equal sign blinks first, then the given terms, then the
        // pointer appears and stays while the question mark has its turn, and the equal sign
        // closes.
        EXPECT_EQ(seen[item].equal, item == 2 || item == 3 || item == 10);
        EXPECT_EQ(seen[item].question, item == 8 || item == 9);
        EXPECT_EQ(seen[item].stylus, item >= 6);
        const std::vector<int> given = item == 4 || item == 5 ? std::vector<int>{1, 3} : std::vector<int>();
        EXPECT_EQ(seen[item].terms, given);
    }
    EXPECT_EQ(game->potionScene().pointer()->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->step(), Rud::QUESTION_PROMPT);
    EXPECT_GE(leftmost, 360.0f);
    // The pointer starts at 360 and moves on at once, so the leftmost look may lie a little to the
    // right of it. The right end is met exactly: 360 + 20 = 380.
    EXPECT_LT(leftmost, 362.0f);
    EXPECT_EQ(rightmost, 380.0f);
}

TEST_F(RudPotionRound, DeveloperKeysWinOrRestart)
{
    ASSERT_TRUE(start(1, 2));
    bench.player()->cheatsEnabled = true;
    ASSERT_TRUE(waitForTap(0));
    answer(right());
    ASSERT_TRUE(waitForTap(1));
    const bool tablet = Application::isHalvix();
    // The same bit means different things on the two models: 0x4 restarts on the tablet and wins
    // on the handheld, so the key has to be chosen by model.
    bench.pressAndRelease(tablet ? 0x4 : 0x2); // restart
    ASSERT_TRUE(waitForTap(0));
    // The restart forgets the answer already given but stays within the same visit, so no second
    // start is logged.
    EXPECT_EQ(game->rightAnswers(), 0);
    EXPECT_EQ(bench.records("ActivityStart").size(), 1u);
    bench.pressAndRelease(tablet ? 0x1 : 0x4); // all right
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}, 60));
    // Winning by key goes through the ordinary scoring: 5 of 5 is stored as 1.0, and the exit has
    // the reason of a round played to its end.
    EXPECT_FLOAT_EQ(bench.player()->chapterScore[2][1], 1.0f);
    ASSERT_TRUE(waitForState(Rud::OUTRO, 5));
}

class RudPotionHandheld : public RudPotionRound
{
protected:
    RudPotionHandheld() : RudPotionRound(ProductBench::handheld()) {}
};

TEST_F(RudPotionHandheld, DeveloperKeysLoseOnTheirOwnBits)
{
    ASSERT_TRUE(start(1, 2));
    bench.player()->cheatsEnabled = true;
    ASSERT_TRUE(waitForTap(0));
    bench.pressAndRelease(0x2); // the tablet's all wrong: the handheld's restart
    ASSERT_TRUE(waitForTap(0));
    // The key restarted the round and nothing more: had it lost the round, as on the tablet, an
    // exit would have been logged here.
    EXPECT_TRUE(bench.records("ActivityExit").empty());
    bench.pressAndRelease(0x8); // all wrong
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}, 60));
    EXPECT_FLOAT_EQ(bench.player()->chapterScore[2][1], 0.0f);
    // A round with nothing right drops a sublevel at once, without waiting for a second round, so
    // this one loss already logs the step down.
    EXPECT_EQ(bench.records("LevelDown").size(), 1u);
}

// An unused key in the frame where the naming list's last line ends, before the game has
// heard of it (on the handheld such a key says a line of its own into quiet): the list's
// end still judges the tap.
TEST_F(RudPotionHandheld, AKeyAsTheNamingListEndsLeavesTheTapJudged)
{
    ASSERT_TRUE(start(1, 2));
    ASSERT_TRUE(waitForTap(0));
    // The name is read before the tap, while the question is sure to be the current one. The
    // naming list ends with the tapped placard's ingredient.
    const std::string named = PotionQuestion::GetIngredientSpeech(game->asked().answerSlots[right()].ingredient);
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(tap(right()));
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            const std::vector<std::string> heard = bench.soundFilesFrom(mark);
            // Two things together mark the moment: the last sound started is the ingredient's
            // name, and it is no longer sounding.
            return !heard.empty() && heard.back() == named && !bench.lineSounding();
        },
        "the naming list played out", 600));
    // This makes sure the moment was met: the list has ended, but the game has not yet acted on
    // it. Later the press would prove nothing.
    ASSERT_EQ(game->step(), Rud::ANSWER_CHOSEN);
    bench.pressAndRelease(Tovarin::Quenta::kButtonA);
    ASSERT_TRUE(bench.waitForRecord("CorrectAnswer", {}, 300));
}

// With an accelerometer the round waits for a shake: the first sample only primes, one
// axis is no shake, two are.
class RudPotionShaken : public RudPotionRound
{
protected:
    static ProductBench::Options options()
    {
        ProductBench::Options options;
        // The device has to be there when the bench is built, as it decides whether the round asks
        // for a shake or mixes by itself.
        options.accelerometer = true;
        return options;
    }
    RudPotionShaken() : RudPotionRound(options()) {}
};

TEST_F(RudPotionShaken, AShakeMixesThePotionThenRudCloses)
{
    ASSERT_TRUE(start(0, 0));
    playRound(5);
    ASSERT_TRUE(waitForState(Rud::SHAKE_PROMPT));
    const std::size_t mark = bench.soundMark();
    // Slightly more than the 7000 ms between two reminders, so the request is heard when the state
    // begins and once more, but not a third time.
    bench.runFor(7100);
    const std::vector<std::string> reminded = bench.soundFilesFrom(mark);
    EXPECT_EQ(std::count(reminded.begin(), reminded.end(), "KVB_BN_0590.ogg"), 2) << "asked, and again after 7000 ms";
    bench.accelerometer(30, 30, 30); // primes
    bench.frame();
    // Compared with the first sample only x has changed, by 30, which is taken for a movement
    // along one axis and ignored.
    bench.accelerometer(0, 30, 30); // one axis
    bench.frames(2);
    EXPECT_EQ(game->step(), Rud::SHAKE_PROMPT);
    // Compared with the sample before, x goes from 0 to 30 and y and z from 30 to 0, so more than
    // one axis moves and the shake counts.
    bench.accelerometer(30, 0, 0);
    const std::size_t shaken = bench.soundMark();
    ASSERT_TRUE(bench.waitForLine("SX_PotionMix.ogg", shaken, 10));
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            // After a perfect round the closing is one of these three lines; which one is left
            // open, so the test accepts each.
            return bench.heardSince(shaken, "KVB_RUD_0187.ogg") || bench.heardSince(shaken, "KVB_RUD_0188.ogg") ||
                   bench.heardSince(shaken, "KVB_RUD_0190.ogg");
        },
        "the closing line", 3000));
}

TEST_F(RudPotionRound, WithoutAnAccelerometerTheGameMixesItself)
{
    ASSERT_TRUE(start(0, 0));
    // Three right of five lead to another group of closing lines than the perfect round in the
    // test above.
    playRound(3);
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitForLine("SX_PotionMix.ogg", mark, 3000));
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            return bench.heardSince(mark, "KVB_RUD_0194.ogg") || bench.heardSince(mark, "KVB_RUD_0195.ogg") ||
                   bench.heardSince(mark, "KVB_RUD_0196.ogg");
        },
        "the closing line", 3000));
    // Searched from the start of the session: without an accelerometer the child must not be asked
    // to shake at any time.
    EXPECT_FALSE(bench.heardSince(0, "KVB_BN_0590.ogg"));
}

TEST(RudPotionTitle, HoldsEverySoundOfTheRound)
{
    const std::vector<std::string> files = {"KVB_RUD_0159.ogg",
                                            "KVB_RUD_0160.ogg",
                                            "KVB_RUD_0161.ogg",
                                            "KVB_RUD_0164.ogg",
                                            "KVB_RUD_0166.ogg",
                                            "KVB_RUD_0167.ogg",
                                            "KVB_RUD_0169.ogg",
                                            "KVB_RUD_0170.ogg",
                                            "KVB_RUD_0171.ogg",
                                            "KVB_RUD_0172.ogg",
                                            "KVB_RUD_0177.ogg",
                                            "KVB_RUD_0098.ogg",
                                            "KVB_RUD_0179.ogg",
                                            "KVB_RUD_0181.ogg",
                                            "KVB_RUD_0183.ogg",
                                            "KVB_RUD_0184.ogg",
                                            "KVB_RUD_0185.ogg",
                                            "KVB_RUD_0187.ogg",
                                            "KVB_RUD_0188.ogg",
                                            "KVB_RUD_0190.ogg",
                                            "KVB_RUD_0194.ogg",
                                            "KVB_RUD_0195.ogg",
                                            "KVB_RUD_0196.ogg",
                                            "KVB_RUD_2001.ogg",
                                            "KVB_BN_1028.ogg",
                                            "KVB_BN_1029.ogg",
                                            "KVB_BN_0206.ogg",
                                            "KVB_BN_0524.ogg",
                                            "KVB_BN_4005.ogg",
                                            "VRU_BN_0046.ogg",
                                            "ZOHBN0321.ogg",
                                            "SX_PotionCA.ogg",
                                            "SX_PotionWA.ogg",
                                            "SX_PotionMix.ogg",
                                            "half_second_silence.ogg",
                                            "one_second_silence.ogg",
                                            "h_WIXL_HintButtonSfx_6.ogg",
                                            "h_SX_SelectSfx_6.ogg",
                                            "h_WIXL_CorrectAnswerSfx_6.ogg",
                                            "h_WIXL_WrongAnswerSfx_6.ogg",
                                            "h_WIXL_LimitSfx_6.ogg",
                                            "VRO_BN_0008.ogg"};
    std::vector<std::string> all = files;
    // Adds the numbers 580 to 592 and 606 to 617, 25 files in all. The gap from 593 to 605 is left
    // out because this check does not ask for those recordings.
    for (int n = 580; n <= 617; ++n)
        if (n < 593 || n > 605)
        {
            char name[32];
            // The literal 0 and three digits make four: 580 becomes KVB_BN_0580.ogg, which fits
            // the buffer with room to spare.
            std::snprintf(name, sizeof name, "KVB_BN_0%03d.ogg", n);
            all.push_back(name);
        }
    for (const std::string& file : all)
        EXPECT_TRUE(std::ifstream(ProductBench::builtTitle() + "/audio/" + file).good()) << file;
}

// The tint half faded in and a right answer shown in the equation, on both models.
struct MomentCase
{
    const char* name;
    bool handheld;
    // Chooses the moment: true for a wrong tap with the tint coming in, false for a right tap with
    // the answer shown in the equation.
    bool tint;
};

class RudPotionMoments : public testing::TestWithParam<MomentCase>
{
};

TEST_P(RudPotionMoments, LooksLikeItsReference)
{
    const MomentCase moment = GetParam();
    GameBench bench(moment.handheld ? ProductBench::handheld() : ProductBench::Options());
    // Level 2 with sublevel 1 is already type 9, the type of the fixed question, so the swap below
    // changes the numbers and not the shape of the equation.
    GameBench::Setup setup{GameCharacter::Rud, LS_Game::MultipleChoice, 2, 1, {{Rud::kIntroFlag, true}}, {0}};
    Rud* game = bench.start(new Rud(), setup);
    ASSERT_TRUE(game);
    ASSERT_TRUE(bench.waitUntil([&] { return game->step() == Rud::WAIT_FOR_ANSWER; }, "the question", 3000));
    // The pictures' fixed question, which no draw makes (see RudPotionLooks).
    game->askInstead(asked(9, 7, 0, {5, 5, 12, 0}));
    bench.frame(); // the new placards placed
    // In the fixed question slot 1 is right and says 7, while slot 0 says 9 and so brings the
    // tint.
    const int slot = moment.tint ? 0 : 1;
    ASSERT_TRUE(bench.press("placard" + std::to_string(slot)));

    if (moment.tint)
    {
        // The picture is taken at the first frame at or past 160 ms of the fade. The tint is still
        // changing then, so another frame length would give another shade than the reference.
        ASSERT_TRUE(
            bench.waitUntil([&] { return game->potionScene().tintFading() && game->potionScene().tintTime() >= 160; },
                            "the tint half in", 3000));
    }
    else
    {
        ASSERT_TRUE(bench.waitUntil([&] { return game->step() == Rud::CORRECT_ANSWER; }, "the answer", 3000));
    }
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + moment.name + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Models, RudPotionMoments,
                         testing::Values(MomentCase{"rud-potion-tint-480x272", false, true},
                                         MomentCase{"rud-potion-tint-320x240", true, true},
                                         MomentCase{"rud-potion-answer-480x272", false, false},
                                         MomentCase{"rud-potion-answer-320x240", true, false}),
                         [](const testing::TestParamInfo<MomentCase>& info) {
                             return std::string(info.param.handheld ? "handheld" : "tablet") +
                                    (info.param.tint ? "Tint" : "Answer");
                         });

} // namespace
