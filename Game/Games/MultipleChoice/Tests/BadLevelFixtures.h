#pragma once
// The bad multiple-choice level files of the tests' fixtures, one per level rule, with
// the game that reads each and the rule it breaks: both the asset build and the games'
// loader must refuse each one naming that rule.

#include <string>
#include <vector>

struct BadLevelFixture
{
    std::string file; // in the fixtures folder
    std::string game; // "Zad" or "Zoz"
    std::string rule;
};

inline std::vector<BadLevelFixture> badLevelFixtures()
{
    return {
        {"not_an_object.json", "Zad", "the top level must be an object"},
        {"no_level_list.json", "Zad", "\"level\" is not a list whose first element is an object"},
        {"no_whole_number.json", "Zoz", "level[0] has no whole number \"numLabeled\""},
        {"type_twelve.json", "Zad", "\"questionType\" 12 is not a question type (0 to 11)"},
        {"seven_choices.json", "Zoz", "\"choices\" 7 is not 5 or 10, the rows the scenes lay out"},
        {"no_labels.json", "Zad", "\"numLabeled\" 0 is neither \"choices\" nor from 1 to 4"},
        {"blank_type_unlabelled.json", "Zoz", "question type 2 needs labels: \"numLabeled\" must be below \"choices\""},
        {"labels_too_close.json", "Zad", "3 labels do not fit 2 apart in positions 1 to 4"},
        {"no_answer_room.json", "Zoz", "question type 3 has no answer position with \"numLabeled\" 2"},
        {"zad_type_three.json", "Zad", "Zad asks no question of type 3: its prompt would be empty"},
        {"zoz_type_seven.json", "Zoz", "Zoz asks no question of type 7: its prompt would be empty"},
        {"shows_past_99.json", "Zoz", "position 5 shows 100, outside 0 to 99"},
        {"says_past_60.json", "Zad", "position 6 is said as 61, outside the 0 to 60 the recordings say"},
        {"zad_twos_past_60.json", "Zad", "position 9 is said as 62, outside the 0 to 60 the recordings say"},
        {"two_answers.json", "Zad", "only 2 different answers for a round of 3 questions"},
        {"three_answers.json", "Zoz", "only 3 different answers for a round of 4 questions"},
    };
}
