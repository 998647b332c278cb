/*
 * Turns a generated question into the equation row that the scene draws, read as term 0 + term 1 =
 * term 2 + term 3. The question type decides in of() which terms appear, which one is the "?" and
 * what numbers the others carry. Term k sits in slot 2k, and the operators sit in slots 1, 3 and
 * 5. The question must be generated first, because amounts, terms and, for types 4, 5, 10 and 11,
 * unknownTerm are read from it.
 */
#include "Vandrel/MultipleChoice/PotionEquation.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

// A term takes 38 and an operator 16, so terms start 54 apart: 0, 54, 108, 162.
const int PotionEquation::kSlotX[kSlots] = {0, 38, 54, 92, 108, 146, 162};

PotionEquation PotionEquation::of(const PotionQuestion& question)
{
    PotionEquation equation;
    const int type = question.questionType;
    const int n = question.correct().amount;
    const int* terms = question.terms;
    bool used[PotionQuestion::kTerms] = {false, true, true, false};
    // The numbers the number types show on their known terms; -1 for none.
    int given[PotionQuestion::kTerms] = {-1, -1, -1, -1};
    switch (type)
    {
    // Types 0 and 1 clear setsUnknownTerm, so the scene leaves question.unknownTerm as it was.
    case 0: equation.unknownTerm = 2, equation.setsUnknownTerm = false; break;
    case 1: equation.unknownTerm = 1, equation.setsUnknownTerm = false; break;
    case 2: equation.unknownTerm = 1, given[2] = n; break;
    case 3: equation.unknownTerm = 2, given[1] = n; break;
    case 4:
    case 5:
        used[0] = used[3] = true;
        equation.unknownTerm = question.unknownTerm;
        break;
    case 6:
    case 8:
        used[3] = true;
        // Reads m = s + ?: with m = 8 and s = 3 the row is 8 = 3 + ? and the answer n is 5.
        equation.unknownTerm = 3, given[1] = terms[2], given[2] = terms[0];
        break;
    case 7:
    case 9:
        used[3] = true;
        equation.unknownTerm = 2, given[1] = terms[2], given[3] = terms[1];
        break;
    case 10:
    case 11:
        used[0] = used[3] = true;
        equation.unknownTerm = question.unknownTerm;
        for (int k = 0; k < PotionQuestion::kTerms; ++k)
            given[k] = terms[k];
        break;
    default: Debug::assertion(false, "Level not supported"); break;
    }
    const bool numbers = PotionQuestion::isNumbersOnly(type);
    for (int k = 0; k < PotionQuestion::kTerms; ++k)
    {
        if (!used[k])
            continue;
        const bool unknown = k == equation.unknownTerm;
        equation.slots[2 * k] = unknown ? Question : numbers ? Placeholder : Picture;
        // The unknown term carries the answer as a hidden number, so revealing it later only means
        // showing its node.
        if (numbers)
            equation.numbers[k] = unknown ? TermNumber{n, true} : TermNumber{given[k], false};
    }
    if (used[0])
        equation.slots[1] = Plus;
    if (used[3])
        equation.slots[5] = Plus;
    if (!numbers)
        equation.answerPictureSlot = 2 * equation.unknownTerm;
    return equation;
}

std::string PotionEquation::traceLine(const PotionQuestion& question) const
{
    const std::string picture = PotionQuestion::GetIngredientString(question.correct().ingredient);
    // Types 0 and 3 write no blank before the "=".
    const bool tightEqual = question.questionType == 0 || question.questionType == 3;
    std::string line;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        const int term = slot / 2;
        switch (slots[slot])
        {
        case Empty: break;
        case Plus: line += " + "; break;
        case Equal: line += tightEqual ? "= " : " = "; break;
        case Question: line += "?"; break;
        case Picture:
        case Placeholder:
        {
            const int amount = numbers[term].value >= 0 ? numbers[term].value : question.correct().amount;
            line += std::to_string(amount) + " " + picture;
            break;
        }
        }
    }
    return line;
}

} // namespace Vandrel
