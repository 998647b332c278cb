/*
 * Launches another application through CAppManager on the first update after enter(), and pops
 * itself from the game's states on the next one.
 */
#include "Vandrel/Framework/FlashState.h"

#include "Vandrel/Framework/Application.h"

#include "CAppManager.h"

namespace Vandrel
{

const Rtti FlashState::RuntimeType("Vandrel.FlashState", &GameState::RuntimeType);

FlashState::FlashState(const std::string& path, const std::string& arguments)
    : GameState(true, true), path(path), arguments(arguments), launched(false)
{
}

void FlashState::enter()
{
    GameState::enter();
    // Lets a state that is entered again launch its application again.
    launched = false;
}

void FlashState::exit() { GameState::exit(); }

void FlashState::update(unsigned ms)
{
    GameState::update(ms);
    CAppManager* manager = CAppManager::Instance();
    if (!launched)
    {
        // Set before the launch, so that the next update takes the other branch and the
        // application is pushed once per visit.
        launched = true;
        manager->EnableInactivity(false);
        // The launched module reads its parameters from this state's own string.
        manager->PushApp(path, arguments.empty() ? nullptr : &arguments);
    }
    else
    {
        manager->EnableInactivity(true);
        Application::PopGameState();
    }
}

} // namespace Vandrel
