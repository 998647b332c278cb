// The main menu on the product bench: the built title with its speech, a fresh player
// record, keys and touches through the device's queues, and the sounds playing read
// back as a person would hear them.

#include "ProductBench.h"
#include "SaveDump.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/BadgesWindow.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/MicromodsWindow.h"
#include "Vandrel/Shell/OptionsWindow.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CAudioMPI.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
namespace fs = std::filesystem;

namespace
{

enum Model
{
    Tablet,
    Handheld
};

const char* modelName(Model model) { return model == Tablet ? "tablet" : "handheld"; }

class MainMenu : public ::testing::Test
{
protected:
    // A new bench whose only screen is a new main menu, loaded and begun.
    void start(Model model, bool cheats = false)
    {
        bench.reset();
        ProductBench::Options options = model == Tablet ? ProductBench::Options() : ProductBench::handheld();
        options.cheats = cheats;
        bench.reset(new ProductBench(options));
        menu = new MainMenuState();
        ASSERT_TRUE(bench->push(menu));
    }

    void frames(int count) { bench->frames(count); }

    // Frames until `done` holds, for at most a minute of game time (the tour says four
    // lines).
    bool runUntil(const std::function<bool()>& done, const std::string& what = "the menu")
    {
        const testing::AssertionResult waited = bench->waitUntil(done, what, 3750);
        EXPECT_TRUE(waited);
        return waited;
    }

    // The file names of the sounds playing now, the music left out.
    static std::set<std::string> playing()
    {
        std::set<std::string> names;
        for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
        {
            const std::string name = fs::path(sound.path).filename().string();
            if (name != "h_SX_MainMenuMusic_6.ogg")
                names.insert(name);
        }
        return names;
    }

    // The title's and the achievements' usage records: "TitleExit 1", "AchievementEarned 22".
    std::vector<std::string> usage() const
    {
        std::vector<std::string> records;
        for (const Json::Value& record : bench->log())
            if (record["record"].asString().rfind("Title", 0) == 0 ||
                record["record"].asString() == "AchievementEarned")
                records.push_back(record["record"].asString() +
                                  (record.isMember("reason") ? " " + record["reason"].asString() : "") +
                                  (record.isMember("achievement") ? " " + record["achievement"].asString() : ""));
        return records;
    }

    // A key pressed and let go on the device.
    void key(unsigned mask) { bench->pressAndRelease(mask); }

    ButtonPtr icon(int index) const
    {
        const ButtonPtr buttons[] = {menu->playButton, menu->micromodsButton, menu->badgesButton, menu->optionsButton};
        return buttons[index];
    }

    // A finger on icon i (0 play .. 3 options), then lifted.
    void release(int index) { bench->touchObject(*icon(index)); }

    // The icons whose highlight picture shows, as "0", "0,2" or "".
    std::string highlighted() const
    {
        std::string shown;
        for (int index = 0; index < 4; ++index)
            if (icon(index)->highlightGeo && icon(index)->highlightGeo->cullMode != Spatial::CullHidden)
                shown += (shown.empty() ? "" : ",") + std::to_string(index);
        return shown;
    }

    MenuWindow* window(int index)
    {
        switch (index)
        {
        case 1: return menu->micromodsWindow.get();
        case 2: return menu->badgesWindow.get();
        case 3: return menu->optionsWindow.get();
        }
        return nullptr;
    }

    // Chooses the window's icon, waits until its line has opened it and the choice's
    // sounds are over.
    void open(int index)
    {
        release(index);
        runUntil([&] { return window(index)->isOpen(); }, "the window open");
        runUntil([&] { return playing().empty(); }, "quiet");
    }

    std::unique_ptr<ProductBench> bench;
    // Raw: the state stack owns it.
    MainMenuState* menu = nullptr;
};

} // namespace

namespace
{

// "LimitSfx" for "h_WIXL_LimitSfx_6.ogg", "0814" for "KVB_BN_0814.ogg".
std::string shortName(const std::string& file)
{
    std::string name = file.substr(0, file.rfind('.'));
    if (name.rfind("h_", 0) == 0)
    {
        name = name.substr(0, name.rfind('_'));
        return name.substr(name.rfind('_') + 1);
    }
    if (name.rfind("KVB_BN_", 0) == 0 || name.rfind("VRO_BN_", 0) == 0)
        return name.substr(7);
    return name;
}

struct Route
{
    Model model;
    int window; // 0 none, else the icon whose window is open
    bool pending;
    bool cheats;
    unsigned mask;
    const char* outcome;
};

std::ostream& operator<<(std::ostream& out, const Route& route)
{
    return out << modelName(route.model) << " window " << route.window << (route.pending ? " pending" : "")
               << (route.cheats ? " cheats" : "") << " mask 0x" << std::hex << route.mask << std::dec;
}

} // namespace

