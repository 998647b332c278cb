#pragma once
// PatternGameState is the shared base of the drag-and-snap pattern games (Zad's map,
// Zoz's shirt). The child drags pieces from a bar onto the free target points of a
// pattern; a piece dropped near a free point snaps to it, one dropped outside the drop
// area or near no free point goes back, and a game may fly a piece to a point or to the
// bar. The base owns the pieces and their records, the target points with their hole,
// highlight and filled looks, the press, drop, snap and flight rules, and the round's
// frame: the game and outro scene roots, background, stylus, spoken quit question, the
// round state with the steps its lines' ends enter (LineStep), the outro fade with its
// scene swap, the round score, the keys with the developer shortcuts, and the activity's
// exit record.
//
// A game overrides the hooks (loadData, loadPattern, getBarPos and the line steps' enter
// hooks above all) and owns round states 0 to 7; the base acts on OutroFading (8) and
// RoundOver (9). Its load builds its extras after loadScene() and ends with the
// product base's load.
//
// Positions are in screen pixels, y up, local to gameRoot, which the layout offset moves
// so that one layout serves both models. Frame thread, except load and the hooks it calls
// (the state's loader thread).

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Mathematics/Vector2.h"
#include "Vandrel/Pattern/PatternOutroFade.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Pattern/PatternRoundScore.h"
#include "Vandrel/Pattern/PieceInfo.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/DragUI.h"
#include "Vandrel/UI/UIEventArgs.h"

