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
    static const tFixed WRONG_ANSWER_FADE_DOWN_TIME;
    static const tFixed WRONG_ANSWER_FADE_UP_TIME;

    // The circular ease in and out, and the fifth-power ease out, of the wrong-answer
    // tint: from `start` to `end` as `t` goes from 0 to 1.
    static tFixed FadeInEaseMethod(tFixed start, tFixed end, tFixed t);
    static tFixed FadeOutEaseMethod(tFixed start, tFixed end, tFixed t);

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
    void AddText(int index, int number, const std::vector<NodePtr>& nodes);

    // The right answer of `question` shown: its placard's picture and the number in the
    // equation, or the picture in the equation; the "?" hidden.
    void showAnswer(const PotionQuestion& question);
    // The mixing glow plays its tint.
    void glow();

    // The wrong-answer tint fades in and out again; runTintFade moves it on by the frame's
    // time and is true at the frame it has faded out.
    void startTint();
    bool runTintFade(unsigned elapsed);
    bool tintFading() const { return tintFadeActive; }
    int tintTime() const { return tintFadeTime; }
    tFixed tintAlpha() const { return tintColor.a; }

    // Plays or stops a blinker that may be missing.
    static void blink(const BlinkControllerPtr& blinker, bool on);
    // The terms of the equation's side without the "?" (types 10 and 11).
    static void knownSide(const PotionQuestion& question, int& first, int& second);
    // The hint that works the sum of `question` (types 6 to 11) points at its parts as
    // item `finished` of its lines ends; and stops pointing as the lines end.
    void pointSum(const PotionQuestion& question, int finished);
    void stopPointingSum(const PotionQuestion& question);
    // The blinkers that point at the parts of the equation `question` gives.
    std::vector<BlinkControllerPtr> givenPartBlinkers(const PotionQuestion& question) const;

    // What the scene shows, read-only: the tint, the equation with its terms and their
    // blinkers, the placards with their pictures, numbers and blinkers, the answer's
    // picture in the equation, the stylus and the back button.
    const SpritePtr& tint() const { return wrongTint; }
    const NodePtr& equation() const { return equationNode; }
    const std::vector<NodePtr>& equationTerms() const { return equationNodes; }
    const std::vector<BlinkControllerPtr>& termBlinkers() const { return equationBlinkers; }
    const std::vector<BlinkControllerPtr>& blinkersBySlot() const { return slotBlinkers; }
    const BlinkControllerPtr& questionMarkBlink() const { return questionMarkBlinker; }
    const BlinkControllerPtr& equalSignBlink() const { return equalSignBlinker; }
    const std::vector<ButtonPtr>& placards() const { return answerButtons; }
    const std::vector<SpritePtr>& placardPictures() const { return answerPictures; }
    const std::vector<NodePtr>& placardNumbers() const { return answerNumberNodes; }
    const std::vector<BlinkControllerPtr>& placardBlinkers() const { return answerBlinkers; }
    const SpritePtr& answerShown() const { return answerPicture; }
    const SpritePtr& pointer() const { return stylus; }
    const ButtonPtr& back() const { return backButton; }

private:
    // The game that owns the scene works its nodes directly.
    friend class MultipleChoiceRudGameState;

    SpritePtr wrongTint;
    NodePtr sceneNode;
    NodePtr answerNode;
    NodePtr equationNode;
    std::vector<NodePtr> answerNumberNodes;
    std::vector<NodePtr> equationNodes;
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

    // A character of the potion mixer with its controller, idling on `idle` ("" for none),
    // added to the scene; empty (reported) when the title lacks it.
    CharacterPtr addCharacter(const std::string& name, const std::string& idle, CharacterControllerPtr& controller);
    void placardReleased(UIEventArgs const& args);
    // The wrong-answer tint's alpha (clamped to 1).
    void setTintAlpha(tFixed alpha);

    // Raw: the screen owns this scene.
    VozidevUdevGameState* screen;
    std::function<void(UIEventArgs const&)> released;
    ColorRGBA<tFixed> tintColor;
    AlphaStatePtr tintAlphaState;
    bool tintFadeActive;
    bool tintFadingOut;
    int tintFadeTime;
};

} // namespace Vandrel