// What one key does, by model, open window, pending choice and cheats: the window
// closed, the badge page, the highlight and choice, the tour, achievement 1 earned
// (usage record 22) and the sounds started.
TEST_F(MainMenu, RoutesEachKeyByTheOpenWindowAndThePendingChoice)
{
    const Route routes[] = {
        // No window: home quits, hint runs the tour, wrong keys and the tablet's turned pad.
        {Tablet, 0, false, false, kButtonHome, "sfx HomeSfx"},
        {Handheld, 0, false, false, kButtonHome, "sfx HomeSfx"},
        {Tablet, 0, false, false, kButtonHint, "tour achievement sfx HintButtonSfx speech 0702"},
        {Tablet, 0, false, false, 0x2, "sfx LimitSfx"},
        {Handheld, 0, false, false, 0x2, "speech LimitSfx+0008"},
        {Handheld, 0, false, false, 0x20, "speech LimitSfx+0008"},
        {Tablet, 0, false, false, 0x4, "sfx LimitSfx"},
        {Handheld, 0, false, false, 0x4, "highlight 1 sfx SelectSfx"},
        {Handheld, 0, false, false, 0x8, "highlight 3 sfx SelectSfx"},
        // Select reaches the UI manager, unless a tablet direction bit comes with it.
        {Tablet, 0, false, false, 0x10, "chose 1 speech SelectSfx+quarter_second_silence+0702"},
        {Tablet, 0, false, false, 0x10 | 0x1, "sfx LimitSfx"},
        {Handheld, 0, false, false, 0x10 | 0x1, "chose 1 speech SelectSfx+quarter_second_silence+0702"},
        // Pause belongs to the base, which never hears it with a tablet direction bit.
        {Tablet, 0, false, false, 0x400, "paused"},
        {Tablet, 0, false, false, 0x400 | 0x2, "sfx LimitSfx"},
        // A pending choice: the menu's own keys do nothing, the base handling still runs.
        {Tablet, 0, true, false, kButtonHome, ""},
        {Tablet, 0, true, false, kButtonHint, ""},
        {Tablet, 0, true, false, 0x2, ""},
        {Handheld, 0, true, false, 0x4, "highlight 0"},
        // Micromods: home or the second close key closes, other keys are wrong, hint helps.
        {Tablet, 1, false, false, kButtonHome, "closed highlight 0 chose 0 sfx SelectSfx"},
        {Handheld, 1, false, false, 0x20, "closed highlight 0 chose 0 sfx SelectSfx"},
        {Tablet, 1, false, false, 0x8, "sfx LimitSfx"},
        {Handheld, 1, false, false, 0x10, "speech LimitSfx+0008"},
        {Tablet, 1, false, false, kButtonHint,
         "achievement sfx HintButtonSfx speech "
         "half_second_silence+0725+half_second_silence+0726+half_second_silence+0728"},
        // Badges: pages move with the pad as each model holds it.
        {Tablet, 2, false, false, kButtonHome, "closed highlight 0 chose 0 sfx SelectSfx"},
        {Tablet, 2, false, false, 0x1, "page 3 speech SelectSfx"},
        {Tablet, 2, false, false, 0x2, "sfx LimitSfx"},
        {Handheld, 2, false, false, 0x4, "page 3 speech SelectSfx"},
        {Handheld, 2, false, false, 0x8, "sfx LimitSfx"},
        {Handheld, 2, false, false, 0x1, "speech LimitSfx+0008"},
        {Tablet, 2, false, false, kButtonHint, "achievement sfx HintButtonSfx speech 0814"},
        // Options: home closes and the window still gets the key.
        {Tablet, 3, false, false, kButtonHome, "closed chose 0 sfx SelectSfx"},
        {Tablet, 3, false, false, kButtonHint, "tour achievement sfx HintButtonSfx speech 0791"},
        {Tablet, 3, false, false, 0x1, "sfx LimitSfx"},
        {Handheld, 3, false, false, 0x2, "highlight 1 speech SelectSfx+quarter_second_silence+0792"},
        {Handheld, 3, false, false, 0x4, "speech LimitSfx+0008"},
    };
    for (const Route& route : routes)
    {
        SCOPED_TRACE(::testing::PrintToString(route));
        start(route.model, route.cheats);
        if (route.window)
            open(route.window);
        if (route.pending)
            release(3);
        // Quiet, and the menu has heard its last line end.
        runUntil([&] { return route.pending || (playing().empty() && !menu->audio().isSpeechPlaying()); });
        const int highlight = menu->ui().highlightContainer->current;
        const int selection = menu->selection;
        const size_t records = usage().size();

        key(route.mask);

        std::ostringstream outcome;
        if (route.window && !window(route.window)->isOpen())
            outcome << " closed";
        if (route.window == 2 && menu->badgesWindow->firstVisible != 0)
            outcome << " page " << menu->badgesWindow->firstVisible;
        if (menu->ui().highlightContainer->current != highlight)
            outcome << " highlight " << menu->ui().highlightContainer->current;
        if (menu->selection != selection)
            outcome << " chose " << menu->selection;
        if (menu->ui().instructionsRunning)
            outcome << " tour";
        if (menu->isPaused())
            outcome << " paused";
        const std::vector<std::string> log = usage();
        if (log.size() > records && log.back() == "AchievementEarned 22")
            outcome << " achievement";
        for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
            if (sound.priority == 80)
                outcome << " sfx " << shortName(fs::path(sound.path).filename().string());
        if (menu->audio().isSpeechPlaying() && !route.pending)
        {
            outcome << " speech ";
            for (unsigned i = 0; !menu->audio().getSpeechAtIndex(i).empty(); ++i)
                outcome << (i ? "+" : "") << shortName(menu->audio().getSpeechAtIndex(i));
        }
        EXPECT_EQ(outcome.str().empty() ? "" : outcome.str().substr(1), route.outcome);
    }
}

