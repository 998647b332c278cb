/*
 * Shows the licensor logo as a timed screen that touches and buttons cannot skip, and hands over
 * to DorratLogoState once more than 2000 ms have passed since its first update.
 */
#include "Vandrel/Framework/LicensorLogoState.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/DorratLogoState.h"
#include "Vandrel/SceneGraph/Sprite.h"

namespace Vandrel
{

const Rtti LicensorLogoState::RuntimeType("Vandrel.LicensorLogoState", &TimedGameState::RuntimeType);

LicensorLogoState::LicensorLogoState() : TimedGameState(2000, false) {}

void LicensorLogoState::load()
{
    sceneManager.addSceneInfo("licensor");
    orthographicRoot->addChild(sceneManager.getBackground("licensor/logo.png"));
    GameState::load();
}

void LicensorLogoState::pushGameState() { Application::PushGameState(new DorratLogoState()); }

} // namespace Vandrel
