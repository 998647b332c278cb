#pragma once
// PotionEquation is what the potion mixer's equation shows for one question: the look of
// each of its seven slots (term k in slot 2k, the "+" signs in slots 1 and 5, the "=" in
// slot 3), the numbers drawn over the number types' term pictures (the unknown one hidden
// until the child answers right), which term the "?" stands for, the slot over which a
// picture question's answer picture waits, and the equation as one line of text for the
// trace. The game builds its sprites from it; tests read it without a game.

#include "Vandrel/MultipleChoice/PotionQuestion.h"

#include <string>

namespace Vandrel
{

class PotionEquation
{
public:
    static const int kSlots = 7;
    // The x of each slot: ingredient slots 38 wide, sign slots 16, 200 in all.
    static const int kSlotX[kSlots];

    enum Look
    {
        Empty,
        Picture,     // the ingredient picture
        Placeholder, // the ingredient picture, hidden under a number
        Plus,
        Equal,
        Question
    };

    struct TermNumber
    {
        int value = -1; // -1: none drawn
        bool hidden = false;
    };

    // The equation of `question`.
    static PotionEquation of(const PotionQuestion& question);

    // The equation as text, each term as its amount and picture, the unknown as "?":
    // "1 cheese.png + ? = 1 cheese.png + 1 cheese.png".
    std::string traceLine(const PotionQuestion& question) const;

    Look slots[kSlots] = {Empty, Empty, Empty, Equal, Empty, Empty, Empty};
    TermNumber numbers[PotionQuestion::kTerms];
    // The term of the "?".
    int unknownTerm = 0;
    // Whether the question's own unknownTerm follows unknownTerm (types 0 and 1 keep theirs).
    bool setsUnknownTerm = true;
    // The slot of the answer picture a picture question shows when answered; -1 for none.
    int answerPictureSlot = -1;
};

} // namespace Vandrel
