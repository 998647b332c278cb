// The fill games' level model: the amounts asked at every level and sublevel, the rules
// that refuse level data, and the activity record's question ids.

#include "Vandrel/Fill/FillLevels.h"
#include "Vandrel/Fill/FillGameState.h"
#include "Vandrel/Fill/FillRound.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <set>
#include <sstream>

using namespace Vandrel;

namespace
{

// Calls the static rules of FillLevels and FillRound directly, with no game running, and holds
// their answers against tables written out here. Drawing pools are compared as sets of amounts,
// question ids as plain numbers, and refusals by the text of the first problem reported. The
// refusal tests start from JSON that passes, change one thing and ask again, so a failure points
// at a single rule. No state passes from one test to another, and each table row builds its own
// data.
std::set<int> amountsOf(int level, int sublevel)
{
    const FillLevels::Pool pool = FillLevels::pool(level, sublevel);
    std::set<int> amounts;
    // Target indices count from 0 and amounts from 1, so index 0 is the amount 1. The set drops
    // order and repeats: a pool that holds an amount twice looks the same here as one that holds
    // it once. A pool of size 0 gives an empty set.
    for (int b = 0; b < pool.size; ++b)
        amounts.insert(pool.targetIndex(b) + 1);
    return amounts;
}

Json::Value parse(const std::string& text)
{
    Json::Value value;
    // jsoncpp's stream operator throws on malformed text, so a slip in one of the literals stops
    // the test instead of passing on a null value.
    std::istringstream in(text);
    in >> value;
    return value;
}

// A level-2 section whose every sublevel is good: 5 slots, numbers one to five and
// the counting hint's end line.
Json::Value goodLevelTwo()
{
    // Both lists are indexed by level, then sublevel; the two empty lists hold the places of
    // levels 0 and 1. In sublevels 0 to 3 the end line is entry 4, after four number lines, while
    // sublevel 4 has four lines and no end line.
    return parse(R"({"number_img": [[], [], [["a","b","c","d","e"], ["a","b","c","d","e"], ["a","b","c","d","e"],
                                           ["a","b","c","d","e"], ["a","b","c","d","e"]]],
                     "number_speech": [[], [], [["1","2","3","4","half_second_silence.ogg"],
                                               ["1","2","3","4","half_second_silence.ogg"],
                                               ["1","2","3","4","half_second_silence.ogg"],
                                               ["1","2","3","4","half_second_silence.ogg"],
                                               ["1","2","3","4"]]]})");
}

} // namespace

TEST(FillLevels, EachPlayablePairAsksItsAmounts)
{
    const std::set<int> oneToFive = {1, 2, 3, 4, 5};
    const std::set<int> odd = {1, 3, 5, 7};
    const std::set<int> even = {2, 4, 6, 8};
    const std::set<int> twoToFour = {2, 3, 4};
    // Levels 0 and 1 run to sublevel 5, level 2 only to sublevel 4, which is why the loop bounds
    // differ.
    for (int sublevel = 0; sublevel <= 5; ++sublevel)
        EXPECT_EQ(amountsOf(0, sublevel), oneToFive) << sublevel;
    EXPECT_EQ(amountsOf(1, 0), odd);
    EXPECT_EQ(amountsOf(1, 1), even);
    EXPECT_EQ(amountsOf(1, 2), even);
    EXPECT_EQ(amountsOf(1, 3), odd);
    EXPECT_EQ(amountsOf(1, 4), odd);
    // The last sublevel of level 1 asks even amounts too, but stops at 6 where sublevels 1 and 2
    // go on to 8.
    EXPECT_EQ(amountsOf(1, 5), (std::set<int>{2, 4, 6}));
    for (int sublevel = 0; sublevel <= 3; ++sublevel)
        EXPECT_EQ(amountsOf(2, sublevel), twoToFour) << sublevel;
    EXPECT_EQ(amountsOf(2, 4), (std::set<int>{1, 2, 3, 4}));
    // The mastered level and pairs past the caps are never drawn from.
    EXPECT_EQ(FillLevels::pool(3, 0).size, 0);
    // One past level 2's last sublevel, though the same sublevel is playable at levels 0 and 1:
    // the cap depends on the level.
    EXPECT_EQ(FillLevels::pool(2, 5).size, 0);
    EXPECT_EQ(FillLevels::pool(0, -1).size, 0);
}