namespace
{
// The speech item playing now, by its short name ("" when none).
std::string speaking()
{
    for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
        if (sound.priority == 101)
            return shortName(fs::path(sound.path).filename().string());
    return "";
}
} // namespace

// A choice acts once its line has finished or was stopped, not when its first item (the
// select click) ends; play then starts the story from the first stage.
TEST_F(MainMenu, AChoiceActsWhenItsLineFinishesOrIsStoppedButNotAfterItsFirstItem)
{
    start(Tablet);
    for (int icon : {1, 2, 3})
        for (bool stop : {false, true})
        {
            SCOPED_TRACE("icon " + std::to_string(icon) + (stop ? " stopped" : " finished"));
            release(icon);
            ASSERT_TRUE(runUntil([&] { return speaking() == "quarter_second_silence"; }));
            frames(1);
            EXPECT_FALSE(window(icon)->isOpen());
            EXPECT_EQ(menu->selection, icon + 1);
            if (stop)
                menu->audio().stopSpeech();
            runUntil([&] { return window(icon)->isOpen(); });
            EXPECT_EQ(menu->ui().activeScene, window(icon)->uiScene);
            EXPECT_EQ(menu->iconsNode->cullMode, Spatial::CullHidden);
            key(kButtonHome);
            EXPECT_FALSE(window(icon)->isOpen());
            EXPECT_EQ(menu->ui().activeScene, menu->iconsNode);
            EXPECT_EQ(menu->selection, 0);
        }

    bench->player()->singleStage = true;
    release(0);
    ASSERT_TRUE(runUntil([&] { return speaking() == "quarter_second_silence"; }));
    frames(1);
    EXPECT_EQ(bench->player()->playStage, 0);
    bench->player()->playingChapter = 1;
    menu->audio().stopSpeech();
    frames(1);
    EXPECT_EQ(bench->player()->playStage, 1);
    EXPECT_EQ(bench->player()->playingChapter, 3);
    EXPECT_EQ(bench->player()->playingSubchapter, 5);
    EXPECT_FALSE(bench->player()->singleStage);
}

// One choice at a time: the select key on another icon changes nothing once one is
// chosen. Sliding a finger off the micromods icon chooses it; off the others, nothing.
TEST_F(MainMenu, ASecondChoiceIsIgnoredAndOnlyTheMicromodsRollOffChooses)
{
    start(Handheld);
    // Empty booth wall, left of the kids.
    const ProductBench::Point away = {8, 120};
    for (int index : {0, 2, 3, 1})
    {
        SCOPED_TRACE(index);
        const ProductBench::Point on = bench->screenPointOf(*icon(index));
        bench->touchDown(on.x, on.y);
        frames(1);
        EXPECT_TRUE(icon(index)->pressed);
        bench->touchMove(away.x, away.y);
        frames(1);
        bench->touchUp(away.x, away.y);
        frames(1);
        EXPECT_EQ(menu->selection, index == 1 ? 2 : 0);
    }
    // Next, next: the badges icon, then select it.
    key(0x4);
    key(0x4);
    key(0x10);
    EXPECT_EQ(menu->selection, 2);
    runUntil([&] { return menu->micromodsWindow->isOpen(); }, "micromods open");
    bench->runFor(3000);
    EXPECT_FALSE(menu->badgesWindow->isOpen());
    EXPECT_TRUE(menu->micromodsWindow->isOpen());
}

// Home quits only from the menu with nothing chosen, and only once its effect has been
// heard to the end: then the title's exit is logged and the module asks to close.
TEST_F(MainMenu, HomeQuitsOnceItsEffectHasFinished)
{
    start(Tablet);
    release(3);
    key(kButtonHome);
    EXPECT_EQ(playing().count("h_WIXL_HomeSfx_6.ogg"), 0u);

    start(Tablet);
    key(kButtonHome);
    EXPECT_EQ(playing().count("h_WIXL_HomeSfx_6.ogg"), 1u);
    menu->audio().stopSfx();
    bench->runFor(1000);
    EXPECT_EQ(bench->top(), menu);

    key(kButtonHome);
    EXPECT_TRUE(bench->waitUntil([&] { return bench->closeRequested(); }, "the close request"));
    EXPECT_EQ(usage(), (std::vector<std::string>{"TitleStart", "TitleExit 1"}));
}

