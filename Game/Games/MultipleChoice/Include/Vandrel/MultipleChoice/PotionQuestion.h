#pragma once
// PotionQuestion is one question of Rud's potion mixer and the rules that make it: the
// question type a level and sublevel give (level 3 reviews a random type of levels 1 and
// 2), the potion of the child's pick, and the draw of the three answer placards, the
// right one and the equation's terms for each of the twelve types. Types 0, 1, 4 and 5
// ask for an ingredient picture; the others ask for a number. Term k of the equation
// sits in its slot 2k (PotionEquation); 0 stands in the unknown term.
//
// Draws use the C library's rand(), which the game seeds when it starts. Plain data and
// static rules: the game keeps one and draws a new question into it five times a round.

#include "Vandrel/MultipleChoice/PotionIngredient.h"

#include <initializer_list>
#include <string>

namespace Vandrel
{

class PotionQuestion
{
public:
    static const int kTypes = 12;
    static const int kPotions = 8;
    static const int kSlots = 3;
    static const int kTerms = 4;
    // The review level, which plays a random type of levels 1 and 2.
    static const int kReviewLevel = 3;

    struct AnswerSlot
    {
        POTION_INGREDIENT::Type ingredient = POTION_INGREDIENT::CHEESE;
        int amount = 0;
    };

    // The question type of `level` and `sublevel`. Level 3 first becomes a random level
    // 1 or 2 and sublevel 0 to 3, written back; a sublevel above 3 gives the level's
    // first type, any other level type 0.
    static int questionTypeFor(int& level, int& sublevel);
    // The potion of the child's pick; a pick outside 0 to 7 is reported and a random
    // potion given.
    static int potionFor(int pick);
    // The activity record's question id: 171 + 4 x level + sublevel, and 183 for the
    // review level; fatal outside the table.
    static unsigned determineQuestionID(unsigned level, unsigned sublevel);
    // Types 2, 3 and 6 to 11 show numbers on the placards.
    static bool isNumbersOnly(int type);
    // Whether `value` is one of `values` (question types, amounts).
    static bool among(int value, std::initializer_list<int> values);
    // The picture ("cheese.png", under "potion_mixer/") and the spoken name of `ingredient`.
    static std::string GetIngredientString(POTION_INGREDIENT::Type ingredient);
    static std::string GetIngredientSpeech(POTION_INGREDIENT::Type ingredient);

    // Draws question `questionIndex` (0 to 4) of the round of `questionType` and
    // `potionType` into the placards, the right one and, by type, `unknownTerm` and
    // `terms`.
    void generate(int questionIndex);
    // What breaks the question's rules, or "" (the draw never breaks them).
    std::string problem() const;

    bool isNumbersOnly() const { return isNumbersOnly(questionType); }
    const AnswerSlot& correct() const { return answerSlots[correctSlot]; }

    int questionType = 0;
    int potionType = 0;
    AnswerSlot answerSlots[kSlots];
    int correctSlot = 0;
    int unknownTerm = 0;
    int terms[kTerms] = {};
};

} // namespace Vandrel
