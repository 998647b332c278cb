// The main menu run as the module runs it: the virtual clock, the built title, a fresh
// player record, keys through the menu's key handler, and the sounds the audio service
// is playing read back as a person would hear them.

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Shell/BadgesWindow.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/MicromodsWindow.h"
#include "Vandrel/Shell/OptionsWindow.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CAppManager.h"
#include "CAudioMPI.h"
#include "CDisplayMPI.h"
#include "CKernelMPI.h"
#include "CLogFile.h"
#include "CSystemData.h"
#include "HostDisplay.h"
#include "LogLines.h"
#include "NRX/CSystem.h"
#include "SoundFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

using namespace Vandrel;
namespace fs = std::filesystem;

namespace
{

// Every sound the menu and its windows name.
const char* const MenuSounds[] = {"KVB_BN_0700.ogg",
                                  "KVB_BN_0702.ogg",
                                  "KVB_BN_0703.ogg",
                                  "KVB_BN_0704.ogg",
                                  "KVB_BN_0705.ogg",
                                  "KVB_BN_0707.ogg",
                                  "KVB_BN_0708.ogg",
                                  "KVB_BN_0725.ogg",
                                  "KVB_BN_0726.ogg",
                                  "KVB_BN_0727.ogg",
                                  "KVB_BN_0728.ogg",
                                  "KVB_BN_0729.ogg",
                                  "KVB_BN_0814.ogg",
                                  "VRO_BN_0008.ogg",
                                  "h_SX_MainMenuMusic_6.ogg",
                                  "h_SX_SelectSfx_6.ogg",
                                  "quarter_second_silence.ogg",
                                  "half_second_silence.ogg",
                                  "h_WIXL_LimitSfx_6.ogg",
                                  "h_WIXL_HomeSfx_6.ogg",
                                  "h_WIXL_HintButtonSfx_6.ogg",
                                  "h_WIXL_AchievementNtfctnSfx_6.ogg"};

// The built title, with a stand-in tone for each menu sound it does not hold yet.
const std::string& titleFolder()
{
    static TempFolder folder;
    static const bool made = []
    {
        const fs::path built(VANDREL_TEST_TITLE_DIR);
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(built, error))
            if (entry.path().filename() != "audio")
                fs::create_directory_symlink(entry.path(), fs::path(folder.folder()) / entry.path().filename(), error);
        const fs::path audio = fs::path(folder.folder()) / "audio";
        fs::create_directories(audio, error);
        for (const fs::directory_entry& entry : fs::directory_iterator(built / "audio", error))
            fs::create_symlink(entry.path(), audio / entry.path().filename(), error);
        bool written = true;
        for (const char* name : MenuSounds)
            if (!fs::exists(audio / name))
                written = SoundFiles::writeTone((audio / name).string(), 400, SoundFiles::Format::Ogg) && written;
        return written;
    }();
    EXPECT_TRUE(made);
    return folder.folder();
}

enum Model
{
    Tablet,
    Handheld
};

const char* modelName(Model model) { return model == Tablet ? "tablet" : "handheld"; }

class MainMenu : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (app)
            app->Exit();
        app.reset();
        VozidevUdevPlayer::currentPlayer.reset();
        CSystemData::Instance()->SetDataRoot("");
        CSystemData::Instance()->SetCurrentTitlePath("");
    }

    // A running module whose only screen is a new main menu, loaded and begun.
    void start(Model model, bool cheats = false)
    {
        if (app)
            TearDown();
        Tovarin::Quenta::CKernelMPI::EnableVirtualClock();
        CSystemData::Instance()->SetCurrentTitlePath(titleFolder());
        data.reset(new TempFolder());
        CSystemData::Instance()->SetDataRoot(data->folder());
        CSystemData::Instance()->SetCurrentGamePackageID("VozidevUdev");
        NRX::CSystem::SetCurrentPlayerID(0);
        NRX::CSystem::SetCheatsEnabled(cheats);
        CAppManager::Instance()->Reset();
        const int width = model == Tablet ? 480 : 320;
        const int height = model == Tablet ? 272 : 240;
        Tovarin::Quenta::CDisplayMPI::SetScreenSize(uint16_t(width), uint16_t(height));
        ScreenSize::reset();
        ASSERT_TRUE(HostDisplay::Instance()->open(HostDisplay::Settings::headless(width, height)))
            << HostDisplay::Instance()->getError();
        VozidevUdevPlayer::currentPlayer.reset();
        app = CreateApp(nullptr);
        app->Enter();
        menu = new MainMenuState();
        Application::PushGameState(menu);
        while (!menu->isLoaded())
            std::this_thread::yield();
        frames(3);
        ASSERT_TRUE(menu->hasBegun());
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tovarin::Quenta::CKernelMPI::AdvanceVirtualClock(16);
            app->Update();
        }
    }

    // Frames until `done` holds; fails after ten seconds of game time.
    bool runUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 625; ++i)
        {
            if (done())
                return true;
            frames(1);
        }
        ADD_FAILURE() << "still waiting after 10 s of game time";
        return false;
    }

    GameState* top() { return Application::theApplication->getStateHandler()->top(); }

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

    std::vector<std::string> usage() const
    {
        std::vector<std::string> records;
        for (const Json::Value& record : parseLogLines(TempFolder::read(*data / CLogFile::kFileName)))
            if (record["record"].asString() != "DebugInfo")
                records.push_back(record["record"].asString() +
                                  (record.isMember("reason") ? " " + record["reason"].asString() : "") +
                                  (record.isMember("achievement") ? " " + record["achievement"].asString() : ""));
        return records;
    }

    void key(unsigned mask)
    {
        Tovarin::Quenta::tButtonData2 event = Tovarin::Quenta::tButtonData2();
        event.buttonState = mask;
        event.buttonTransition = mask;
        menu->processButtonEvent(event);
    }

    // Releases icon i (0 play .. 3 options) as a finger does.
    void release(int icon)
    {
        ButtonPtr buttons[] = {menu->playButton, menu->micromodsButton, menu->badgesButton, menu->optionsButton};
        buttons[icon]->onPress(1, 1);
        buttons[icon]->onRelease(1, 1);
    }

    // The icons whose highlight picture shows, as "0", "0,2" or "".
    std::string highlighted() const
    {
        std::string shown;
        const ButtonPtr buttons[] = {menu->playButton, menu->micromodsButton, menu->badgesButton, menu->optionsButton};
        for (int icon = 0; icon < 4; ++icon)
            if (buttons[icon]->highlightGeo && buttons[icon]->highlightGeo->cullMode != Spatial::CullHidden)
                shown += (shown.empty() ? "" : ",") + std::to_string(icon);
        return shown;
    }

    MenuWindow* window(int icon)
    {
        switch (icon)
        {
        case 1: return menu->micromodsWindow.get();
        case 2: return menu->badgesWindow.get();
        case 3: return menu->optionsWindow.get();
        }
        return nullptr;
    }

    // Chooses the window's icon and waits until its line has opened it.
    void open(int icon)
    {
        release(icon);
        runUntil([&] { return window(icon)->isOpen(); });
        // The choice's own sounds are over.
        runUntil([&] { return playing().empty(); });
    }

    std::unique_ptr<TempFolder> data;
    CAppInterfacePtr app;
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
        // With cheats the up key also gives the wrong-key feedback.
        {Tablet, 0, false, true, 0x1, "sfx LimitSfx"},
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

