// The store's developer menu in the game module run by the launcher, on both screen
// models: reached from the jump menu's sell-it cell, it starts the chosen store, whose
// plan report a developer reads on the launcher's output; the store's quit question and
// back key lead back to the menu at its defaults, and Home to the jump menu; a store
// left to itself plays its whole day to the outro; and a new player's store played by
// finger, the tutorial and every customer, to a good outcome and the save it leaves; and
// the story's last chapter through Rud's stations and his store to the chapter picker.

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

    // The store's places on this model: the first item icon and the booth slots, where a
    // customer stands (Ali stands in the first); the handheld shows the tablet's middle.
    struct Spot
    {
        int x, y;
    };
    Spot icon() const { return tablet() ? Spot{108, 131} : Spot{28, 115}; }
    Spot slot(int n) const
    {
        const Spot first = tablet() ? Spot{275, 199} : Spot{195, 183};
        const int across[2][3] = {{0, 43, 83}, {0, 53, 113}};
        return {first.x + across[tablet()][n], first.y - 12 * n};
    }

    // The first icon carried by finger onto a slot and let go there, once the customer
    // under it has lit up (the frame after the icon arrived).
    std::string dropOn(int n) const
    {
        const Spot from = icon(), to = slot(n);
        const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; };
        return "touch down " + at(from.x, from.y) + "wait frames 1\ntouch move " +
               at((from.x + to.x) / 2, (from.y + to.y) / 2) + "wait frames 1\ntouch move " + at(to.x, to.y) +
               "wait frames 2\ntouch up " + at(to.x, to.y) + "wait frames 1\n";
    }

    // The change popup's question, once it has been asked, answered right by the
    // developer key of this model; then the popup's end.
    std::string payChange() const
    {
        return "wait quiet 6000\n" + press(tablet() ? "0x1" : "0x4") +
               "wait record ActivityExit reason=1 3000\nwait quiet 3000\n";
    }

    // The day's play from the first wave on: the icon dropped on every slot and every
    // slot tapped, paying whoever waits for change, until the outro; then the menu again.
    std::string serveTheDay() const { return serveToOutro() + "wait state SellItCheatState 3000\nwait frames 1\n"; }

    // The same play up to the outro's start.
    std::string serveToOutro() const
    {
        std::string round;
        for (int n = 0; n < 3; ++n)
            round += dropOn(n);
        for (int n = 0; n < 3; ++n)
            round += tap(slot(n).x, slot(n).y) + "if record ActivityStart activity=GCG 4\n" + payChange() + "end\n";
        return "wait record DebugInfo \"message=store state=6\" 3000\n"
               "repeat until record DebugInfo \"message=store state=8\" 200\n" +
               round + "wait ms 300\nend\n";
    }

    // A first visit from the store's developer menu: the intro, then the tutorial: the
    // icon on Ali once asked, Ali tapped until the popup asks, the change paid.
    std::string tutorial() const { return "tap shared/check\nwait state SellItState 10\n" + aliServed(); }

    // The tutorial in a store just started: Ali's request awaited, then served and paid.
    std::string aliServed() const
    {
        return "wait record DebugInfo \"message=store state=7\" 1500\nwait ms 12500\nwait quiet 3000\n" + dropOn(0) +
               "repeat until record ActivityStart activity=GCG 100\n" + tap(slot(0).x, slot(0).y) +
               "wait ms 500\nend\n" + payChange();
    }

    // The store's states started and the change questions opened in each run of the log,
    // and the record of each run's plan.
    struct Day
    {
        std::vector<std::string> states;
        int changeQuestions = 0;
        Json::Value plan;
    };
    // The coins the run's outro counted: the number said after its opening line (the
    // sounds are the last run's).
    int coinsCounted() const
    {
        const std::vector<std::string> sounds = soundsStarting(run, "");
        for (std::size_t n = 0; n + 1 < sounds.size(); ++n)
            if (sounds[n] == "KVB_BN_0316.ogg")
                for (std::size_t next = n + 1; next < sounds.size() && next < n + 3; ++next)
                    if (sounds[next].rfind("V9BN_OT_", 0) == 0)
                        return std::stoi(sounds[next].substr(8, 2));
        ADD_FAILURE() << "no outro counted the coins";
        return -1;
    }

    std::vector<Day> days() const
    {
        std::vector<Day> found;
        for (const Json::Value& record : run.log())
        {
            const std::string type = record["record"].asString(), message = record["message"].asString();
            if (type == "RunStart")
                found.emplace_back();
            else if (message.rfind("store state=", 0) == 0)
                found.back().states.push_back(message.substr(12));
            else if (message.rfind("store plan", 0) == 0)
                found.back().plan = record;
            else if (type == "ActivityStart" && record["activity"].asString() == "GCG")
                ++found.back().changeQuestions;
        }
        return found;
    }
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

