// Numbers said aloud: the files each number is put together from.

#include "Vandrel/Framework/Player.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

// Player::country is shared by the whole program, so the caller's value is put back after the call
// and no case passes its country on to the next. The list starts empty, so what comes back is only
// what this number added.
std::vector<std::string> say(int n, bool ending, int country = 0)
{
    const int saved = Player::country;
    Player::country = country;
    std::vector<std::string> list;
    VozidevUdevGameState::fillNumberAudioList(n, list, ending);
    Player::country = saved;
    return list;
}

struct NumberCase
{
    int n;
    bool ending;
    int country;
    std::vector<std::string> files;
};

} // namespace

TEST(NumberSpeech, EachNumberIsSaidFromItsParts)
{
    // A number below 100 is one file, so 31 and 99 are not split, while 347 becomes 300, 40 and
    // 07. The suffix "_3" goes with an ending number, and also with the 30 of 130. Zero has a file
    // of its own: 0231 for countries 0 and 1, 0232 for 2 and 3, ending or not.
    const NumberCase cases[] = {
        {347, false, 0, {"V9BN_OT_300_2.ogg", "V9BN_OT_40_2.ogg", "V9BN_OT_07_2.ogg"}},
        {1005, false, 0, {"RW5_BN1538.ogg", "V9BN_OT_05_2.ogg"}},
        {12, true, 0, {"V9BN_OT_12_3.ogg"}},
        {60, true, 0, {"V9BN_OT_60_3.ogg"}},
        {0, false, 0, {"KVB_BN_0231.ogg"}},
        {0, false, 1, {"KVB_BN_0231.ogg"}},
        {0, false, 2, {"KVB_BN_0232.ogg"}},
        {0, false, 3, {"KVB_BN_0232.ogg"}},
        {0, true, 0, {"KVB_BN_0231.ogg"}},
        {0, true, 3, {"KVB_BN_0232.ogg"}},
        {30, false, 0, {"V9BN_OT_30_2.ogg"}},
        {31, false, 0, {"V9BN_OT_31_2.ogg"}},
        {99, false, 0, {"V9BN_OT_99_2.ogg"}},
        {130, false, 0, {"V9BN_OT_100_2.ogg", "V9BN_OT_30_3.ogg"}},
        {100, false, 0, {"V9BN_OT_100_2.ogg"}},
        {115, false, 2, {"V9BN_OT_100_2.ogg", "V9BN_OT_15_2.ogg"}},
        {1000, false, 2, {"RW5_BN1538.ogg"}},
        // From 2000 up only "one thousand" is said for the thousands.
        {2040, false, 0, {"RW5_BN1538.ogg", "V9BN_OT_40_2.ogg"}},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(c.files, say(c.n, c.ending, c.country))
            << c.n << (c.ending ? " ending" : "") << " country " << c.country;
}

TEST(NumberSpeech, TheListIsAppendedTo)
{
    std::vector<std::string> list{"first.ogg"};
    VozidevUdevGameState::fillNumberAudioList(5, list, false);
    EXPECT_EQ((std::vector<std::string>{"first.ogg", "V9BN_OT_05_2.ogg"}), list);
}

TEST(NumberSpeechDeathTest, NumbersOutsideTheRecordingsEndTheProgram)
{
    EXPECT_DEATH(say(-1, false), "number should be positive");
    EXPECT_DEATH(say(-1, true), "number should be positive");
    // An ending number may go up to 60, as the case above shows, so 61 is the first one refused,
    // and with the same message as a negative number.
    EXPECT_DEATH(say(61, true), "number should be positive");
}
