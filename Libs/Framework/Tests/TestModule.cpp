// A game module for the end-to-end test: it starts with the licensor logo, the studio
// logo follows, and then a screen with one button that records each tap in the usage log.

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/DorratLogoState.h"
#include "Vandrel/Framework/GameStateHandler.h"
#include "Vandrel/Framework/LicensorLogoState.h"
#include "Vandrel/UI/Button.h"

#include <memory>

namespace Vandrel
{

class ButtonTestState : public GameState
{
    VANDREL_GAME_STATE_TYPE(ButtonTestState)

public:
    ButtonTestState() : GameState(true, true) {}

    void enter() override
    {
        GameState::enter();
        activity.reset(new ActivityLogEvent("TEST", "", "1.1"));
    }

    void load() override
    {
        button = Button::create(sceneManager, "shared/popup_yes", false);
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &ButtonTestState::onTap);
        orthographicRoot->addChild(button);
        GameState::load();
    }

    void begin() override
    {
        uiManager.setActiveUIScene(orthographicRoot, false);
        GameState::begin();
    }

    void exit() override
    {
        button.reset();
        activity.reset();
        GameState::exit();
    }

private:
    void onTap(UIEventArgs const&) { activity->correctAnswer("tapped", "yes"); }

    ButtonPtr button;
    std::unique_ptr<ActivityLogEvent> activity;
};

const Rtti ButtonTestState::RuntimeType("Vandrel.ButtonTestState", &GameState::RuntimeType);

void Application::pushFirstState() { stateHandler->push(new LicensorLogoState()); }

void DorratLogoState::pushGameState() { Application::PushGameState(new ButtonTestState()); }

} // namespace Vandrel
