#pragma once
// RudPotionScene is what Rud's potion mixer shows: the mixing vat with its tubes and
// bubbles, the equation of ingredient pictures, numbers and signs under it (each part
// with a blinker that points at it in step with speech), the three droppers over their
// answer placards, the red wrong-answer tint, the mixing glow, the stylus and the back
// button. The game builds it on its loader thread and redraws the equation and the
// placards for each question; what the round does with them stays with the game.
//
// Loader thread for load and the first question's art, the frame thread after.

#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/MultipleChoice/PotionQuestion.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Vandrel
{

class VozidevUdevGameState;

class RudPotionScene
{
public:
    static const tFixed STYLUS_Z_OFFSET;
    static const tFixed BG_Z_OFFSET;
    static const tFixed EQUATION_NODE_X_POSITION;
    static const tFixed INGREDIENT_IMAGE_WIDTH;
    static const tFixed OPERATOR_IMAGE_WIDTH;

    // `screen` owns this scene and outlives it.
    explicit RudPotionScene(VozidevUdevGameState& screen);

    // The vat, the equation's place, the droppers and the tint, under the screen's 2-D
    // root; a placard's release goes to `released`.
    void load(std::function<void(UIEventArgs const&)> released);
    // The stylus and the back button, in front of what the screen has built so far.
    void LoadMenu();
    // Lets go of the scene as the screen is left.
    void release();

    // The equation of `question` (which learns its unknown term from the layout), with
    // its blinkers.
    void UpdateEquationText(PotionQuestion& question);
    // The placards of `question`: numbers on the numbers-only levels, pictures otherwise.
    void LoadQuestionArt(const PotionQuestion& question);
    // Writes `number` in the face finder's digits into node `index` of `nodes`.
    void AddText(int index, int number, std::vector<boost::shared_ptr<Node>>& nodes);

    // The wrong-answer tint's alpha (clamped to 1).
    void setTintAlpha(tFixed alpha);
    tFixed tintAlpha() const { return tintColor.a; }

    // The blinkers that point at the parts of the equation `question` gives.
    std::vector<BlinkControllerPtr> givenPartBlinkers(const PotionQuestion& question) const;

    SpritePtr wrongTint;
    boost::shared_ptr<Node> sceneNode;
    boost::shared_ptr<Node> answerNode;
    boost::shared_ptr<Node> equationNode;
    std::vector<boost::shared_ptr<Node>> answerNumberNodes;
    std::vector<boost::shared_ptr<Node>> equationNodes;
    std::vector<CharacterControllerPtr> dropperControllers;
    CharacterPtr answerCharacter, mixCharacter;
    CharacterControllerPtr foregroundController, answerController, mixController;
    std::vector<BlinkControllerPtr> equationBlinkers;
    std::vector<ButtonPtr> answerButtons;
    std::vector<SpritePtr> answerPictures;
    std::vector<BlinkControllerPtr> answerBlinkers;
    SpritePtr answerPicture;
    // The "?" of the equation, which a right answer hides.
    SpritePtr questionMark;
    BlinkControllerPtr questionMarkBlinker;
    BlinkControllerPtr equalSignBlinker;
    // One per equation slot; empty for a slot that holds nothing and for the "=".
    std::vector<BlinkControllerPtr> slotBlinkers;
    SpritePtr stylus;
    ButtonPtr backButton;

private:
    // A character of the potion mixer with its controller, idling on `idle` ("" for none),
    // added to the scene; empty (reported) when the title lacks it.
    CharacterPtr addCharacter(const std::string& name, const std::string& idle, CharacterControllerPtr& controller);
    void placardReleased(UIEventArgs const& args);

    // Raw: the screen owns this scene.
    VozidevUdevGameState* screen;
    std::function<void(UIEventArgs const&)> released;
    ColorRGBA<tFixed> tintColor;
    AlphaStatePtr tintAlphaState;
};

} // namespace Vandrel
