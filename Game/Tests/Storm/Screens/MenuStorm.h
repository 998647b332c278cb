#pragma once
// MenuStorm drives the main menu, or one of its windows, through a storm. The menu is
// played right by choosing play, which starts the story (the chapter picker over the
// menu, stage 1); a window by backing out of it (the options' erase question answered
// no first, the credits ended with B).
// Once: the story pushed once over the menu, or the title's exit record written once.

#include "../StormScreen.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Shell/BadgesWindow.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/MenuWindow.h"
#include "Vandrel/Shell/MicromodsWindow.h"
#include "Vandrel/Shell/OptionsWindow.h"
#include "Vandrel/UI/DialogBox.h"

#include "CButtonEventQueue.h"

#include <string>

class MenuStorm : public StormScreen
{
public:
    // `window`: 0 for the menu itself, else the icon of the window driven (1 micromods,
    // 2 badges, 3 options), which start opens.
    explicit MenuStorm(int window) : window(window) {}

    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::MainMenuState* made = new Vandrel::MainMenuState();
        if (!pushed(bench, made))
            return nullptr;
        if (window == 0)
            return made;
        const Vandrel::ButtonPtr icons[] = {made->micromodsButton, made->badgesButton, made->optionsButton};
        bench.touchObject(*icons[window - 1]);
        const testing::AssertionResult opened =
            bench.waitUntil([&] { return isOpen(*made, window); }, "the window open", 1500);
        if (!opened)
        {
            ADD_FAILURE() << opened.message();
            return nullptr;
        }
        return made;
    }

    std::string stateType() const override { return window == 0 ? "MainMenuState" : ""; }

    // Home on the menu leaves the title; in a window it closes the window.
    bool asksToQuit() const override { return false; }

    bool ended(const GameBench& bench) const override
    {
        return StormScreen::ended(bench) || (window != 0 && !isOpen(*menu(), window));
    }

    std::string moment() const override
    {
        std::string open;
        for (int icon = 1; icon <= 3; ++icon)
            open += isOpen(*menu(), icon) ? "open " + std::to_string(icon) + ", " : "";
        if (!menu()->optionsWindow)
            return open + "no windows";
        const Vandrel::OptionsWindow& options = *menu()->optionsWindow;
        return open + "choice " + std::to_string(menu()->selection) + (options.dialogShown ? ", question" : "") +
               (options.creditsShown ? ", credits" : "");
    }

    // Played right, the menu and its windows end at once: the storm comes first.
    int stormWithinFrames() const override { return 0; }

    void play(GameBench& bench) override
    {
        if (!rested() || !menu()->optionsWindow)
            return;
        const Vandrel::OptionsWindow& options = *menu()->optionsWindow;
        if (options.dialogShown && options.newGameDialog->noButton)
        {
            bench.touchObject(*options.newGameDialog->noButton);
            return;
        }
        if (options.creditsShown)
        {
            // The credits hide the back button: B ends them, as home does.
            bench.pressAndRelease(Tovarin::Quenta::kButtonB);
            return;
        }
        for (int icon = 1; icon <= 3; ++icon)
            if (isOpen(*menu(), icon) && windowOf(*menu(), icon)->backButton)
            {
                bench.touchObject(*windowOf(*menu(), icon)->backButton);
                return;
            }
        if (window == 0 && menu()->selection == 0)
            bench.touchObject(*menu()->playButton);
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        int exits = 0;
        for (const Json::Value& record : bench.log())
            exits += record["record"].asString() == "TitleExit";
        Vandrel::GameStateHandler* stack = Vandrel::Application::theApplication->getStateHandler();
        if (!bench.top())
            return exits == 1 ? testing::AssertionSuccess()
                              : testing::AssertionFailure() << "the title left with " << exits << " exit records";
        if (exits != 0)
            return testing::AssertionFailure() << "the title wrote " << exits << " exit records and stayed";
        if (bench.top() == screen)
            return testing::AssertionSuccess();
        if (stack->size() != 2)
            return testing::AssertionFailure()
                   << stack->size() << " screens on the stack after the menu started the story, not 2";
        return stageMoved(bench, 0, true);
    }

protected:
    Vandrel::MainMenuState* menu() const { return static_cast<Vandrel::MainMenuState*>(screen); }
    // A window the menu has not made (it loads, or has exited) is closed.
    bool isOpen(const Vandrel::MainMenuState& menu, int icon) const
    {
        const Vandrel::MenuWindow* shown = windowOf(menu, icon);
        return shown && shown->isOpen();
    }
    Vandrel::MenuWindow* windowOf(const Vandrel::MainMenuState& menu, int icon = 0) const
    {
        switch (icon ? icon : window)
        {
        case 1: return menu.micromodsWindow.get();
        case 2: return menu.badgesWindow.get();
        default: return menu.optionsWindow.get();
        }
    }

private:
    const int window;
};