// One choice at a time; sliding off the micromods icon chooses it, sliding off the
// others does nothing.
TEST_F(MainMenu, ASecondChoiceIsIgnoredAndOnlyTheMicromodsRollOffChooses)
{
    start(Handheld);
    ButtonPtr buttons[] = {menu->playButton, menu->micromodsButton, menu->badgesButton, menu->optionsButton};
    for (int icon : {0, 2, 3})
    {
        buttons[icon]->onPress(1, 1);
        buttons[icon]->onRolloff(1, 1);
        EXPECT_EQ(menu->selection, 0) << icon;
    }
    buttons[1]->onPress(1, 1);
    buttons[1]->onRolloff(1, 1);
    EXPECT_EQ(menu->selection, 2);
    release(2);
    release(0);
    EXPECT_EQ(menu->selection, 2);
    runUntil([&] { return menu->micromodsWindow->isOpen(); });
    frames(100);
    EXPECT_FALSE(menu->badgesWindow->isOpen());
    EXPECT_EQ(menu->player->playStage, 0);
}

// Home quits only from the menu with nothing chosen, and only once its effect has been
// heard to the end: then the title's exit is logged and the module asks to close.
TEST_F(MainMenu, HomeQuitsOnceItsEffectHasFinished)
{
    start(Tablet);
    release(3);
    key(0x100);
    EXPECT_TRUE(playing().count("h_WIXL_HomeSfx_6.ogg") == 0);

    start(Tablet);
    key(0x100);
    EXPECT_TRUE(playing().count("h_WIXL_HomeSfx_6.ogg") == 1);
    menu->audioPlayer->stopSfx();
    frames(10);
    EXPECT_EQ(top(), menu);

    key(0x100);
    runUntil([&] { return top() == nullptr; });
    EXPECT_TRUE(CAppManager::Instance()->IsCloseRequested());
    EXPECT_EQ(usage(), (std::vector<std::string>{"TitleStart", "TitleExit 1"}));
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

// Covered and uncovered, the menu is built afresh: the play stage back to 0, nothing
// chosen, the kids, icons and windows there again and one tour handler, not two.
TEST_F(MainMenu, ComingBackRebuildsTheMenu)
{
    start(Handheld);
    EXPECT_EQ(menu->characters.size(), 3u);
    Application::PushGameState(new GameState(false, true));
    frames(1);
    EXPECT_EQ(menu->menuRoot, nullptr);
    EXPECT_EQ(menu->badgesWindow, nullptr);
    runUntil([&] { return top()->isLoaded(); });
    frames(2);
    menu->player->playStage = 4;
    Application::PopGameState();
    frames(1);
    runUntil([&] { return menu->hasBegun(); });
    EXPECT_EQ(menu->player->playStage, 0);
    EXPECT_EQ(menu->selection, 0);
    EXPECT_EQ(menu->characters.size(), 3u);
    EXPECT_EQ(menu->characterControllers.size(), 3u);
    EXPECT_NE(menu->optionsWindow, nullptr);
    EXPECT_EQ(menu->uiManager.instructionsEvent._mDelegates.size(), 1u);
    EXPECT_EQ(menu->uiManager.activeScene, menu->iconsNode);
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
