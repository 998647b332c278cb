#pragma once
// ZadAnimStationScene is what Zad's anim station shows: the picked theme's world in three
// scrolling layers behind the station's frame, the hero the child dressed, the bars and
// the panel that slide in with the row of numbered answer buttons and their
// highlights, the stylus and the back button. The game builds it on its loader thread,
// keeps it across a trip to a tutorial module and writes each question's numbers; what
// the round does with it stays with the game.
//
// Loader thread for load and the first question's numbers, the frame thread after.

#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/MultipleChoice/MultipleChoiceStruct.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <functional>
#include <vector>

namespace Vandrel
{

class VozidevUdevGameState;

class ZadAnimStationScene
{
public:
    static const float BUTTON_WIDTH;
    static const float FIVE_CHOICE_X_OFFSET;

    // The number position `position` of `question` shows (and is said as when tapped).
    static int shownNumber(const MultipleChoiceStruct& question, int position);
    // The x of answer position `position` in a row of `choices`, before the layout offset.
    static float buttonX(int choices, int position);

    // `screen` owns this scene and outlives it.
    explicit ZadAnimStationScene(VozidevUdevGameState& screen);

    // The station's root in the screen's 2-D root, with hero `heroIndex` warping in and
    // the bars waiting hidden.
    void LoadCharacter(int heroIndex);
    // The world of `theme`, the frame, the stylus, the back button and the row of
    // `first`'s answer buttons with its numbers; a button's release goes to `released`.
    void load(int theme, const MultipleChoiceStruct& first, std::function<void(UIEventArgs const&)> released);
    // Puts the scene in the screen's 2-D root again after a tutorial's trip.
    void attach();
    // Takes the scene out of the old 2-D root, kept for the return from a tutorial.
    void detach();
    void release();

    // The numbers of `question` on the answer buttons.
    void LoadQuestionArt(const MultipleChoiceStruct& question);
    // The world's layers move on by `elapsedMs` in `direction` (-1, 0 or 1).
    void UpdateBgScroll(unsigned elapsedMs, int direction);
    // The bars and the panel slide in; the row shows once the bottom bar is in.
    void PlayScreenBarAnimations();
    void showRow(bool shown);
    // The highlight of answer position `answer`.
    void EnableButtonHighlight(int answer, bool on);
    // The bars, the row and its numbers, hidden for the outro.
    void hideBars();

    // What the scene shows, read-only: the bars, the lower one, and the row of answer
    // buttons with their highlights.
    const NodePtr& bars() const { return barsNode; }
    const CharacterPtr& lowerBar() const { return bottomBar; }
    const std::vector<ButtonPtr>& row() const { return answerButtons; }
    const std::vector<SpritePtr>& rowHighlights() const { return answerHighlights; }

private:
    // The game that owns the scene works its nodes directly.
    friend class MultipleChoiceZadGameState;

    SpritePtr stylus;
    ButtonPtr backButton;
    NodePtr barsNode;
    CharacterPtr hero, bottomBar;
    CharacterControllerPtr heroController;
    std::vector<ButtonPtr> answerButtons;
    std::vector<SpritePtr> answerHighlights;

    void AddText(int index, int value);
    void barsArrived(AnimationEventArgs const& args);
    void buttonReleased(UIEventArgs const& args);

    // Raw: the screen owns this scene.
    VozidevUdevGameState* screen;
    std::function<void(UIEventArgs const&)> released;
    boost::shared_ptr<Node> gameRoot;
    boost::shared_ptr<Node> digitsNode;
    std::vector<SpritePtr> tiles[3];
    tFixed layerX[3];
    CharacterPtr topBar, animPanel;
    CharacterControllerPtr bottomBarController, topBarController, animPanelController;
    std::vector<boost::shared_ptr<Node>> answerTextNodes;
};

} // namespace Vandrel