// With cheats the up key pushes the developer menu, even while a choice is pending, and
// with nothing chosen also gives the wrong-key feedback; without cheats it is only a
// wrong key.
TEST_F(MainMenu, TheCheatKeyPushesTheDeveloperMenu)
{
    for (bool cheats : {true, false})
        for (bool pending : {false, true})
        {
            SCOPED_TRACE(std::string(cheats ? "cheats" : "no cheats") + (pending ? " pending" : ""));
            start(Tablet, cheats);
            if (pending)
                release(0);
            const size_t before = bench->soundsStarted().size();
            bench->press(0x1);
            frames(1);
            std::vector<std::string> started;
            const std::vector<Json::Value> sounds = bench->soundsStarted();
            for (size_t i = before; i < sounds.size(); ++i)
                started.push_back(fs::path(sounds[i]["sound"].asString()).filename().string());
            EXPECT_EQ(started,
                      pending ? std::vector<std::string>() : std::vector<std::string>{"h_WIXL_LimitSfx_6.ogg"});
            bench->release(0x1);
            if (cheats)
            {
                ASSERT_TRUE(bench->waitForState("CheatMenuState"));
                frames(2);
                // Leaving the developer menu (here its stand-in) goes back to a menu built afresh.
                bench->tap(100, 100);
                ASSERT_TRUE(bench->waitForState("MainMenuState"));
                EXPECT_EQ(menu->selection, 0);
            }
            else
            {
                frames(2);
                EXPECT_EQ(bench->top(), menu);
            }
        }
}

// The tour locks keys and touch while it runs and highlights the first icon when it
// ends; once a window has been closed it leaves them alone and highlights the first
// icon only after its closing line.
TEST_F(MainMenu, TheTourLocksTheMenuOnlyUntilAWindowHasBeenClosed)
{
    start(Tablet);
    menu->highlightElement(2);
    key(kButtonHint);
    EXPECT_TRUE(menu->ui().instructionsRunning);
    EXPECT_FALSE(menu->ui().buttonsEnabled);
    EXPECT_FALSE(menu->ui().touchEnabled);
    runUntil([&] { return !menu->ui().instructionsRunning; });
    EXPECT_TRUE(menu->ui().buttonsEnabled);
    EXPECT_TRUE(menu->ui().touchEnabled);
    EXPECT_EQ(highlighted(), "0");
    EXPECT_EQ(speaking(), "0700");

    open(2);
    key(kButtonHome);
    runUntil([&] { return playing().empty(); });
    menu->highlightElement(2);
    key(kButtonHint);
    EXPECT_TRUE(menu->ui().instructionsRunning);
    EXPECT_TRUE(menu->ui().buttonsEnabled);
    EXPECT_TRUE(menu->ui().touchEnabled);
    runUntil([&] { return !menu->ui().instructionsRunning; });
    EXPECT_EQ(speaking(), "0700");
    EXPECT_EQ(highlighted(), "");
    runUntil([&] { return speaking().empty(); });
    frames(1);
    EXPECT_EQ(highlighted(), "0");
}

// Play starts the story over the menu; when the story comes back the menu is built
// afresh: the play stage back to 0, nothing chosen, kids, icons and windows there again,
// with one tour handler, not two.
TEST_F(MainMenu, ComingBackFromTheStoryRebuildsTheMenu)
{
    start(Handheld);
    release(0);
    ASSERT_TRUE(bench->waitForState("SubchapterPickerMenuState"));
    EXPECT_EQ(menu->menuRoot, nullptr);
    EXPECT_EQ(menu->badgesWindow, nullptr);
    EXPECT_EQ(bench->player()->playStage, 1);
    frames(2);
    // Home on the chapter picker (here its stand-in) goes back.
    key(kButtonHome);
    ASSERT_TRUE(bench->waitForState("MainMenuState"));
    EXPECT_EQ(bench->player()->playStage, 0);
    EXPECT_EQ(menu->selection, 0);
    EXPECT_EQ(menu->characters.size(), 3u);
    EXPECT_EQ(menu->characterControllers.size(), 3u);
    EXPECT_NE(menu->optionsWindow, nullptr);
    EXPECT_EQ(menu->ui().instructionsEvent._mDelegates.size(), 1u);
    EXPECT_EQ(menu->ui().activeScene, menu->iconsNode);
    frames(2);
    open(2);
    EXPECT_TRUE(menu->badgesWindow->isOpen());
}

