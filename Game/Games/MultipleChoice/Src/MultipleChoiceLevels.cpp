/*
 * Checks the settings of multiple-choice levels for two games and works out which positions of a
 * row can be an answer. Sets of positions are bit masks, bit p standing for position p.
 * answerRule() turns a question type into a rule, answersWith() applies it to one set of labels,
 * and reachableAnswers() joins the results over the sets that labelsFit() accepts. problem() runs
 * drawProblem() first, because the later shifts and table lookups rely on the bounds it checks,
 * then tests the numbers shown and spoken. Both return the first failure as text, and an empty
 * string when they find none.
 */
#include "Vandrel/MultipleChoice/MultipleChoiceLevels.h"

namespace Vandrel
{

namespace
{

// Clears the lowest set bit on each pass, so it loops once per set bit: 22 (binary 10110) goes to
// 20, 16 and 0, which gives 3.
int bitCount(unsigned bits)
{
    int count = 0;
    for (; bits; bits &= bits - 1)
        ++count;
    return count;
}

std::string text(int number) { return std::to_string(number); }

} // namespace

// Range bounds are inclusive. The two label kinds leave them at 0, since answersWith() then takes
// the positions from the labels themselves. With numLabeled 5, an unlabelled row of type 0 gives 0
// to 3, so the answer has a position after it.
MultipleChoiceLevels::AnswerRule MultipleChoiceLevels::answerRule(const MultipleChoiceStruct& level)
{
    const int type = level.questionType;
    const int labelled = level.numLabeled;
    // Labels at least 2 apart leave a free position between them, so an answer right beside a
    // label does not carry one itself.
    const int gap = (type == 0 || type == 1 || type == 10 || type == 11) ? 2 : 1;
    const bool hasLabels = isLabelled(level);
    switch (type)
    {
    case 0:
        if (hasLabels)
            return {AnswerRule::BeforeLabel, gap, 0, 0, false};
        return {AnswerRule::Range, gap, 0, labelled - 2, false};
    case 1:
        if (hasLabels)
            return {AnswerRule::AfterLabel, gap, 0, 0, false};
        return {AnswerRule::Range, gap, 1, labelled - 1, false};
    // The bound comes from choices, not numLabeled, because the labels may be scattered over the
    // row; answersWith() then drops the labelled positions.
    case 2: return {AnswerRule::Range, gap, 0, level.choices - 1, true};
    // Keeps a neighbour on both sides: numLabeled 5 allows 1 to 3.
    case 3: return {AnswerRule::Range, gap, 1, labelled - 2, false};
    // Keeps two positions after the answer, so 5 allows 0 to 2; type 5 mirrors this with 2 to 4.
    case 4: return {AnswerRule::Range, gap, 0, labelled - 3, false};
    case 5: return {AnswerRule::Range, gap, 2, labelled - 1, false};
    case 7: return {AnswerRule::Range, gap, 1, labelled - 1, false};
    case 8: return {AnswerRule::Range, gap, 0, labelled - 2, false};
    case 10: return {AnswerRule::Range, gap, 0, level.choices - 2, true};
    case 11: return {AnswerRule::Range, gap, 1, level.choices - 1, true};
    default: // 6 and 9
        return {AnswerRule::Range, gap, 0, labelled - 1, false};
    }
}

bool MultipleChoiceLevels::labelsFit(unsigned labels, const MultipleChoiceStruct& level)
{
    if (!isLabelled(level))
        return labels == 0;
    const unsigned positions = ((1u << level.choices) - 1u) & ~1u; // 1 .. choices - 1
    if ((labels & ~positions) != 0 || bitCount(labels) != level.numLabeled)
        return false;
    const int gap = answerRule(level).gap;
    // Starting at -gap lets the first label pass the distance test wherever it sits. With gap 2,
    // labels at 1 and 3 pass (3 - 1 = 2), while 2 and 3 fail.
    int previous = -gap;
    for (int p = 1; p < level.choices; ++p)
        if (labels & (1u << p))
        {
            if (p - previous < gap)
                return false;
            previous = p;
        }
    return true;
}

unsigned MultipleChoiceLevels::answersWith(unsigned labels, const MultipleChoiceStruct& level)
{
    const AnswerRule rule = answerRule(level);
    unsigned answers = 0;
    if (rule.kind == AnswerRule::Range)
    {
        if (needsLabels(level.questionType) && !isLabelled(level))
            return 0;
        // In a short row high can be below low, and then no answer is added: type 4 with
        // numLabeled 2 runs from 0 to -1.
        for (int p = rule.low; p <= rule.high && p < level.choices; ++p)
            if (p >= 0 && !(rule.avoidsLabels && (labels & (1u << p))))
                answers |= 1u << p;
        return answers;
    }
    // In a row of 5, labels at 1 and 3 give answers 0 and 2 for BeforeLabel, 2 and 4 for
    // AfterLabel. A label on the last position has nothing after it and adds no answer.
    for (int p = 1; p < level.choices; ++p)
        if (labels & (1u << p))
        {
            if (rule.kind == AnswerRule::BeforeLabel)
                answers |= 1u << (p - 1);
            else if (p <= level.choices - 2)
                answers |= 1u << (p + 1);
        }
    return answers;
}

unsigned MultipleChoiceLevels::reachableAnswers(const MultipleChoiceStruct& level)
{
    if (!isLabelled(level))
        return answersWith(0, level);
    unsigned answers = 0;
    // Stepping by 2 keeps bit 0 clear, as position 0 takes no label. With 5 choices this tries the
    // 16 masks from 0 to 30, and the number doubles with each further choice.
    for (unsigned labels = 0; labels < (1u << level.choices); labels += 2)
        if (labelsFit(labels, level))
            answers |= answersWith(labels, level);
    return answers;
}

std::string MultipleChoiceLevels::drawProblem(const MultipleChoiceStruct& level)
{
    const int type = level.questionType;
    const int choices = level.choices;
    if (type < 0 || type >= kTypeCount)
        return "\"questionType\" " + text(type) + " is not a question type (0 to 11)";
    // Has to come before the mask loops, which shift by choices.
    if (choices < 2 || choices > kLongRow)
        return "\"choices\" " + text(choices) + " is not from 2 to " + text(kLongRow);
    if (isLabelled(level) && (level.numLabeled < 1 || level.numLabeled > choices - 1))
        return "\"numLabeled\" " + text(level.numLabeled) + " is neither \"choices\" nor from 1 to " +
               text(choices - 1);
    if (needsLabels(type) && !isLabelled(level))
        return "question type " + text(type) + " needs labels: \"numLabeled\" must be below \"choices\"";
    if (isLabelled(level))
    {
        // One fitting mask is enough. Three labels with gap 2 have none in positions 1 to 4, where
        // two is the most that fits, such as 1 and 3.
        bool fits = false;
        for (unsigned labels = 0; labels < (1u << choices) && !fits; labels += 2)
            fits = labelsFit(labels, level);
        if (!fits)
            return text(level.numLabeled) + " labels do not fit " + text(answerRule(level).gap) +
                   " apart in positions 1 to " + text(choices - 1);
    }
    // Labels can fit and still leave no answer: with 2 choices and one label, type 1 has its label
    // at 1 and no position after it.
    if (reachableAnswers(level) == 0)
        return "question type " + text(type) + " has no answer position with \"numLabeled\" " + text(level.numLabeled);
    return "";
}

std::string MultipleChoiceLevels::Game::fileName(int level, int sublevel) const
{
    // Indices count from 0 but file names from 1, so level 0, sublevel 2 ends in "1.3.json".
    return filePrefix + text(level + 1) + "." + text(sublevel + 1) + ".json";
}

std::vector<MultipleChoiceLevels::Game::LevelFile> MultipleChoiceLevels::Game::files() const
{
    std::vector<LevelFile> found;
    // sublevelTops holds the last index of each level, not a count, hence the <=: tops of 3, 9 and
    // 5 give 4 + 10 + 6 = 20 files.
    for (int level = 0; level < int(sublevelTops.size()); ++level)
        for (int sublevel = 0; sublevel <= sublevelTops[unsigned(level)]; ++sublevel)
            found.push_back({level, sublevel, fileName(level, sublevel)});
    return found;
}

int MultipleChoiceLevels::Game::shown(const MultipleChoiceStruct& level, int position) const
{
    // With startingNumber 4 and step 2, position 3 shows 10. The type indexes the table unchecked,
    // so it must already be in range.
    return level.startingNumber + prompts[unsigned(level.questionType)].step * position;
}

std::vector<int> MultipleChoiceLevels::Game::said(const MultipleChoiceStruct& level, int answer) const
{
    const Prompt& prompt = prompts[unsigned(level.questionType)];
    const int number = shown(level, answer);
    // The last digit replaces the offsets: 23 is said as 3. Otherwise each offset gives one
    // number, so -1 and 1 around 7 give 6 and 8, and no offsets give an empty list.
    if (prompt.lastDigit)
        return {number % 10};
    std::vector<int> numbers;
    for (int offset : prompt.offsets)
        numbers.push_back(number + offset);
    return numbers;
}

std::string MultipleChoiceLevels::Game::sublevelProblem(int level, int sublevel,
                                                        const MultipleChoiceStruct& values) const
{
    // Both ends of the sublevel span are included, and a start equal to largestStart still passes.
    if (level == counted.level && sublevel >= counted.first && sublevel <= counted.last &&
        values.startingNumber > counted.largestStart)
        return "\"startingNumber\" " + text(values.startingNumber) + " is above " + text(counted.largestStart) +
               ", where the hint lights a position for each number said";
    return "";
}

// Prompt rows are looked up by question type, so row n must stay the row of type n.
const MultipleChoiceLevels::Game& MultipleChoiceLevels::zad()
{
    // Types 7 and 8 count by twos; 9 asks for the last digit; 3, 10 and 11 have no prompt.
    static const Game game{"Zad",
                           "data/ZAD_MC_",
                           3,
                           {3, 9, 5},
                           {
                               {true, 1, {1}, false},
                               {true, 1, {-1}, false},
                               {true, 1, {0}, false},
                               {false, 1, {}, false},
                               {true, 1, {2}, false},
                               {true, 1, {-2}, false},
                               {true, 1, {0}, false},
                               {true, 2, {-2}, false},
                               {true, 2, {2}, false},
                               {true, 1, {}, true},
                               {false, 1, {}, false},
                               {false, 1, {}, false},
                           }};
    return game;
}

const MultipleChoiceLevels::Game& MultipleChoiceLevels::zoz()
{
    // Type 3 names a neighbour or both; 7, 8 and 9 have no prompt.
    static const Game game{"Zoz",
                           "data/ZOZ_MC_",
                           4,
                           {3, 7, 6},
                           {
                               {true, 1, {1}, false},
                               {true, 1, {-1}, false},
                               {true, 1, {0}, false},
                               {true, 1, {-1, 1}, false},
                               {true, 1, {2}, false},
                               {true, 1, {-2}, false},
                               {true, 1, {0}, false},
                               {false, 1, {}, false},
                               {false, 1, {}, false},
                               {false, 1, {}, false},
                               {true, 1, {1}, false},
                               {true, 1, {-1}, false},
                           },
                           {2, 2, 4, 19}};
    return game;
}

const MultipleChoiceLevels::Game* MultipleChoiceLevels::gameOfFile(const std::string& fileName)
{
    for (const Game* game : games())
        if (fileName.compare(0, game->filePrefix.size(), game->filePrefix) == 0)
            return game;
    return nullptr;
}

std::string MultipleChoiceLevels::problem(const MultipleChoiceStruct& level, const Game& game)
{
    const std::string draw = drawProblem(level);
    if (!draw.empty())
        return draw;
    if (level.choices != kShortRow && level.choices != kLongRow)
        return "\"choices\" " + text(level.choices) + " is not 5 or 10, the rows the scenes lay out";
    if (!game.prompts[unsigned(level.questionType)].asked)
        return game.name + " asks no question of type " + text(level.questionType) + ": its prompt would be empty";
    for (int p = 0; p < level.choices; ++p)
    {
        const int number = game.shown(level, p);
        if (number < 0 || number > kLargestShown)
            return "position " + text(p) + " shows " + text(number) + ", outside 0 to " + text(kLargestShown);
    }
    // A tapped position is said aloud.
    for (int p = 0; p < level.choices; ++p)
    {
        const int number = game.shown(level, p);
        if (number > kLargestSaid)
            return "position " + text(p) + " is said as " + text(number) + ", outside the 0 to " + text(kLargestSaid) +
                   " the recordings say";
    }
    // Only positions that can be an answer are tested, since a prompt is built from the answer.
    const unsigned answers = reachableAnswers(level);
    for (int a = 0; a < level.choices; ++a)
        if (answers & (1u << a))
            for (int number : game.said(level, a))
                if (number < 0 || number > kLargestSaid)
                    return "the prompt for position " + text(a) + " says " + text(number) + ", outside 0 to " +
                           text(kLargestSaid);
    // Counts distinct positions. Type 4 in an unlabelled row of 5 can only answer 0 to 2, which is
    // enough for 3 questions but not for 4.
    if (bitCount(answers) < game.questionCount)
        return "only " + text(bitCount(answers)) + " different answers for a round of " + text(game.questionCount) +
               " questions";
    return "";
}

// Type 6 with numLabeled equal to choices opens the whole row: positions 0 to 4 show 1 to 5, each
// can be the answer, and both games' prompts say the number itself.
MultipleChoiceStruct MultipleChoiceLevels::safeLevel()
{
    MultipleChoiceStruct level;
    level.choices = kShortRow;
    level.startingNumber = 1;
    level.numLabeled = kShortRow;
    level.questionType = 6;
    return level;
}

} // namespace Vandrel