TEST(FillLevels, LevelDataFaultsAreNamed)
{
    struct Case
    {
        const char* what;
        int level;
        int sublevel;
        // Edits the fresh good section in place, before the rules see it.
        std::function<void(Json::Value&)> spoil;
        std::string expected; // "" for no fault
    };
    // Each spoiled value sits at the level and sublevel the row asks about. The "no end line" row
    // swaps entry 4 for "5", which keeps five lines, so the count rule still passes and only the
    // end line is at fault.
    const std::vector<Case> cases = {
        {"good", 2, 0, [](Json::Value&) {}, ""},
        {"good at sublevel 4 (no end line needed)", 2, 4, [](Json::Value&) {}, ""},
        {"no slots", 2, 1, [](Json::Value& d) { d["number_img"][2][1] = Json::arrayValue; }, "no slots"},
        {"slots not a list", 2, 1, [](Json::Value& d) { d["number_img"][2][1] = "a.png"; }, "no slots"},
        {"too few slots", 2, 4, [](Json::Value& d) { d["number_img"][2][4].resize(3); },
         "3 slots, fewer than the largest amount 4"},
        {"too few lines", 2, 2, [](Json::Value& d) { d["number_speech"][2][2] = parse(R"(["1","2","3"])"); },
         "3 lines, fewer than the largest amount 4"},
        {"no end line", 2, 3, [](Json::Value& d) { d["number_speech"][2][3][4] = "5"; },
         "lacks \"half_second_silence.ogg\""},
        {"end line past the slots", 2, 0,
         [](Json::Value& d)
         {
             // Four slots still cover the largest amount, 4, so the slot minimum passes. Five
             // lines before the end line then count one slot more than there is.
             d["number_img"][2][0].resize(4);
             d["number_speech"][2][0] = parse(R"(["1","2","3","4","5","half_second_silence.ogg"])");
         },
         "count 5 slots, past the last slot"},
    };
    for (const Case& c : cases)
    {
        Json::Value data = goodLevelTwo();
        c.spoil(data);
        const std::vector<std::string> found = FillLevels::problems(data, c.level, c.sublevel);
        if (c.expected.empty())
            EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found[0]);
        else
        {
            // Stops the test here, because the next line reads the first element, which an empty
            // list does not have.
            ASSERT_FALSE(found.empty()) << c.what;
            EXPECT_NE(found[0].find(c.expected), std::string::npos) << c.what << ": " << found[0];
        }
    }
}

TEST(FillLevels, LevelsZeroAndOneNeedATutorialBase)
{
    // One level with one sublevel. The base is looked up by level and sublevel like the lists, and
    // the speech needs no end line here.
    Json::Value data = parse(R"({"number_img": [[["1","2","3","4","5"]]], "number_speech": [[["1","2","3","4","5"]]],
                                 "number_base": [[7]]})");
    EXPECT_TRUE(FillLevels::problems(data, 0, 0).empty());
    data["number_base"][0][0] = "seven";
    // Exactly one problem: the slots and lines are still good, so the string in place of a number
    // is all there is to report.
    ASSERT_EQ(FillLevels::problems(data, 0, 0).size(), 1u);
    EXPECT_EQ(FillLevels::problems(data, 0, 0)[0], "no integer \"number_base\"");
}