// Leaving with a window open closes it first; a second exit changes nothing.
TEST_F(MainMenu, ExitClosesAnOpenWindowAndIsSafeTwice)
{
    start(Tablet);
    open(2);
    const boost::shared_ptr<BadgesWindow> badges = menu->badgesWindow;
    menu->exit();
    EXPECT_FALSE(badges->isOpen());
    EXPECT_EQ(menu->badgesWindow, nullptr);
    EXPECT_EQ(menu->menuRoot, nullptr);
    menu->exit();
    EXPECT_TRUE(menu->isExited());
}

// The on-screen keys of the menu and of its windows show at the screen's edges, as on
// every screen, and send their keys: help runs the tour, back closes a window and quits.
// On the handheld the badges and micromods windows keep only their own Back.
TEST_F(MainMenu, OnScreenKeysShowOnTheScreenAndSendTheirKeys)
{
    for (Model model : {Tablet, Handheld})
    {
        SCOPED_TRACE(modelName(model));
        start(model);
        const int width = model == Tablet ? 480 : 320;
        const int height = model == Tablet ? 272 : 240;
        ASSERT_EQ(menu->menuHardwareButtons.size(), model == Tablet ? 3u : 1u);
        ASSERT_EQ(menu->badgesHardwareButtons.size(), model == Tablet ? 2u : 0u);
        ASSERT_EQ(menu->micromodsHardwareButtons.size(), model == Tablet ? 2u : 0u);
        for (const ButtonPtr& key : menu->menuHardwareButtons)
        {
            const ProductBench::Point at = bench->screenPointOf(*key);
            EXPECT_TRUE(at.x >= 0 && at.x < width && at.y >= 0 && at.y < height) << key->tag;
        }
        if (model == Tablet)
        {
            bench->touchObject(*menu->menuHardwareButtons[1]);
            EXPECT_TRUE(menu->ui().instructionsRunning);
            runUntil([&] { return !menu->ui().instructionsRunning; }, "the tour's end");
        }
        open(2);
        if (model == Tablet)
            bench->touchObject(*menu->badgesHardwareButtons[0]);
        else
            bench->touchObject(*menu->badgesWindow->backButton);
        EXPECT_FALSE(menu->badgesWindow->isOpen());
        runUntil([&] { return playing().empty(); }, "quiet");
        bench->touchObject(*menu->menuHardwareButtons[0]);
        EXPECT_EQ(playing().count("h_WIXL_HomeSfx_6.ogg"), 1u);
    }
}

namespace
{
// The speech list playing now, by short names joined with "+" ("" when none).
std::string speechList(MainMenuState* menu)
{
    std::string list;
    if (!menu->audio().isSpeechPlaying())
        return list;
    for (unsigned i = 0; !menu->audio().getSpeechAtIndex(i).empty(); ++i)
        list += (i ? "+" : "") + shortName(menu->audio().getSpeechAtIndex(i));
    return list;
}

// The short names of the sounds started since `from` sounds had been.
std::vector<std::string> startedSince(const ProductBench& bench, size_t from)
{
    std::vector<std::string> names;
    const std::vector<Json::Value> sounds = bench.soundsStarted();
    for (size_t i = from; i < sounds.size(); ++i)
        names.push_back(shortName(fs::path(sounds[i]["sound"].asString()).filename().string()));
    return names;
}

bool shown(const SpatialPtr& spatial) { return spatial && spatial->cullMode != Spatial::CullHidden; }

// Where the window puts a spatial: its place in the tablet's layout.
Vector3<tFixed> at(const Spatial& spatial) { return spatial.localTransform.getTranslation(); }
} // namespace

