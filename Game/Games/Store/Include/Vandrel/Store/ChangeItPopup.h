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
// A question is played as steps of the popup's own kit (ScreenKit), paced by its lines:
// the intro and its demonstration the first time, the question spoken while its text
// blinks, the wait for OK (re-asked after seven quiet seconds), up to three wrong answers
// before the missing coins are put in, hints by level, and the outro with sparkles, after
// which the popup closes itself. The kit raises the question asked (its number since the
// load and the cents expected), the answer judged (with the cents given), each step
// entered and the round ended (the change-making level's move). The popup is no game
// state: its host ticks it with the host's game time.
//
// The host owns the popup and keeps it in its 2-D scene; while the popup is shown (cull
// mode never) the popup is the active UI scene and the host runs none of its own game
// logic. Frame thread only.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Store/ChangeItLevels.h"
#include "Vandrel/Store/ChangeItPopupEventArgs.h"
#include "Vandrel/Store/ChangeItQuestion.h"
#include "Vandrel/Store/Pelmora_Character.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/DraggableButton.h"
#include "Vandrel/UI/IntersectingButton.h"
#include "Vandrel/UI/UIEventArgs.h"

#include "CButtonEventQueue.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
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
    // The play states (CHANGE_IT_POPUP_GAMESTATE), the kit's step numbers. A new state is
    // entered on the frame after the change.
    enum State
    {
        StateNone = StepRunner::kWaiting, // also: waiting for a line, then the next state
        StateIntro = 0,
        StateSubsequentIntro = 1,
        StateHowToPlay = 2,
        StateQuestion = 3,
        StateQuestionAgain = 4,
        StateWaitForAnswer = 5,
        StateWrongAnswer = 6,
        StateShowAnswer = 7,
        StateOutro = 8,
        StateHint = 9,
        StateTutorial = 10,
        StateWaitForTutorial = 11
    };
    static constexpr std::uint32_t kIdleMs = 7000;
    // The player's tutorial flag of the popup's own intro and demonstration.
    static constexpr int kIntroFlag = 34;
    // The developer keys on the tablet (cheats on): the question answered right at once,
    // or wrong twice over (the answer is then shown).
    static constexpr std::uint32_t kRightKey = 0x1;
    static constexpr std::uint32_t kWrongKey = 0x2;
    // The demonstration's glides.
    static constexpr unsigned kDragMs = 1700;
    static constexpr unsigned kTapMs = 750;

    static const char* const icon_filenames[Pelmora_Character::Count];
    static const tFixed STYLUS_Z_OFFSET;
    // The mark of a coin laid into the change area before the child starts.
    static const int kPreplaced = 128;
    // What the popup tells the bench about each question asked.
    static const char* const kAskedNote;
    // And, as the question is put (again) and after every coin laid in or taken out, the
    // largest coin that still fits in what is owed (0 once nothing is owed, or none fits).
    static const char* const kNextCoinNote;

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
    // Back from the tutorial into a host that was covered and has loaded anew: the
    // question goes on in the host's new scene `hostScene`, which gets its touches back
    // when the popup closes.
    void rehost(const NodePtr& hostScene);
    bool isWaitingForTutorial() const { return isOpen() && state() == StateWaitForTutorial; }
    bool isOpen() const { return cullMode == CullNever; }

    // Every frame while shown, with the host's game time.
    void update(unsigned ms);
    // Every key while shown; the tablet's on-screen keys come here too.
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& data);

    // The state the popup is in or goes to at its next frame, and whether it is there yet.
    int state() const { return kit ? kit->steps.current() : int(StateNone); }
    bool isSettled() const { return !kit || !kit->steps.isPending(); }
    // The host's game time at the popup's last frame (0 before its first since opening).
    std::uint32_t lastUpdate() const { return kit ? kit->steps.lastUpdate() : 0; }
    // What tests and scripts watch; there from the load on.
    ScreenEvents& events() { return kit->events; }

    // What a child sees and drags, for the tests and the storm's hand.
    int coinsAdded() const { return coinCount; }
    int wrongAnswers() const { return wrongCount; }
    int hintsGiven() const { return hintCount; }
    int questionLevel() const { return level; }
    int questionSublevel() const { return sublevel; }
    Pelmora_Character::Type customerShown() const { return customer; }
    const ChangeItQuestion& asked() const { return question; }
    int changeGiven() const { return changeTotal; }
    GameCharacter::Type seller() const { return kid; }
    const NodePtr& scene() const { return root; }
    // The coins by type (index as kCoinBits), bottom first, and all the bank's coins.
    const std::vector<std::vector<DraggableButtonPtr>>& stacksInBank() const { return bankStacks; }
    const std::vector<std::vector<DraggableButtonPtr>>& stacksInChange() const { return changeStacks; }
    const std::vector<DraggableButtonPtr>& bank() const { return bankCoins; }
    const IntersectingButtonPtr& dropArea() const { return dropTarget; }
    const IntersectingButtonPtr& bankArea() const { return bankBackground; }
    const ButtonPtr& ok() const { return okButton; }
    const ButtonPtr& lockedOk() const { return okButtonLocked; }
    const SpritePtr& customerPicture() const { return customerIcon; }
    const NodePtr& coins() const { return coinLayer; }
    const SpritePtr& demonstrationCoin() const { return demoCoin; }
    const StylusGuide& guide() const { return stylusGuide; }
    const std::vector<ButtonPtr>& tabletKeys() const { return keys; }
    const boost::shared_ptr<Text>& shownQuestion() const { return questionText; }
    bool isPromptBlinking() const { return promptBlinker && promptBlinker->isPlaying(); }
    bool isCoinBlinking(int index) const;
    const boost::shared_ptr<ActivityLogEvent>& questionActivity() const { return activity; }

    Event<void, ChangeItPopupEventArgs const&> ended;
    // The host's spoken quit question, for the Home key and the tablet's back key.
    void askQuitThrough(std::function<void()> ask) { quitRequested = std::move(ask); }
    // The store host's flag that it is covered by the tutorial. Raw: the store owns the
    // flag and the popup.
    void watchTutorialFlag(bool* running) { storeTutorialRunning = running; }
    // Back from the tutorial into a host that kept the popup in its scene: the question
    // has the touches, and gives them to `hostScene` when it closes.
    void resume(const NodePtr& hostScene);

