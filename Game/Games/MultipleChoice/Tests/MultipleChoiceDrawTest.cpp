// The multiple-choice question draw, without a game state: where each question type puts
// its answer, labelled and not, over many draws; every shipped level file passes its
// game's rules, and every rule holds on every question of many rounds of them; the repeat a round with too few answers keeps; and the
// levels the draw refuses to start.

#include "MessageLog.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/MultipleChoice/MultipleChoiceGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace Vandrel;

// No application runs here; the framework's hook only has to exist.
void Application::pushFirstState() {}

namespace
{

MultipleChoiceStruct levelOf(int choices, int start, int labelled, int type)
{
    MultipleChoiceStruct level;
    level.choices = choices;
    level.startingNumber = start;
    level.numLabeled = labelled;
    level.questionType = type;
    return level;
}

bool has(const std::vector<int>& labels, int position)
{
    return std::find(labels.begin(), labels.end(), position) != labels.end();
}

bool within(int value, int low, int high) { return value >= low && value <= high; }

// The first rule `question`, drawn from `level`, breaks; "" when it keeps them all.
std::string broken(const MultipleChoiceStruct& level, const MultipleChoiceStruct& question)
{
    const int n = level.numLabeled;
    const int type = level.questionType;
    const int a = question.answer;
    const std::vector<int>& labels = question.labels;
    if (question.choices != level.choices || question.startingNumber != level.startingNumber ||
        question.numLabeled != n || question.questionType != type)
        return "the level's values are not copied";
    const bool labelled = n != level.choices;
    if (!labelled && !labels.empty())
        return "labels on an unlabelled level";
    if (labelled && int(labels.size()) != n)
        return "not numLabeled labels";
    const int gap = (type == 0 || type == 1 || type == 10 || type == 11) ? 2 : 1;
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        if (!within(labels[i], 1, level.choices - 1))
            return "a label outside 1 .. choices - 1";
        for (std::size_t j = 0; j < i; ++j)
            if (std::abs(labels[i] - labels[j]) < gap)
                return "two labels closer than the gap";
    }
    if (!within(a, 0, level.choices - 1))
        return "an answer outside the row";
    if (type == 3 ? !within(question.typeParam, 0, 2) : question.typeParam != 0)
        return "a wrong typeParam";
    bool kept = true;
    switch (type)
    {
    case 0: kept = labelled ? has(labels, a + 1) : within(a, 0, n - 2); break;
    case 1: kept = labelled ? has(labels, a - 1) : within(a, 1, n - 1); break;
    case 2: kept = !has(labels, a); break;
    case 3: kept = within(a, 1, n - 2); break;
    case 4: kept = within(a, 0, n - 3); break;
    case 5: kept = within(a, 2, n - 1); break;
    case 7: kept = within(a, 1, n - 1); break;
    case 8: kept = within(a, 0, n - 2); break;
    case 10: kept = !has(labels, a) && within(a, 0, level.choices - 2); break;
    case 11: kept = !has(labels, a) && within(a, 1, level.choices - 1); break;
    default: // 6 and 9
        kept = within(a, 0, n - 1);
    }
    return kept ? "" : "answer " + std::to_string(a) + " breaks type " + std::to_string(type) + "'s rule";
}

std::set<int> range(int low, int high)
{
    std::set<int> values;
    for (int v = low; v <= high; ++v)
        values.insert(v);
    return values;
}

// The shipped level of each game's level and sublevel.
std::vector<std::pair<MultipleChoiceStruct, int>> shippedLevels()
{
    std::vector<std::pair<MultipleChoiceStruct, int>> levels;
    for (const MultipleChoiceLevels::Game* game : MultipleChoiceLevels::games())
        for (const MultipleChoiceLevels::Game::LevelFile& file : game->files())
        {
            MultipleChoiceStruct values;
            EXPECT_TRUE(MultipleChoiceGame::readLevel(MC_ASSETS + file.name.substr(5), *game, values)) << file.name;
            levels.emplace_back(values, game->questionCount);
        }
    return levels;
}

} // namespace