TEST(FillLevels, QuestionIdsOfTheThreeKids)
{
    struct Row
    {
        unsigned level, sublevel, zoz, zad, rud;
    };
    // The ids follow no single formula, so the rows cover the breaks. Zoz has 243 at level 0,
    // sublevel 1, but 4 at sublevel 2; Rud goes from 206 at level 2, sublevel 4, to 237 at level
    // 3. Level 3 gives the same id for sublevels 0 and 7.
    for (const Row& row : std::vector<Row>{{0, 0, 242, 238, 240},
                                           {0, 1, 243, 239, 241},
                                           {0, 2, 4, 147, 192},
                                           {0, 5, 24, 150, 195},
                                           {1, 0, 25, 151, 196},
                                           {1, 5, 30, 156, 201},
                                           {2, 0, 31, 157, 202},
                                           {2, 4, 35, 161, 206},
                                           {3, 0, 36, 162, 237},
                                           {3, 7, 36, 162, 237}})
    {
        EXPECT_EQ(FillRound::questionID(GameCharacter::Zoz, row.level, row.sublevel), row.zoz);
        EXPECT_EQ(FillRound::questionID(GameCharacter::Zad, row.level, row.sublevel), row.zad);
        EXPECT_EQ(FillRound::questionID(GameCharacter::Rud, row.level, row.sublevel), row.rud);
    }
}

TEST(FillLevelsDeathTest, AQuestionIdOutsideTheTableIsFatal)
{
    // EXPECT_DEATH runs the call in a child process and matches its error output, so the test
    // program survives. The pairs lie one past an edge: sublevel 5 of level 2, level 4, and
    // sublevel 6 of level 1.
    EXPECT_DEATH(FillRound::questionID(GameCharacter::Zad, 2, 5), "INVALID LEVEL/SUBLEVEL IN ZAD FILL GAME");
    EXPECT_DEATH(FillRound::questionID(GameCharacter::Rud, 4, 0), "INVALID LEVEL/SUBLEVEL IN RUD FILL GAME");
    EXPECT_DEATH(FillRound::questionID(GameCharacter::Zoz, 1, 6), "INVALID LEVEL/SUBLEVEL IN ZOZ FILL GAME");
}

TEST(FillLevels, NumbersOutsideTheScreenAreRefusedByKey)
{
    // Gives the first problem of a section after one change, or an empty string when there is
    // none.
    const auto section = [](const std::function<void(Json::Value&)>& spoil)
    {
        Json::Value data = parse(R"({"gfx_folder": "kid", "game_idx": 5, "vat_data": [10, 0, 20, 220],
                                     "button_data": [{"x": 81, "y": 166}, {"x": 81, "y": 116}, {"x": 81, "y": 66}]})");
        spoil(data);
        const std::vector<std::string> found = FillLevels::sectionProblems(data);
        return found.empty() ? std::string() : found[0];
    };
    struct Case
    {
        const char* what;
        std::function<void(Json::Value&)> spoil;
        std::string expected; // "" for no fault
    };
    // The lowest integer is written as -2147483647 - 1 because 2147483648 does not fit an int. The
    // upside-down vat has its top at 19, which is within 0 to 272 but below the base of 20, so
    // only the rule comparing the two can refuse it.
    const std::vector<Case> cases = {
        {"good", [](Json::Value&) {}, ""},
        {"no game index reads as 0", [](Json::Value& d) { d.removeMember("game_idx"); }, ""},
        {"vat base near the lowest integer", [](Json::Value& d) { d["vat_data"][2] = -2147483647 - 1; },
         "\"vat_data\"[2] is not an integer from 0 to 272"},
        {"vat top near the largest integer", [](Json::Value& d) { d["vat_data"][3] = 2147483647; },
         "\"vat_data\"[3] is not an integer from 0 to 272"},
        {"vat label past the screen", [](Json::Value& d) { d["vat_data"][0] = 481; },
         "\"vat_data\"[0] is not an integer from 0 to 480"},
        {"vat number beyond 64 bits", [](Json::Value& d) { d["vat_data"][1] = 1e30; },
         "\"vat_data\"[1] is not an integer"},
        {"vat upside down", [](Json::Value& d) { d["vat_data"][3] = 19; }, "\"vat_data\"[3], the vat's top"},
        {"button off the screen", [](Json::Value& d) { d["button_data"][1]["y"] = -2147483647 - 1; },
         "\"button_data\"[1] is not a position on the 480x272 screen"},
        {"button without a place", [](Json::Value& d) { d["button_data"][2] = Json::Value(Json::objectValue); },
         "\"button_data\"[2] is not a position"},
        {"game index below 0", [](Json::Value& d) { d["game_idx"] = -1; }, "\"game_idx\" is not an integer"},
    };
    for (const Case& c : cases)
    {
        const std::string found = section(c.spoil);
        if (c.expected.empty())
            EXPECT_EQ(found, "") << c.what;
        else
            EXPECT_EQ(found.substr(0, c.expected.size()), c.expected) << c.what << ": " << found;
    }

    // Counts: a vessel of at most 20 slots, a tutorial base from 0 to 100.
    Json::Value data = parse(R"({"number_img": [[["1","2","3","4","5"]]], "number_speech": [[["1","2","3","4","5"]]],
                                 "number_base": [[2147483647]]})");
    ASSERT_FALSE(FillLevels::problems(data, 0, 0).empty());
    EXPECT_EQ(FillLevels::problems(data, 0, 0)[0], "\"number_base\" is not an integer from 0 to 100");
    // 100 is the highest base allowed, so this clears the first fault. The list grown to 21 slots,
    // one over the limit, is then the first thing reported.
    data["number_base"][0][0] = 100;
    data["number_img"][0][0].resize(21);
    ASSERT_FALSE(FillLevels::problems(data, 0, 0).empty());
    EXPECT_EQ(FillLevels::problems(data, 0, 0)[0], "\"number_img\" has 21 slots, more than the 20 a vessel shows");
}