private:
    // Judges the coins in the change area (the check button's touch, the developer's A
    // key): the outro when right, the wrong-answer state (a wrong-answer record) when not.
    void CheckAnswer();

    enum HowToPlayStep
    {
        DemoCoinShown,
        DragIn,
        CustomerLine,
        DragBack,
        TapOk
    };

    void ChangeState(int state);
    std::vector<StepRunner::Row> rows();
    void LoadJsonData(std::string relativePath);
    void GenerateNewQuestion();
    // The question's end in the outro (which counts a first-try answer before): its
    // correct answer, the level decision and rewards, raised as the round's end.
    void CheckForLeveling();
    unsigned determineQuestionID(unsigned level, unsigned sublevel) const;
    // Launches the subtraction tutorial (second hint at level 2).
    void PushTutorialState();
    // A hint key press: its record, and achievement 2 again.
    void RequestHint();
    // Lays a coin of `type` into the change area (the next hidden coin of its stack),
    // draggable or not.
    void AddCoin(int type, bool draggable);
    // Takes the last coin of `type` out of the change area.
    void RemoveCoin(int type);
    // Hides the top coin of `type` in the bank: it went into the shown answer.
    void RemoveCoinFromBuyer(int type);
    // Every bank coin home, shown, and only the stacks' tops draggable; the change area
    // empty (but for the coins laid there before the child started) and OK locked.
    void ResetButtons();
    // After a wrong answer or the developer's retry: the coins reset, the coins already
    // there laid in again, and the question put `next`.
    void askAgain(int next);
    void DisableAllDragging();
    // The hint key's play, after its record.
    void PlayHint();
    void PlayIntroAudio();
    void PlaySubsequentIntroAudio();
    void PlayHTP();
    void PlayQuestionPrompt();
    void PlayWASequence();
    void PlayOutro();
    void PlayIdlePrompt();
    void ShowAnswer();
    void QuestionPromptAudioCallback(AudioEventArgs const& args);
    void HintSequenceAudioCallback(AudioEventArgs const& args);
    // A coin let go: from the bank into the change area, or out of the change area.
    void coinReleased(UIEventArgs const& args, bool inChangeArea);
    void DraggableReleasedCallback(UIEventArgs const& args);
    void DraggableInChangeAreaReleasedCallback(UIEventArgs const& args);
    void OkButtonReleasedCallback(UIEventArgs const& args);
    void UpdateHighlight();
    // The demonstration's rows, each row's start, its frame and its end.
    std::vector<DemonstrationStep> howToPlaySteps();
    void howToPlayLineStarts(Demonstration& running);
    void howToPlayFrame(unsigned elapsedMs);
    void HTPEnded(Demonstration& run);
    void endDemonstrationLook();
    void coinBlink(int index, bool on);
    void stopCoinBlinks();
    void effect(BaseAudio::Type type);
    void AddDraggableCoins();
    void AddInstructionText();
    void AddHardwareButtons();
    void HardwareButtonReleasedCallback(UIEventArgs const& args);
    SpritePtr iconOf(Pelmora_Character::Type character);
    // A coin of `index` moved to (x, y), released into the bank's or the change area's
    // handler.
    DraggableButtonPtr makeCoin(int index, int x, int y, bool inBank);
    AchievementPopUps* popUpsHost() const;
    // The last coin of `stack` that is shown, or none.
    static DraggableButtonPtr topShown(const std::vector<DraggableButtonPtr>& stack);
    void tellBench() const;
    void tellNextCoin() const;

    std::unique_ptr<ScreenKit> kit;
    std::function<void()> quitRequested;
    bool* storeTutorialRunning;
    // The scene whose touches come back when the popup closes.
    NodePtr savedUIScene;
    NodePtr root;
    // Raw: the hosts own the popup and outlive it.
    VozidevUdevGameState* storeHost;
    VozidevUdevGameState* testHost;
    // Raw: lent by the loading host for the popup's life.
    VozidevUdevGameState* pictures;
    VozidevUdevPlayer* player;

    GameCharacter::Type kid;
    ChangeItQuestion question;
    int changeTotal;
    IntersectingButtonPtr dropTarget;
    ButtonPtr okButton;
    std::vector<std::vector<DraggableButtonPtr>> bankStacks;
    NodePtr coinLayer;
    std::vector<NodePtr> bankNodes; // 1, 5, 10, 20 and 25 cents
    ButtonPtr okButtonLocked;
    SpritePtr customerIcon;
    SpritePtr demoCoin;
    SpritePtr changeHighlight;
    boost::shared_ptr<Text> questionText;
    boost::shared_ptr<BlinkController> promptBlinker;
    std::vector<boost::shared_ptr<BlinkController>> coinBlinkers;
    std::vector<boost::shared_ptr<CharacterController>> sparkleControllers;
    IntersectingButtonPtr bankBackground;
    std::vector<ButtonPtr> keys; // the tablet's help, pause and back
    std::vector<DraggableButtonPtr> bankCoins;
    std::vector<std::vector<DraggableButtonPtr>> changeStacks; // by coin, as kCoinBits

    int level;
    int sublevel;
    int wrongCount;
    int firstTryCorrect;
    int questionsAsked;
    int coinCount; // coinsAdded
    int hintCount;
    int promptBlinkEnd;
    // Where the demonstration goes on: the short intro the first time, else the question.
    int afterHowToPlay;
    Pelmora_Character::Type customer;
    boost::shared_ptr<ActivityLogEvent> activity;

    StylusGuide stylusGuide;
    Demonstration demonstration;
    // Where the dragged demonstration coin started, and the stylus with it.
    Vector3<tFixed> dragCoinStart;
    Vector3<tFixed> dragStylusStart;
    bool dragging;
};

typedef boost::shared_ptr<ChangeItPopup> ChangeItPopupPtr;

} // namespace Vandrel
