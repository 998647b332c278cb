/*
 * Shows a logo character that plays two animations with a sound. load() runs on the loader thread
 * and attaches the controller to the character, which begin() relies on when it queues the
 * animations.
 */
#include "Vandrel/Framework/DorratLogoState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"

namespace Vandrel
{

const Rtti DorratLogoState::RuntimeType("Vandrel.DorratLogoState", &TimedGameState::RuntimeType);

DorratLogoState::DorratLogoState() : TimedGameState(4000, false) {}

void DorratLogoState::enter() { GameState::enter(); }

void DorratLogoState::load()
{
    sceneManager.addSceneInfo("dorrat");
    logoController.reset(new CharacterController());
    CharacterPtr logo = sceneManager.getCharacter("logo", false);
    Debug::assertion(logo != nullptr, "The studio logo character \"logo\" is missing from the scene \"dorrat\"");
    logo->addController(logoController);
    orthographicRoot->addChild(logo);
    // Comes last because it marks the state as loaded: from then on the frame thread may call
    // begin() and use logoController.
    GameState::load();
}

void DorratLogoState::begin()
{
    renderer->setClearColor(ColorRGBA<tFixed>(1.0, 1.0, 1.0, 1.0));
    logoController->play();
    // The queue is empty here, so "on" starts at once and "off" follows when it ends.
    logoController->pushAnimation("on");
    logoController->pushAnimation("off");
    audioPlayer->playSfx("h_SX_DeveloperLogoSfx_6.ogg", nullptr, 80, false);
    GameState::begin();
}

void DorratLogoState::exit()
{
    // The base joins the loader first: load() may still be setting up the controller.
    GameState::exit();
    logoController.reset();
}

} // namespace Vandrel
