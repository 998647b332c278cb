#pragma once
// NISHost is what the cutscene engine asks of the screen it plays in: the title's scenes
// and pictures, the node the script's items go into, and the two ways a script leaves
// the screen. NISTestGameState is the one host of the game; tests provide their own.

#include "Vandrel/Framework/Character.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"

#include <string>

namespace Vandrel
{

class NISHost
{
public:
    virtual ~NISHost() = default;

    // Registers the scene's pictures and characters; false (reported) when the title
    // lacks it.
    virtual bool addCutsceneScene(const std::string& scene) = 0;
    // Empty (reported) when the title lacks the name.
    virtual SpritePtr cutsceneSprite(const std::string& name) = 0;
    virtual CharacterPtr cutsceneCharacter(const std::string& name) = 0;
    // The node the script's sprites and characters are added to.
    virtual NodePtr cutsceneContent() = 0;
    // "pop_gamestate": the cutscene is over.
    virtual void leaveCutscene() = 0;
    // "push_gamestate" "MathTestState": the change-making game over the cutscene.
    virtual void pushChangeMaking() = 0;
};

} // namespace Vandrel