#include "NRX/Value.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vandrel
{

class PatternHowToPlay;

class PatternGameState : public VozidevUdevGameState, private IdleHint::Delegate
{
    VANDREL_GAME_STATE_TYPE(PatternGameState)

public:
    static const int END_QUIT_CONFIRMATION = SpokenQuitDialog::END_QUIT_CONFIRMATION;

    // The round's states: the games move 0 to 6, the base acts on 1, 3, 8 and 9.
    enum RoundPhase
    {
        Intro = 0,
        // A demonstration runs; the hint key works while it runs as a hint.
        Demonstrating = 1,
        HintPhase = Demonstrating,
        Prompting = 2,
        // The hint key works; unused keys are answered aloud.
        Waiting = 3,
        WaitingDrop = Waiting,
        RightFeedback = 4,
        WrongFeedback = 5,
        ShowingAnswer = 6,
        OutroFading = 8,
        RoundOver = 9
    };

    // The steps a line's end enters, at once in the frame it is heard (numbered apart
    // from the round states); a step with a hook of its name (enter...) runs the game's.
    // The question is prompted only while no drop has been judged since; a prompt stopped
    // leaves no hint running; a right drop's feedback heard goes on to the next question;
    // the idle reminder heard starts the quiet spell again; the silence before scoring
    // heard takes the share of questions right at the first drop among those judged (0
    // when none was), then the game's verdict (stopped: the share alone); the verdict
    // heard ends the round.
    enum LineStep
    {
        IntroAudio = 20,
        QuestionPromptAudio,
        BeginPlayAudio,
        BeginPlayStopped,
        GotoNextQuest,
        CAAudio,
        WAAudio,
        IdleHintAudio,
        StartFade,
        GotoRoundEnd,
        GotoRoundEndStopped,
        RoundEndAudio
    };

    // The looks of a target point, its node's children.
    enum PointLook
    {
        HoleLook = 0,
        // Flashes by its blinker, controller 0.
        HighlightLook = 1,
        FilledLook = 2
    };

    // Developer shortcuts (with the player's cheats on): the round won or lost at once.
    static const std::uint32_t kAllRightKey = 0x1;
    static const std::uint32_t kAllWrongKey = 0x2;
    // Keys the pattern games have no use for.
    static const std::uint32_t kUnusedKeys = 0xFF;

    static const char* const kResetSound;
    static const char* const kSnapSound;
    static const char* const kHalfSecond;
    // Both games' judging and hint sounds, and their music's volume.
    static constexpr const char* kRightSound = "h_WIXL_CorrectAnswerSfx_6.ogg";
    static constexpr const char* kWrongSound = "h_WIXL_WrongAnswerSfx_6.ogg";
    static constexpr const char* kHintSound = "h_WIXL_HintButtonSfx_6.ogg";
    static constexpr unsigned char kMusicVolume = 60;

    // Depths local to gameRoot.
    static const tFixed kRestZ;     // 2.0: the bottom of the pieces' stack
    static const tFixed kStackStep; // 0.1 (raw 0x1999)
    static const tFixed kLiftedZ;   // 3.0: pressed, flying, or put down unjudged
    static const tFixed kSnappedZ;  // -3.0: under the background; the point's filled look stands for it

    PatternGameState();
    ~PatternGameState() override;

    // Builds the game scene (loadScene), then marks the state loaded.
    void load() override
    {
        loadScene();
        VozidevUdevGameState::load();
    }
    void begin() override;
    void update(unsigned ms) override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // The loader's work before the product base's load: the question results, the scene
    // roots, then loadData, loadPattern with the child's pick, loadBG, loadHTP and loadQC.
    void loadScene();

    // Hooks, with the base's behaviour.
    virtual void initQuestion() { wrongDrops = 0; }
    virtual bool checkCA();
    virtual void loadData() {}
    virtual void loadPattern(unsigned design) { (void)design; }
    virtual void unloadPattern();
    virtual PieceInfo* createPieceInfo(std::string name, int index) { return new PieceInfo(name, index); }
    virtual DragUIPtr createPiece(PieceInfo* info);
    virtual void clearAnswers();
    virtual void loadHTP();
    virtual void unloadHTP();
    virtual void playHint() {}
    // Ends a running hint: its line, its demonstration with the question's board back,
    // and the round waiting for a drop again; then hintStopped.
    virtual void stopHint();
    virtual void loadOutro();
    virtual void changeScene();
    virtual void pieceCallback(UIEventArgs const& args);
    virtual void dropCallback(UIEventArgs const& args);
    virtual void arriveCallback(boost::shared_ptr<Object> object);
    // Axis 0 the x, axis 1 the y of bar place `slot`'s centre.
    virtual tFixed getBarPos(int slot, int axis) = 0;
    virtual void loadBG();
    // The question is over: the next one after `line`, or the round complete.
    void nextQuestion(const char* line);
    // Whether a drop on the piece's own point counts; evaluated twice, so it must have no
    // side effects.
    virtual bool customDropCheck(UIEventArgs const&) { return true; }
    virtual void customDropCAEffect(UIEventArgs const&) {}
    // The game waits for a drop: only then does the idle hint come.
    bool waitingForDrop() const { return phase == Waiting; }
    // A drop has been judged and its feedback, the shown answer or the round's end runs
    // (the round states after WaitingDrop): a prompt or how-to-play line whose end comes
    // now (it may have played out just before the drop) belongs to the question before,
    // and must not ask for it again over the feedback.
    bool dropJudged() const { return phase > WaitingDrop; }
    // The game's reminder after a quiet spell: its idleLine, after which the quiet spell
    // starts again.
    void giveIdleHint() override;
    virtual std::string idleLine() const { return ""; }

    // The piece's centre and half diagonal, in pixels.
    void getCenter(UIBase* piece, float& x, float& y, float& radius);
    // The free point a piece centred at (x, y) snaps to, or -1.
    int findNearestPoint(float x, float y, float radius);
    // The piece's centre on `point` at once, at kSnappedZ when `snapped`, else kLiftedZ.
    void setPieceToPoint(UIBase* piece, Vector2<tFixed> point, bool snapped);
    // Flies the piece's centre to `point`; set its record's pattern_slot first (-1 for the bar).
    void sendPieceToPoint(UIBase* piece, Vector2<tFixed> point);

    // The outro fade: dims the whole 2-D scene to black in 1.5 s, swaps the scenes, and
    // brightens it again, then the round-end silence. Needs loadOutro.
    void startFade();
    void updateFade(float elapsedMs);

    void loadQC();
    void unloadQC();
    void PlayQuitConfirmationSpeech() { quitAsk.open(); }

    // Says `lines`; once they are played to their end the round enters step `next` at
    // once, in the frame their end is heard, and `cut` (if any) once they are stopped.
    void say(const std::vector<std::string>& lines, int next, int cut = StepRunner::kStay)
    {
        kit.say(lines, kit.steps.afterLineNow(next, cut));
    }

    // The round's state, and each change of it raised as a step entered.
    std::int32_t roundState() const { return phase; }
    void setRoundState(std::int32_t state);
    // The finished steps of the running demonstration (0 when none runs).
    int hintStep() const { return demonstration.isRunning() ? int(demonstration.step()) - 1 : 0; }
    // Point k's highlight flashing, or stopped and hidden.
    void blinkPoint(int k, bool on);
    // Look `look` of a point's node; empty for none.
    static SpatialPtr lookOf(const NodePtr& point, int look);
    // The centre of bar place `slot`.
    Vector2<tFixed> barPoint(int slot) { return Vector2<tFixed>(getBarPos(slot, 0), getBarPos(slot, 1)); }

    // The pick that loadPattern gets: the child's pick for this game, or 0 (with a
    // warning) for none or one past the data's patterns.
    unsigned chosenPattern() const;
    // The time of the last key, dialog action or drop: the idle hint's quiet spell.
    std::uint32_t lastActionMs() const { return idleHint.quietSince(); }
    // The game's record of the piece; null for anything else.
    static PieceInfo* infoOf(const UIBase* piece) { return PatternPiece::infoOf(piece); }
    // A number below `n` drawn at random, again and again until `fits` takes it.
    static int drawUntil(int n, const std::function<bool(int)>& fits);

    // Reads the "pattern_data" of `dataFile` (in the title's folder unless absolute) and
    // checks it by `rules` (each broken rule a sentence). A file that cannot be read or
    // breaks a rule is named in dataProblem, reported as `game` skipped, and leaves
    // patternData empty: false. Otherwise gameIdx and gfxFolder are set: true.
    bool readPatternData(const std::string& dataFile,
                         const std::function<std::vector<std::string>(const NRX::Value&)>& rules,
                         const std::string& game);
    // The drop area from the data's "pattern_edges".
    void readEdges();
    // A piece is on a flight.
    bool anyPieceFlying() const { return PatternPiece::anyFlying(allPieces); }

    // The round's drop judged: the activity's record, the question's result if it has none
    // yet (right at the first drop or not), and the answer judged raised with `choice`.
    void judgeDrop(bool right, int choice);
    // Every piece on show lying where it does not belong flies back to its bar place; the
    // last point one left, or -1.
    int sendMisplacedBack();
    // At the mastered (or review) level of `kid`'s game the round replays a level below it
    // at random; the record keeps its own.
    void replayLowerLevel(GameCharacter::Type kid, LS_Game::Type game);
    // Data that cannot be played: the activity closes and the state leaves for the next
    // stage without scoring (true).
    bool skipRound(bool skipping);
    // The round's level from the player's record of `kid`'s game, and its activity opened
    // as `code`, unless the round comes back from a tutorial, which keeps both.
    void openActivity(GameCharacter::Type kid, const char* code, int questionId(int level, int sublevel));
    // The third wrong drop: the piece of point `k` flies in as the shown answer (null, and
    // nothing flies, for no such point).
    UIBase* showAnswer(int k);
    // The round's share scored by `game`'s level rule, and the round ended raised.
    RoundOutcome finishRound(const RoundEnd::Game& game, const RoundRule& rule);
    // A target point's node at the pattern's corner at depth `z`, in the game's root and
    // `pointNodes`: the pictures base + looks[k] as its looks (a missing one an empty
    // node), all hidden, the highlight's blinker ending as `blinkEnd` says.
    NodePtr addPointNode(const std::string& base, const char* const (&looks)[3], std::int32_t blinkEnd, tFixed z);

    // The game's and the outro's scene roots.
    const NodePtr& gameRoot() const { return gameScene; }
    const NodePtr& outroRoot() const { return outroScene; }
    // The time of the previous frame.
    std::uint32_t lastUpdateMs() const { return lastFrameMs; }
    // A hint runs (its demonstration too).
    bool hintRunning() const { return hinting; }
    // The question asked, from 0, and the wrong drops on it so far.
    std::int32_t questionIndex() const { return asked; }
    std::int32_t wrongCount() const { return wrongDrops; }
    // Per question: -1 not judged, 1 right at the first drop, 0 wrong at it. Kept across
    // a tutorial's return; only the first questionCount entries are read.
    const std::vector<int>& questionResults() const { return roundScore.results(); }
    int praiseCountdown() const { return roundScore.praiseCountdown(); }
    // The round's score, once it has ended (PatternRoundScore).
    float score() const { return roundShare; }
    // The game's data, the picked pattern and its name.
    const NRX::Value& patternData() const { return designData; }
    std::int32_t patternIndex() const { return design; }
    const std::string& patternName() const { return designName; }
    // Target point k: its node (child 0 the hole, 1 the highlight with its blinker as
    // controller 0, 2 the filled look), where a placed piece's centre goes, and whether
    // a piece holds it.
    const std::vector<NodePtr>& pointNodes() const { return targetNodes; }
    const std::vector<Vector2<tFixed>>& points() const { return targetPoints; }
    const std::vector<bool>& pointTaken() const { return pointHeld; }
    // The pieces in the order they were made.
    const std::vector<DragUIPtr>& pieces() const { return allPieces; }
    // The outro's fade, and its light.
    bool fading() const { return fade.isFading(); }
    bool fadeRising() const { return fade.isRising(); }
    const LightPtr& outroLight() const { return fade.outroLight(); }
    // The last drop ended on a point (true) or at the bar (false).
    bool droppedOnPoint() const { return landedOnPoint; }
    // The state is on its way out (the stage advance began, or a quit answer is being
    // spoken): no quit question and no second advance.
    bool isLeaving() const { return departing; }
    // Yes was the quit question's answer.
    bool quitRequested() const { return quitChosen; }
    // Why the data cannot be played ("" when it can): the visit then leaves at once.
    const std::string& dataProblem() const { return unplayable; }
    // The spoken quit question, the demonstrations' stylus, and the moments tests watch.
    SpokenQuitDialog& quitDialog() { return quitAsk; }
    const SpokenQuitDialog& quitDialog() const { return quitAsk; }
    const StylusGuide& stylus() const { return guide; }
    ScreenEvents& events() { return kit.events; }

protected:
    friend class PatternHowToPlay;

    NodePtr gameScene;
    NodePtr outroScene;
    std::uint32_t lastFrameMs;
    bool hinting;
    std::int32_t hintLevel;
    std::int32_t level;
    std::int32_t sublevel;
    std::int32_t asked;
    unsigned questionCount;
    float roundShare;
    std::int32_t wrongDrops;
    NRX::Value designData;
    std::int32_t gameIdx;
    std::string gfxFolder;
    std::string designName;
    tFixed patternLeft;
    tFixed patternRight;
    tFixed patternBottom;
    tFixed patternTop;
    std::vector<NodePtr> targetNodes;
    std::vector<Vector2<tFixed>> targetPoints;
    std::vector<bool> pointHeld;
    std::int32_t design;
    // The records the game built for the question (the game fills and empties it).
    std::vector<PieceInfo*> pieceInfos;
    std::vector<DragUIPtr> allPieces;
    bool landedOnPoint;
    // The round's own way out, apart from the shell's leaving: a quit's no clears it
    // again, and it blocks a second stage advance.
    bool departing;
    bool quitChosen;
    boost::shared_ptr<ActivityLogEvent> logEvent;
    std::string unplayable;

    ScreenKit kit;
    StylusGuide guide;
    Demonstration demonstration;
    IdleHint idleHint;
    SpokenQuitDialog quitAsk;

    // The game's part of entering each line step (LineStep).
    virtual void enterIntroAudio() {}
    virtual void enterQuestionPromptAudio() {}
    virtual void enterBeginPlayAudio() {}
    virtual void enterGotoNextQuest() {}
    virtual void enterCAAudio() {}
    virtual void enterWAAudio() {}
    // The outro is on its way: the home key asks nothing.
    virtual bool outroRunning() const { return fade.isFading(); }
    // The game's part of stopHint, after the round waits again.
    virtual void hintStopped() {}
    // The shown answer has landed on its point, no longer to be moved.
    virtual void answerLanded(const PieceInfo&) {}
    // The answer flown in after the third wrong drop has landed and its line is over
    // (once per shown answer): the next question after a spoken link, or the round's end.
    virtual void answerShown();
    // The last question is over: the game's way to the round's end.
    virtual void roundComplete() {}
    // The round's score has been taken (the round-end silence finished): the game's verdict.
    virtual void scoreRound() {}
    // Why the data cannot be played is known: the round leaves at once.
    bool skipping() const { return !unplayable.empty(); }

    PatternOutroFade fade;
    PatternRoundScore roundScore;
    // Raw: the game's own demonstration board, a member of the game, which registers
    // itself as it is made; null for a game without one.
    PatternHowToPlay* howToPlayBoard;

private:
    bool isSpeechPlaying() const override { return audioPlayer && audioPlayer->isSpeechPlaying(); }

    std::int32_t phase;
    // The shown answer's landing has been acted on.
    bool answerDone;

    // Point k's look once a piece has settled or left: the filled look shown or hidden,
    // the highlight stopped and hidden.
    void settlePoint(int k, bool filled);
    // The piece back at its bar place, on top and unjudged.
    void returnToBar(UIBase* piece, const PieceInfo& info);
    // A developer shortcut: every result `result` and the round ended.
    void endRoundNow(int result);
    void answerKeys(std::uint32_t keys);
};

} // namespace Vandrel