// The badges page one column at a time: four steps right reach the last page, which
// shows badges 12 to 19 in the first eight slots, and the arrows show where the pages go
// on. Each end answers with the limit effect; a silent step back is silent.
TEST_F(MainMenu, TheBadgesPageByColumnsBetweenTheEnds)
{
    start(Tablet);
    open(2);
    BadgesWindow& badges = *menu->badgesWindow;
    EXPECT_FALSE(shown(badges.leftArrow));
    EXPECT_TRUE(shown(badges.rightArrow));

    for (int page : {3, 6, 9, 12})
    {
        const size_t before = bench->soundsStarted().size();
        badges.scrollRight();
        EXPECT_EQ(badges.firstVisible, page);
        EXPECT_EQ(startedSince(*bench, before), std::vector<std::string>{"SelectSfx"});
        EXPECT_TRUE(shown(badges.leftArrow));
        EXPECT_EQ(shown(badges.rightArrow), page != 12);
    }
    // Slot s of the last page holds badge 12 + s; the ninth slot is empty.
    const double slots[][2] = {{162, 100}, {162, 153}, {162, 206}, {222, 100},
                               {222, 153}, {222, 206}, {282, 100}, {282, 153}};
    for (int index = 0; index < BadgesWindow::BadgeCount; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(shown(badges.icons[index]), index >= 12);
        if (index >= 12)
        {
            EXPECT_EQ(at(*badges.icons[index]), Vector3<tFixed>(tFixed(slots[index - 12][0] - 14 - 80),
                                                                tFixed(234 - slots[index - 12][1] - 16), tFixed(1)));
        }
    }

    size_t before = bench->soundsStarted().size();
    badges.scrollRight();
    EXPECT_EQ(badges.firstVisible, 12);
    EXPECT_EQ(startedSince(*bench, before), std::vector<std::string>{"LimitSfx"});

    for (int page : {9, 6, 3, 0})
    {
        badges.scrollLeft(true);
        EXPECT_EQ(badges.firstVisible, page);
    }
    EXPECT_FALSE(shown(badges.leftArrow));
    EXPECT_TRUE(shown(badges.rightArrow));
    before = bench->soundsStarted().size();
    badges.scrollLeft(true);
    EXPECT_EQ(startedSince(*bench, before), std::vector<std::string>{"LimitSfx"});
    before = bench->soundsStarted().size();
    badges.scrollLeft(false);
    EXPECT_EQ(startedSince(*bench, before), std::vector<std::string>());
    EXPECT_EQ(badges.firstVisible, 0);

    // Left on the fourth page, the window opens again on the first, without a sound.
    for (int step = 0; step < 3; ++step)
        badges.scrollRight();
    badges.iconReleased(9);
    badges.close();
    before = bench->soundsStarted().size();
    badges.open(true);
    EXPECT_EQ(badges.firstVisible, 0);
    EXPECT_EQ(startedSince(*bench, before), std::vector<std::string>());
    EXPECT_FALSE(menu->audio().isSpeechPlaying());
    EXPECT_FALSE(shown(badges.leftArrow));
    EXPECT_TRUE(shown(badges.icons[0]));
    EXPECT_FALSE(shown(badges.icons[9]));
}

// The introduction is said on the first opening of the run only, across menu visits;
// an icon says the badge's title and whether it is earned, as the record says at the
// touch: a badge earned after the menu loaded already speaks as earned.
TEST_F(MainMenu, TheBadgesSpeakTheirIntroductionOnceAndFollowTheRecord)
{
    BadgesWindow::firstOpening = true;
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        start(visit == 0 ? Tablet : Handheld);
        release(2);
        runUntil([&] { return menu->badgesWindow->isOpen(); }, "the window open");
        EXPECT_EQ(speechList(menu), visit == 0 ? "0814" : "");
        key(kButtonHome);
        release(2);
        runUntil([&] { return menu->badgesWindow->isOpen(); }, "the window open");
        EXPECT_EQ(speechList(menu), "");
    }

    BadgesWindow& badges = *menu->badgesWindow;
    bench->touchObject(*badges.icons[4]);
    EXPECT_EQ(speechList(menu), "SelectSfx+quarter_second_silence+0743+quarter_second_silence+0744");
    EXPECT_EQ(menu->ui().highlightContainer->current, 4);
    bench->player()->unlockBadge(BadgeName::Type(4));
    bench->touchObject(*badges.icons[4]);
    EXPECT_EQ(speechList(menu), "SelectSfx+quarter_second_silence+0743+quarter_second_silence+0745");
}

namespace
{
struct Switch
{
    int micromod;
    int achievement; // -1: no check box
};
} // namespace

// Every owned micromod but the kids' packs has a check box; a touch on it switches the
// micromod both ways, shows or hides its mark, plays the matching effect and earns its
// achievement on every switch. The states are saved when the menu is left.
TEST_F(MainMenu, TheMicromodCheckBoxesSwitchAndEarnOnEverySwitch)
{
    bench.reset();
    bench.reset(new ProductBench());
    for (int index = 0; index < MicromodName::Count; ++index)
        bench->player()->micromodState[index] = MicromodName::On;
    menu = new MainMenuState();
    ASSERT_TRUE(bench->push(menu));
    open(1);
    MicromodsWindow& micromods = *menu->micromodsWindow;

    const Switch switches[] = {{0, 15}, {1, -1}, {2, -1}, {3, -1}, {4, 16}, {5, 17}, {6, 19}, {7, 18}, {8, 20}};
    for (const Switch& row : switches)
    {
        SCOPED_TRACE(row.micromod);
        const ButtonPtr& box = micromods.checkBoxes[row.micromod];
        ASSERT_EQ(box != nullptr, row.achievement >= 0);
        if (!box)
            continue;
        EXPECT_TRUE(shown(box->getChild(3)));
        for (int state : {MicromodName::Off, MicromodName::On})
        {
            const size_t sounds = bench->soundsStarted().size();
            const size_t records = usage().size();
            bench->touchObject(*box);
            EXPECT_EQ(bench->player()->micromodState[row.micromod], state);
            EXPECT_EQ(shown(box->getChild(3)), state == MicromodName::On);
            EXPECT_EQ(startedSince(*bench, sounds),
                      std::vector<std::string>{state == MicromodName::On ? "MicromodOnSfx" : "MicromodOffSfx"});
            const std::vector<std::string> log = usage();
            EXPECT_EQ(std::vector<std::string>(log.begin() + records, log.end()),
                      std::vector<std::string>{"AchievementEarned " + std::to_string(row.achievement + 21)});
            EXPECT_FALSE(menu->audio().isSpeechPlaying());
        }
    }
    // An owned pack speaks as owned; switching leaves the micromod 7 off for the save.
    bench->touchObject(*micromods.icons[2]);
    EXPECT_EQ(speechList(menu), "SelectSfx+quarter_second_silence+0716+quarter_second_silence+0712");
    bench->touchObject(*micromods.checkBoxes[7]);
    key(kButtonHome);
    key(kButtonHome);
    ASSERT_TRUE(bench->waitUntil([&] { return bench->closeRequested(); }, "the close request"));
    const SaveDump dump = SaveDump::of(bench->playerFolder());
    ASSERT_EQ(dump.status("micromods.bin"), "good") << dump.err;
    EXPECT_EQ(dump.file("micromods.bin")["fields"]["storedMicromodState"][7], 1) << dump.json;
    EXPECT_EQ(dump.file("micromods.bin")["fields"]["storedMicromodState"][6], 0) << dump.json;
}

