#include "Vandrel/Framework/SceneManager.h"

namespace Vandrel
{

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() = default;

void SceneManager::addSceneInfo(const std::string& scene)
{
    spriteManager.addSpriteInfo(scene + ".tex");
}

} // namespace Vandrel
