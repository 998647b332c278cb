#pragma once
// ChangeItPopup is the modal coin popup in which the child makes an amount out of 1, 5,
// 10, 20 and 25 cent coins: the store opens it for each customer who needs change, and
// the change-making test screen hosts it full screen. Each `open` asks one question of
// the player's change-making level (ChangeItQuestion) and writes it on a "GCG" activity;
// the question's end moves the level (ChangeItProgress). The scene is a dimmed backdrop,
// the coin bank and the change area, the yellow panel with the question in red, the OK
// button and its locked look, the kid's and the customer's icons, the stylus and the
// demonstration coin, nine sparkles and, on the tablet, the help, pause and back keys.
// Only the top coin of a stack can be dragged.
//
// The host owns the popup and keeps it in its 2-D scene; while the popup is shown (cull
// mode never) the popup is the active UI scene and the host runs none of its own game
// logic. Frame thread only.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Store/ChangeItLevels.h"
#include "Vandrel/Store/ChangeItPopupEventArgs.h"
#include "Vandrel/Store/ChangeItQuestion.h"
#include "Vandrel/Store/Pelmora_Character.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/DraggableButton.h"
#include "Vandrel/UI/IntersectingButton.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Vandrel
{

class AchievementPopUps;
class VozidevUdevGameState;
class VozidevUdevPlayer;

class ChangeItPopup : public Node
{
public:
    // The play states the question side moves to.
    enum State
    {
        StateNone = -1,
        StateWrongAnswer = 6,
        StateOutro = 8,
        StateTutorial = 11
    };

    static const char* const icon_filenames[Pelmora_Character::Count];
    static const int MAX_ROUNDS_IN_ASSESSMENT = 3;
    static const tFixed STYLUS_Z_OFFSET;
    // The mark of a coin laid into the change area before the child starts.
    static const int kPreplaced = 128;
    // What the popup tells the bench about each question asked.
    static const char* const kAskedNote;

    ChangeItPopup();
    ~ChangeItPopup() override;

    // Builds the scene from `host`'s pictures and leaves the popup hidden. `host` lends
    // its player record, UI manager and audio player for the popup's life.
    void load(VozidevUdevGameState& host, GameCharacter::Type kid);
    // `store` true: the store, whose pop-ups and tutorial flag the popup uses; false: the
    // test screen. The other host stays as it was.
    void setStatePtr(VozidevUdevGameState* host, bool store);
    // Starts one question for `customer`; the first argument is not consulted.
    void open(bool, Pelmora_Character::Type customer);
    // Ends the question: hides the popup, gives the host its UI scene back, removes the
    // coins and the question, and fires `ended`. Nothing when hidden already.
    void close();
    // Closes without telling anyone: the host is leaving.
    void exit();
    bool isOpen() const { return cullMode == CullNever; }

    // The question side.
    void LoadJsonData(std::string relativePath);
    void GenerateNewQuestion();
    // Judges the coins in the change area: the outro when right, the wrong-answer state
    // (a wrong-answer record) when not.
    void CheckAnswer();
    // The question's end in the outro: its correct answer, the level decision and rewards.
    void CheckForLeveling();
    unsigned determineQuestionID(unsigned level, unsigned sublevel) const;
    // Launches the subtraction tutorial (second hint at level 2).
    void PushTutorialState();
    // A hint key press: its record, and achievement 2 again.
    void RequestHint();

    // Lays a coin of `type` into the change area (the next hidden coin of its stack),
    // draggable or not.
    void AddCoin(int type, bool draggable);
    void DisableAllDragging();

    Event<void, ChangeItPopupEventArgs const&> ended;
    int gameState;
    int nextState;
    bool stateChanged;

    SpritePtr customerIcon;
    // Raw: the hosts own the popup and outlive it.
    VozidevUdevGameState* storeHost;
    VozidevUdevGameState* testHost;
    // Raw: lent by the loading host for the popup's life.
    VozidevUdevGameState* pictures;
    VozidevUdevPlayer* player;

    NodePtr root;
    NodePtr coinLayer;
    NodePtr savedUIScene;
    std::vector<NodePtr> bankNodes; // 1, 5, 10, 20 and 25 cents
    ButtonPtr okButton;
    ButtonPtr okButtonLocked;
    SpritePtr kidIcon;
    SpritePtr stylus;
    SpritePtr demoCoin;
    SpritePtr changeHighlight;
    boost::shared_ptr<Text> questionText;
    boost::shared_ptr<BlinkController> promptBlinker;
    std::vector<boost::shared_ptr<BlinkController>> coinBlinkers;
    std::vector<CharacterPtr> sparkles;
    std::vector<boost::shared_ptr<CharacterController>> sparkleControllers;
    IntersectingButtonPtr dropTarget;
    IntersectingButtonPtr bankBackground;
    std::vector<ButtonPtr> keys; // the tablet's help, pause and back
    std::vector<DraggableButtonPtr> bankCoins;
    std::vector<std::vector<DraggableButtonPtr>> changeStacks; // by coin, as kCoinBits
    std::vector<std::vector<DraggableButtonPtr>> bankStacks;

    ChangeItQuestion question;
    int changeTotal;
    int level;
    int sublevel;
    int wrongCount;
    int firstTryCorrect;
    int coinsAdded;
    int hintCount;

    GameCharacter::Type kid;
    Pelmora_Character::Type customer;
    boost::shared_ptr<ActivityLogEvent> activity;

private:
    void changeState(int state);
    void AddDraggableCoins();
    void AddInstructionText();
    void AddHardwareButtons();
    void HardwareButtonReleasedCallback(UIEventArgs const& args);
    SpritePtr iconOf(Pelmora_Character::Type character);
    // A coin of `bit` as a draggable button, hidden or shown, moved to (x, y).
    DraggableButtonPtr makeCoin(int index, int x, int y);
    AchievementPopUps* popUpsHost() const;
    void tellBench() const;
};

typedef boost::shared_ptr<ChangeItPopup> ChangeItPopupPtr;

} // namespace Vandrel
