// What the store's customers say: the greeting by why the customer came, at whose store
// and with which upgrade; the seller's hint after the game's first wrong count; every
// line of the tables in the built title; and a voice of its own for each customer.

#include "ProductBench.h"

#include "Vandrel/Store/SellItCharacterSpeech.h"

#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

// A set drops repeated draws of the same line and ignores their order, so two collections are
// equal exactly when they hold the same alternatives.
typedef std::set<std::string> Lines;

// Gathers the distinct greetings from `draws` calls with the same arguments. Each call gets its
// own seed, so a pick made with std::rand does not depend on which tests ran earlier.
Lines greetingsOver(int draws, Pelmora_Character::Type customer, GameCharacter::Type seller, int reason, int upgrade)
{
    Lines said;
    for (int n = 0; n < draws; ++n)
    {
        // Seeds run from 1 to `draws`. In glibc seed 0 gives the same sequence as seed 1, so
        // starting at 0 would waste a draw there.
        std::srand(unsigned(n + 1));
        said.insert(SellItCharacterSpeech::greeting(customer, seller, Reason_For_Purchase::Type(reason), upgrade));
    }
    return said;
}

TEST(SellItCharacterSpeech, TheGreetingGoesByReasonCustomerSellerAndUpgrade)
{
    using P = Pelmora_Character::Type;
    const struct
    {
        P customer;
        GameCharacter::Type seller;
        int reason;
        int upgrade;
        Lines lines; // every alternative, each heard over enough draws
    } cases[] = {
        {Pelmora_Character::Ali,
         GameCharacter::Zoz,
         0,
         5,
         {"KVB_ALI_0031.ogg", "KVB_ALI_0032.ogg", "KVB_ALI_0033.ogg"}},
        {Pelmora_Character::X, GameCharacter::Zad, 0, 2, {"KVB_X_0030.ogg", "KVB_X_0031.ogg", "KVB_X_0032.ogg"}},
        {Pelmora_Character::Rud,
         GameCharacter::Rud,
         0,
         0,
         {"KVB_RUD_0070.ogg", "KVB_RUD_0071.ogg", "KVB_RUD_0072.ogg"}},
        {Pelmora_Character::Cam, GameCharacter::Rud, 1, 3, {"KVB_CAM_0007.ogg"}},
        {Pelmora_Character::Zoz, GameCharacter::Rud, 1, 4, {"KVB_ZOZ_0081b.ogg"}},
        // The piggy bank draws nobody; were it to, the customer greets plainly.
        {Pelmora_Character::Ivy,
         GameCharacter::Rud,
         1,
         5,
         {"KVB_IVY_0033.ogg", "KVB_IVY_0034.ogg", "KVB_IVY_0035.ogg"}},
        {Pelmora_Character::Zoz,
         GameCharacter::Zad,
         2,
         0,
         {"KVB_ZOZ_0252.ogg", "KVB_ZOZ_0253.ogg", "KVB_ZOZ_0076b.ogg"}},
        {Pelmora_Character::Hap, GameCharacter::Rud, 8, 0, {"KVB_HAP_1003.ogg"}},
        {Pelmora_Character::Yup, GameCharacter::Zad, 5, 1, {"KVB_YUP_1002.ogg"}},
        {Pelmora_Character::Obe, GameCharacter::Zoz, 14, 0, {"KVB_OBE_1004.ogg"}},
        {Pelmora_Character::Rud, GameCharacter::Zoz, 12, 0, {"KVB_RUD_1011.ogg"}},
        // A kid at its own store, which only the developer menu's forced buyer makes.
        {Pelmora_Character::Zad, GameCharacter::Zad, 9, 0, {"KVB_ZAD_1015.ogg"}},
    };
    // The sets must match both ways: a line outside the row fails, and so does an alternative
    // never drawn. With three equally likely lines, 40 independent draws would miss one about 3
    // times in ten million, and fixed seeds make the outcome repeatable.
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, greetingsOver(40, c.customer, c.seller, c.reason, c.upgrade))
            << "customer " << c.customer << " seller " << c.seller << " reason " << c.reason << " upgrade "
            << c.upgrade;
}

