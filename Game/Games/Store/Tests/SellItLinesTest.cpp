// The store's spoken lists: every line any seller, level and draw can say is in the
// built title, the seller's own lines are in the seller's voice, and the lists keep the
// shapes the store's speech callbacks count on (their silences and lengths).

#include "ProductBench.h"

#include "Vandrel/Store/SellItLines.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

typedef SellItLines::List List;

const GameCharacter::Type kSellers[3] = {GameCharacter::Zoz, GameCharacter::Zad, GameCharacter::Rud};
const char* const kSellerPrefixes[3] = {"KVB_ZOZ_", "KVB_ZAD_", "KVB_RUD_"};

TEST(SellItLines, EveryLineIsInTheTitle)
{
    std::set<std::string> lines = {SellItLines::kSilence,
                                   SellItLines::kOpeningLine,
                                   SellItLines::kItemGivenSound,
                                   SellItLines::kStarSound,
                                   SellItLines::kHintSound,
                                   SellItLines::kLimitSound,
                                   SellItLines::kHandheldKeyLine,
                                   SellItLines::kChangeReminders[0],
                                   SellItLines::kChangeReminders[1],
                                   SellItLines::kSecondHintOpening,
                                   SellItLines::kCountOpening,
                                   SellItLines::kNewHighScore,
                                   SellItLines::kCluck};
    const auto add = [&](const List& list) { lines.insert(list.begin(), list.end()); };
    add(SellItLines::firstVisitIntro());
    add(SellItLines::singleItemHowToPlay());
    for (char letter = 'A'; letter <= 'F'; ++letter)
        add(SellItLines::tutorial(letter));
    for (GameCharacter::Type seller : kSellers)
    {
        for (int level = 0; level < 5; ++level)
            for (int draw = 0; draw < SellItLines::kGreetings; ++draw)
                add(SellItLines::subsequentIntro(seller, level, draw));
        add(SellItLines::multipleItemHowToPlay(seller));
        add({SellItLines::serveReminder(seller), SellItLines::secondHint(seller), SellItLines::closingWord(seller),
             SellItLines::joiningWord(seller, 1), SellItLines::joiningWord(seller, 7)});
        for (int draw = 0; draw < 5; ++draw)
            add({SellItLines::thankYou(seller, draw), SellItLines::goodLine(seller, draw),
                 SellItLines::averageLine(seller, draw), SellItLines::badLine(seller, draw)});
        for (int reason = 0; reason < SellItLines::kReasonsForLoss; ++reason)
            add({SellItLines::reasonForLoss(seller, reason)});
    }
    const std::string audio = ProductBench::builtTitle() + "audio/";
    for (const std::string& line : lines)
        EXPECT_TRUE(std::filesystem::exists(audio + line)) << line;

    // "QOB_BN_" lines have a speaker of their own prefix.
    std::ifstream manifest(STORE_ASSETS "speech.json");
    Json::Value speech;
    ASSERT_TRUE(manifest >> speech);
    EXPECT_TRUE(speech["speakers"].isMember(speech["prefixes"]["QOB_BN_"].asString()));
}

// Each seller's drawn lines are that seller's own, and every take can be drawn: the
// draws cover the whole run of files, and a negative draw is a take too.
TEST(SellItLines, EachSellerDrawsFromItsOwnTakes)
{
    for (int s = 0; s < 3; ++s)
    {
        SCOPED_TRACE(kSellerPrefixes[s]);
        const GameCharacter::Type seller = kSellers[s];
        const struct
        {
            std::string (*line)(GameCharacter::Type, int);
            int takes;
        } tables[] = {{SellItLines::thankYou, SellItLines::kThankYous},
                      {SellItLines::goodLine, SellItLines::kGoodLines},
                      {SellItLines::averageLine, SellItLines::kAverageLines},
                      {SellItLines::badLine, SellItLines::kBadLines}};
        for (const auto& table : tables)
        {
            std::set<std::string> takes;
            for (int draw = -table.takes; draw < 3 * table.takes; ++draw)
            {
                const std::string line = table.line(seller, draw);
                EXPECT_EQ(0u, line.rfind(kSellerPrefixes[s], 0)) << line;
                takes.insert(line);
            }
            EXPECT_EQ(std::size_t(table.takes), takes.size());
        }
        const List intro = SellItLines::subsequentIntro(seller, 4, 2);
        ASSERT_EQ(5u, intro.size());
        EXPECT_EQ(SellItLines::kSilence, intro[1]);
        EXPECT_EQ(std::string(kSellerPrefixes[s]) + "1040.ogg", intro[3]);
    }
    EXPECT_EQ("KVB_ZOZ_0292.ogg", SellItLines::thankYou(GameCharacter::Zoz, 2));
    EXPECT_EQ("KVB_RUD_0116.ogg", SellItLines::reasonForLoss(GameCharacter::Rud, 3));
    EXPECT_EQ("KVB_ZAD_0112.ogg", SellItLines::reasonForLoss(GameCharacter::Zad, 0));
    EXPECT_EQ("KVB_BN_5003.ogg", SellItLines::joiningWord(GameCharacter::Zad, 1));
    EXPECT_EQ("KVB_BN_2008.ogg", SellItLines::joiningWord(GameCharacter::Rud, 0));
    EXPECT_EQ("QOB_BN_0321b.ogg", SellItLines::secondHint(GameCharacter::Rud));
}

// The lists the callbacks count items of: lines and silences alternate where the intro
// and the tutorial move lip-flaps by odd and even items, and the how-to-play lists keep
// the lengths their demonstrations are timed to.
TEST(SellItLines, TheListsKeepTheShapesTheirCallbacksCount)
{
    const List intro = SellItLines::firstVisitIntro();
    ASSERT_EQ(11u, intro.size());
    for (std::size_t i = 1; i < intro.size(); i += 2)
        EXPECT_EQ(SellItLines::kSilence, intro[i]) << i;
    const struct
    {
        char letter;
        std::size_t length;
    } tutorials[] = {{'A', 5}, {'B', 1}, {'C', 3}, {'D', 7}, {'E', 5}, {'F', 5}};
    for (const auto& t : tutorials)
    {
        const List list = SellItLines::tutorial(t.letter);
        ASSERT_EQ(t.length, list.size()) << t.letter;
        for (std::size_t i = 1; i < list.size(); i += 2)
            EXPECT_EQ(SellItLines::kSilence, list[i]) << t.letter << " " << i;
    }
    EXPECT_EQ(SellItLines::kServeInstruction, SellItLines::tutorial('B')[0]);
    EXPECT_EQ(SellItLines::kChangeInstruction, SellItLines::tutorial('E').back());
    EXPECT_TRUE(SellItLines::tutorial('G').empty());
    EXPECT_EQ(6u, SellItLines::singleItemHowToPlay().size());
    const List multiple = SellItLines::multipleItemHowToPlay(GameCharacter::Zad);
    ASSERT_EQ(9u, multiple.size());
    EXPECT_EQ("KVB_BN_0300.ogg", multiple[1]);
    EXPECT_EQ("KVB_ZAD_0040.ogg", multiple[4]);
}

} // namespace
