#pragma once
// SceneManager is a screen's registry of scenes: the screen's sprite manager
// plus the scenes whose sprite metadata it has registered. Widgets and dialogs
// take it by reference and load every picture through `spriteManager`.
// Used by one thread at a time (the screen's loader, then its frame thread).

#include "Vandrel/SceneGraph/SpriteManager.h"

#include <string>

namespace Vandrel
{

class SceneManager
{
public:
    SceneManager();
    ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Makes the sprite names of `scene` known: reads "<scene>.tex" from the
    // metadata folders (fatal when no folder holds it).
    void addSceneInfo(const std::string& scene);

    SpriteManager spriteManager;
};

} // namespace Vandrel
