/*
 * Maps level and sublevel to one of twelve question types and fills a question with one right
 * placard and two wrong ones. generate() picks the target ingredient from the potion, shuffles the
 * placards, then lets the type decide the amounts, the wrong answers and the equation terms. The
 * right amount has to be set before any wrong one is drawn, since wrong draws are rejected against
 * it. problem() is both the retry test for picture questions and the final check on every
 * question.
 */
#include "Vandrel/MultipleChoice/PotionQuestion.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Mathematics/Random.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Vandrel
{

namespace
{

struct Ingredient
{
    const char* picture;
    const char* speech;
};

// Indexed by the ingredient value. generate() takes three neighbouring rows per potion, so the row
// order must stay in step with the enum and with the potion numbers.
const Ingredient Ingredients[POTION_INGREDIENT::Count] = {
    {"cheese.png", "V9BN_OT_1963.ogg"},     {"tomato_sauce.png", "KVB_BN_0593.ogg"},
    {"garlic.png", "TEWABN4382.ogg"},       {"cream_cheese.png", "KVB_BN_0594.ogg"},
    {"crackers.png", "KVB_BN_0595.ogg"},    {"strawberry.png", "GUZBN0224.ogg"},
    {"oats.png", "TEWABN6546.ogg"},         {"chocolate_chip.png", "KVB_BN_0596.ogg"},
    {"butter.png", "HOK_BN0269.ogg"},       {"rose.png", "V9BN_OT_1225.ogg"},
    {"blue_bell.png", "KVB_BN_0597.ogg"},   {"lavender.png", "TEWABN5685.ogg"},
    {"wood.png", "V9BN_OT_1582.ogg"},       {"smoke.png", "TEWABN8560.ogg"},
    {"marshmallow.png", "KVB_BN_0598.ogg"}, {"salt_water.png", "KVB_BN_0599.ogg"},
    {"sand.png", "V9BN_OT_1374.ogg"},       {"sun_screen.png", "KVB_BN_0600.ogg"},
    {"rain_water.png", "KVB_BN_0601.ogg"},  {"dog_drool.png", "KVB_BN_0602.ogg"},
    {"mud.png", "V9BN_OT_1137.ogg"},        {"limburger_cheese.png", "KVB_BN_0603.ogg"},
    {"swamp_goo.png", "KVB_BN_0604.ogg"},   {"stinky_sock.png", "KVB_BN_0605.ogg"},
};

const Ingredient& ingredientOf(POTION_INGREDIENT::Type ingredient)
{
    Debug::assertion(ingredient >= 0 && ingredient < POTION_INGREDIENT::Count, "potion ingredient out of range");
    return Ingredients[ingredient];
}

// The caller's pool goes in by address, so all draws of one generate() call work on the same pool.
POTION_INGREDIENT::Type drawOther(std::vector<bool>& pool)
{
    return POTION_INGREDIENT::Type(Random<int>::intervalRandomExhaustive(0, POTION_INGREDIENT::Count - 1, &pool));
}

bool sameSlot(const PotionQuestion::AnswerSlot& a, const PotionQuestion::AnswerSlot& b)
{
    return a.ingredient == b.ingredient && a.amount == b.amount;
}

} // namespace

// Each level owns four types: level 0 has 0 to 3, level 1 has 4 to 7, level 2 has 8 to 11, so
// level 1 with sublevel 2 gives 6. A level above 2 is replaced by a random 1 or 2 with a random
// sublevel, and both are written back to the caller. A negative level gives type 0, and a sublevel
// outside 0 to 3 falls back to the level's first type.
int PotionQuestion::questionTypeFor(int& level, int& sublevel)
{
    if (level > 2)
    {
        level = std::rand() % 2 + 1;
        sublevel = std::rand() % 4;
    }
    const int first = level == 0 ? 0 : level == 1 ? 4 : level == 2 ? 8 : -1;
    if (first < 0)
        return 0;
    return sublevel >= 0 && sublevel <= 3 ? first + sublevel : first;
}

int PotionQuestion::potionFor(int pick)
{
    // As unsigned, a negative pick becomes a huge number, so one comparison rejects both ends of
    // the range.
    if (unsigned(pick) < unsigned(kPotions))
        return pick;
    Debug::write("Potion type was invalid: picking a new one\n", DebugLevel::Warning);
    return std::rand() % kPotions;
}

unsigned PotionQuestion::determineQuestionID(unsigned level, unsigned sublevel)
{
    // The twelve regular combinations fill 171 to 182, for example level 1 with sublevel 2 gives
    // 177, and the review level follows with 183.
    if (level <= 2 && sublevel <= 3)
        return 171 + 4 * level + sublevel;
    if (level == unsigned(kReviewLevel))
        return 183;
    Debug::assertion(false, "INVALID LEVEL/SUBLEVEL IN RUD MULTIPLE CHOICE GAME");
    return 0;
}

bool PotionQuestion::among(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool PotionQuestion::isNumbersOnly(int type) { return among(type, {2, 3, 6, 7, 8, 9, 10, 11}); }

std::string PotionQuestion::GetIngredientString(POTION_INGREDIENT::Type ingredient)
{
    return ingredientOf(ingredient).picture;
}

std::string PotionQuestion::GetIngredientSpeech(POTION_INGREDIENT::Type ingredient)
{
    return ingredientOf(ingredient).speech;
}

void PotionQuestion::generate(int questionIndex)
{
    // The first three questions use the potion's three ingredients in turn; later ones repeat one
    // at random. Potion 2 with question 1 gives ingredient 3 * 2 + 1 = 7.
    const int used = questionIndex < 3 ? questionIndex : std::rand() % 3;
    const POTION_INGREDIENT::Type target = POTION_INGREDIENT::Type(3 * potionType + used);
    // The pool never hands out the target.
    std::vector<bool> pool(POTION_INGREDIENT::Count, false);
    pool[std::size_t(target)] = true;

    correctSlot = std::rand() % kSlots;
    int nearSlot = std::rand() % kSlots;
    while (nearSlot == correctSlot)
        nearSlot = std::rand() % kSlots;
    // The placard indexes 0, 1 and 2 add up to 3, so taking away the two chosen ones leaves the
    // third: 3 - 2 - 0 = 1.
    const int otherSlot = kSlots - correctSlot - nearSlot;
    AnswerSlot& right = answerSlots[correctSlot];
    right.ingredient = target;

    // Each wrong placard in placard order: the target's amount drawn by `draw` until it
    // is neither the right amount nor the other wrong placard's.
    const auto wrongAmounts = [&](int (*draw)())
    {
        // Draws start at 1, so -1 cannot match one and the first wrong placard is only held
        // against the right amount. The draw needs at least three possible values, or the second
        // loop could not end.
        int filled = -1;
        for (int slot = 0; slot < kSlots; ++slot)
        {
            if (slot == correctSlot)
                continue;
            answerSlots[slot].ingredient = target;
            int amount = draw();
            while (amount == right.amount || amount == filled)
                amount = draw();
            answerSlots[slot].amount = filled = amount;
        }
    };

    switch (questionType)
    {
    case 0:
    case 1:
    case 4:
    case 5:
        right.amount = 1;
        // All amounts are 1 here, so only the ingredient tells placards apart; both wrong ones are
        // drawn again until no two match.
        for (;;)
        {
            for (int slot = 0; slot < kSlots; ++slot)
                if (slot != correctSlot)
                    answerSlots[slot] = AnswerSlot{drawOther(pool), 1};
            if (problem().empty())
                break;
        }
        if (questionType == 4)
            unknownTerm = 1;
        else if (questionType == 5)
            unknownTerm = Random<int>::intervalRandom(0, 3);
        break;
    case 2:
    case 3:
        right.amount = std::rand() % 5 + 1;
        wrongAmounts([] { return std::rand() % 5 + 1; });
        break;
    case 6:
    case 7:
    {
        int m = 0;
        int s = 0;
        // m is 2 to 6 and s is 1 to 3; pairs without a positive difference are thrown away, so the
        // answer d is 1 to 5.
        do
        {
            m = std::rand() % 5 + 2;
            s = std::rand() % 3 + 1;
        } while (m - s <= 0);
        const int d = m - s;
        terms[0] = s, terms[1] = s, terms[2] = m, terms[3] = 0;
        right.amount = d;
        // At most four values are barred from a range of six, so the loops below can end. With m =
        // 5 and s = 2 the bars are 7, 5, 2 and 3, which leaves 1, 4 and 6. The two wrong amounts
        // may be equal, since their ingredients differ.
        const auto avoided = [&](int amount) { return among(amount, {m + s, m, s, d}); };
        int near = Random<int>::intervalRandom(1, 6);
        while (avoided(near))
            near = std::rand() % 6 + 1;
        answerSlots[nearSlot] = AnswerSlot{target, near};
        const POTION_INGREDIENT::Type other = drawOther(pool);
        int far = std::rand() % 6 + 1;
        while (avoided(far))
            far = std::rand() % 6 + 1;
        answerSlots[otherSlot] = AnswerSlot{other, far};
        break;
    }
    case 8:
    case 9:
    {
        const int r = std::rand() % 8;
        // s stops at r + 4, one below m = r + 5, so d is at least 1. With r = 3, m is 8 and s is 1
        // to 7.
        const int s = std::rand() % (r + 4) + 1;
        const int m = r + 5;
        const int d = m - s;
        terms[0] = s, terms[1] = s, terms[2] = m, terms[3] = 0;
        right.amount = d;
        int near = Random<int>::unitRandom() == 1 ? m : s;
        // Only s can equal d, as m is larger than d. With m = 8 and s = 4 the answer is also 4, so
        // the wrong placard takes 8.
        if (near == d)
            near = near == m ? s : m;
        answerSlots[nearSlot] = AnswerSlot{target, near};
        int far = std::rand() % 11 + 1;
        while (among(far, {m, s, d}))
            far = std::rand() % 11 + 1;
        answerSlots[otherSlot] = AnswerSlot{target, far};
        break;
    }
    case 10:
    case 11:
    {
        const int form = questionType == 10 ? 1 : Random<int>::intervalRandom(0, 3);
        unknownTerm = form;
        const int a = Random<int>::intervalRandom(1, 6);
        const int b = Random<int>::intervalRandom(1, 6);
        int c = Random<int>::intervalRandom(1, std::min(a + b - 1, 6));
        // A new c cannot push the answer below 1: the loop runs only when a + b is at least 8, and
        // c is at most 6. With a = 6 and b = 5, c = 3 gives 8 and is redrawn, while c = 5 gives 6.
        while (a + b - c > 6)
            c = std::rand() % 6 + 1;
        const int x = a + b - c;
        // The row number is the place of the unknown, marked by 0. Row 1 reads c + ? = a + b, so a
        // = 4, b = 3 and c = 2 give 5.
        const int byForm[4][4] = {{0, c, a, b}, {c, 0, a, b}, {a, b, 0, c}, {a, b, c, 0}};
        std::copy(std::begin(byForm[form]), std::end(byForm[form]), terms);
        right.amount = x;
        wrongAmounts([] { return std::rand() % 6 + 1; });
        break;
    }
    default: Debug::assertion(false, "Level not supported"); break;
    }

    // Guards: the rules above never break them.
    const std::string broken = problem();
    Debug::assertion(broken.empty(), broken);
}

std::string PotionQuestion::problem() const
{
    for (int a = 0; a < kSlots; ++a)
        for (int b = a + 1; b < kSlots; ++b)
            if (sameSlot(answerSlots[a], answerSlots[b]))
                return "two identical answer possibilites";
    if (correct().amount < 0)
        return "Answer modifer has a value less than zero";
    return "";
}

} // namespace Vandrel
