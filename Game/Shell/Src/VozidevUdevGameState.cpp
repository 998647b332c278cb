// Placeholder bodies: the product base screen's behaviour is being built.

#include "Vandrel/Shell/VozidevUdevGameState.h"

#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

const Rtti VozidevUdevGameState::RuntimeType("Vandrel.VozidevUdevGameState", &GameState::RuntimeType);

VozidevUdevGameState::VozidevUdevGameState()
    : GameState(true, true), player(VozidevUdevPlayer::getCurrentPlayerData()), hardwareButtonMask(0),
      pauseOverlayShown(false), tutorialReturn(false), screenOffsetX(player->screenOffsetX),
      screenOffsetY(player->screenOffsetY), handheldOffsetX(screenOffsetX - tFixed(80)),
      handheldOffsetY(screenOffsetY - tFixed(16)), deferredPop(false)
{
}

VozidevUdevGameState::~VozidevUdevGameState() = default;

void VozidevUdevGameState::enter() { GameState::enter(); }
void VozidevUdevGameState::load() { GameState::load(); }
void VozidevUdevGameState::update(unsigned ms) { GameState::update(ms); }
void VozidevUdevGameState::begin() { GameState::begin(); }

void VozidevUdevGameState::exit()
{
    player->save();
    GameState::exit();
}

void VozidevUdevGameState::suspend() { GameState::suspend(); }
void VozidevUdevGameState::resume() { GameState::resume(); }
void VozidevUdevGameState::setupLoadingScreen(boost::shared_ptr<Node> root) { GameState::setupLoadingScreen(root); }

void VozidevUdevGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    GameState::processButtonEvent(button);
}

void VozidevUdevGameState::popGameState() { GameState::popGameState(); }
void VozidevUdevGameState::gotoGameStage() {}
void VozidevUdevGameState::incrementGameStage() { ++player->playStage; }

void VozidevUdevGameState::AdvanceToNextGameStage()
{
    incrementGameStage();
    gotoGameStage();
}

void VozidevUdevGameState::OpenModalDialog(DialogBoxPtr) {}
void VozidevUdevGameState::CloseModalDialog() {}
void VozidevUdevGameState::fillNumberAudioList(int, std::vector<std::string>&, bool) {}
void VozidevUdevGameState::showAchievementWindow(std::string const&, bool, AchievementWindow::Type) {}
bool VozidevUdevGameState::isAchievementWindowVisible() const { return !popUpQueue.empty(); }
void VozidevUdevGameState::achievementWindowCallback(BadgePopUpController::BadgePopUpEventArgs const&) {}
void VozidevUdevGameState::createHardwareEmulationButtons() {}
void VozidevUdevGameState::setHardwareButtons(unsigned mask) { hardwareButtonMask = mask; }
void VozidevUdevGameState::showHardwareButtons(bool) {}
void VozidevUdevGameState::HardwareButtonReleasedCallback(UIEventArgs const&) {}
void VozidevUdevGameState::addPauseOverlay() {}
void VozidevUdevGameState::pauseGame() { pauseOverlayShown = true; }

SpritePtr VozidevUdevGameState::sceneSprite(const std::string& name)
{
    return sceneManager.spriteManager.getSprite(name, PixelFormat::RGBA4444, false);
}

CharacterPtr VozidevUdevGameState::sceneCharacter(const std::string& name, bool flip)
{
    return sceneManager.getCharacter(name, flip);
}

ButtonPtr VozidevUdevGameState::sceneButton(const std::string& baseName, bool withHighlight)
{
    return Button::create(sceneManager, baseName, withHighlight);
}

} // namespace Vandrel