// A player who owns nothing has no check box, and every micromod says it is locked;
// the direction keys and scrollRight never move the page.
TEST_F(MainMenu, AMicromodNotOwnedIsLockedAndSaysSo)
{
    start(Handheld);
    open(1);
    MicromodsWindow& micromods = *menu->micromodsWindow;
    for (int index = 0; index < MicromodName::Count; ++index)
    {
        EXPECT_EQ(micromods.checkBoxes[index], nullptr);
        EXPECT_TRUE(shown(micromods.icons[index]));
    }
    bench->touchObject(*micromods.icons[5]);
    EXPECT_EQ(speechList(menu), "SelectSfx+quarter_second_silence+0719+quarter_second_silence+0713");
    const size_t before = bench->soundsStarted().size();
    micromods.scrollRight();
    EXPECT_EQ(startedSince(*bench, before), std::vector<std::string>{"LimitSfx"});
    EXPECT_EQ(micromods.firstVisible, 0);
}

namespace
{
// Where the credits' centre is, in the tablet's layout.
int creditsCentre(const OptionsWindow& options) { return int(at(*options.creditsText).y) + 16; }
} // namespace

class OptionsWindowTest : public MainMenu
{
protected:
    void openOptions(Model model = Tablet)
    {
        start(model);
        open(3);
        options = menu->optionsWindow.get();
    }

    // A choice touched and its lead-in heard out.
    void choose(const ButtonPtr& choice, const std::function<bool()>& until)
    {
        bench->touchObject(*choice);
        EXPECT_TRUE(options->choicePending);
        runUntil(until, "the choice acted on");
    }

    void openQuestion()
    {
        choose(options->eraseGameButton, [&] { return options->dialogShown; });
    }

    // Raw: the menu owns it.
    OptionsWindow* options = nullptr;
};

// The credits climb 20 units a second on the game's clock from -1663 to 1613, rest for
// over a second at the end and start again from the top.
TEST_F(OptionsWindowTest, TheCreditsClimbOnTheGameClockAndLoop)
{
    openOptions();
    choose(options->creditsButton, [&] { return options->creditsShown; });
    EXPECT_EQ(creditsCentre(*options), OptionsWindow::CreditsStartY);
    EXPECT_FALSE(shown(options->title));
    EXPECT_FALSE(shown(options->backButton));
    EXPECT_TRUE(shown(options->creditsText));
    frames(1);
    const std::uint64_t start = bench->nowMs();
    bench->runFor(10000);
    const double climbed = (bench->nowMs() - start) * 0.02;
    EXPECT_NEAR(creditsCentre(*options), OptionsWindow::CreditsStartY + climbed, 1.5);

    // Near the end: the last units, then the rest.
    options->creditsScroll = tFixed(OptionsWindow::CreditsEndY - OptionsWindow::CreditsStartY - 10);
    bench->runFor(600);
    EXPECT_EQ(creditsCentre(*options), OptionsWindow::CreditsEndY);
    bench->runFor(800);
    EXPECT_EQ(creditsCentre(*options), OptionsWindow::CreditsEndY);
    runUntil([&] { return creditsCentre(*options) != OptionsWindow::CreditsEndY; }, "the credits again");
    EXPECT_LE(creditsCentre(*options), OptionsWindow::CreditsStartY + 1);
    EXPECT_TRUE(options->creditsShown);
}

