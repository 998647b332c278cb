/*
 * Builds the playlists of recordings for the change-making game: introductions, the question, the
 * reaction to an answer, idle reminders and hints. File names come from the tables or are computed
 * from a recording number, and say adds the spoken amounts. The functions only assemble lists and
 * play nothing. Where there are several takes, the caller passes in the draw, so the same
 * arguments pick the same recordings.
 */
#include "Vandrel/Store/ChangeItLines.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <cstdio>

namespace Vandrel
{

const char* const ChangeItLines::kCoinDropped = "h_SX_CoinDroppedSfx_6.ogg";
const char* const ChangeItLines::kHintSound = "h_WIXL_HintButtonSfx_6.ogg";
// Ends a repeated question and opens the idle list.
const char* const ChangeItLines::kWaitingLine = "KVB_BN_0334.ogg";
// Ends both howToPlay and the idle list once coins have been added.
const char* const ChangeItLines::kTouchOkLine = "KVB_BN_0327.ogg";

namespace
{

typedef ChangeItLines::List List;

// Rows Zoz, Zad, Rud.
const char* const kShortIntros[3][3] = {{"KVB_ZOZ_0320.ogg", "KVB_ZOZ_0321.ogg", "KVB_ZOZ_0322.ogg"},
                                        {"KVB_ZAD_0120.ogg", "KVB_ZAD_0121.ogg", "KVB_ZAD_0122.ogg"},
                                        {"KVB_RUD_0121.ogg", "KVB_RUD_0122.ogg", "KVB_RUD_0123.ogg"}};
// This table and the other per-kid ones below are indexed by kidRow, so their rows must keep the
// order Zoz, Zad, Rud.
const char* const kHowToPlayKid[3] = {"KVB_BN_0325.ogg", "KVB_BN_0799.ogg", "KVB_BN_0800.ogg"};
const char* const kHowToPlayKidAgain[3] = {"KVB_BN_0326.ogg", "KVB_BN_0802.ogg", "KVB_BN_0803.ogg"};
const char* const kWrong[3][5] = {
    {"KVB_ZOZ_0042.ogg", "KVB_ZOZ_0043.ogg", "KVB_ZOZ_0323.ogg", "KVB_ZOZ_0324.ogg", "KVB_ZOZ_0325.ogg"},
    {"KVB_ZAD_0123.ogg", "KVB_ZAD_0124.ogg", "KVB_ZAD_0125.ogg", "KVB_ZAD_0126.ogg", "KVB_ZAD_0127.ogg"},
    {"KVB_RUD_0124.ogg", "KVB_RUD_0098.ogg", "KVB_RUD_0125.ogg", "KVB_RUD_0100.ogg", "KVB_RUD_0126.ogg"}};
// Takes the place of kWrong once the wrong count reaches 3.
const char* const kFinalWrong[3] = {"KVB_ZOZ_0043.ogg", "KVB_ZAD_0128.ogg", "KVB_RUD_0098.ogg"};
const char* const kFirstTry[3][3] = {{"KVB_ZOZ_0326.ogg", "KVB_ZOZ_0327.ogg", "KVB_ZOZ_0329.ogg"},
                                     {"KVB_ZAD_0131.ogg", "KVB_ZAD_0132.ogg", "KVB_ZAD_0133.ogg"},
                                     {"KVB_RUD_0127.ogg", "KVB_RUD_0128.ogg", "KVB_RUD_0131.ogg"}};
const char* const kSecondTry[3][3] = {{"KVB_ZOZ_0333.ogg", "KVB_ZOZ_0334.ogg", "KVB_ZOZ_0336.ogg"},
                                      {"KVB_ZAD_0136.ogg", "KVB_ZAD_0137.ogg", "KVB_ZAD_0138.ogg"},
                                      {"KVB_RUD_0133.ogg", "KVB_RUD_0136.ogg", "KVB_RUD_0137.ogg"}};
const char* const kWrongSound = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const kRightSound = "h_WIXL_CorrectAnswerSfx_6.ogg";
// The customers who are spoken of as "she".
const bool kShe[Pelmora_Character::Count] = {true, false, true, true, false, false, true, false, false, true};
// The coin's name in a level-1 first-sublevel question and in its hint, by coin index.
const char* const kCoinNames[5] = {"KVB_BN_0370.ogg", "KVB_BN_0371.ogg", "KVB_BN_0372.ogg", "KVB_BN_0373.ogg",
                                   "KVB_BN_0374.ogg"};
const char* const kCoinHintNames[5] = {"KVB_BN_0446.ogg", "KVB_BN_0447.ogg", "KVB_BN_0448.ogg", "KVB_BN_0449.ogg",
                                       "KVB_BN_0450.ogg"};
// The coin tour of a level-1 hint, coin by coin, as far as the sublevel's coins go.
const char* const kTour[5] = {"KVB_BN_0439.ogg", "KVB_BN_0440.ogg", "KVB_BN_0442.ogg", "KVB_BN_0443.ogg",
                              "KVB_BN_0444.ogg"};
// Indexed by sublevel: 1 plays the first two entries of kTour, 2 the first three and 3 all five.
// Sublevel 0 has no tour, because coinTour names a single coin there.
const int kTourLength[4] = {0, 2, 3, 5};

// Pads to four digits, so 340 gives KVB_BN_0340.ogg. The buffer holds even the longest int with
// its sign: 22 characters and the terminator.
std::string numbered(int n)
{
    char name[24];
    std::snprintf(name, sizeof name, "KVB_BN_%04d.ogg", n);
    return name;
}

// A kid outside the three rows falls back to row 0, which keeps the table indexes in bounds.
int kidRow(GameCharacter::Type kid) { return kid >= 0 && kid < 3 ? int(kid) : 0; }

// Brings any draw into 0 to takes - 1. The second step is for negative draws, as % keeps their
// sign: -1 with 3 takes gives -1, then 2. takes must be above 0.
int pick(int draw, int takes) { return (draw % takes + takes) % takes; }

// The ending flag is for a number that closes its sentence; only the last number of the
// counting-on prompt sets it.
void say(int n, List& list, bool ending = false) { VozidevUdevGameState::fillNumberAudioList(n, list, ending); }

} // namespace

// An amount of 0 shares the recording used for 1.
const char* ChangeItLines::centsAfter(int amount) { return amount <= 1 ? "KVB_BN_0333.ogg" : "KVB_BN_0318.ogg"; }

List ChangeItLines::intro() { return {"KVB_ZOZ_0319.ogg", "KVB_BN_0323.ogg"}; }

List ChangeItLines::subsequentIntro(GameCharacter::Type kid, int draw)
{
    return {kShortIntros[kidRow(kid)][pick(draw, 3)]};
}

// Five steps in playing order, each a list of its own. The third depends on the customer: customer
// 2 gives recording 806.
std::vector<List> ChangeItLines::howToPlay(GameCharacter::Type kid, Pelmora_Character::Type customer)
{
    return {{"KVB_BN_0324.ogg"},
            {kHowToPlayKid[kidRow(kid)]},
            {numbered(804 + int(customer))},
            {kHowToPlayKidAgain[kidRow(kid)]},
            {kTouchOkLine}};
}

// The place chooses the wording, while the question type decides whether the existing coins join
// the total: a type 2 question with result 3 and 4 existing says 7. The draw matters only in the
// last branch, the one with several takes.
ChangeItLines::Prompt ChangeItLines::question(const ChangeItQuestion& question, int level, int sublevel,
                                              Pelmora_Character::Type customer, bool again, int draw)
{
    Prompt prompt;
    List& list = prompt.list;
    const int c = int(customer);
    const int expected =
        question.level().questionType == 2 ? question.result + question.existingCoins : question.result;
    // Which totals each prompt says, and how, is what ChangeItLevels::problem checks.
    const ChangeItLevels::Place place{level, sublevel};
    if (ChangeItLevels::countsOn(place))
    {
        // Counting on from the coins already there.
        const int existing = question.existingCoins;
        // Each customer has three opening takes in a row from 340, so customer 2 starts at 346.
        // This prompt keeps to the first take.
        list.push_back(numbered(340 + 3 * c));
        say(expected, list);
        // Read from the list once the number is in, so it holds however many recordings the number
        // took. The 1 covers the recording pushed next: with two entries so far, blinkEnd is 3.
        prompt.blinkEnd = int(list.size()) + 1;
        list.push_back("KVB_BN_1011.ogg");
        list.push_back(kShe[c] ? "KVB_BN_1013.ogg" : "KVB_BN_1012.ogg");
        say(existing, list);
        list.push_back(centsAfter(existing));
        list.push_back(kShe[c] ? "KVB_BN_1015.ogg" : "KVB_BN_1014.ogg");
        say(expected, list, true);
    }
    else if (ChangeItLevels::asksSubtraction(place))
    {
        // One recording per customer in each block: customer 2 opens with 377 and closes with 387.
        list.push_back(numbered(375 + c));
        say(question.operand1, list);
        list.push_back("KVB_BN_0332.ogg");
        say(question.operand2, list);
        // Here the span runs on through the second number and its cents.
        prompt.blinkEnd = int(list.size()) + 1;
        list.push_back(centsAfter(question.operand2));
        list.push_back(numbered(385 + c));
    }
    else
    {
        list.push_back(numbered(340 + 3 * c + pick(draw, 3)));
        say(expected, list);
        prompt.blinkEnd = int(list.size()) + 1;
        list.push_back(expected <= 1 ? "KVB_BN_0329.ogg" : "KVB_BN_0328.ogg");
        if (ChangeItLevels::asksOneCoin(place))
        {
            const int coin = ChangeItLevels::valueIndex(expected);
            // valueIndex is negative for a total that is no coin; the first name is used then, so
            // the index never leaves the table.
            list.push_back(coin > 0 ? kCoinNames[coin] : kCoinNames[0]);
        }
    }
    if (again)
    {
        if (ChangeItLevels::countsOn(place))
            list.push_back("KVB_BN_0335.ogg");
        list.push_back(kWaitingLine);
    }
    return prompt;
}

List ChangeItLines::wrongAnswer(int changeTotal, int wrongCount, GameCharacter::Type kid, int draw)
{
    List list;
    say(changeTotal, list);
    list.push_back(centsAfter(changeTotal));
    list.push_back(kWrongSound);
    // Counts below 3 draw one of five takes. From 3 on the kid's line is fixed and one more
    // recording follows it.
    if (wrongCount < 3)
        list.push_back(kWrong[kidRow(kid)][pick(draw, 5)]);
    else
    {
        list.push_back(kFinalWrong[kidRow(kid)]);
        list.push_back("KVB_BN_0050.ogg");
    }
    list.push_back(kCoinDropped);
    return list;
}

List ChangeItLines::outro(int changeTotal, bool firstTry, int firstTryCorrect, GameCharacter::Type kid, int draw)
{
    List list;
    say(changeTotal, list);
    list.push_back(centsAfter(changeTotal));
    list.push_back(kRightSound);
    if (firstTry)
    {
        list.push_back(kFirstTry[kidRow(kid)][pick(draw, 3)]);
        // Tests for exactly 3, so a count of 4 or more does not bring the extra line again.
        if (firstTryCorrect == 3)
            list.push_back("KVB_BN_0336.ogg");
    }
    else
        list.push_back(kSecondTry[kidRow(kid)][pick(draw, 3)]);
    list.push_back("one_second_silence.ogg");
    return list;
}

List ChangeItLines::idle(bool coinsAdded)
{
    List list{kWaitingLine};
    if (coinsAdded)
        list.push_back(kTouchOkLine);
    return list;
}

// The sublevel alone picks the hint, and one outside 0 to 2 gives an empty list.
List ChangeItLines::countingHelp(const ChangeItQuestion& question, int sublevel)
{
    List list;
    const int result = question.result;
    const char* const cents = result <= 1 ? "V9BN_OT_0077.ogg" : "TEWABN2025.ogg";
    if (sublevel == 0 || sublevel == 1)
    {
        list.push_back("QAPBN0041.ogg");
        say(result, list);
        list.push_back(cents);
        list.push_back("KVB_BN_0432.ogg");
        // Counts up to the answer: a result of 3 says 1, 2, 3, and a result of 0 says no number
        // here.
        for (int n = 1; n <= result; ++n)
            say(n, list);
        list.push_back(cents);
    }
    else if (sublevel == 2)
    {
        const int existing = question.existingCoins;
        list.push_back("QAPBN0041.ogg");
        say(existing + result, list);
        list.push_back(cents);
        list.push_back(existing <= 1 ? "KVB_BN_0434.ogg" : "KVB_BN_0433.ogg");
        say(existing, list);
        list.push_back(existing <= 1 ? "KVB_BN_0436.ogg" : "KVB_BN_0435.ogg");
        list.push_back("KVB_BN_0437.ogg");
        for (int k = 0; k < result; ++k)
            say(existing + k, list);
        list.push_back("TEWABN2025.ogg");
    }
    return list;
}

// The range test guards the table index. Other sublevels get 0, which coinTour takes to mean no
// tour.
int ChangeItLines::tourLength(int sublevel) { return sublevel >= 1 && sublevel <= 3 ? kTourLength[sublevel] : 0; }

List ChangeItLines::coinTour(const ChangeItQuestion& question, int sublevel)
{
    List list;
    if (sublevel == 0)
    {
        const int coin = ChangeItLevels::valueIndex(question.result);
        Debug::assertion(coin >= 0, "Coin not supported");
        // A result that is no coin leaves out the name, but the closing line below still goes in,
        // so the list is not empty.
        if (coin >= 0)
            list.push_back(kCoinHintNames[coin]);
        list.push_back("KVB_BN_0438.ogg");
        return list;
    }
    // Returns before the closing line is added, so a sublevel without a tour gives an empty list.
    if (tourLength(sublevel) == 0)
        return list;
    // Sublevel 2 gets three coins and the closing line, four entries in all.
    for (int i = 0; i < tourLength(sublevel); ++i)
        list.push_back(kTour[i]);
    list.push_back("KVB_BN_0441.ogg");
    return list;
}

} // namespace Vandrel
