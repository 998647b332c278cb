/*
 * Makes up one question of the shirt game and everything told about it: its numbers, wrong values,
 * label pictures, spoken lines, written line and tutorial. draw() has to come first, since the
 * other non-static methods read the level, sublevel, answer and operands it stores. The static
 * ones work from their arguments alone. In level 2 an even sublevel adds and an odd one subtracts,
 * and draw(), promptLines() and equationLine() must keep to the same parity.
 */
#include "Vandrel/Pattern/ZozPatternQuestion.h"

#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Pattern/ZozPatternLevels.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Vandrel
{

namespace
{

typedef std::vector<std::string> Lines;

// Has 21 letters, one for each value from 0 to 20 that labelPicture() can index. Shortening it
// would read past the end.
const char* const LETTERS = "ACDEFGHJKLMNPRTUVWXYZ";
const char* const TutorialModule = "MN_Tutorials.swf";
const char* const FactsModule = "EnglishMathFactsTutorial.so";

bool britishLines() { return VozidevUdevGameState::britishEnglish(Player::country); }

} // namespace

// The answer is drawn first and the operands are worked back from it, so the sum always fits. An
// operand the question doesn't use stays -1.
void ZozPatternQuestion::draw(int atLevel, int atSublevel, std::vector<bool>& pool)
{
    level = atLevel;
    sublevel = atSublevel;
    operand1 = -1;
    operand2 = -1;
    const ZozPatternLevels::Range range = ZozPatternLevels::answerRange(level, sublevel);
    const int drawn = Random<int>::intervalRandomExhaustive(range.low, range.high, &pool);
    answer = drawn;
    // From sublevel 2 on, the draw is an index and not the answer itself. A draw of 3 becomes 7 in
    // sublevels 2 and 4, 6 in sublevel 3 and 8 in sublevel 5, so a draw of 0 gives 0 in sublevel 3
    // but 2 in sublevel 5.
    if (level == 1)
    {
        // The step between neighbouring numbers, which equationLine() multiplies to write the
        // sequence.
        if (sublevel <= 1)
            operand1 = 1;
        else if (sublevel == 2 || sublevel == 4)
            answer = 2 * drawn + 1;
        else
            answer = 2 * (sublevel == 3 ? drawn : drawn + 1);
    }
    else if (level == 2)
    {
        const bool adding = sublevel % 2 == 0;
        if (adding)
        {
            // Sublevel 2 starts from 11, so its answer must be at least 12 for the bounds to be in
            // order. An answer of 15 with 11 drawn gives 11 + 4.
            const int a =
                sublevel == 0 ? Random<int>::intervalRandom(1, answer) : Random<int>::intervalRandom(11, answer - 1);
            operand1 = a;
            operand2 = answer - a;
        }
        else
        {
            // The larger number is drawn from the answer upwards so that the difference can't be
            // negative. An answer of 6 with 14 drawn gives 14 - 8.
            const int b =
                sublevel == 1 ? Random<int>::intervalRandom(answer, 10) : Random<int>::intervalRandom(answer + 1, 20);
            operand1 = b;
            operand2 = b - answer;
        }
    }
}

// Draws until the value differs from the answer. Setting v to the answer is how a draw is refused
// and the loop made to go round again.
int ZozPatternQuestion::wrongValue() const
{
    int v = answer;
    while (v == answer)
    {
        if (level == 0)
        {
            v = std::rand() % 10 + 1;
            // In sublevel 4 wrong values lie below the answer, in sublevel 5 above it. The answer
            // must therefore be over 1 in the former and under 10 in the latter, or no draw from 1
            // to 10 would ever end the loop.
            if ((sublevel == 4 && v >= answer) || (sublevel == 5 && v <= answer))
                v = answer;
        }
        else if (level == 1 && sublevel <= 1)
            v = std::rand() % 20 + 1;
        else if (level == 1 && sublevel == 4)
            v = 2 * (std::rand() % 10 + 1);
        else if (level == 1 && sublevel == 5)
            v = 2 * (std::rand() % 10) + 1;
        else
            v = std::rand() % 21;
    }
    return v;
}

bool ZozPatternQuestion::letters() const { return level == 1 && (sublevel == 2 || sublevel == 3); }

std::string ZozPatternQuestion::labelPicture(const std::string& gfxFolder, int value, bool correct) const
{
    const int v = std::min(std::max(value, 0), 20);
    // In the letter sublevels only the right piece carries a number. A wrong value of 7 shows the
    // letter J.
    if (letters() && !correct)
        return gfxFolder + "/letter_" + std::string(1, LETTERS[v]) + ".png";
    return gfxFolder + "/num_" + std::to_string(v) + ".png";
}

std::string ZozPatternQuestion::midNumber(int n)
{
    // Zero has recordings of its own that depend on the country; other numbers are put into the
    // file name with two digits, so 7 gives V9BN_OT_07_2.ogg.
    if (n == 0)
        return britishLines() ? "KVB_BN_0232.ogg" : "KVB_BN_0230.ogg";
    char name[32];
    std::snprintf(name, sizeof name, "V9BN_OT_%02d_2.ogg", n);
    return name;
}

std::string ZozPatternQuestion::endNumber(int n)
{
    if (n == 0)
        return britishLines() ? "KVB_BN_0233.ogg" : "KVB_BN_0231.ogg";
    char name[32];
    std::snprintf(name, sizeof name, "V9BN_OT_%02d_3.ogg", n);
    return name;
}

std::vector<std::string> ZozPatternQuestion::promptLines(bool first) const
{
    // A repeated prompt picks one of three wordings, while the first is fixed and uses up no
    // random number.
    const int v = first ? 0 : std::rand() % 3;
    auto pick = [&](const char* firstLine, int again) -> Lines
    {
        char name[32];
        // The wordings are numbered in a row: from 155 with v at 2 this names KVB_BN_0157.ogg.
        std::snprintf(name, sizeof name, "KVB_BN_%04d.ogg", again + v);
        return {first ? std::string(firstLine) : std::string(name)};
    };
    if (level == 0 && sublevel <= 3)
    {
        if (first)
            return {"KVB_BN_0149.ogg", endNumber(answer)};
        if (v == 0)
            return {"KVB_BN_0151.ogg", endNumber(answer)};
        // Here the number is followed by another recording, so it takes the midNumber() form
        // instead of endNumber().
        return {v == 1 ? "KVB_BN_0152.ogg" : "KVB_BN_0153.ogg", midNumber(answer), "V9BN_OT_1531.ogg"};
    }
    if (level == 0 && sublevel == 4)
        return pick("KVB_BN_0154.ogg", 155);
    if (level == 0 && sublevel == 5)
        return pick("KVB_BN_0158.ogg", 159);
    if (level == 1 && sublevel == 0)
        return pick("KVB_BN_0170.ogg", 171);
    if (level == 1 && sublevel == 1)
        return pick("KVB_BN_0224.ogg", 171);
    if (level == 1 && (sublevel == 2 || sublevel == 4))
        return pick("KVB_BN_0162.ogg", 163);
    if (level == 1 && (sublevel == 3 || sublevel == 5))
        return pick("KVB_BN_0166.ogg", 167);
    if (level != 2)
        return {};
    const std::string sign = sublevel % 2 == 0 ? "KVB_BN_0176.ogg"
                             : britishLines()  ? "KVB_BN_0179.ogg"
                                               : "KVB_BN_0178.ogg";
    Lines lines = {"KVB_BN_0175.ogg", midNumber(operand1), sign, endNumber(operand2)};
    // The first time, the sum is spoken twice, with a recording between the two and one after.
    if (first)
        lines.insert(lines.end(),
                     {"KVB_BN_0228.ogg", midNumber(operand1), sign, endNumber(operand2), "KVB_BN_0229.ogg"});
    return lines;
}

std::string ZozPatternQuestion::equationLine(int level, int sublevel, int answer, int operand1, int operand2)
{
    const std::string a = std::to_string(answer);
    // The three numbers before the blank are counted back from the answer: 7 with a step of 1
    // gives "4, 5, 6, _", and the descending sublevel below gives "10, 9, 8, _".
    if (level == 1 && sublevel == 0)
        return std::to_string(answer - 3 * operand1) + ", " + std::to_string(answer - 2 * operand1) + ", " +
               std::to_string(answer - operand1) + ", _";
    if (level == 1 && sublevel == 1)
        return std::to_string(answer + 3 * operand1) + ", " + std::to_string(answer + 2 * operand1) + ", " +
               std::to_string(answer + operand1) + ", _";
    if (level != 2)
        return "";
    const std::string line =
        std::to_string(operand1) + (sublevel % 2 == 0 ? " + " : " - ") + std::to_string(operand2) + " = _";
    // A two-digit answer has a blank for each digit.
    return answer > 9 ? line + "_" : line;
}

std::pair<std::string, std::string> ZozPatternQuestion::tutorialFor(int level, int sublevel, int answer, int operand1,
                                                                    int operand2)
{
    const std::string number = "&myNum=" + std::to_string(answer);
    if (level == 0)
        return {TutorialModule, std::string(sublevel <= 3   ? "tutorialId=MN.1.1"
                                            : sublevel == 4 ? "tutorialId=MN.1.9"
                                                            : "tutorialId=MN.1.10") +
                                    number};
    if (level == 1)
        return {TutorialModule, std::string(sublevel == 0   ? "tutorialId=MN.1.2"
                                            : sublevel == 1 ? "tutorialId=MN.1.3"
                                                            : "tutorialId=MN.1.11") +
                                    number};
    if (level != 2)
        return {"", ""};
    const std::string tail = "&operand1=" + std::to_string(operand1) + "&operand2=" + std::to_string(operand2) +
                             "&result=" + std::to_string(answer);
    // The last sublevel is split by comparing the units of the first operand with the whole second
    // one: 14 - 8 has 4 < 8 and takes MF.2.4, 18 - 5 has 8 against 5 and takes MF.2.3.
    const char* id = sublevel == 0              ? "tutorialId=MF.1.1"
                     : sublevel == 1            ? "tutorialId=MF.1.2"
                     : sublevel == 2            ? "tutorialId=MF.2.1"
                     : operand1 % 10 < operand2 ? "tutorialId=MF.2.4"
                                                : "tutorialId=MF.2.3";
    return {FactsModule, id + tail};
}

} // namespace Vandrel
