/*
 * Picks the recorded clips that a store customer speaks, from tables whose rows are customers.
 * What a column means differs by table: a random alternative, a seller, an upgrade number, or a
 * seller's block of alternatives. The functions keep no state and play nothing; they return clip
 * names, which SellItCharacter hands to the audio player. Draws are independent of one another, so
 * the same clip can come up twice running. The customer is checked before a row is read, and the
 * rows must stay in the order of Pelmora_Character.
 */
#include "Vandrel/Store/SellItCharacterSpeech.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Mathematics/Random.h"

#include <cstdlib>

namespace Vandrel
{

// Nine columns make three blocks of three alternatives, one block for each seller. Seller 1 with
// the ALI row draws from columns 3 to 5, KVB_ALI_0034 to KVB_ALI_0036. The ZOZ, ZAD and RUD rows
// hold only six different clips and repeat one block, so that the same column arithmetic fits them
// too. A cell left out would be a null pointer, from which no std::string can be built.
const char* const SellItCharacterSpeech::greetingSpeech[Pelmora_Character::Count][9] = {
    {"KVB_ALI_0031.ogg", "KVB_ALI_0032.ogg", "KVB_ALI_0033.ogg", "KVB_ALI_0034.ogg", "KVB_ALI_0035.ogg",
     "KVB_ALI_0036.ogg", "KVB_ALI_0037.ogg", "KVB_ALI_0038.ogg", "KVB_ALI_0039.ogg"},
    {"KVB_CAM_0027.ogg", "KVB_CAM_0028.ogg", "KVB_CAM_0029.ogg", "KVB_CAM_0030.ogg", "KVB_CAM_0031.ogg",
     "KVB_CAM_0032.ogg", "KVB_CAM_0033.ogg", "KVB_CAM_0034.ogg", "KVB_CAM_0035.ogg"},
    {"KVB_HAP_0027.ogg", "KVB_HAP_0028.ogg", "KVB_HAP_0029.ogg", "KVB_HAP_0030.ogg", "KVB_HAP_0031.ogg",
     "KVB_HAP_0032.ogg", "KVB_HAP_0033.ogg", "KVB_HAP_0034.ogg", "KVB_HAP_0035.ogg"},
    {"KVB_IVY_0027.ogg", "KVB_IVY_0028.ogg", "KVB_IVY_0029.ogg", "KVB_IVY_0030.ogg", "KVB_IVY_0031.ogg",
     "KVB_IVY_0032.ogg", "KVB_IVY_0033.ogg", "KVB_IVY_0034.ogg", "KVB_IVY_0035.ogg"},
    {"KVB_OBE_0027.ogg", "KVB_OBE_0028.ogg", "KVB_OBE_0029.ogg", "KVB_OBE_0030.ogg", "KVB_OBE_0031.ogg",
     "KVB_OBE_0032.ogg", "KVB_OBE_0033.ogg", "KVB_OBE_0034.ogg", "KVB_OBE_0035.ogg"},
    {"KVB_X_0027.ogg", "KVB_X_0028.ogg", "KVB_X_0029.ogg", "KVB_X_0030.ogg", "KVB_X_0031.ogg", "KVB_X_0032.ogg",
     "KVB_X_0033.ogg", "KVB_X_0034.ogg", "KVB_X_0035.ogg"},
    {"KVB_YUP_0027.ogg", "KVB_YUP_0028.ogg", "KVB_YUP_0029.ogg", "KVB_YUP_0030.ogg", "KVB_YUP_0031.ogg",
     "KVB_YUP_0032.ogg", "KVB_YUP_0033.ogg", "KVB_YUP_0034.ogg", "KVB_YUP_0035.ogg"},
    {"KVB_ZOZ_0269.ogg", "KVB_ZOZ_0270.ogg", "KVB_ZOZ_0271.ogg", "KVB_ZOZ_0269.ogg", "KVB_ZOZ_0270.ogg",
     "KVB_ZOZ_0271.ogg", "KVB_ZOZ_0272.ogg", "KVB_ZOZ_0273.ogg", "KVB_ZOZ_0274.ogg"},
    {"KVB_ZAD_0067.ogg", "KVB_ZAD_0068.ogg", "KVB_ZAD_0069.ogg", "KVB_ZAD_0067.ogg", "KVB_ZAD_0068.ogg",
     "KVB_ZAD_0069.ogg", "KVB_ZAD_0070.ogg", "KVB_ZAD_0071.ogg", "KVB_ZAD_0072.ogg"},
    {"KVB_RUD_0067.ogg", "KVB_RUD_0068.ogg", "KVB_RUD_0069.ogg", "KVB_RUD_0070.ogg", "KVB_RUD_0071.ogg",
     "KVB_RUD_0072.ogg", "KVB_RUD_0070.ogg", "KVB_RUD_0071.ogg", "KVB_RUD_0072.ogg"},
};
// The column is the upgrade number itself, with no draw: upgrade 4 for the ZOZ row gives
// KVB_ZOZ_0081b.ogg. The width must stay equal to Upgrades below, which guards the index.
const char* const SellItCharacterSpeech::upgradeGreetingSpeech[Pelmora_Character::Count][5] = {
    {"KVB_ALI_0008.ogg", "KVB_ALI_0009.ogg", "KVB_ALI_0010.ogg", "KVB_ALI_0011.ogg", "KVB_ALI_0012.ogg"},
    {"KVB_CAM_0004.ogg", "KVB_CAM_0005.ogg", "KVB_CAM_0006.ogg", "KVB_CAM_0007.ogg", "KVB_CAM_0008.ogg"},
    {"KVB_HAP_0004.ogg", "KVB_HAP_0005.ogg", "KVB_HAP_0006.ogg", "KVB_HAP_0007.ogg", "KVB_HAP_0008.ogg"},
    {"KVB_IVY_0004.ogg", "KVB_IVY_0005.ogg", "KVB_IVY_0006.ogg", "KVB_IVY_0007.ogg", "KVB_IVY_0008.ogg"},
    {"KVB_OBE_0004.ogg", "KVB_OBE_0005.ogg", "KVB_OBE_0006.ogg", "KVB_OBE_0007.ogg", "KVB_OBE_0008.ogg"},
    {"KVB_X_0004.ogg", "KVB_X_0005.ogg", "KVB_X_0006.ogg", "KVB_X_0007.ogg", "KVB_X_0008.ogg"},
    {"KVB_YUP_0004.ogg", "KVB_YUP_0005.ogg", "KVB_YUP_0006.ogg", "KVB_YUP_0007.ogg", "KVB_YUP_0008.ogg"},
    {"KVB_ZOZ_0254.ogg", "KVB_ZOZ_0255.ogg", "KVB_ZOZ_0256.ogg", "KVB_ZOZ_0257.ogg", "KVB_ZOZ_0081b.ogg"},
    {"KVB_ZAD_0050.ogg", "KVB_ZAD_0051.ogg", "KVB_ZAD_0052.ogg", "KVB_ZAD_0053.ogg", "KVB_ZAD_0054.ogg"},
    {"KVB_RUD_0050.ogg", "KVB_RUD_0051.ogg", "KVB_RUD_0052.ogg", "KVB_RUD_0053.ogg", "KVB_RUD_0054.ogg"},
};
// The columns are random alternatives, the same whoever sells.
const char* const SellItCharacterSpeech::posterGreetingSpeech[Pelmora_Character::Count][3] = {
    {"KVB_ALI_0005.ogg", "KVB_ALI_0006.ogg", "KVB_ALI_0007.ogg"},
    {"KVB_CAM_0001.ogg", "KVB_CAM_0002.ogg", "KVB_CAM_0003.ogg"},
    {"KVB_HAP_0001.ogg", "KVB_HAP_0002.ogg", "KVB_HAP_0003.ogg"},
    {"KVB_IVY_0001.ogg", "KVB_IVY_0002.ogg", "KVB_IVY_0003.ogg"},
    {"KVB_OBE_0001.ogg", "KVB_OBE_0002.ogg", "KVB_OBE_0003.ogg"},
    {"KVB_X_0001.ogg", "KVB_X_0002.ogg", "KVB_X_0003.ogg"},
    {"KVB_YUP_0001.ogg", "KVB_YUP_0002.ogg", "KVB_YUP_0003.ogg"},
    {"KVB_ZOZ_0252.ogg", "KVB_ZOZ_0253.ogg", "KVB_ZOZ_0076b.ogg"},
    {"KVB_ZAD_0047.ogg", "KVB_ZAD_0048.ogg", "KVB_ZAD_0049.ogg"},
    {"KVB_RUD_0047.ogg", "KVB_RUD_0048.ogg", "KVB_RUD_0049.ogg"},
};
// Here the column is the seller, not an alternative, so the order within a row matters. The ZOZ
// row gives KVB_ZOZ_1012 for sellers 0 and 1 and KVB_ZOZ_1013 for seller 2; the repeat keeps all
// three columns filled.
const char* const SellItCharacterSpeech::scuttlebuttFollowedSpeech[Pelmora_Character::Count][3] = {
    {"KVB_ALI_1001.ogg", "KVB_ALI_1002.ogg", "KVB_ALI_1003.ogg"},
    {"KVB_CAM_1001.ogg", "KVB_CAM_1002.ogg", "KVB_CAM_1003.ogg"},
    {"KVB_HAP_1001.ogg", "KVB_HAP_1002.ogg", "KVB_HAP_1003.ogg"},
    {"KVB_IVY_1001.ogg", "KVB_IVY_1002.ogg", "KVB_IVY_1003.ogg"},
    {"KVB_OBE_1001.ogg", "KVB_OBE_1002.ogg", "KVB_OBE_1003.ogg"},
    {"KVB_X_1001.ogg", "KVB_X_1002.ogg", "KVB_X_1003.ogg"},
    {"KVB_YUP_1001.ogg", "KVB_YUP_1002.ogg", "KVB_YUP_1003.ogg"},
    {"KVB_ZOZ_1012.ogg", "KVB_ZOZ_1012.ogg", "KVB_ZOZ_1013.ogg"},
    {"KVB_ZAD_1013.ogg", "KVB_ZAD_1013.ogg", "KVB_ZAD_1014.ogg"},
    {"KVB_RUD_1009.ogg", "KVB_RUD_1010.ogg", "KVB_RUD_1010.ogg"},
};
// Laid out by seller as the table above: seller 2 with the CAM row gives KVB_CAM_1006.
const char* const SellItCharacterSpeech::scuttlebuttNotFollowedSpeech[Pelmora_Character::Count][3] = {
    {"KVB_ALI_1004.ogg", "KVB_ALI_1005.ogg", "KVB_ALI_1006.ogg"},
    {"KVB_CAM_1004.ogg", "KVB_CAM_1005.ogg", "KVB_CAM_1006.ogg"},
    {"KVB_HAP_1004.ogg", "KVB_HAP_1005.ogg", "KVB_HAP_1006.ogg"},
    {"KVB_IVY_1004.ogg", "KVB_IVY_1005.ogg", "KVB_IVY_1006.ogg"},
    {"KVB_OBE_1004.ogg", "KVB_OBE_1005.ogg", "KVB_OBE_1006.ogg"},
    {"KVB_X_1004.ogg", "KVB_X_1005.ogg", "KVB_X_1006.ogg"},
    {"KVB_YUP_1004.ogg", "KVB_YUP_1005.ogg", "KVB_YUP_1006.ogg"},
    {"KVB_ZOZ_1014.ogg", "KVB_ZOZ_1014.ogg", "KVB_ZOZ_1015.ogg"},
    {"KVB_ZAD_1015.ogg", "KVB_ZAD_1015.ogg", "KVB_ZAD_1016.ogg"},
    {"KVB_RUD_1011.ogg", "KVB_RUD_1012.ogg", "KVB_RUD_1012.ogg"},
};
// Three alternatives for each customer. The names are listed rather than computed because the
// numbers need not run on: the ALI row goes 0061, 0004, 0062.
const char* const SellItCharacterSpeech::thankYouSpeech[Pelmora_Character::Count][3] = {
    {"KVB_ALI_0061.ogg", "KVB_ALI_0004.ogg", "KVB_ALI_0062.ogg"},
    {"KVB_CAM_0057.ogg", "KVB_CAM_0058.ogg", "KVB_CAM_0059.ogg"},
    {"KVB_HAP_0057.ogg", "KVB_HAP_0058.ogg", "KVB_HAP_0059.ogg"},
    {"KVB_IVY_0057.ogg", "KVB_IVY_0058.ogg", "KVB_IVY_0059.ogg"},
    {"KVB_OBE_0057.ogg", "KVB_OBE_0058.ogg", "KVB_OBE_0059.ogg"},
    {"KVB_X_0057.ogg", "KVB_X_0058.ogg", "KVB_X_0059.ogg"},
    {"KVB_YUP_0057.ogg", "KVB_YUP_0058.ogg", "KVB_YUP_0059.ogg"},
    {"KVB_ZOZ_0238.ogg", "KVB_ZOZ_0295.ogg", "KVB_ZOZ_0296.ogg"},
    {"KVB_ZAD_0093.ogg", "KVB_ZAD_0094.ogg", "KVB_ZAD_0089.ogg"},
    {"KVB_RUD_0093.ogg", "KVB_RUD_0094.ogg", "KVB_RUD_0095.ogg"},
};
// Three alternatives; wrongCount() draws with % 3, so a change of width must change the draw as
// well.
const char* const SellItCharacterSpeech::wrongCountSpeech[Pelmora_Character::Count][3] = {
    {"KVB_ALI_0065.ogg", "KVB_ALI_0066.ogg", "KVB_ALI_0067.ogg"},
    {"KVB_CAM_0062.ogg", "KVB_CAM_0063.ogg", "KVB_CAM_0064.ogg"},
    {"KVB_HAP_0062.ogg", "KVB_HAP_0063.ogg", "KVB_HAP_0064.ogg"},
    {"KVB_IVY_0062.ogg", "KVB_IVY_0063.ogg", "KVB_IVY_0064.ogg"},
    {"KVB_OBE_0062.ogg", "KVB_OBE_0063.ogg", "KVB_OBE_0064.ogg"},
    {"KVB_X_0062.ogg", "KVB_X_0063.ogg", "KVB_X_0064.ogg"},
    {"KVB_YUP_0062.ogg", "KVB_YUP_0063.ogg", "KVB_YUP_0064.ogg"},
    {"KVB_ZOZ_0299.ogg", "KVB_ZOZ_0300.ogg", "KVB_ZOZ_0301.ogg"},
    {"KVB_ZAD_0097.ogg", "KVB_ZAD_0098.ogg", "KVB_ZAD_0099.ogg"},
    {"KVB_RUD_0098.ogg", "KVB_RUD_0099.ogg", "KVB_RUD_0100.ogg"},
};
// Only two alternatives here, hence the % 2 in needsChange() where the other draws use % 3.
const char* const SellItCharacterSpeech::needsChangeSpeech[Pelmora_Character::Count][2] = {
    {"KVB_ALI_0063.ogg", "KVB_ALI_0064.ogg"}, {"KVB_CAM_0060.ogg", "KVB_CAM_0061.ogg"},
    {"KVB_HAP_0060.ogg", "KVB_HAP_0061.ogg"}, {"KVB_IVY_0060.ogg", "KVB_IVY_0061.ogg"},
    {"KVB_OBE_0060.ogg", "KVB_OBE_0061.ogg"}, {"KVB_X_0060.ogg", "KVB_X_0061.ogg"},
    {"KVB_YUP_0060.ogg", "KVB_YUP_0061.ogg"}, {"KVB_ZOZ_0297.ogg", "KVB_ZOZ_0298.ogg"},
    {"KVB_ZAD_0095.ogg", "KVB_ZAD_0096.ogg"}, {"KVB_RUD_0096.ogg", "KVB_RUD_0097.ogg"},
};
// Three alternatives for disappointed(). A customer whose scuttlebutt was not followed speaks from
// scuttlebuttNotFollowedSpeech instead, through greeting().
const char* const SellItCharacterSpeech::disappointedSpeech[Pelmora_Character::Count][3] = {
    {"KVB_ALI_0058.ogg", "KVB_ALI_0059.ogg", "KVB_ALI_0060.ogg"},
    {"KVB_CAM_0054.ogg", "KVB_CAM_0055.ogg", "KVB_CAM_0056.ogg"},
    {"KVB_HAP_0054.ogg", "KVB_HAP_0055.ogg", "KVB_HAP_0056.ogg"},
    {"KVB_IVY_0054.ogg", "KVB_IVY_0055.ogg", "KVB_IVY_0056.ogg"},
    {"KVB_OBE_0054.ogg", "KVB_OBE_0055.ogg", "KVB_OBE_0056.ogg"},
    {"KVB_X_0054.ogg", "KVB_X_0055.ogg", "KVB_X_0056.ogg"},
    {"KVB_YUP_0054.ogg", "KVB_YUP_0055.ogg", "KVB_YUP_0056.ogg"},
    {"KVB_ZOZ_0287.ogg", "KVB_ZOZ_0288.ogg", "KVB_ZOZ_0289.ogg"},
    {"KVB_ZAD_0085.ogg", "KVB_ZAD_0086.ogg", "KVB_ZAD_0087.ogg"},
    {"KVB_RUD_0085.ogg", "KVB_RUD_0086.ogg", "KVB_RUD_0087.ogg"},
};

// One clip shared by all customers and sellers. It is played after a customer's own line, not in
// place of it.
const char* const SellItCharacterSpeech::kFirstWrongCountHint = "KVB_BN_0315.ogg";

namespace
{

// Number of upgrades with a greeting of their own, equal to the columns of upgradeGreetingSpeech.
// The cheat menu offers six upgrades, so 5 can arrive here and must not be used as a column.
const int Upgrades = 5;

// Takes an int so that a value outside the enumeration can be tested at both ends. Count itself is
// refused, as it is one past the last row.
bool isCharacter(int customer) { return customer >= 0 && customer < Pelmora_Character::Count; }

// The seller's value serves directly as a column or block number, so the three sellers must be
// numbered 0 to 2 to fit the tables.
int sellerColumn(GameCharacter::Type seller)
{
    Debug::assertion(seller >= GameCharacter::Zoz && seller <= GameCharacter::Rud,
                     "Sales character type out of bounds");
    return int(seller);
}

} // namespace

// The reason chooses the table, and then the seller, the upgrade or a draw chooses the column. The
// upgrade is read only when the reason is Upgrade. Reasons without a case of their own are the
// scuttlebutt ones, split at FirstNotFollowed.
std::string SellItCharacterSpeech::greeting(Pelmora_Character::Type customer, GameCharacter::Type seller,
                                            Reason_For_Purchase::Type reason, int upgrade)
{
    Debug::assertion(isCharacter(customer) && reason >= Reason_For_Purchase::Plain &&
                         reason <= Reason_For_Purchase::LastNotFollowed,
                     "greeting speech not supported for this character");
    // Worked out ahead of the switch, so the seller is checked even for upgrade and poster
    // greetings, which do not use it.
    const int s = sellerColumn(seller);
    switch (reason)
    {
    // 3 * s is the start of the seller's block and the remainder picks within it: seller 2 and a
    // remainder of 1 give column 7.
    case Reason_For_Purchase::Plain: return greetingSpeech[customer][3 * s + std::rand() % 3];
    case Reason_For_Purchase::Upgrade:
        if (upgrade >= 0 && upgrade < Upgrades)
            return upgradeGreetingSpeech[customer][upgrade];
        // Only the first five upgrades draw customers: another one greets plainly.
        Debug::write("No upgrade greeting for upgrade " + std::to_string(upgrade) + ": a plain greeting\n",
                     DebugLevel::Warning);
        return greetingSpeech[customer][3 * s + std::rand() % 3];
    case Reason_For_Purchase::Poster: return posterGreetingSpeech[customer][Random<int>::intervalRandom(0, 2)];
    default:
        // SellItCharacter::PlayGreeting splits the reasons at the same value to decide whether the
        // customer stays to buy or leaves disappointed. Both tests must move together, or the
        // words would not match what the customer does.
        return reason < Reason_For_Purchase::FirstNotFollowed ? scuttlebuttFollowedSpeech[customer][s]
                                                              : scuttlebuttNotFollowedSpeech[customer][s];
    }
}

std::string SellItCharacterSpeech::thankYou(Pelmora_Character::Type customer)
{
    Debug::assertion(isCharacter(customer), "thank you speech not supported for this character");
    return thankYouSpeech[customer][std::rand() % 3];
}

// Returns the clips in playing order: the customer's line, then the hint if this is the first
// wrong count. The order matters to SellItCharacter::WASpeechAudioCallback, which closes the
// customer's mouth after the first line so that the hint plays with the mouth still.
std::vector<std::string> SellItCharacterSpeech::wrongCount(Pelmora_Character::Type customer, bool firstOfGame)
{
    Debug::assertion(isCharacter(customer), "Pelmora character type out of bounds");
    std::vector<std::string> lines = {wrongCountSpeech[customer][std::rand() % 3]};
    if (firstOfGame)
        lines.push_back(kFirstWrongCountHint);
    return lines;
}

// The caller asks for this line only while no speech is playing, so a draw is not spent on a line
// that would go unheard.
std::string SellItCharacterSpeech::needsChange(Pelmora_Character::Type customer)
{
    Debug::assertion(isCharacter(customer), "Pelmora character type out of bounds");
    return needsChangeSpeech[customer][std::rand() % 2];
}

std::string SellItCharacterSpeech::disappointed(Pelmora_Character::Type customer)
{
    Debug::assertion(isCharacter(customer), "disappointed speech not supported for this character");
    return disappointedSpeech[customer][std::rand() % 3];
}

} // namespace Vandrel
