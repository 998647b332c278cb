/*
 * Launches the camera widget on the first update after entry and pops itself on the next.
 * Inactivity is switched off for the launch and on again just before the pop.
 */
#include "Vandrel/Framework/CameraState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"

#include "CAppManager.h"
#include "CSystemData.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Vandrel
{

const Rtti CameraState::RuntimeType("Vandrel.CameraState", &GameState::RuntimeType);

CameraState::CameraState() : GameState(true, true), launched(false) {}

void CameraState::enter()
{
    GameState::enter();
    // Cleared on each entry, so that the same state object can launch the widget again.
    launched = false;
}

void CameraState::exit() { GameState::exit(); }

void CameraState::update(unsigned ms)
{
    GameState::update(ms);
    CAppManager* manager = CAppManager::Instance();
    if (launched)
    {
        manager->EnableInactivity(true);
        Application::PopGameState();
        return;
    }
    // Set before the widget is looked up, so that when none is found the next update still
    // restores inactivity and leaves the state.
    launched = true;
    manager->EnableInactivity(false);
    const Glib::ustring widget = CSystemData::Instance()->FindWidget("CameraWidget");
    if (widget.empty())
    {
        Debug::write("Camera widget not found.", DebugLevel::Information);
        return;
    }
    // The widget's launch document; the widget reads it while PushApp runs.
    boost::shared_ptr<std::string> document(new std::string("{\"usedopengl\":true}"));
    manager->PushApp(widget, &document);
}

} // namespace Vandrel
