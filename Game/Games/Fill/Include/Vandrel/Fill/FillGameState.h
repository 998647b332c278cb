#pragma once
// FillGameState is the shared base of the kids' fill games. A number is spoken; the
// child pumps units into a vat and presses FILL, and the vat must hold that number. The
// base owns the round's phase (0 to 12, the steps of its screen kit), the button
// dispatch, the answer check and each question's first-try result; the hint key with its
// tutorial module and counting hint; the quit question; the kid's level data and the
// draw of the asked amounts; and the round end that scores the round and moves the
// child's level. A kid supplies the art, the speech and the responses by overriding the
// virtual operations, and runs the phases in its own update before calling this one.
//
// Frame thread, except load and the loaders it calls (the state's loader thread).

#include "Vandrel/Fill/FillLevels.h"
#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/DemonstrationStep.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/UIEventArgs.h"

#include "NRX/Value.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class FillGameState : public VozidevUdevGameState, private IdleHint::Delegate
{
    VANDREL_GAME_STATE_TYPE(FillGameState)

public:
    // The last step of the spoken quit question.
    static const int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;

    // Phases of the round.
    enum Phase
    {
        Opening = 0,
        NextQuestion = 1,
        Demonstrating = 2,
        Asking = 3,
        Waiting = 4,
        FillingRight = 5,
        FillingUnder = 6,
        FillingOver = 7,
        WrongHeard = 8,
        AutoCompleteHeard = 9,
        RightHeard = 10,
        RoundEnding = 11,
        RoundOver = 12
    };

    // checkCA's results.
    enum Answer
    {
        Right = 0,
        Under = 1,
        Over = 2
    };

    // The lead-in tables a kid's question prompt draws from.
    enum LeadIn
    {
        NoLeadIn,
        NormalLeadIn,
        OddLeadIn,
        EvenLeadIn,
        ShouldOddLeadIn,
        ShouldEvenLeadIn,
        ShouldLeadIn,
        FractionLeadIn
    };

    // Hardware keys the game reads.
    static const std::uint32_t kAllRightKey = 0x1;
    static const std::uint32_t kAllWrongKey = 0x2;
    static const std::uint32_t kLimitKeys = 0xFF;

    static const char* const kLimitSound;
    static const char* const kHintSound;
    // The message of the debug-information record written as each question is drawn;
    // its code is the asked amount.
    static const char* const kAskedNote;

    explicit FillGameState(GameCharacter::Type kid);
    ~FillGameState() override;

    // Opens the round's activity record at the child's level and sublevel.
    void enter() override;
    // Builds the buttons, numbers, units, background, demonstration and quit question
    // (the kid has read its data first); a pair whose level data cannot be played
    // builds nothing, and the round is skipped.
    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    virtual void initQuestion();
    virtual int checkCA();
    // The amount the question now asked wants in the vat; 0 before the first question.
    int askedAmount() const { return targetIndex + 1; }
    // Reads the kid's level data (readFillData): the title's "data/<kid>_data.json", or
    // dataPath when set.
    virtual void loadData();
    virtual void loadButtons() {}
    virtual void unloadButtons();
    virtual void buttonCallback(UIEventArgs const& args);
    virtual void loadNumbers();
    virtual void unloadNumbers();
    virtual void loadUnits();
    virtual void unloadUnits();
    virtual void addUnit();
    virtual void emptyVat();
    virtual void refreshButtons();
    virtual bool isAnyUnitAnimating();
    virtual void selectCA();
    virtual void beginFill();
    virtual void beginFillCorrect();
    virtual void beginFillUnder();
    virtual void beginFillOver();
    virtual void playFillResponse() {}
    // The kid's sound as FILL is judged (none here).
    virtual const char* judgedSound(Answer) const { return nullptr; }
    virtual void loadHTP();
    virtual void unloadHTP();
    virtual void playHint();
    virtual void stopHint() {}
    virtual void loadBG();
    virtual void introAudioCallback(AudioEventArgs const&) {}
    // The end of the line before the demonstration: it runs the kid's steps.
    virtual void howToPlayAudioCallback(AudioEventArgs const& args);
    virtual void questionPromptAudioCallback(AudioEventArgs const&) {}
    // The question's end: the hint is over, and the game waits for a button.
    virtual void beginPlayAudioCallback(AudioEventArgs const& args);
    virtual void fillCorrectAudioCallback(AudioEventArgs const& args);
    virtual void fillUnderAudioCallback(AudioEventArgs const& args);
    virtual void fillOverAudioCallback(AudioEventArgs const& args);
    virtual void fillAutoCompleteAudioCallback(AudioEventArgs const& args);
    // The kid's move as a judged fill's response has been heard (none here).
    virtual void responseEnded(Answer) {}
    // The pause before the next question has ended: the question count moves on and a
    // lead-in to it is said before the question.
    virtual void gotoNextQuestCallback(AudioEventArgs const& args);
    // Sets roundScore, the first-try ratio; a round with no decided question keeps it.
    virtual void gotoRoundEndCallback(AudioEventArgs const& args);
    // The closing lines' end; the star comes up with its line.
    virtual void roundEndAudioCallback(AudioEventArgs const& args);

    // The kid's demonstration, as steps (see buttonDemonstration), and its end.
    virtual std::vector<DemonstrationStep> demonstrationSteps() { return {}; }
    virtual void demonstrationEnded(Demonstration&) {}
    // The kid's own moves when the demonstration's stylus taps PUMP, FILL and RESET.
    virtual void stylusArrivePump(boost::shared_ptr<Object>) {}
    // FILL's own: its press heard as a quiet wav.
    virtual void stylusArriveFill(boost::shared_ptr<Object>);
    virtual void stylusArriveReset(boost::shared_ptr<Object>) {}

    // The demonstration every kid gives, from its five lines: the buttons' overlays
    // replace the units and buttons, then the stylus taps PUMP, FILL and RESET, each
    // tap showing the button's highlighted overlay and the one before it going out.
    std::vector<DemonstrationStep> buttonDemonstration(const std::vector<std::vector<std::string>>& lines);
    // A first showing's end: a half-second silence before the first question, and the
    // tutorial flag `flag` set.
    void askAfterFirstDemonstration(int flag);
    // The hint's end; until the first question has been drawn nothing may ask it (not
    // even the hint key, which acts while waiting) and all three buttons look off.
    void holdUntilFirstQuestion();

    // The hint key's second level at levels 0 and 1: the tutorial module.
    void playBaseTutorial();
    // An idle hint's end: a new quiet spell, and the stylus that pointed goes.
    virtual void idleHintAudioCallback(AudioEventArgs const& args);
    // The counting hint's lines end one by one: each number line's slot label blinks
    // while it is spoken; the list's end asks the question again.
    void hint2AudioCallback(AudioEventArgs const& args);
    // Home and back: the spoken quit question.
    void PlayQuitConfirmationSpeech();
    void loadQC();
    void unloadQC();

    // Reads the kid's data file (System::getPath() + "data/<kid>_data.json"): "fill_data",
    // "question_data", the game index and image folder. A missing file or a pair without playable slots is
    // reported and marks the round to be skipped: the kid then builds nothing of its own
    // from the data (levelDataProblem is not empty).
    void readFillData(const std::string& path);
    // What keeps the level data from being played ("" when it can be).
    const std::string& levelDataProblem() const { return dataProblem; }

    // At the mastered level the round replays level 1 or 2 at a random sublevel; the
    // player record is left alone. Kids call it in load, before reading their data.
    void applyReplayRule();

    // The lead-in table of the question now asked. Level 1, sublevels 4 and 5 follow the
    // amount's parity; `zozRule`: level 2, sublevels 0 to 3 always take the should-be
    // wording (Zad and Rud take the plain one for targetIndex 0 or 4).
    LeadIn chooseLeadIn(bool zozRule) const;
    // The entry of a lead-in table of `entries`: 0 for the round's first question, else
    // drawn (rand() % entries).
    int leadInEntry(int entries) const;

    // The praise countdown of a right answer: at 0 (or below) praise, at 1 a coin flip,
    // above 1 a step down; a praise sets it to 3. True when this answer is praised.
    bool takePraiseTurn();

    // Starts the sound whose end scores the round (with gotoRoundEndCallback); false
    // once the round has been scored.
    bool startRoundEnd(const std::string& sound);
    // The kids' scoring of a round end: the shell's round end with the fill games' level
    // rule and the kid's achievements and milestone. The grade: 2 (ratio >= 0.8), 1
    // (>= 0.6) or 0; an undecided round is graded 0 and changes nothing.
    int scoreRound();
    // Zad's and Rud's closing lines, ending in roundEndAudioCallback: on grade 2 one of
    // `up` and, when a star is earned, the star lines; on grade 1 one of `stay`; else `down`.
    void playClosingLines(int grade, const char* const (&up)[3], const char* const (&stay)[3], const char* down,
                          const char* starLine, const char* firstStarLine);

    // The level data loadData reads: "" for the title's, else a file path of its own (tests).
    void setDataPath(const std::string& path) { dataPath = path; }

    // The round's phase: the step the kit runs.
    int phase() const { return kit.steps.current(); }
    // What tests and scripts watch: each question asked (its amount), each fill judged
    // (the units in the vat), the phases entered and the round's end.
    ScreenEvents& events() { return kit.events; }

    // The six keys (PUMP, FILL, RESET and their off forms) and their figures' controllers,
    // the number labels and the units with theirs, and a unit's height in pixels.
    const std::vector<boost::shared_ptr<Node>>& buttonNodes() const { return keyNodes; }
    const std::vector<CharacterControllerPtr>& buttonControllers() const { return keyAnimators; }
    const std::vector<boost::shared_ptr<Node>>& numberNodes() const { return numberLabels; }
    const std::vector<CharacterPtr>& unitNodes() const { return unitFigures; }
    const std::vector<CharacterControllerPtr>& unitControllers() const { return unitAnimators; }
    float unitHeight() const { return unitPixels; }
    // The demonstrations' and hints' stylus.
    const boost::shared_ptr<Node>& stylusNode() const { return guideNode; }
    SpokenQuitDialog& quitDialog() { return quitAsk; }
    // The game is leaving (or saying the quit question's answer).
    bool exiting() const { return goingOut; }
    // The first-try ratio the round was scored with, and the praise countdown.
    float roundScore() const { return firstTryRatio; }
    std::int32_t praiseCountdown() const { return praiseTurns; }
    // The pump hint has been asked for (after the first PUMP) and heard.
    bool pumpHintRequested() const { return pumpHintWanted; }
    bool pumpHintGiven() const { return pumpHintHeard; }
    // The last frame's time (0 before the first frame and after the tutorial), and the
    // time since it (0 at the first frame).
    std::uint32_t lastUpdateTime() const { return lastFrameMs; }
    unsigned sinceLastFrame(unsigned ms) const { return lastFrameMs == 0 ? 0 : ms - lastFrameMs; }
    // The kid's level data as read, and the amounts of the question's pool drawn so far.
    const NRX::Value& fillData() const { return levelData; }
    const std::vector<bool>& usedTargets() const { return drawnTargets; }
    // The how-to-play's six overlays and the stylus's targets in its demonstration.
    const std::vector<boost::shared_ptr<Node>>& htpButtonImages() const { return howToPlayOverlays; }
    const std::vector<boost::shared_ptr<Node>>& stylusTargets() const { return guideTargets; }
    // The stage a fill's response has reached; yes was the quit question's answer; the
    // round's activity record while it is held.
    std::int32_t responseCount() const { return responseStage; }
    bool quitConfirmed() const { return quitChosen; }
    const boost::shared_ptr<ActivityLogEvent>& activityLog() const { return roundRecord; }
    // A round-end sound has started (it may yet be cut short).
    bool roundEndBegun() const { return roundEndStarted; }
    Demonstration& demonstration() { return showing; }
    // The level and sublevel played, and the question asked (from 0).
    std::int32_t level() const { return roundLevel; }
    std::int32_t sublevel() const { return roundSublevel; }
    std::int32_t questionIndex() const { return questionAt; }
    // A hint is given or the question asked again, and the hint key's level (-1 to 2);
    // the question's wrong fills; each question's first try (1 right, 0 wrong, -1 not
    // yet); the units in the vat; the step of the counting hint (and Zad's outro); the
    // round has been scored.
    bool hintPlaying() const { return hintActive; }
    std::int32_t hintLevelNow() const { return hintLevel; }
    std::int32_t wrongFills() const { return wrongTries; }
    const std::vector<std::int32_t>& firstTries() const { return questionResults; }
    std::int32_t unitsInVat() const { return unitCount; }
    std::int32_t hintStepNow() const { return hintStep; }
    bool isRoundScored() const { return roundScored; }

protected:
    // The kid whose game this is.
    const GameCharacter::Type kid;
    std::string dataPath;
    bool hintActive;
    std::int32_t hintLevel;
    std::int32_t wrongTries;
    std::vector<std::int32_t> questionResults;
    std::int32_t unitCount;
    std::int32_t hintStep;
    bool roundScored;
    // Paces the round: its phases are the kit's steps.
    ScreenKit kit;
    std::int32_t responseStage = 0;
    std::uint32_t lastFrameMs = 0;
    std::uint32_t questionCount;
    std::int32_t roundLevel = 0;
    std::int32_t roundSublevel = 0;
    std::int32_t questionAt = 0;
    std::int32_t targetIndex = -1;
    // The kid's reminder of the button to press, while the game waits for one.
    IdleHint idleHint{*this, lastFrameMs};
    StylusGuide stylus;
    Demonstration showing{stylus};
    NRX::Value levelData;
    std::vector<bool> drawnTargets;
    std::vector<boost::shared_ptr<Node>> howToPlayOverlays;
    std::vector<boost::shared_ptr<Node>> guideTargets;
    bool quitChosen = false;
    boost::shared_ptr<ActivityLogEvent> roundRecord;
    float firstTryRatio = 0.0f;
    std::int32_t praiseTurns = 0;
    std::vector<boost::shared_ptr<Node>> keyNodes;
    std::vector<CharacterControllerPtr> keyAnimators;
    std::vector<boost::shared_ptr<Node>> numberLabels;
    float unitPixels = 0.0f;
    std::vector<CharacterPtr> unitFigures;
    std::vector<CharacterControllerPtr> unitAnimators;
    boost::shared_ptr<Node> guideNode;
    // The closing lines' star, when the kid has one (hidden until then).
    CharacterPtr star;
    CharacterControllerPtr starController;
    bool pumpHintWanted = false;
    bool pumpHintHeard = false;
    std::size_t pumpHintOverlay = 0;
    int pumpHintFlag = 0;
    SpokenQuitDialog quitAsk{*this};
    bool goingOut = false;
    bool roundEndStarted = false;
    std::int32_t idleHintCount;
    std::int32_t gameIndex;
    std::string gfxFolder;
    std::int32_t vatData[4];

    // The kid's idle hint (none here); `idleHint` asks for it.
    void giveIdleHint() override {}
    // The kid's part of the phases run as rows, as each is entered and on each frame
    // after: the wait for a button (4: the pump hint), a fill carried out (5 to 7), a
    // wrong fill's response heard (8: the question again), a right or auto-completed
    // one's (9 and 10: the next question or the round's end).
    virtual void waitingFrame() {}
    virtual void fillFrame() {}
    virtual void wrongHeardFrame() {}
    virtual void responseHeardFrame() {}

    // The kid's vat leaves the fifth slot of level 2, sublevel 4 out (Rud's vessel); the
    // level data must then list no slot above it.
    bool vatLeavesOutFifth;

    // A right or auto-completed fill has been heard and the kid's scene is still: the
    // pause before the next question (a quip after an auto-complete); false after the
    // round's last question.
    bool nextQuestionAfterResponse();
    // A wrong fill has been heard: the question is asked again.
    void askAgain();

    // The status of a sound that has ended, for calling its end at once.
    static AudioEventArgs finishedArgs();
    // A judged fill in the activity record; a wrong one also counts a try (the count returned).
    void noteRightFill();
    int noteWrongFill();
    // A stopped hint's end: the overlays go, the buttons follow the vat, touch is back and
    // the game waits for a button.
    void resumeAfterHint();
    // Key `index` of the six (PUMP, FILL, RESET and their off forms): the touch button
    // "<gfx>/<name>" under the key's figure, whose press ends are heard for the three live
    // keys. The kid places the group.
    boost::shared_ptr<Node> buttonGroup(int index, const std::string& name, const CharacterPtr& figure,
                                        const CharacterControllerPtr& controller);
    // Overlay `index` of the how-to-play's six: PUMP, FILL and RESET, then highlighted.
    void showOverlay(std::size_t index, bool shown);
    template <class Nodes>
    static void showAll(const Nodes& nodes, bool shown)
    {
        for (const auto& node : nodes)
            show(node, shown);
    }
    // A pressed button shows its press while the game takes buttons (the demonstration
    // to waiting) and its figure is not already moving.
    void showButtonPress(UIEventArgs const& args);
    // The ends of the PUMP, FILL and RESET figures' presses: the buttons follow the vat;
    // while a fill is carried out FILL and RESET keep the look of an emptied vat.
    void pumpButtonAnimationCallback(AnimationEventArgs const& args);
    void fillButtonAnimationCallback(AnimationEventArgs const& args);
    void resetButtonAnimationCallback(AnimationEventArgs const& args);
    // `animation` queued on, or made the idle of, a controller the title may lack.
    static void queue(const CharacterControllerPtr& controller, const std::string& animation);
    static void setIdle(const CharacterControllerPtr& controller, const std::string& animation);
    // A press the game refuses, when `refused`, is heard as the limit sound.
    bool refuse(bool refused);
    // A button's wav at the quieter effect volume.
    void playQuietWav(const std::string& file);
    // A character of the title with its own started controller idling `idle`. A missing
    // character comes back empty (keeping the game's sequencing working) or, with
    // `emptyWhenMissing` false, null with no controller made.
    CharacterPtr startedCharacter(const std::string& name, const std::string& idle, CharacterControllerPtr& controller,
                                  bool emptyWhenMissing = true);

    // Exits the activity record, if still held, and lets it go.
    void closeActivity(ExitReason::Type reason);
    // The node a sprite of the title at the layout origin, or an empty node when the
    // title lacks it (reported once).
    boost::shared_ptr<Node> spriteNode(const std::string& name);

    typedef AudioPlayer::AudioEvent AudioEvent;

    // The hint's speech stops, with its demonstration; a kid's stopHint opens with it.
    void stopHintSpeech();
    // The pump hint, once the game waits after the first PUMP: `line` with overlay
    // `overlay` lit, then `fillLine` with FILL's; heard to its end, tutorial flag `flag`
    // is set and the player hears it no more.
    void givePumpHint(const char* line, const char* fillLine, std::size_t overlay, int flag);
    // The pump hint's lines end one by one: its overlays go, and the flag is set once
    // both have been heard.
    void pumpHintAudioCallback(AudioEventArgs const& args);

private:
    // A hint's demonstration ends the hint; a first showing's end is the kid's.
    void demonstrationOver(Demonstration& shown);
    void playJudgedSound(Answer answer);
    bool isSpeechPlaying() const override;
    // A response's end: the kid's move for a judged fill and the question's first try,
    // then `next` (an auto-complete judges nothing).
    void responseHeard(AudioEventArgs const& args, Phase next, Answer answer = Right);
    void developerKeys(std::uint32_t keys);
    // "zoz", "zad" or "rud".
    std::string kidName() const;
    void quitClosing(bool yes);

    NRX::Value questionData;
    // The counting hint's first number line in its list.
    int countingFrom = 0;
    // The guide's mover.
    MoveControllerPtr stylusMover;
    std::string dataProblem;
    // The level data cannot be played: the round is skipped.
    bool skipping;
};

} // namespace Vandrel
