// Rud's potion mixer: its question rules over many seeded draws and as tables (types,
// potions, ids, ingredient order), the equation of every type and its trace; then the
// game on the product bench with the built title: the equation and placards it builds,
// the visit's records and the tutorial flag, the quit question, and a picture and a
// number question on both models against references.

#include "GameBench.h"
#include "MessageLog.h"
#include "SaveDump.h"

#include "CButtonEventQueue.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/MultipleChoice/MultipleChoiceRudGameState.h"
#include "Vandrel/MultipleChoice/PotionEquation.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdlib>
#include <fstream>
#include <set>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHome;
typedef MultipleChoiceRudGameState Rud;
typedef PotionEquation Eq;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

bool isPictureType(int type) { return !PotionQuestion::isNumbersOnly(type); }

// The amounts a question of `type` may show.
std::pair<int, int> amountBounds(int type)
{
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
    default: return {1, 1};
    }
}

TEST(RudPotionQuestions, ASeededSweepKeepsEveryRule)
{
    for (unsigned seed = 1; seed <= 400; ++seed)
        for (int type = 0; type < PotionQuestion::kTypes; ++type)
        {
            std::srand(seed * 131u + unsigned(type));
            PotionQuestion q;
            q.questionType = type;
            q.potionType = int(seed % 8);
            for (int index = 0; index < Rud::NUM_QUESTIONS; ++index)
            {
                q.generate(index);
                SCOPED_TRACE("seed " + std::to_string(seed) + " type " + std::to_string(type) + " question " +
                             std::to_string(index));
                ASSERT_EQ(q.problem(), "");
                const std::pair<int, int> bounds = amountBounds(type);
                for (const PotionQuestion::AnswerSlot& slot : q.answerSlots)
                {
                    ASSERT_GE(slot.amount, bounds.first);
                    ASSERT_LE(slot.amount, bounds.second);
                }
                const int target = q.correct().ingredient;
                ASSERT_EQ(target / 3, q.potionType);
                if (index < 3)
                {
                    ASSERT_EQ(target % 3, index);
                }
                const int x = q.correct().amount;
                if (type >= 6 && type <= 9)
                {
                    ASSERT_EQ(q.terms[3], 0);
                    ASSERT_EQ(q.terms[0] + x, q.terms[2]);
                    ASSERT_EQ(q.terms[0], q.terms[1]);
                }
                if (type >= 10)
                {
                    int t[4] = {q.terms[0], q.terms[1], q.terms[2], q.terms[3]};
                    ASSERT_EQ(t[q.unknownTerm], 0);
                    t[q.unknownTerm] = x;
                    ASSERT_EQ(t[0] + t[1], t[2] + t[3]);
                    if (type == 10)
                    {
                        ASSERT_EQ(q.unknownTerm, 1);
                    }
                }
                if (isPictureType(type))
                {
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
    const int expected[3][5] = {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 4}, {8, 9, 10, 11, 8}};
    for (int level = 0; level < 3; ++level)
        for (int sublevel = 0; sublevel < 5; ++sublevel)
        {
            int l = level;
            int s = sublevel;
            EXPECT_EQ(PotionQuestion::questionTypeFor(l, s), expected[level][sublevel]) << level << "." << sublevel;
            EXPECT_EQ(l, level);
        }
    std::set<int> reviewed;
    for (unsigned seed = 1; seed < 200; ++seed)
    {
        std::srand(seed);
        int level = 3;
        int sublevel = 0;
        const int type = PotionQuestion::questionTypeFor(level, sublevel);
        EXPECT_TRUE(level == 1 || level == 2);
        EXPECT_EQ(type, 4 * level + sublevel);
        reviewed.insert(type);
    }
    EXPECT_EQ(reviewed, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(RudPotionQuestions, QuestionIdsAndIngredientNames)
{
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
        EXPECT_GE(q.correct().ingredient, POTION_INGREDIENT::OATS);
        EXPECT_LE(q.correct().ingredient, POTION_INGREDIENT::BUTTER);
    }
}

TEST(RudPotionQuestions, AnInvalidPickWarnsAndDrawsAPotion)
{
    for (int pick : {8, -1, 1000})
    {
        MessageLog::take();
        const int potion = PotionQuestion::potionFor(pick);
        EXPECT_GE(potion, 0);
        EXPECT_LE(potion, 7);
        EXPECT_EQ(MessageLog::count(MessageLog::take(), "Potion type was invalid: picking a new one", 4), 1u) << pick;
    }
    MessageLog::take();
    EXPECT_EQ(PotionQuestion::potionFor(5), 5);
    EXPECT_EQ(MessageLog::take().size(), 0u);
}

// A question as the tests set it: the right placard holds `amount` of cheese.
PotionQuestion asked(int type, int amount = 1, int unknown = 0, std::array<int, 4> terms = {0, 0, 0, 0})
{
    PotionQuestion q;
    q.questionType = type;
    q.correctSlot = 1;
    q.answerSlots[0] = {POTION_INGREDIENT::GARLIC, type == 0 || type == 1 || type == 4 || type == 5 ? 1 : 9};
    q.answerSlots[1] = {POTION_INGREDIENT::CHEESE, amount};
    q.answerSlots[2] = {POTION_INGREDIENT::TOMATO_SAUCE, type == 0 || type == 1 || type == 4 || type == 5 ? 1 : 8};
    q.unknownTerm = unknown;
    std::copy(terms.begin(), terms.end(), q.terms);
    return q;
}

TEST(RudEquation, EachTypesSlotsNumbersAndAnswerPicture)
{
    const Eq::Look E = Eq::Empty, P = Eq::Picture, H = Eq::Placeholder, A = Eq::Plus, Q = Eq::Question, S = Eq::Equal;
    struct Case
    {
        PotionQuestion question;
        std::array<Eq::Look, 7> slots;
        std::array<int, 4> numbers; // -1 none
        int hiddenTerm;             // -1 none
        int unknownTerm;
        int answerPictureSlot;
    };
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
        const Eq eq = Eq::of(c.question);
        for (int slot = 0; slot < Eq::kSlots; ++slot)
            EXPECT_EQ(eq.slots[slot], c.slots[std::size_t(slot)]) << "slot " << slot;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(eq.numbers[k].value, c.numbers[std::size_t(k)]) << "term " << k;
            EXPECT_EQ(eq.numbers[k].hidden, k == c.hiddenTerm) << "term " << k;
        }
        EXPECT_EQ(eq.unknownTerm, c.unknownTerm);
        EXPECT_EQ(eq.setsUnknownTerm, c.question.questionType > 1);
        EXPECT_EQ(eq.answerPictureSlot, c.answerPictureSlot);
    }
}

TEST(RudEquation, TheTraceLines)
{
    const PotionQuestion four = asked(4, 1, 1);
    EXPECT_EQ(Eq::of(four).traceLine(four), "1 cheese.png + ? = 1 cheese.png + 1 cheese.png");
    PotionQuestion six = asked(6, 2, 0, {1, 1, 3, 0});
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
    explicit RudPotion(const ProductBench::Options& options = ProductBench::Options()) : bench(options) {}

    Rud* start(int level, int sublevel, bool introHeard = true, int potion = 0)
    {
        GameBench::Setup setup{GameCharacter::Rud, LS_Game::MultipleChoice, level, sublevel, {}, {potion}};
        setup.tutorials = {{Rud::kIntroFlag, introHeard}};
        game = bench.start(new Rud(), setup);
        return game;
    }
    testing::AssertionResult waitForState(int state, int frameLimit = 3000)
    {
        return bench.waitUntil([=] { return game->currentState == state; }, "state " + std::to_string(state),
                               frameLimit);
    }
    // Until question `index` waits for a tap.
    testing::AssertionResult waitForTap(int index, int frameLimit = 3000)
    {
        return bench.waitUntil(
            [=] {
                return game->questionIndex == index && game->currentState == Rud::WAIT_FOR_ANSWER &&
                       game->answersEnabled;
            },
            "question " + std::to_string(index) + " waiting", frameLimit);
    }
    // Sets the question shown, as the game would have drawn it.
    void show(const PotionQuestion& question)
    {
        game->question = question;
        game->UpdateEquationText();
        game->LoadQuestionArt();
    }
    std::vector<int> activityExits() const
    {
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
    ASSERT_TRUE(start(1, 1));
    ASSERT_TRUE(waitForTap(0));
    show(asked(5, 1, 3));
    ASSERT_EQ(game->slotBlinkers.size(), 7u);
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(bool(game->slotBlinkers[std::size_t(slot)]), slot != 3) << slot;
    ASSERT_TRUE(game->answerPicture);
    EXPECT_EQ(game->answerPicture->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->answerPicture->getParent(), game->equationNode.get());
    // Seven signs and pictures and the answer picture, and nothing else.
    EXPECT_EQ(game->equationNode->getChildQuantity(), 8);
    for (const SpritePtr& picture : game->answerPictures)
        EXPECT_EQ(picture->cullMode, Spatial::CullNever);

    // The next question, a number one, leaves nothing of the last behind.
    show(asked(8, 7, 0, {5, 5, 12, 0}));
    EXPECT_FALSE(game->answerPicture);
    EXPECT_EQ(game->equationNode->getChildQuantity(), 5);
    EXPECT_EQ(game->question.unknownTerm, 3);
    for (int slot : {0, 1})
        EXPECT_FALSE(game->slotBlinkers[std::size_t(slot)]) << slot;
    for (const SpritePtr& picture : game->answerPictures)
        EXPECT_EQ(picture->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->equationNodes[3]->cullMode, Spatial::CullHidden);
    EXPECT_EQ(game->equationNodes[1]->getChildQuantity(), 2) << "12 in two digits";
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(game->answerNumberNodes[std::size_t(k)]->getChildQuantity(),
                  game->question.answerSlots[k].amount >= 10 ? 2 : 1);

    // 12: the tens digit (20 wide) and the units digit (28) centred on the node.
    game->AddText(0, 12, game->equationNodes);
    const boost::shared_ptr<Node>& twelve = game->equationNodes[0];
    ASSERT_EQ(twelve->getChildQuantity(), 2);
    const SpritePtr tens = boost::dynamic_pointer_cast<Sprite>(twelve->getChild(0));
    const SpritePtr ones = boost::dynamic_pointer_cast<Sprite>(twelve->getChild(1));
    ASSERT_TRUE(tens && ones);
    // A digit w wide is drawn centred on w / 2 and moved from there.
    EXPECT_EQ(tens->localTransform.getTranslation().x, tFixed(20 / 2 - 24));
    EXPECT_EQ(ones->localTransform.getTranslation().x, tFixed(28 / 2 - 4));
    EXPECT_EQ(tens->localTransform.getTranslation().z, tFixed(0.5f));
}

TEST_F(RudPotion, TheBackButtonSitsAtTheTopLeft)
{
    ASSERT_TRUE(start(0, 0));
    ASSERT_TRUE(game->backButton);
    EXPECT_EQ(game->backButton->localTransform.getTranslation().x, tFixed(5));
    EXPECT_EQ(game->backButton->localTransform.getTranslation().y, tFixed(272 - 46));
    EXPECT_EQ(game->backButton->tag, 1u);
}

TEST_F(RudPotion, AVisitLogsItsLevelAndIdThenLeaves)
{
    ASSERT_TRUE(start(0, 1, false));
    ASSERT_TRUE(waitForState(Rud::INTRO, 10));
    const std::vector<Json::Value> starts = bench.records("ActivityStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["activity"].asString(), "RUD1");
    EXPECT_EQ(starts[0]["text2"].asString(), "1.2");
    ASSERT_TRUE(game->activityLog);
    EXPECT_EQ(game->activityLog->questionID, 172u);
    EXPECT_EQ(game->question.questionType, 1);

    // Home opens the quit question; no resumes the round; yes ends it once and leaves.
    ASSERT_TRUE(waitForTap(0, 6000));
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog.isShown());
    bench.touchObject(*game->quitDialog.dialog->noButton);
    ASSERT_TRUE(bench.waitUntil([&] { return !game->quitDialog.isAnswering(); }, "the no answer spoken"));
    EXPECT_EQ(game->currentState, Rud::WAIT_FOR_ANSWER);
    EXPECT_TRUE(game->answersEnabled);
    bench.touchObject(*game->backButton);
    ASSERT_TRUE(game->quitDialog.isShown());
    bench.touchObject(*game->quitDialog.dialog->yesButton);
    EXPECT_EQ(activityExits(), std::vector<int>{3});
    ASSERT_TRUE(bench.waitUntil([&] { return bench.top() != game; }, "the screen left", 600));
    EXPECT_EQ(activityExits(), std::vector<int>{3});

    const SaveDump dump = SaveDump::of(bench.playerFolder());
    ASSERT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(dump.file("data.bin")["fields"]["tutorialPlayed"][Rud::kIntroFlag].asInt(), 1);
}

TEST_F(RudPotion, ALevelThreeVisitStillLogsItsOwnId)
{
    ASSERT_TRUE(start(2, 0));
    EXPECT_EQ(bench.records("ActivityStart").at(0)["text2"].asString(), "3.1");
    ASSERT_TRUE(game->activityLog);
    EXPECT_EQ(game->activityLog->questionID, 179u);
    EXPECT_EQ(game->question.questionType, 8);
}

TEST(RudPotionTitle, HoldsTheIngredientLinesAndTheMusic)
{
    std::vector<std::string> files = {"h_SX_RudGame1Music_6.ogg"};
    for (int i = 0; i < POTION_INGREDIENT::Count; ++i)
        files.push_back(PotionQuestion::GetIngredientSpeech(POTION_INGREDIENT::Type(i)));
    for (const std::string& file : files)
        EXPECT_TRUE(std::ifstream(ProductBench::builtTitle() + "/audio/" + file).good()) << file;
}

// A picture question and a number question with a two-digit term on both models, as a
// child sees them while asked.
struct LookCase
{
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
    GameBench::Setup setup{GameCharacter::Rud, LS_Game::MultipleChoice, 0, 0, {{Rud::kIntroFlag, true}}, {0}};
    Rud* game = bench.start(new Rud(), setup);
    ASSERT_TRUE(game);
    ASSERT_TRUE(
        bench.waitUntil([&] { return game->currentState == Rud::WAIT_FOR_ANSWER; }, "the first question", 3000));
    game->question = look.numbers ? asked(9, 7, 0, {5, 5, 12, 0}) : asked(4, 1, 1);
    game->UpdateEquationText();
    game->LoadQuestionArt();
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + look.name + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Models, RudPotionLooks,
                         testing::Values(LookCase{"rud-potion-pictures-480x272", false, false},
                                         LookCase{"rud-potion-pictures-320x240", true, false},
                                         LookCase{"rud-potion-numbers-480x272", false, true},
                                         LookCase{"rud-potion-numbers-320x240", true, true}),
                         [](const testing::TestParamInfo<LookCase>& info) {
                             return std::string(info.param.handheld ? "handheld" : "tablet") +
                                    (info.param.numbers ? "Numbers" : "Pictures");
                         });

} // namespace