TEST(SellItCharacterSpeech, AReasonOrCharacterOutsideTheTablesIsFatal)
{
    // In this style the child process starts the test binary afresh and runs this test up to the
    // death statement, instead of continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 15 is one above 14, the highest reason the greeting cases use.
    EXPECT_DEATH(
        SellItCharacterSpeech::greeting(Pelmora_Character::Ali, GameCharacter::Zoz, Reason_For_Purchase::Type(15), 0),
        "greeting speech not supported for this character");
    // Here the reason is valid and Count, one past the last customer, is the only bad argument, so
    // the character check is tested by itself.
    EXPECT_DEATH(
        SellItCharacterSpeech::greeting(Pelmora_Character::Count, GameCharacter::Zoz, Reason_For_Purchase::Plain, 0),
        "greeting speech not supported for this character");
    EXPECT_DEATH(SellItCharacterSpeech::disappointed(Pelmora_Character::Count),
                 "disappointed speech not supported for this character");
}

TEST(SellItCharacterSpeech, TheSellersHintFollowsOnlyTheGamesFirstWrongCount)
{
    const std::vector<std::string> first = SellItCharacterSpeech::wrongCount(Pelmora_Character::Cam, true);
    // The size is asserted, not just expected, because the lines below index the list. The order
    // matters too: the customer's own line first, then the hint.
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ("KVB_BN_0315.ogg", first[1]);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // last digits stay open because the customer has several such lines.
    EXPECT_EQ(0u, first[0].rfind("KVB_CAM_006", 0)) << first[0];
    const std::vector<std::string> later = SellItCharacterSpeech::wrongCount(Pelmora_Character::Rud, false);
    ASSERT_EQ(1u, later.size());
    EXPECT_EQ(0u, later[0].rfind("KVB_RUD_", 0)) << later[0];
}

// Every line a customer can say is in the built title, each customer's lines begin with
// its own prefix, and each prefix has a speaker of its own.
TEST(SellItCharacterSpeech, EveryLineIsInTheTitleInTheCustomersOwnVoice)
{
    // Indexed by customer, so the order must follow Pelmora_Character::Type. A customer added
    // without a prefix would leave a null pointer here, which rfind must not be given.
    const char* const prefixes[Pelmora_Character::Count] = {"KVB_ALI_", "KVB_CAM_", "KVB_HAP_", "KVB_IVY_", "KVB_OBE_",
                                                            "KVB_X_",   "KVB_YUP_", "KVB_ZOZ_", "KVB_ZAD_", "KVB_RUD_"};
    const std::string audio = ProductBench::builtTitle() + "audio/";
    const auto check = [&](const char* const* row, int count, int customer)
    {
        for (int i = 0; i < count; ++i)
        {
            const std::string line = row[i];
            EXPECT_TRUE(std::filesystem::exists(audio + line)) << line;
            EXPECT_EQ(0u, line.rfind(prefixes[customer], 0)) << line;
        }
    };
    for (int t = 0; t < Pelmora_Character::Count; ++t)
    {
        // The counts are written by hand and check looks no further, so a row that grows needs its
        // count raised here.
        check(SellItCharacterSpeech::greetingSpeech[t], 9, t);
        check(SellItCharacterSpeech::upgradeGreetingSpeech[t], 5, t);
        check(SellItCharacterSpeech::posterGreetingSpeech[t], 3, t);
        check(SellItCharacterSpeech::scuttlebuttFollowedSpeech[t], 3, t);
        check(SellItCharacterSpeech::scuttlebuttNotFollowedSpeech[t], 3, t);
        check(SellItCharacterSpeech::thankYouSpeech[t], 3, t);
        check(SellItCharacterSpeech::wrongCountSpeech[t], 3, t);
        check(SellItCharacterSpeech::needsChangeSpeech[t], 2, t);
        check(SellItCharacterSpeech::disappointedSpeech[t], 3, t);
    }
    // The hint is the seller's, so it is tested for existence only, without a customer's prefix.
    EXPECT_TRUE(std::filesystem::exists(audio + SellItCharacterSpeech::kFirstWrongCountHint));

    std::ifstream manifest(STORE_ASSETS "speech.json");
    Json::Value speech;
    ASSERT_TRUE(manifest >> speech);
    std::set<std::string> voices;
    for (const char* prefix : prefixes)
    {
        const std::string speaker = speech["prefixes"][prefix].asString();
        // Stops before the lookup below, because operator[] on a non-const Json::Value would add a
        // missing speaker as null.
        ASSERT_TRUE(speech["speakers"].isMember(speaker)) << prefix << " has no speaker";
        const Json::Value& voice = speech["speakers"][speaker];
        // Voice and pitch together form the key: two customers may share a voice if their pitches
        // differ, while an identical pair collapses into one entry and leaves the set short of
        // Count.
        voices.insert(voice["voice"].asString() + " " + voice["pitch"].asString());
    }
    EXPECT_EQ(std::size_t(Pelmora_Character::Count), voices.size()) << "a voice apart for each customer";
}

} // namespace
