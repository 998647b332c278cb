#pragma once
// The bad change-making level files of the tests' fixtures, one per level rule, with the
// level and sublevel whose file each stands for and the rule it breaks: both the asset
// build and the popup's loader must refuse each one naming that rule.

#include <string>
#include <vector>

struct BadChangeItFixture
{
    std::string file; // in the fixtures folder
    int level;
    int sublevel;
    std::string rule;
};

inline std::vector<BadChangeItFixture> badChangeItFixtures()
{
    const std::string unmade = " cannot be made with at most ";
    return {
        {"not_an_object.json", 0, 0, "the top level must be an object"},
        {"no_level_list.json", 0, 0, "\"level\" is not a list whose first element is an object"},
        {"no_whole_number.json", 0, 1, "level[0] has no whole number \"maxCoins\""},
        {"no_minuend.json", 2, 0, "level[0] has no whole number \"minuendMax\""},
        {"type_five.json", 0, 0, "\"questionType\" 5 is not 0 to 4"},
        {"coin_bit_32.json", 1, 1, "\"coinTypesAvailable\" 33 has bits of no coin (the coins are 1, 2, 4, 8 and 16)"},
        {"coins_reversed.json", 0, 0, "\"minCoins\" is above \"maxCoins\""},
        {"values_reversed.json", 1, 1, "\"minValue\" is above \"maxValue\""},
        {"past_99.json", 1, 3, "\"maxValue\" 120 is outside 0 to 99"},
        {"type_three_no_coin.json", 1, 0, "a question of type 3 asks for one coin and needs a coin type"},
        {"type_two_no_cent.json", 0, 2, "a question of type 2 counts on in cents and needs the 1-cent coin"},
        {"minuend_too_low.json", 2, 1, "\"maxValue\" must be below \"minuendMax\""},
        {"existing_coins_type_zero.json", 0, 0, "only a question of type 2 has coins in the change area"},
        {"cents_as_one_coin.json", 1, 0,
         "at level 1 sublevel 0 the answer is one coin, and the amount 2 is not a coin the bank offers"},
        {"no_subtraction.json", 2, 2, "level 2 asks a subtraction (type 4): its prompt says the two numbers"},
        {"counting_past_60.json", 0, 2,
         "counting on reaches 65, past the highest number said at a sentence's end (60)"},
        {"value_past_60.json", 0, 2, "counting on reaches 61, past the highest number said at a sentence's end (60)"},
        {"total_not_a_coin.json", 1, 0,
         "at level 1 sublevel 0 the prompt names the total as one coin, and the total 26 is not a coin"},
        {"not_made_greedily.json", 1, 2,
         "the amount 6" + unmade + "5 coins of each type offered, taking the largest coin first"},
        {"too_many_coins.json", 1, 1,
         "the amount 4" + unmade + "3 coins of each type offered, taking the largest coin first"},
    };
}
