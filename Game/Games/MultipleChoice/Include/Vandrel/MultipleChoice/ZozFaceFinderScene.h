#pragma once
// ZozFaceFinderScene is what Zoz's face finder shows: the row of 5 or 10 numbered drawers
// with their doors, highlights and labels, the items behind them (the asked face part of
// the child's animal, or a silly item with its sound), the HUD of the four face parts
// found so far, the stylus and the back button; and, after the round, the finished toy
// shown part by part. The game builds it on its loader thread, keeps it across a trip to
// a tutorial module, and lays out each question's items; what the round does with them
// stays with the game.
//
// Loader thread for load and the first question's art, the frame thread after.

#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/MultipleChoice/MultipleChoiceStruct.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <functional>
#include <string>
#include <vector>

namespace Vandrel
{

class VozidevUdevGameState;

class ZozFaceFinderScene
{
public:
    static constexpr int NUM_WRONG_ANSWER_ITEMS = 8;
    static const char* const WRONG_ANSWER_ITEM_NAMES[NUM_WRONG_ANSWER_ITEMS];
    static const char* const WRONG_ANSWER_SFX_NAMES[NUM_WRONG_ANSWER_ITEMS];
    static const char* const FACE_PART_NAMES[32];
    static const char* const kWontBeUsed;

    // The drawer's move in the row of `choices`.
    static float drawerOffset(int choices, int drawer);
    // The move of the item behind the drawer, made at half size.
    static float itemOffset(int choices, int drawer);
    // The drawer the zoom centres on.
    static int zoomDrawer(int choices, int drawer, bool tablet);
    // The image of face part `part` of animal `animal` in colour `colour` (picks; a
    // negative pick counts as 0), small for the HUD when `hud`.
    static std::string faceItemName(int animal, int colour, int part, bool hud);

    // `screen` owns this scene and outlives it.
    explicit ZozFaceFinderScene(VozidevUdevGameState& screen);

    // The drawers of `first`'s row, its items, the HUD of animal `animal` in colour
    // `colour`, the stylus and the back button; a drawer's release goes to `released`.
    void load(const MultipleChoiceStruct& first, int animal, int colour,
              std::function<void(UIEventArgs const&)> released);
    // Puts the scene in the screen's 2-D root (again, after a tutorial's trip).
    void attach();
    // Takes the scene out of the old 2-D root, kept for the return from a tutorial.
    void detach();
    void release();

    // The items behind the drawers and the labels for `question`, face part `part`.
    void LoadQuestionArt(const MultipleChoiceStruct& question, int part);
    // The finished toy, its parts hidden, in place of the drawers and the HUD.
    void LoadShowAnimalArt();

    void OpenDrawer(int drawer);
    void CloseDrawer(int drawer);
    void ShowDrawerClosed(int drawer);
    bool DrawerAnimating(int drawer) const;
    // The HUD back at the round's start: no part found, the circle on the first.
    void resetHud();

    // What the scene shows, read-only: the drawers' buttons and highlights, the HUD with
    // its parts and the outro's parts.
    const std::vector<ButtonPtr>& drawerKeys() const { return drawerButtons; }
    const std::vector<SpritePtr>& drawerHighlights() const { return doorHighlights; }
    const NodePtr& hud() const { return hudNode; }
    const std::vector<SpritePtr>& hudPictures() const { return hudParts; }
    const std::vector<SpritePtr>& outroPictures() const { return outroParts; }

private:
    // The game that owns the scene works its nodes directly.
    friend class MultipleChoiceZozGameState;

    SpritePtr stylus;
    SpritePtr highlightCircle;
    ButtonPtr backButton;
    // The HUD's four parts, then its frame.
    std::vector<SpritePtr> hudParts;
    std::vector<SpritePtr> hudQuestionMarks;
    NodePtr sceneNode;
    NodePtr hudNode;
    std::vector<SpritePtr> outroParts;
    std::vector<ButtonPtr> drawerButtons;
    std::vector<SpritePtr> doorHighlights;
    // The sound of each drawer's silly item ("WILL NOT BE USED" for the right one).
    std::vector<std::string> wrongItemSounds;

    // The drawer's character shown playing `animation`, then resting in `idle`, with the door's sound.
    void AnimateDrawer(int drawer, const char* animation, const char* idle);
    void AddText(int drawer, int number);
    void LoadMenu();
    SpritePtr Placed(const std::string& name, const boost::shared_ptr<Node>& parent);
    void drawerReleased(UIEventArgs const& args);

    // Raw: the screen owns this scene.
    VozidevUdevGameState* screen;
    std::function<void(UIEventArgs const&)> released;
    int animal;
    int colour;
    boost::shared_ptr<Node> menuNode;
    boost::shared_ptr<Node> questionArtNode;
    std::vector<boost::shared_ptr<Node>> doorLabelNodes;
    std::vector<CharacterPtr> drawers;
    std::vector<CharacterControllerPtr> drawerControllers;
};

} // namespace Vandrel