// close() backs out of the question first, else ends the credits, else closes the
// window; while a choice's lead-in plays it does nothing.
TEST_F(OptionsWindowTest, CloseBacksOutOfTheQuestionThenTheCreditsThenTheWindow)
{
    openOptions();
    bench->touchObject(*options->creditsButton);
    key(kButtonHome);
    EXPECT_TRUE(options->isOpen());
    EXPECT_TRUE(options->choicePending);
    runUntil([&] { return options->creditsShown; }, "the credits");
    key(kButtonHome);
    EXPECT_FALSE(options->creditsShown);
    EXPECT_TRUE(options->isOpen());
    EXPECT_TRUE(shown(options->backButton));
    EXPECT_EQ(menu->ui().highlightContainer->current, 1);

    openQuestion();
    EXPECT_EQ(menu->ui().activeScene, options->newGameDialog);
    EXPECT_FALSE(shown(options->title));
    key(0x20);
    EXPECT_FALSE(options->dialogShown);
    EXPECT_FALSE(shown(options->newGameDialog));
    EXPECT_TRUE(options->isOpen());
    EXPECT_EQ(menu->ui().activeScene, options->uiScene);
    EXPECT_TRUE(shown(options->title) && shown(options->eraseGameButton) && shown(options->frame));
    EXPECT_EQ(menu->ui().highlightContainer, options->optionsContainer);

    key(kButtonHome);
    EXPECT_FALSE(options->isOpen());
    EXPECT_EQ(menu->ui().activeScene, menu->iconsNode);
    EXPECT_EQ(menu->selection, 0);
}

// Yes resets the progress and saves it at once, badges kept; no, or backing out, leaves
// the save files as they were. Any other answer only gives the choices back.
TEST_F(OptionsWindowTest, EraseResetsAndSavesOnYesOnly)
{
    openOptions();
    VozidevUdevPlayer* player = bench->player();
    player->unlockBadge(BadgeName::Type(2));
    player->playingChapter = 1;
    player->starCount = 7;
    player->save();
    const std::string data = bench->playerFolder() + "data.bin";
    const std::string saved = TempFolder::read(data);

    for (int answer : {DialogEventArgs::No, DialogEventArgs::Cancel})
    {
        SCOPED_TRACE(answer);
        openQuestion();
        runUntil([&] { return !options->dialogIntroRunning; }, "the question's introduction");
        if (answer == DialogEventArgs::No)
            bench->touchObject(*options->newGameDialog->noButton);
        else
            options->newGameDialog->onCancelButton(UIEventArgs());
        EXPECT_FALSE(options->dialogShown);
        EXPECT_EQ(menu->ui().activeScene, options->uiScene);
        EXPECT_TRUE(shown(options->eraseGameButton) && shown(options->creditsButton));
        EXPECT_EQ(TempFolder::read(data), saved);
        EXPECT_EQ(player->starCount, 7);
    }

    openQuestion();
    runUntil([&] { return !options->dialogIntroRunning; }, "the question's introduction");
    bench->touchObject(*options->newGameDialog->yesButton);
    EXPECT_EQ(speechList(menu), "SelectSfx+quarter_second_silence+0797");
    EXPECT_NE(TempFolder::read(data), saved);
    EXPECT_EQ(player->starCount, 0);
    EXPECT_TRUE(player->hasBadge(BadgeName::Type(2)));
    EXPECT_EQ(menu->ui().activeScene, options->uiScene);
    EXPECT_TRUE(options->isOpen());
    const SaveDump dump = SaveDump::of(bench->playerFolder());
    EXPECT_TRUE(dump.allGood()) << dump.err;
}

// A lead-in stopped before its end gives the choices and close() back; the question's
// keys: hint says the question again (the limit effect while it is said), other keys but
// pause are wrong, since the question is answered by touch.
TEST_F(OptionsWindowTest, AStoppedLeadInRecoversAndTheQuestionTakesOnlyTouches)
{
    openOptions(Handheld);
    for (const ButtonPtr& choice : {options->creditsButton, options->eraseGameButton})
    {
        bench->touchObject(*choice);
        EXPECT_TRUE(options->choicePending);
        menu->audio().stopSpeech();
        EXPECT_FALSE(options->choicePending);
        EXPECT_FALSE(options->creditsShown || options->dialogShown);
        EXPECT_TRUE(menu->ui().touchEnabled && menu->ui().buttonsEnabled);
    }

    openQuestion();
    EXPECT_TRUE(options->dialogIntroRunning);
    size_t before = bench->soundsStarted().size();
    key(kButtonHint);
    EXPECT_EQ(startedSince(*bench, before), std::vector<std::string>{"LimitSfx"});
    runUntil([&] { return !options->dialogIntroRunning; }, "the question's introduction");
    EXPECT_TRUE(menu->ui().touchEnabled);
    key(kButtonHint);
    EXPECT_TRUE(options->dialogIntroRunning);
    EXPECT_EQ(speechList(menu), "0793");
    menu->audio().stopSpeech();
    EXPECT_FALSE(options->dialogIntroRunning);
    key(0x10);
    EXPECT_EQ(speechList(menu), "LimitSfx+0008");
    EXPECT_TRUE(options->dialogShown);
}
