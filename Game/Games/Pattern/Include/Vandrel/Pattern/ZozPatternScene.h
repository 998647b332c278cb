#pragma once
// ZozPatternScene is what Zoz's shirt game shows around its pieces: each spot's looks
// with the tap area under it that answers a tap on an empty spot, the shirt's dashed
// outline and its finished picture, the paper with the lines written on it, the small
// sparkle of a right drop and the big one of the finished shirt, the outro of the child's
// picks with its star, and the on-screen back key.

#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Mathematics/Vector2.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/UI/Button.h"

#include "NRX/Value.h"

#include <string>
#include <vector>

namespace Vandrel
{

class PatternZozGameState;

class ZozPatternScene
{
public:
    explicit ZozPatternScene(PatternZozGameState& game);

    // The design's spots (their looks become the game's point nodes), the outline and the
    // finished shirt (loader thread).
    void buildShirt(const NRX::Value& spots);
    void unloadShirt();
    // The back key, the paper, the sparkles (loader thread).
    void load();
    // The outro's pictures of the child's picks and its star, in the outro's root.
    void loadOutro();
    void release();

    // The paper is up (under the shirt) at the counting and letter levels.
    bool paperUp() const;
    SpritePtr paperSprite();
    // A line of text on the paper at depth `z`, in the game's root.
    TextPtr makeLine(const std::string& text, tFixed z);
    // The picture of `value` at `at`, over the shirt.
    SpritePtr numberAt(int value, const Vector2<tFixed>& at);

    // A right drop's sparkle over point `at`.
    void sparkleAt(const Vector2<tFixed>& at);
    // The finished shirt in place of the spots, with the big sparkle.
    void finish();
    void showStar();

    // The outro's pictures for the child's picks (colour, animal, print; -1 and others
    // outside 0 to 7 give the first): the body, the print and the animal.
    static std::vector<std::string> outroPictures(int colour, int animal, int print);

    const SpritePtr& paper() const { return paperPicture; }
    const std::vector<ButtonPtr>& pointButtons() const { return spotButtons; }

private:
    CharacterPtr addCharacter(const std::string& name, CharacterControllerPtr& controller);
    NodePtr addLayer(const std::string& picture, bool shown);

    // Raw: the game owns this scene as a member.
    PatternZozGameState& zoz;
    NodePtr dashNode;
    NodePtr finalNode;
    std::vector<ButtonPtr> spotButtons;
    ButtonPtr backButton;
    SpritePtr paperPicture;
    CharacterPtr bigSparkle;
    CharacterControllerPtr bigSparkleController;
    CharacterPtr smallSparkle;
    CharacterControllerPtr smallSparkleController;
    CharacterPtr outroStar;
    CharacterControllerPtr outroStarController;
};

} // namespace Vandrel
