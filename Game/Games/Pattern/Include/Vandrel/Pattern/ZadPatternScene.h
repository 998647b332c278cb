#pragma once
// ZadPatternScene is the frame around Zad's map: the desk, the map's HUD, its frame and
// the small map, the bar's HUD, the top and bottom bars, the burst at the round's end,
// the turn box with its rotate button (lit while a shape is selected, greyed otherwise)
// on the rotation levels, and the on-screen back key. The HUD comes in after the intro
// line in a chain of animations, at whose end the map, the question's shapes and (for a
// demonstration to come) its board show.

#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/UI/Button.h"

#include <string>

namespace Vandrel
{

class PatternZadGameState;

class ZadPatternScene
{
public:
    explicit ZadPatternScene(PatternZadGameState& game);

    // The desk, the HUD's characters and the small map (loader thread).
    void load();
    void loadRotateButton();
    void loadBackButton();
    void release();

    // The HUD comes in.
    void comeIn();
    // The round's end: the burst.
    void burst();
    // The rotate button lit when `any` shape is selected, greyed otherwise.
    void showRotateButton(bool any);
    // The lit button's blink rests while the button is held.
    void holdRotateButton(bool held);

    const ButtonPtr& rotateOnButton() const { return rotateOn; }
    const ButtonPtr& rotateOffButton() const { return rotateOff; }
    const CharacterPtr& rotateBox() const { return turnBox; }
    const ButtonPtr& backButton() const { return back; }

private:
    // A HUD character, hidden unless `shown`, under the game's root.
    CharacterPtr addCharacter(const std::string& name, const std::string& idle, tFixed z, bool shown,
                              CharacterControllerPtr& controller);
    static void pushAnimation(const CharacterControllerPtr& controller, const CharacterPtr& character,
                              const std::string& animation);
    void mapHUDAnimationCallback(AnimationEventArgs const& args);
    void mapFrameAnimationCallback(AnimationEventArgs const& args);
    void rotateBoxAnimationCallback(AnimationEventArgs const& args);

    // Raw: the game owns this scene as a member.
    PatternZadGameState& zad;
    NodePtr smallMapNode;
    CharacterPtr mapHUD;
    CharacterPtr mapFrame;
    CharacterPtr caCharacter;
    CharacterPtr piecesHUD;
    CharacterPtr topBar;
    CharacterPtr bottomBar;
    CharacterPtr turnBox;
    CharacterControllerPtr mapHUDController;
    CharacterControllerPtr mapFrameController;
    CharacterControllerPtr caController;
    CharacterControllerPtr piecesHUDController;
    CharacterControllerPtr topBarController;
    CharacterControllerPtr bottomBarController;
    CharacterControllerPtr rotateBoxController;
    ButtonPtr back;
    ButtonPtr rotateOn;
    ButtonPtr rotateOff;
    BlinkControllerPtr rotateBlink;
};

} // namespace Vandrel
