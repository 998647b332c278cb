// The store's developer menu in the game module run by the launcher, on both screen
// models: reached from the jump menu's sell-it cell, it starts the chosen store, whose
// plan report a developer reads on the launcher's output; the store's quit question and
// back key lead back to the menu at its defaults, and Home to the jump menu; and a store
// left to itself plays its whole day to the outro.

#include "EndToEnd.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace EndToEnd;

class SellItEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the game's start through the jump menu's "other" row, whose first cell is the
    // store, to the store's developer menu.
    std::string toMenu() const
    {
        std::string script = kFilmSkipped + kJumpMenuShown;
        for (int row = 0; row < 4; ++row)
            script += jumpMenuArrow(tablet(), 106, 141);
        return script + jumpMenuButtons(tablet()).play + "wait quiet\nwait state SellItCheatState 10\nwait frames 1\n";
    }

    static std::string taps(const std::string& name, int times)
    {
        std::string script;
        for (int n = 0; n < times; ++n)
            script += "tap " + name + "\nwait frames 1\n";
        return script;
    }

    // How many times the run started `file`.
    int started(const std::string& file) const
    {
        const std::vector<std::string> sounds = soundsStarting(run, file);
        return int(std::count(sounds.begin(), sounds.end(), file));
    }

    const std::vector<std::string> options = {"--cheats", "--show-traces"};
};

// Rud's store with the balloon, Obe for every customer and the request followed; Home,
// no, Home again at once, yes: the menu at its defaults; the store's back key does the
// same; Home leaves for the jump menu.
TEST_P(SellItEndToEnd, TheMenuStartsTheChosenStoreAndItsQuitReturnsToTheMenu)
{
    const std::string toStore = "tap shared/check\nwait state SellItState 10\nwait frames 2\n";
    play(toMenu() + "screenshot menu.png\n" + taps("seller_left", 1) + taps("upgrade_right", 2) +
             taps("buyer_right", 5) + taps("scuttlebutt_right", 1) + "screenshot chosen.png\n" + toStore +
             press("home") + "wait frames 2\ntap shared/popup_no\n" + press("home") +
             "wait frames 2\nscreenshot asked-again.png\ntap shared/popup_yes\n" +
             "wait state SellItCheatState 300\nwait frames 1\nscreenshot back.png\n" + toStore +
             "tap shared/back\nwait frames 2\ntap shared/popup_yes\nwait state SellItCheatState 300\nwait frames 1\n" +
             press("home") + "wait state CheatMenuState 10\nquit\n",
         options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("menu.png", "sellit-menu"));
    EXPECT_TRUE(looksLikeReference("chosen.png", "sellit-menu-rud-balloon-obe"));
    EXPECT_TRUE(looksLikeReference("back.png", "sellit-menu")) << "the defaults after the store";
    EXPECT_FALSE(run.screenshot("asked-again.png").empty());
    // Rud's store at the first level: five customers, three from the posters and two from
    // the balloon; eight to come, so two heard of the request.
    for (const char* line : {"Total Customers:                 10\n", "Poster Extra Customers:          3\n",
                             "Upgrades Extra Customers:        2\n", "Scuttlebutt Customers :          2\n",
                             "Scuttlebutt Cheat - scuttlebutt is followed\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    EXPECT_EQ(3, started("h_WIXL_HomeSfx_6.wav")) << "three questions: the second at once after the no";
    EXPECT_EQ(2, started("h_SX_SellItMusic_6.ogg"));
    const std::vector<std::string> wavs = soundsStarting(run, "VRE_NA_");
    EXPECT_EQ(wavs.back(), "VRE_NA_0036.wav") << "the yes said last";
}

// Each seller's store from the menu (which comes back at its defaults) shows its whole
// scene; its back key, then yes, bring the menu back.
TEST_P(SellItEndToEnd, EachSellersStoreShowsItsSceneAndItsBackKeyReturns)
{
    const char* const sellers[] = {"zoz", "zad", "rud"};
    std::string script = toMenu();
    for (int seller = 0; seller < 3; ++seller)
        script += taps("seller_right", seller) + "tap shared/check\nwait state SellItState 10\nwait frames 2\n" +
                  "screenshot store-" + sellers[seller] + ".png\ntap shared/back\nwait frames 2\n" +
                  "tap shared/popup_yes\nwait state SellItCheatState 300\nwait frames 1\n";
    play(script + press("home") + "wait state CheatMenuState 10\nquit\n", options);
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char* seller : sellers)
        EXPECT_TRUE(looksLikeReference("store-" + std::string(seller) + ".png", std::string("sellit-store-") + seller))
            << seller;
}

// A player who heard the store's tutorial, saved before the run, gets the short intro and
// the first wave of the plan (its empty slot as the usage log tells it); nobody is
// served, so every customer runs out of patience and the queue refills the booth until
// the last one leaves; the outro counts no coins and the menu comes back.
TEST_P(SellItEndToEnd, AStoreLeftToItselfPlaysItsDayToTheOutro)
{
    writeRecord([](Vandrel::VozidevUdevPlayer& record)
                { record.setTutorialPlayed(Vandrel::Tutorials::Type(32), true); });
    play(toMenu() + "tap shared/check\nwait state SellItState 10\n" +
             "wait record DebugInfo \"message=store state=6\" 1000\n" +
             "wait record DebugInfo \"message=store state=8\" 6000\nwait state SellItCheatState 1000\nquit\n",
         {"--cheats", "--frame-ms", "50"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> states;
    std::string plan;
    for (const Json::Value& record : run.log())
    {
        const std::string message = record["message"].asString();
        if (message.rfind("store state=", 0) == 0)
            states.push_back(message.substr(12));
        else if (message.rfind("store plan", 0) == 0)
            plan = message;
    }
    EXPECT_EQ((std::vector<std::string>{"1", "5", "6", "8"}), states);
    EXPECT_NE(plan.find("firstWave=2 empty="), std::string::npos) << plan;
    EXPECT_EQ(1, started("KVB_BN_0316.ogg")) << "the outro counts the coins";
    EXPECT_EQ(0, started("h_WIXL_CorrectAnswerSfx_6.ogg")) << "nobody served";
}

END_TO_END_ON_BOTH_MODELS(SellItEndToEnd);

} // namespace