TEST(MultipleChoiceDraw, EachTypePutsItsAnswerWhereItsRuleSays)
{
    struct Case
    {
        MultipleChoiceStruct level;
        std::set<int> answers; // every answer many draws reach
    };
    const std::vector<Case> cases = {
        {levelOf(5, 1, 5, 0), range(0, 3)},
        {levelOf(10, 1, 4, 0), range(0, 8)},
        // Five labels two apart fit only on the odd positions, whatever comes first.
        {levelOf(10, 1, 5, 0), {0, 2, 4, 6, 8}},
        {levelOf(5, 1, 5, 1), range(1, 4)},
        {levelOf(10, 1, 4, 1), range(2, 9)},
        // A lone label on the last position leaves no place after it: the label is drawn again.
        {levelOf(5, 1, 1, 1), range(2, 4)},
        {levelOf(10, 1, 3, 2), range(0, 9)},
        {levelOf(10, 1, 10, 3), range(1, 8)},
        {levelOf(10, 1, 4, 3), range(1, 2)},
        {levelOf(10, 1, 10, 4), range(0, 7)},
        {levelOf(10, 1, 10, 5), range(2, 9)},
        {levelOf(5, 1, 5, 6), range(0, 4)},
        {levelOf(10, 1, 10, 7), range(1, 9)},
        {levelOf(10, 1, 10, 8), range(0, 8)},
        {levelOf(10, 1, 10, 9), range(0, 9)},
        {levelOf(10, 1, 4, 10), range(0, 8)},
        {levelOf(10, 1, 4, 11), range(1, 9)},
        {levelOf(5, 1, 2, 11), range(1, 4)},
    };
    for (const Case& c : cases)
    {
        const std::string what = "type " + std::to_string(c.level.questionType) + ", " +
                                 std::to_string(c.level.numLabeled) + " of " + std::to_string(c.level.choices) +
                                 " labelled";
        std::set<int> seen;
        std::set<int> typeParams;
        for (unsigned seed = 1; seed <= 300; ++seed)
        {
            std::srand(seed);
            MultipleChoiceStruct question;
            MultipleChoiceGame::drawQuestions(c.level, 1, &question);
            ASSERT_EQ(broken(c.level, question), "") << what;
            seen.insert(question.answer);
            typeParams.insert(question.typeParam);
        }
        EXPECT_EQ(seen, c.answers) << what;
        EXPECT_EQ(typeParams, c.level.questionType == 3 ? range(0, 2) : std::set<int>{0}) << what;
    }
}

TEST(MultipleChoiceDraw, EveryRuleHoldsOnEveryQuestionOfTheShippedLevels)
{
    // A round repeats an answer number only after the draws ran out, and says so.
    MessageLog::take();
    const std::vector<std::pair<MultipleChoiceStruct, int>> levels = shippedLevels();
    ASSERT_EQ(levels.size(), 39u);
    ASSERT_TRUE(MessageLog::take().empty());
    for (unsigned seed = 1; seed <= 200; ++seed)
    {
        std::srand(seed);
        for (const auto& level : levels)
        {
            MultipleChoiceStruct questions[4];
            MultipleChoiceGame::drawQuestions(level.first, level.second, questions);
            std::set<int> numbers;
            for (int q = 0; q < level.second; ++q)
            {
                ASSERT_EQ(broken(level.first, questions[q]), "") << "seed " << seed << ", question " << q;
                numbers.insert(questions[q].startingNumber + questions[q].answer);
            }
            const std::size_t repeats = std::size_t(level.second) - numbers.size();
            ASSERT_EQ(MessageLog::count(MessageLog::take(), "fail safe count reached 20", 4), repeats);
        }
    }
}

TEST(MultipleChoiceDraw, TooFewAnswersRepeatOneWithOneWarning)
{
    // Type 4 with four labels reaches positions 0 and 1 only.
    MessageLog::take();
    std::srand(1);
    MultipleChoiceStruct questions[4];
    questions[3].answer = 77;
    questions[3].labels = {9};
    MultipleChoiceGame::drawQuestions(levelOf(5, 1, 4, 4), 3, questions);
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(MessageLog::count(messages, "fail safe count reached 20", 4), 1u);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_NE(questions[0].answer, questions[1].answer);
    EXPECT_TRUE(questions[2].answer == questions[0].answer || questions[2].answer == questions[1].answer);
    // Three questions leave the fourth record as it was.
    EXPECT_EQ(questions[3].answer, 77);
    EXPECT_EQ(questions[3].labels, std::vector<int>{9});
    EXPECT_EQ(questions[3].choices, 0);
}

TEST(MultipleChoiceDrawDeathTest, ALevelTheDrawCannotFinishIsFatal)
{
    MultipleChoiceStruct question;
    EXPECT_DEATH(MultipleChoiceGame::drawQuestions(levelOf(10, 1, 10, 2), 1, &question),
                 "Unlabeled choice question type should have generated labels");
    EXPECT_DEATH(MultipleChoiceGame::drawQuestions(levelOf(5, 1, 2, 3), 1, &question),
                 "cannot be drawn: question type 3 has no answer position");
}