// A new player's first store at level 0: the intro, Ali's tutorial with the coin popup,
// then every customer served and paid their change, to the good outcome and the menu.
// The save has the store's count, coins, high score, badge and the tutorial heard; a
// second store in the same folder skips the tutorial and adds its coins.
TEST_P(SellItEndToEnd, ANewPlayersStoreDayFromTheTutorialToAGoodOutcome)
{
    play(toMenu() + tutorial() + serveTheDay() + "quit\n", {"--cheats"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string player = run.dataRoot() + "players/0/VozidevUdev";
    const SaveDump first = SaveDump::of(player);
    ASSERT_TRUE(first.allGood()) << first.err;
    std::vector<int> coins = {coinsCounted()};
    play(toMenu() + "tap shared/check\nwait state SellItState 10\n" + serveTheDay() + "quit\n", {"--cheats"});
    ASSERT_EQ(run.code, 0) << run.err;
    const SaveDump second = SaveDump::of(player);
    ASSERT_TRUE(second.allGood()) << second.err;
    coins.push_back(coinsCounted());

    const std::vector<Day> played = days();
    ASSERT_EQ(2u, played.size());
    EXPECT_EQ((std::vector<std::string>{"0", "7", "5", "6", "8"}), played[0].states);
    EXPECT_EQ((std::vector<std::string>{"1", "5", "6", "8"}), played[1].states) << "no tutorial the second time";
    // Ali's change, then the day's customers who pay with money that needs change.
    EXPECT_EQ(3, played[0].changeQuestions);
    EXPECT_EQ(3, played[1].changeQuestions);
    for (int day = 0; day < 2; ++day)
    {
        EXPECT_GE(coins[std::size_t(day)], 3) << "the goal of level 0, so a good outcome";
        EXPECT_LE(coins[std::size_t(day)], played[std::size_t(day)].plan["code"].asInt());
    }

    const Json::Value before = first.file("data.bin")["fields"], after = second.file("data.bin")["fields"];
    EXPECT_EQ(1, before["tutorialPlayed"][32].asInt());
    EXPECT_EQ(1, before["kidPlayCount"][0].asInt()) << "Zoz's store";
    EXPECT_EQ(2, after["kidPlayCount"][0].asInt());
    EXPECT_EQ(coins[0], before["coinsEarned"].asInt());
    EXPECT_EQ(coins[0] + coins[1], after["coinsEarned"].asInt());
    // The best day, at level 0 of the chapter drawn for the player.
    int chapter = -1;
    for (int n = 0; n < 3; ++n)
        if (before["highScore"][n][0].asInt() != 0)
            chapter = n;
    ASSERT_NE(-1, chapter) << before["highScore"];
    EXPECT_EQ(100 * coins[0], before["highScore"][chapter][0].asInt());
    EXPECT_EQ(100 * std::max(coins[0], coins[1]), after["highScore"][chapter][0].asInt());
    // FUNDRAISER for a day at the store and CHANGE IT UP for change made at the first try.
    const Json::Value& badges = second.file("achievements.bin")["fields"]["badges"];
    for (int badge = 0; badge < 20; ++badge)
        EXPECT_EQ(badge == 9 || badge == 12 ? 1 : 0, badges[badge].asInt()) << "badge " << badge;
}

// The last chapter's first subchapter through Rud's stations, every subchapter beaten and
// two stars given by the jump menu's keys: Rud chosen, his intro skipped, the potion
// mixer and the fill round ended by their developer keys, the label, the reward, the
// poster with the sale sign bought, the store from its tutorial to a good outcome, his
// outro skipped, and the chapter picker again. The store opens on the last chapter's
// background with the sale sign up. The save has the subchapter's score and
// Rud's store counted.
TEST_P(SellItEndToEnd, RudsStationsOfTheLastChapterEndAtTheChapterPicker)
{
    const std::string choose = chooseFirstOption();
    // The potion mixer's all-right key on this model.
    const std::string win = press(tablet() ? "0x1" : "0x4");
    const std::string toRud = kFilmSkipped + kJumpMenuShown + press("0x2") + press("0x4") + press("0x4") +
                              jumpMenuButtons(tablet()).back + kMenuShown + tapPlay() +
                              "wait state SubchapterPickerMenuState\n" + kPickerQuiet + tapCell(2, 0) +
                              "wait ms 2500\n" + tapCheck() + "wait state KidPickerMenuState\nwait frames 3\n" +
                              "wait quiet 3000\n" + tapKid(1, false) + "wait ms 3000\n" + tapKid(1, true) +
                              "wait state NISTestGameState 600\nwait frames 2\n" + skipCutscene();
    const std::string games = "wait state PickerMenuState\n" + choose + "wait state MultipleChoiceRudGameState 600\n" +
                              "wait record DebugInfo \"message=rud potion question asked\" 3000\n" + win +
                              "wait state PickerMenuState 1500\n" + choose + "wait state FillRudGameState 1000\n" +
                              kFillAsked + press("0x1") + "wait state PickerMenuState 1500\n" + choose +
                              "wait state PosterRewardState 1500\nwait frames 1\nwait quiet 3000\n";
    const std::string poster = "tap shared/check\nwait state PosterGameState 300\nwait frames 1\nwait quiet 3000\n" +
                               std::string("wait ms 3000\n") + posterOnEverySpot(tablet()) +
                               "wait quiet 3000\ntap shared/check\nwait quiet 3000\n" +
                               "tap upgrade_sale_sign\nwait quiet 1000\ntap shared/check\n";
    // Only a good outcome leads on to the outro; a bad one goes straight to the picker.
    play(toRud + games + poster + "wait state SellItState 3000\nwait frames 2\nscreenshot store.png\n" + aliServed() +
             serveToOutro() + "wait state NISTestGameState 3000\nwait frames 2\n" + skipCutscene() +
             "wait state SubchapterPickerMenuState 600\nwait frames 1\nquit\n",
         {"--cheats"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<Day> played = days();
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ((std::vector<std::string>{"0", "7", "5", "6", "8"}), played[0].states);
    EXPECT_NE(played[0].plan["message"].asString().find("background=2 "), std::string::npos)
        << "the last chapter's background: " << played[0].plan;
    EXPECT_EQ((std::vector<std::string>{"start 1.1", "exit 1"}), activityOf(run, "RUD1"));
    EXPECT_EQ((std::vector<std::string>{"start 2.1", "exit 1"}), activityOf(run, "RUD2"));
    EXPECT_TRUE(looksLikeReference("store.png", "story-rud-store-nursery"));
    const int coins = coinsCounted();
    EXPECT_GE(coins, 3) << "a good outcome";

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(100 * coins, fields["highScore"][2][0].asInt()) << fields["highScore"];
    EXPECT_EQ(1, fields["kidPlayCount"][2].asInt()) << "Rud's store";
    EXPECT_EQ(1, fields["upgradesBought"].asInt()) << "the sale sign";
    EXPECT_EQ(coins, fields["coinsEarned"].asInt());
}

END_TO_END_ON_BOTH_MODELS(SellItEndToEnd);

} // namespace
