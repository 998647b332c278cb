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
// A question is played as a small state machine paced by speech: the intro and its
// demonstration the first time, the question spoken while its text blinks, the wait for
// OK (re-asked after seven quiet seconds), up to three wrong answers before the missing
// coins are put in, hints by level, and the outro with sparkles, after which the popup
// closes itself. The popup keeps its own clock: the host passes its game time.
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
#include "Vandrel/Shell/IdleHint.h"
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
#include <string>
#include <vector>

namespace Vandrel
{

class AchievementPopUps;
class VozidevUdevGameState;
class VozidevUdevPlayer;

class ChangeItPopup : public Node, private IdleHint::Delegate
{
public:
    // The play states (CHANGE_IT_POPUP_GAMESTATE). A new state's entry runs on the frame
    // after the change.
    enum State
    {
        StateNone = -1, // also: waiting for a speech, then `nextState`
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
    // The demonstration's glides.
    static constexpr unsigned kDragMs = 1700;
    static constexpr unsigned kTapMs = 750;

    static const char* const icon_filenames[Pelmora_Character::Count];
    static const int MAX_ROUNDS_IN_ASSESSMENT = 3;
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
    bool isWaitingForTutorial() const { return isOpen() && gameState == StateWaitForTutorial; }
    bool isOpen() const { return cullMode == CullNever; }

    // Every frame while shown, with the host's game time.
    void update(unsigned ms);
    // Every key while shown; the tablet's on-screen keys come here too.
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& data);

    // The question side.
    void LoadJsonData(std::string relativePath);
    void GenerateNewQuestion();
    // Judges the coins in the change area: the outro when right, the wrong-answer state
    // (a wrong-answer record) when not.
    void CheckAnswer();
    // The question's end in the outro (which counts a first-try answer before): its
    // correct answer, the level decision and rewards.
    void CheckForLeveling();
    unsigned determineQuestionID(unsigned level, unsigned sublevel) const;
    // Launches the subtraction tutorial (second hint at level 2).
    void PushTutorialState();
    // A hint key press: its record, and achievement 2 again.
    void RequestHint();

    void ChangeState(int state);
    // Lays a coin of `type` into the change area (the next hidden coin of its stack),
    // draggable or not.
    void AddCoin(int type, bool draggable);
    // Takes the last coin of `type` out of the change area.
    void RemoveCoin(int type);
    // Hides the top coin of `type` in the bank: it went into the shown answer.
    void RemoveCoinFromBuyer(int type);
    // Every bank coin home, shown, and only the stacks' tops draggable; the change area
    // empty and OK locked. The totals stay.
    void ResetButtons();
    void DisableAllDragging();
    // The hint key's play, after its record.
    void PlayHint();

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
    int hintItem;
    int promptItem;
    int promptBlinkEnd;
    int demoStep;
    std::uint32_t lastMs;

    GameCharacter::Type kid;
    Pelmora_Character::Type customer;
    boost::shared_ptr<ActivityLogEvent> activity;
    // The store host's flag that it is covered by the tutorial; null for none. Raw: the
    // store owns the flag and the popup.
    bool* storeTutorialRunning;
    // The host's spoken quit question, for the Home key and the tablet's back key.
    std::function<void()> quitRequested;

    StylusGuide stylusGuide;
    Demonstration demonstration;
    IdleHint idleHint;

private:
    void ProcessStates(unsigned ms);
    void StartState(unsigned ms);
    void UpdateState(unsigned ms);
    void PlayIntroAudio();
    void PlaySubsequentIntroAudio();
    void PlayHTP();
    void PlayQuestionPrompt();
    void PlayWASequence();
    void PlayOutro();
    void ShowAnswer();
    void IntroAudioCallback(AudioEventArgs const& args);
    void SubsequentIntroAudioCallback(AudioEventArgs const& args);
    void QuestionPromptAudioCallback(AudioEventArgs const& args);
    void WASequenceAudioCallback(AudioEventArgs const& args);
    void HintSequenceAudioCallback(AudioEventArgs const& args);
    void GoToNextStateAfterSpeechCallback(AudioEventArgs const& args);
    void OutroAudioCallback(AudioEventArgs const& args);
    void DraggableReleasedCallback(UIEventArgs const& args);
    void DraggableInChangeAreaReleasedCallback(UIEventArgs const& args);
    void OkButtonReleasedCallback(UIEventArgs const& args);
    void UpdateHighlight();
    // The demonstration's rows, its end, and the stylus tapping OK over and over.
    std::vector<DemonstrationStep> howToPlaySteps();
    void howToPlayLineStarts(Demonstration& running);
    void HTPEnded(Demonstration& run);
    void endDemonstrationLook();
    void tapAgain(const boost::shared_ptr<Object> object);
    void coinBlink(int index, bool on);
    void stopCoinBlinks();
    void effect(BaseAudio::Type type);
    void speak(const std::vector<std::string>& list, void (ChangeItPopup::*callback)(AudioEventArgs const&));
    bool isSpeechPlaying() const override;
    void giveIdleHint() override;
    const std::vector<DraggableButtonPtr>& changeStack(int type) const;
    void AddDraggableCoins();
    void AddInstructionText();
    void AddHardwareButtons();
    void HardwareButtonReleasedCallback(UIEventArgs const& args);
    SpritePtr iconOf(Pelmora_Character::Type character);
    // A coin of `index` moved to (x, y), released into the bank's or the change area's
    // handler.
    DraggableButtonPtr makeCoin(int index, int x, int y, bool inBank);
    AchievementPopUps* popUpsHost() const;
    void tellBench() const;
    void tellNextCoin() const;

    // Where the dragged demonstration coin started, and the stylus with it.
    Vector3<tFixed> dragCoinStart;
    Vector3<tFixed> dragStylusStart;
    bool dragging;
};

typedef boost::shared_ptr<ChangeItPopup> ChangeItPopupPtr;

} // namespace Vandrel
