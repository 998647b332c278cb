// The main menu on the product bench: the built title with its speech, a fresh player
// record, keys and touches through the device's queues, and the sounds playing read
// back as a person would hear them.

#include "ProductBench.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/BadgesWindow.h"
#include "Vandrel/Shell/CheatMenuState.h"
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
        {Tablet, 0, false, false, 0x100, "sfx HomeSfx"},
        {Handheld, 0, false, false, 0x100, "sfx HomeSfx"},
        {Tablet, 0, false, false, 0x200, "tour achievement sfx HintButtonSfx speech 0702"},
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
        {Tablet, 0, true, false, 0x100, ""},
        {Tablet, 0, true, false, 0x200, ""},
        {Tablet, 0, true, false, 0x2, ""},
        {Handheld, 0, true, false, 0x4, "highlight 0"},
        // Micromods: home or the second close key closes, other keys are wrong, hint helps.
        {Tablet, 1, false, false, 0x100, "closed highlight 0 chose 0 sfx SelectSfx"},
        {Handheld, 1, false, false, 0x20, "closed highlight 0 chose 0 sfx SelectSfx"},
        {Tablet, 1, false, false, 0x8, "sfx LimitSfx"},
        {Handheld, 1, false, false, 0x10, "speech LimitSfx+0008"},
        {Tablet, 1, false, false, 0x200,
         "achievement sfx HintButtonSfx speech "
         "half_second_silence+0725+half_second_silence+0726+half_second_silence+0728"},
        // Badges: pages move with the pad as each model holds it.
        {Tablet, 2, false, false, 0x100, "closed highlight 0 chose 0 sfx SelectSfx"},
        {Tablet, 2, false, false, 0x1, "page 3 speech SelectSfx"},
        {Tablet, 2, false, false, 0x2, "sfx LimitSfx"},
        {Handheld, 2, false, false, 0x4, "page 3 speech SelectSfx"},
        {Handheld, 2, false, false, 0x8, "sfx LimitSfx"},
        {Handheld, 2, false, false, 0x1, "speech LimitSfx+0008"},
        {Tablet, 2, false, false, 0x200, "achievement sfx HintButtonSfx speech 0814"},
        // Options: home closes and the window still gets the key.
        {Tablet, 3, false, false, 0x100, "closed highlight 0 chose 0 sfx SelectSfx"},
        {Tablet, 3, false, false, 0x200, ""},
    };
    for (const Route& route : routes)
    {
        SCOPED_TRACE(::testing::PrintToString(route));
        start(route.model, route.cheats);
        if (route.window)
            open(route.window);
        if (route.pending)
            release(3);
        runUntil([&] { return route.pending || playing().empty(); });
        const int highlight = menu->uiManager.highlightContainer->current;
        const int selection = menu->selection;
        const size_t records = usage().size();

        key(route.mask);

        std::ostringstream outcome;
        if (route.window && !window(route.window)->isOpen())
            outcome << " closed";
        if (route.window == 2 && menu->badgesWindow->firstVisible != 0)
            outcome << " page " << menu->badgesWindow->firstVisible;
        if (menu->uiManager.highlightContainer->current != highlight)
            outcome << " highlight " << menu->uiManager.highlightContainer->current;
        if (menu->selection != selection)
            outcome << " chose " << menu->selection;
        if (menu->uiManager.instructionsRunning)
            outcome << " tour";
        if (menu->paused)
            outcome << " paused";
        const std::vector<std::string> log = usage();
        if (log.size() > records && log.back() == "AchievementEarned 22")
            outcome << " achievement";
        for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
            if (sound.priority == 80)
                outcome << " sfx " << shortName(fs::path(sound.path).filename().string());
        if (menu->audioPlayer->isSpeechPlaying() && !route.pending)
        {
            outcome << " speech ";
            for (unsigned i = 0; !menu->audioPlayer->getSpeechAtIndex(i).empty(); ++i)
                outcome << (i ? "+" : "") << shortName(menu->audioPlayer->getSpeechAtIndex(i));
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
                menu->audioPlayer->stopSpeech();
            runUntil([&] { return window(icon)->isOpen(); });
            EXPECT_EQ(menu->uiManager.activeScene, window(icon)->uiScene);
            EXPECT_EQ(menu->iconsNode->cullMode, Spatial::CullHidden);
            key(0x100);
            EXPECT_FALSE(window(icon)->isOpen());
            EXPECT_EQ(menu->uiManager.activeScene, menu->iconsNode);
            EXPECT_EQ(menu->selection, 0);
        }

    menu->player->singleStage = true;
    release(0);
    ASSERT_TRUE(runUntil([&] { return speaking() == "quarter_second_silence"; }));
    frames(1);
    EXPECT_EQ(menu->player->playStage, 0);
    menu->player->playingChapter = 1;
    menu->audioPlayer->stopSpeech();
    frames(1);
    EXPECT_EQ(menu->player->playStage, 1);
    EXPECT_EQ(menu->player->playingChapter, 3);
    EXPECT_EQ(menu->player->playingSubchapter, 5);
    EXPECT_FALSE(menu->player->singleStage);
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
    key(0x100);
    EXPECT_EQ(playing().count("h_WIXL_HomeSfx_6.ogg"), 0u);

    start(Tablet);
    key(0x100);
    EXPECT_EQ(playing().count("h_WIXL_HomeSfx_6.ogg"), 1u);
    menu->audioPlayer->stopSfx();
    bench->runFor(1000);
    EXPECT_EQ(bench->top(), menu);

    key(0x100);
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
                // The developer menu's back button goes back to a menu built afresh.
                bench->touchObject(*bench->topAs<CheatMenuState>()->backButton);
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
    menu->uiManager.setHighlight(2);
    key(0x200);
    EXPECT_TRUE(menu->uiManager.instructionsRunning);
    EXPECT_FALSE(menu->uiManager.buttonsEnabled);
    EXPECT_FALSE(menu->uiManager.touchEnabled);
    runUntil([&] { return !menu->uiManager.instructionsRunning; });
    EXPECT_TRUE(menu->uiManager.buttonsEnabled);
    EXPECT_TRUE(menu->uiManager.touchEnabled);
    EXPECT_EQ(highlighted(), "0");
    EXPECT_EQ(speaking(), "0700");

    open(2);
    key(0x100);
    runUntil([&] { return playing().empty(); });
    menu->uiManager.setHighlight(2);
    key(0x200);
    EXPECT_TRUE(menu->uiManager.instructionsRunning);
    EXPECT_TRUE(menu->uiManager.buttonsEnabled);
    EXPECT_TRUE(menu->uiManager.touchEnabled);
    runUntil([&] { return !menu->uiManager.instructionsRunning; });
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
    EXPECT_EQ(menu->player->playStage, 1);
    frames(2);
    key(0x100);
    ASSERT_TRUE(bench->waitForState("MainMenuState"));
    EXPECT_EQ(menu->player->playStage, 0);
    EXPECT_EQ(menu->selection, 0);
    EXPECT_EQ(menu->characters.size(), 3u);
    EXPECT_EQ(menu->characterControllers.size(), 3u);
    EXPECT_NE(menu->optionsWindow, nullptr);
    EXPECT_EQ(menu->uiManager.instructionsEvent._mDelegates.size(), 1u);
    EXPECT_EQ(menu->uiManager.activeScene, menu->iconsNode);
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
TEST_F(MainMenu, OnScreenKeysShowOnTheScreenAndSendTheirKeys)
{
    for (Model model : {Tablet, Handheld})
    {
        SCOPED_TRACE(modelName(model));
        start(model);
        const int width = model == Tablet ? 480 : 320;
        const int height = model == Tablet ? 272 : 240;
        ASSERT_EQ(menu->menuHardwareButtons.size(), model == Tablet ? 3u : 1u);
        ASSERT_EQ(menu->badgesHardwareButtons.size(), model == Tablet ? 2u : 1u);
        for (const ButtonPtr& key : menu->menuHardwareButtons)
        {
            const ProductBench::Point at = bench->screenPointOf(*key);
            EXPECT_TRUE(at.x >= 0 && at.x < width && at.y >= 0 && at.y < height) << key->tag;
        }
        if (model == Tablet)
        {
            bench->touchObject(*menu->menuHardwareButtons[1]);
            EXPECT_TRUE(menu->uiManager.instructionsRunning);
            menu->uiManager.stopInstructions();
        }
        open(2);
        bench->touchObject(*menu->badgesHardwareButtons[0]);
        EXPECT_FALSE(menu->badgesWindow->isOpen());
        runUntil([&] { return playing().empty(); }, "quiet");
        bench->touchObject(*menu->menuHardwareButtons[0]);
        EXPECT_EQ(playing().count("h_WIXL_HomeSfx_6.ogg"), 1u);
    }
}
