// The option picker in the game module run by the launcher, on both screen models:
// through the jump menu (Zoz's fill picker is its first cell) and through the story to a
// picker that serves the kid's request, with what a child sees, hears and keeps.

#include "EndToEnd.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace EndToEnd;

class PickerEndToEnd : public KidPickerEndToEnd
{
protected:
    std::string toZozsFillPicker() const
    {
        return kFilmSkipped + kJumpMenuShown + jumpMenuButtons(tablet()).play +
               "wait quiet\nwait state PickerMenuState 10\nwait frames 1\n";
    }

    // Home, then the quit question's yes once it is asked.
    std::string quitWithYes() const { return press("home") + "wait frames 2\n" + tapAnswer(true); }

    SaveDump saved() const { return SaveDump::of(run.dataRoot() + "players/0/VozidevUdev"); }

    // The sounds the run started, by file name, in order.
    std::vector<std::string> soundNames() const
    {
        std::vector<std::string> names;
        for (const Json::Value& sound : run.sounds())
        {
            const std::string path = sound["sound"].asString();
            names.push_back(path.substr(path.find_last_of('/') + 1));
        }
        return names;
    }

    // Whether `wanted` appear in this order among `names` (others may come between).
    static bool inOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted)
    {
        std::size_t at = 0;
        for (const std::string& name : names)
            if (at < wanted.size() && name == wanted[at])
                ++at;
        return at == wanted.size();
    }
};

// A new player's first picker: heard through, a locked option refused, quitting
// answered no, then the first option confirmed leads to Zoz's fill game; the record
// keeps the how-to-play and intro flags.
TEST_P(PickerEndToEnd, ANewPlayerChoosesInZozsFillPicker)
{
    play(toZozsFillPicker() + kPickerChoosing + "screenshot picker.png\n" + pickerOption(tablet(), 4) + "wait quiet\n" +
             press("home") + "wait ms 500\nscreenshot question.png\n" + tapAnswer(false) + "wait quiet\n" +
             pickerOption(tablet(), 0) + "wait quiet\n" + pickerConfirm(tablet()) +
             "wait state FillZozGameState 600\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("picker.png", "option-picker"));
    EXPECT_TRUE(looksLikeReference("question.png", "option-picker-quit"));
    const SaveDump dump = saved();
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value& flags = dump.file("data.bin")["fields"]["tutorialPlayed"];
    EXPECT_EQ(1, flags[0].asInt()) << "the how-to-play";
    EXPECT_EQ(1, flags[1].asInt()) << "the intro of Zoz's fill picker";
    // The intro, then the how-to-play, then the locked option's answer.
    EXPECT_TRUE(
        inOrder(soundNames(), {"KVB_ZOZ_0612.ogg", "KVB_ZOZ_0613.ogg", "KVB_ZOZ_0614.ogg", "KVB_BN_3001.ogg",
                               "KVB_BN_3004.ogg", "h_WIXL_LimitSfx_6.ogg", "KVB_BN_3005.ogg", "h_SX_SelectSfx_6.ogg"}));
}

// Home and yes leave the picker for the jump menu that opened it, and Back for the menu.
TEST_P(PickerEndToEnd, HomeAndYesLeaveThePicker)
{
    play(toZozsFillPicker() + quitWithYes() + "wait state CheatMenuState 200\nwait frames 1\n" +
             jumpMenuButtons(tablet()).back + kMenuShown + "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
}

// The jump menu's key 0x1 sets every kid's play count to 10: the options that count
// opens sparkle as they are announced, on the next visit of the picker.
TEST_P(PickerEndToEnd, NewlyOpenedOptionsSparkle)
{
    const std::string heardOnce = [this]
    {
        std::string visit = toZozsFillPicker() + kPickerChoosing + quitWithYes();
        return visit + "wait state CheatMenuState 200\nwait frames 1\n";
    }();
    play(heardOnce + press("0x1") + jumpMenuButtons(tablet()).play +
             "wait quiet\nwait state PickerMenuState 10\nwait frames 3\nwait quiet 1000\nscreenshot "
             "sparkles.png\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("sparkles.png", "option-picker-new"));
    const std::vector<std::string> names = soundNames();
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "KVB_ZOZ_0611.ogg")) << "one announcement";
}

// Rud's label picker: the first label confirmed earns badge 4, with its pop-up.
TEST_P(PickerEndToEnd, TheFirstLabelEarnsABadge)
{
    std::string toLabel = kFilmSkipped + kJumpMenuShown;
    toLabel += jumpMenuArrow(tablet(), 106, 141); // the rows: Rud's is the second
    for (int column = 0; column < 2; ++column)
        toLabel += jumpMenuArrow(tablet(), 106, 41); // the games, to "label"
    play(toLabel + jumpMenuButtons(tablet()).play + "wait quiet\nwait state PickerMenuState 10\n" + kPickerChoosing +
             pickerOption(tablet(), 0) + "wait quiet\n" + pickerConfirm(tablet()) +
             "wait ms 600\nscreenshot badge.png\n" + "wait frames 600\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("badge.png", "option-picker-badge"));
    const SaveDump dump = saved();
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value& badges = dump.file("achievements.bin")["fields"]["badges"];
    for (int badge = 0; badge < 20; ++badge)
        EXPECT_EQ(badges[badge].asInt(), badge == 4 ? 1 : 0) << "badge " << badge;
    EXPECT_EQ(1, dump.file("data.bin")["fields"]["labelPickCount"].asInt());
}

// Through the story to Zoz's first picker of the castle's fourth subchapter (all opened
// by the jump menu's key 0x2), with Zoz's request forced to the blue body by the
// cutscene's overlay: the picker announces it, and blowing makes the chicken cluck as
// Zoz looks down.
TEST_P(PickerEndToEnd, TheStoryBringsTheRequestToThePicker)
{
    const std::string playIcon = tablet() ? tap(168, 47) : tap(88, 31);
    const std::string skip = tablet() ? tap(model().width / 2, model().height / 2) : press("a");
    play(kFilmSkipped + kJumpMenuShown + press("0x2") + jumpMenuButtons(tablet()).back + kMenuShown + playIcon +
             "wait state SubchapterPickerMenuState\n" + kPickerQuiet + tapCell(0, 3) + "wait ms 2500\n" + tapCheck() +
             "wait state KidPickerMenuState\nwait frames 1\nwait frames 3\nwait quiet 3000\n" + tapKid(0, false) +
             "wait ms 3000\n" + tapKid(0, true) + "wait state NISTestGameState 600\nwait frames 2\n" + press("1") +
             "wait frames 2\n" + skip + "wait state PickerMenuState\n" + kPickerChoosing +
             "screenshot request.png\nmicrophone heard\nwait frames 3\nscreenshot cluck.png\nwait quiet\n" +
             quitWithYes() + kMenuShown + "quit\n",
         {"--cheats", "--capabilities", "microphone"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("request.png", "option-picker-request"));
    EXPECT_TRUE(looksLikeReference("cluck.png", "option-picker-cluck"));
    const std::vector<std::string> names = soundNames();
    EXPECT_TRUE(inOrder(names, {"KVB_ZOZ_0418.ogg", "KVB_ZOZ_0419.ogg", "KVB_ZOZ_0420.ogg", "KVB_ZOZ_0187.ogg"}));
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const std::string& name) { return name.rfind("KVB_CHK_000", 0) == 0; }));
}

END_TO_END_ON_BOTH_MODELS(PickerEndToEnd);

} // namespace
