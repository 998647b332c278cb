#include "Vandrel/Framework/GameStateHandler.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Framework/ScreenObjectFinder.h"
#include "Vandrel/Graphics/ScreenSize.h"

#include "CAppManager.h"
#include "CHostStateReport.h"

#include <algorithm>

namespace Vandrel
{

GameStateHandler::GameStateHandler() : previousSize(0), closing(false)
{
    // The launcher's taps by name look on the top state.
    CHostStateReport::SetObjectFinder(
        [this](const std::string& name)
        {
            if (closing || states.empty())
                return CHostStateReport::tNamedPoint{false, 0, 0, std::string()};
            const ScreenObjectFinder::Found found =
                ScreenObjectFinder::find(*states.back(), name, ScreenSize::getHeight());
            std::string known;
            for (const std::string& button : found.buttons)
                known += (known.empty() ? "" : ", ") + button;
            return CHostStateReport::tNamedPoint{found.found, found.x, found.y, known};
        });
}

GameStateHandler::~GameStateHandler()
{
    CHostStateReport::SetObjectFinder(CHostStateReport::tObjectFinder());
    // A current state popped while paused, or the last one before a close request, is no
    // longer on the stack: exit it here.
    if (current && std::find(states.begin(), states.end(), current) == states.end())
        current->leave();
    current.reset();
    while (!states.empty())
    {
        states.back()->leave();
        states.pop_back();
    }
}

void GameStateHandler::push(GameState* state)
{
    GameStatePtr owned(state);
    if (!current)
    {
        current = owned;
        current->enter();
        previousSize = 1;
    }
    states.push_back(owned);
}

void GameStateHandler::pop()
{
    Debug::assertion(!states.empty(), "GameStateHandler::pop called on an empty stack");
    states.pop_back();
}

void GameStateHandler::replace(GameState* state)
{
    if (pending.get() != state)
        pending.reset(state);
}

void GameStateHandler::update(unsigned ms)
{
    Debug::assertion(current != nullptr, "GameStateHandler::update called before a state was pushed");
    // The manager answers a close request with Exit; a further frame would run an exited state.
    if (closing)
        return;
    current->idle(ms);
    if (states.empty() || (!current->paused && states.back() != current))
        switchCurrent();
    reportTop();
}

void GameStateHandler::switchCurrent()
{
    current->leave();
    if (int(states.size()) < previousSize)
    {
        while (!states.empty())
        {
            current = states.back();
            if (current->resumable)
                break;
            states.pop_back();
        }
        if (pending)
            states.push_back(GameStatePtr(pending.release()));
        if (states.empty())
        {
            closing = true;
            CAppManager::Instance()->PopApp();
            return;
        }
    }
    // A pop and a push in one frame come here too, also on a stack of one: the popped
    // state has been left above and goes when `current` moves on.
    current = states.back();
    current->enter();
    previousSize = int(states.size());
}

void GameStateHandler::suspend()
{
    if (current)
        current->suspend();
}

void GameStateHandler::resume()
{
    if (current)
        current->resume();
}

void GameStateHandler::reportTop() const
{
    if (closing || states.empty())
        CHostStateReport::Report("", false);
    else
        CHostStateReport::Report(states.back()->getType().getName(), states.back()->isShown());
}

} // namespace Vandrel
