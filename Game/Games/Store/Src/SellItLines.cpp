/*
 * Turns a seller, a store level and a caller's draw into the names of the sound files the store
 * says, as one name or an ordered list. Nothing here plays sound or keeps state between calls, so
 * the methods can be called in any order. A seller goes through row(), which gives the row used in
 * each three-row table, and a draw goes through pick(), which folds it into the number of takes. A
 * seller, level or reason out of range logs a warning and falls back to the first entry, so a
 * caller still gets a line.
 */
#include "Vandrel/Store/SellItLines.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

const char* const SellItLines::kSilence = "half_second_silence.ogg";
const char* const SellItLines::kOpeningLine = "KVB_BN_0278.ogg";
const char* const SellItLines::kItemGivenSound = "h_SX_ItemGivenToCustomerSfx_6.ogg";
const char* const SellItLines::kStarSound = "h_SX_StarEarnedSfx_6.ogg";
const char* const SellItLines::kHintSound = "h_WIXL_HintButtonSfx_6.ogg";
const char* const SellItLines::kLimitSound = "h_WIXL_LimitSfx_6.ogg";
const char* const SellItLines::kHandheldKeyLine = "VRO_BN_0008.ogg";
const char* const SellItLines::kChangeReminders[2] = {"KVB_BN_0310.ogg", "KVB_BN_0322.ogg"};
const char* const SellItLines::kSecondHintOpening = "KVB_BN_0319.ogg";
const char* const SellItLines::kCountOpening = "KVB_BN_0316.ogg";
const char* const SellItLines::kNewHighScore = "KVB_BN_0431.ogg";
const char* const SellItLines::kCluck = "KVB_CHK_0009.ogg";
const char* const SellItLines::kServeInstruction = "KVB_BN_0282.ogg";
const char* const SellItLines::kChangeInstruction = "KVB_BN_0289.ogg";