TEST(FillLevels, RudsVesselMustShowEveryAmountItHolds)
{
    // Rud's vessel leaves out the fifth slot of level 2, sublevel 4: a list of five keeps
    // four (1 to 4 asked); a longer list would skip 5 on its scale; four is still enough.
    struct Case
    {
        unsigned slots;
        bool rud;
        std::string expected;
    };
    // The same ten slots are refused for Rud and accepted otherwise, so the refusal comes from the
    // left-out slot and not from the length. Three slots fall to the ordinary minimum even for
    // Rud.
    for (const Case& c : std::vector<Case>{
             {5, true, ""},
             {4, true, ""},
             {10, true, "\"number_img\" has 10 slots; the vessel leaves out slot 5, so its scale would skip 5"},
             {6, true, "\"number_img\" has 6 slots; the vessel leaves out slot 5"},
             {10, false, ""},
             {3, true, "\"number_img\" has 3 slots, fewer than the largest amount 4"},
         })
    {
        Json::Value data = goodLevelTwo();
        data["number_img"][2][4].resize(c.slots);
        // Growing the list adds null entries; giving every slot the same image name leaves the
        // length as the only difference between rows.
        for (unsigned i = 0; i < c.slots; ++i)
            data["number_img"][2][4][i] = "n.png";
        EXPECT_EQ(FillLevels::slotProblem(data, 2, 4, c.rud).substr(0, c.expected.size()), c.expected)
            << c.slots << (c.rud ? " Rud" : "");
        // With nothing expected, the comparison above cuts the message to an empty string and
        // matches any answer; this check is what proves that a good row reports no problem.
        EXPECT_EQ(FillLevels::slotProblem(data, 2, 4, c.rud).empty(), c.expected.empty()) << c.slots;
    }
    // Slots count from 0 here, so index 4 is the "slot 5" of the messages.
    for (unsigned slot = 0; slot < 6; ++slot)
        EXPECT_EQ(FillLevels::leavesOut(true, 2, 4, slot), slot == 4);
    // The same slot stays when either the sublevel or the kid differs: both must match for it to
    // be left out.
    EXPECT_FALSE(FillLevels::leavesOut(true, 2, 3, 4));
    EXPECT_FALSE(FillLevels::leavesOut(false, 2, 4, 4));
}