namespace
{

typedef SellItLines::List List;

// Rows Zoz, Zad, Rud.
const char* const kGreetingFiles[3][SellItLines::kGreetings] = {
    {"KVB_ZOZ_0247.ogg", "KVB_ZOZ_0249.ogg", "KVB_ZOZ_0250.ogg"},
    {"KVB_ZAD_0041.ogg", "KVB_ZAD_0044.ogg", "KVB_ZAD_0046.ogg"},
    {"KVB_RUD_0041.ogg", "KVB_RUD_0044.ogg", "KVB_RUD_0046.ogg"}};
const char* const kWelcomeBack[3] = {"KVB_ZOZ_1006.ogg", "KVB_ZAD_1007.ogg", "KVB_RUD_1001.ogg"};
const char* const kSellerPrefix[3] = {"KVB_ZOZ_", "KVB_ZAD_", "KVB_RUD_"};
// Indexed by level from 0 and joined to a seller prefix, so each number needs a recording by all
// three sellers: level 2 for Zad gives "KVB_ZAD_1030.ogg".
const char* const kLevelNumbers[5] = {"1023", "1026", "1030", "1035", "1040"};
const char* const kLetsGo[3] = {"KVB_ZOZ_1007.ogg", "KVB_ZAD_1008.ogg", "KVB_RUD_1002.ogg"};
const char* const kMultipleHowToPlaySeller[3] = {"KVB_BN_0299.ogg", "KVB_BN_0300.ogg", "KVB_BN_0301.ogg"};
const char* const kMultipleHowToPlayKid[3] = {"KVB_ZOZ_0245.ogg", "KVB_ZAD_0040.ogg", "KVB_RUD_0040.ogg"};
const char* const kServeReminders[3] = {"KVB_BN_0306.ogg", "KVB_BN_0307.ogg", "KVB_BN_0308.ogg"};
const char* const kSecondHints[3] = {"KVB_BN_0320.ogg", "KVB_BN_0321.ogg", "QOB_BN_0321b.ogg"};
// Thanks, good, reason-for-loss: the first file number of each seller's run of takes.
const int kThankYouFirst[3] = {290, 88, 88};
// Only the start is kept, so the files after it must be numbered without gaps in the order of the
// reasons.
const int kReasonFirst[3] = {311, 112, 113};
// Full names, because the takes are not one unbroken run: Zoz's skip 0305, so a first number plus
// an offset would not reach them.
const char* const kGoodLineFiles[3][SellItLines::kGoodLines] = {
    {"KVB_ZOZ_0303.ogg", "KVB_ZOZ_0304.ogg", "KVB_ZOZ_0306.ogg", "KVB_ZOZ_0307.ogg"},
    {"KVB_ZAD_0102.ogg", "KVB_ZAD_0103.ogg", "KVB_ZAD_0104.ogg", "KVB_ZAD_0105.ogg"},
    {"KVB_RUD_0101.ogg", "KVB_RUD_0102.ogg", "KVB_RUD_0103.ogg", "KVB_RUD_0104.ogg"}};
const char* const kAverageLineFiles[3][SellItLines::kAverageLines] = {
    {"KVB_ZOZ_0065.ogg", "KVB_ZOZ_0135b.ogg", "KVB_ZOZ_0310.ogg"},
    {"KVB_ZAD_0106.ogg", "KVB_ZAD_0108.ogg", "KVB_ZAD_0111.ogg"},
    {"KVB_RUD_0107.ogg", "KVB_RUD_0110.ogg", "KVB_RUD_0111.ogg"}};
const char* const kBadLineFiles[3][SellItLines::kBadLines] = {
    {"KVB_ZOZ_0315.ogg", "KVB_ZOZ_0317.ogg", "KVB_ZOZ_0318.ogg"},
    {"KVB_ZAD_0117.ogg", "KVB_ZAD_0118.ogg", "KVB_ZAD_0119.ogg"},
    {"KVB_RUD_0117.ogg", "KVB_RUD_0118.ogg", "KVB_RUD_0120.ogg"}};
const char* const kClosingWords[3] = {"KVB_BN_2003.ogg", "KVB_BN_2004.ogg", "KVB_BN_2005.ogg"};
const char* const kAfterOneCoin[3] = {"KVB_BN_5002.ogg", "KVB_BN_5003.ogg", "KVB_BN_5004.ogg"};
const char* const kAfterCoins[3] = {"KVB_BN_2006.ogg", "KVB_BN_2007.ogg", "KVB_BN_2008.ogg"};

// In C++ the remainder keeps the sign of the draw, so takes is added and the remainder taken
// again: with 3 takes, -1 gives -1, then 2, and 7 gives 1. takes must be above zero.
int pick(int draw, int takes) { return (draw % takes + takes) % takes; }

// "KVB_ZAD_0090.ogg" from the seller's row and a file number.
std::string sellerFile(int row, int number)
{
    std::string digits = std::to_string(number);
    // File numbers have at least four digits, so 88 becomes "0088"; without the zeros the name
    // would match no file.
    while (digits.size() < 4)
        digits.insert(digits.begin(), '0');
    return std::string(kSellerPrefix[row]) + digits + ".ogg";
}

// Lines with a half second of silence between each two.
List spaced(std::initializer_list<const char*> lines)
{
    List list;
    for (const char* line : lines)
    {
        // Silence goes before each line but the first, so three lines give five entries and the
        // list neither starts nor ends with a pause.
        if (!list.empty())
            list.push_back(SellItLines::kSilence);
        list.push_back(line);
    }
    return list;
}

} // namespace

int SellItLines::row(GameCharacter::Type seller)
{
    // The result indexes the tables unchecked, so both ends are tested here. Types 0, 1 and 2 must
    // stay in the order of the table rows.
    if (seller >= 0 && seller < 3)
        return int(seller);
    Debug::write("Store lines asked for seller " + std::to_string(int(seller)) + ": Zoz's are said\n",
                 DebugLevel::Warning);
    return 0;
}

SellItLines::List SellItLines::firstVisitIntro()
{
    return spaced({"KVB_ZOZ_0238.ogg", "KVB_ZOZ_0239.ogg", "KVB_ZOZ_0240.ogg", "KVB_ZOZ_0241.ogg", "KVB_ZOZ_0242.ogg",
                   "KVB_ZOZ_0243.ogg"});
}

// Five entries with a single pause, after the greeting; the rest run on. Zad at level 2 with draw
// 0 gives 0041, silence, 1007, 1030 and 1008, all in Zad's files.
SellItLines::List SellItLines::subsequentIntro(GameCharacter::Type seller, int level, int draw)
{
    const int r = row(seller);
    // Must come before the lookup below, as kLevelNumbers has only five entries.
    if (level < 0 || level > 4)
    {
        Debug::write("Store level " + std::to_string(level) + " has no line: the first level's is said\n",
                     DebugLevel::Warning);
        level = 0;
    }
    return {kGreetingFiles[r][pick(draw, kGreetings)], kSilence, kWelcomeBack[r],
            std::string(kSellerPrefix[r]) + kLevelNumbers[level] + ".ogg", kLetsGo[r]};
}

SellItLines::List SellItLines::tutorial(char letter)
{
    switch (letter)
    {
    case 'A': return spaced({"KVB_BN_0280.ogg", "KVB_BN_0281.ogg", "KVB_ALI_0001.ogg"});
    case 'B': return {kServeInstruction};
    case 'C': return spaced({"KVB_ZOZ_0244.ogg", "KVB_BN_0284.ogg"});
    case 'D': return spaced({"KVB_BN_0285.ogg", "KVB_BN_0286.ogg", "KVB_ALI_0002.ogg", "KVB_BN_0287.ogg"});
    case 'E': return spaced({"KVB_ALI_0003.ogg", "KVB_BN_0288.ogg", kChangeInstruction});
    case 'F': return spaced({"KVB_ALI_0004.ogg", "KVB_BN_0290.ogg", "KVB_BN_0291.ogg"});
    // An unknown letter, lower case included, gives an empty list without a warning, so a caller
    // must cope with having nothing to say.
    default: return {};
    }
}

SellItLines::List SellItLines::singleItemHowToPlay()
{
    return {"KVB_BN_0292.ogg", "KVB_BN_0294.ogg", "KVB_BN_0295.ogg",
            "KVB_BN_0296.ogg", "KVB_BN_0297.ogg", "KVB_BN_0298.ogg"};
}

// Only the second and fifth lines depend on the seller. No silence is put between the lines,
// unlike in the tutorial lists.
SellItLines::List SellItLines::multipleItemHowToPlay(GameCharacter::Type seller)
{
    const int r = row(seller);
    return {"KVB_BN_0292.ogg", kMultipleHowToPlaySeller[r], "KVB_BN_0302.ogg",
            "KVB_BN_0303.ogg", kMultipleHowToPlayKid[r],    "KVB_BN_0304.ogg",
            "KVB_BN_0295.ogg", "KVB_BN_0296.ogg",           "KVB_BN_0298.ogg"};
}

std::string SellItLines::serveReminder(GameCharacter::Type seller) { return kServeReminders[row(seller)]; }

std::string SellItLines::secondHint(GameCharacter::Type seller) { return kSecondHints[row(seller)]; }

// The draw picks an offset from the seller's first take: draw 0 gives "KVB_ZOZ_0290.ogg" for Zoz
// and "KVB_ZAD_0088.ogg" for Zad.
std::string SellItLines::thankYou(GameCharacter::Type seller, int draw)
{
    const int r = row(seller);
    return sellerFile(r, kThankYouFirst[r] + pick(draw, kThankYous));
}

std::string SellItLines::goodLine(GameCharacter::Type seller, int draw)
{
    return kGoodLineFiles[row(seller)][pick(draw, kGoodLines)];
}

std::string SellItLines::averageLine(GameCharacter::Type seller, int draw)
{
    return kAverageLineFiles[row(seller)][pick(draw, kAverageLines)];
}

std::string SellItLines::badLine(GameCharacter::Type seller, int draw)
{
    return kBadLineFiles[row(seller)][pick(draw, kBadLines)];
}

std::string SellItLines::reasonForLoss(GameCharacter::Type seller, int reason)
{
    const int r = row(seller);
    // A reason has a meaning, so one out of range is not wrapped round as a draw is, but becomes
    // 0. For Rud, reason 2 gives 113 + 2, "KVB_RUD_0115.ogg".
    if (reason < 0 || reason >= kReasonsForLoss)
    {
        Debug::write("Reason for loss " + std::to_string(reason) + " out of 0 to 3: the plain one is said\n",
                     DebugLevel::Warning);
        reason = 0;
    }
    return sellerFile(r, kReasonFirst[r] + reason);
}

std::string SellItLines::closingWord(GameCharacter::Type seller) { return kClosingWords[row(seller)]; }

std::string SellItLines::joiningWord(GameCharacter::Type seller, int coins)
{
    // Only exactly one coin takes the first table; zero coins use the same word as several.
    return coins == 1 ? kAfterOneCoin[row(seller)] : kAfterCoins[row(seller)];
}

} // namespace Vandrel
