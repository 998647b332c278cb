#pragma once
// MultipleChoiceGame is the shared base of the multiple-choice games (Zad's anim station,
// Zoz's face finder, Rud's potion mixer). It owns the screen kit the round paces itself
// with, the round's counts and its activity-log event, the how-to-play demonstration, the
// developer keys and the quit question with the games' wiring: a confirmed quit ends the
// activity with reason 3 and leaves the screen after the goodbye. The games whose
// questions come from a level file (Zad's, Zoz's) draw their round here from the level
// file of the game's level and sublevel.
//
// A level file that is missing or that the game's rules refuse (MultipleChoiceLevels) is
// reported with its name and the rule, and the round plays the built-in safe level, so a
// child's round never freezes on bad data.
//
// LoadJsonData runs on the loader thread before begin; everything else on the frame thread.

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/MultipleChoice/MultipleChoiceLevels.h"
#include "Vandrel/MultipleChoice/MultipleChoiceStruct.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/ShakeDetector.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StepRunner.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Vandrel
{

class AudioPlayer;
class VozidevUdevPlayer;

class MultipleChoiceGame : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MultipleChoiceGame)

public:
    static const int kMostQuestions = 4;
    // Draws of one question before a repeated answer number is kept.
    static const int kDrawAttempts = 21;
    // The quiet time before a reminder of the question or of the shake.
    static constexpr unsigned kIdleMs = 7000;

    MultipleChoiceGame();
    ~MultipleChoiceGame() override;

    // Leaves the screen: the quit question let go of and, unless a tutorial runs over
    // the game, the activity closed as left. The games let their scene go first.
    void exit() override;

    // Fills the first `count` (1 to 4) records of `questions` with a round drawn from the
    // level file `fileName`, relative to the title folder ("data/ZAD_MC_1.1.json").
    void LoadJsonData(std::string fileName, int count);

    // Reads and checks the level file at `path` for `game`. On a fault it writes a warning
    // naming the file and the rule, and gives the safe level; true when the file's level
    // is given.
    static bool readLevel(const std::string& path, const MultipleChoiceLevels::Game& game, MultipleChoiceStruct& level);

    // Draws `count` questions of `level` into `questions`: labels, answer and typeParam,
    // with no answer number twice in the round where kDrawAttempts draws can avoid it. A
    // level outside the draw's limits is fatal (the loaders check it first).
    static void drawQuestions(const MultipleChoiceStruct& level, int count, MultipleChoiceStruct* questions);

    // The developer keys of the multiple-choice games, by the model's key layout.
    enum DeveloperKey
    {
        NoDeveloperKey,
        RoundWon,
        RoundLost,
        RoundAgain
    };
    // The developer key among `keys` when `record` has cheats on and the game's step
    // `allows` it, answered with the select effect on `audio`; none otherwise.
    static DeveloperKey developerKeyOf(const VozidevUdevPlayer& record, AudioPlayer& audio, std::uint32_t keys,
                                       bool allows);

    // The step the round is at (the one chosen, from the moment it is chosen), and its events.
    int step() const { return kit.steps.current(); }
    ScreenEvents& events() { return kit.events; }

    // The level rule of the multiple-choice games: one stored score waits for the next
    // round's, a round with nothing right drops the sublevel at once, and the rewards
    // (mastery, the "Level Up" pop-up) follow only when two rounds were averaged.
    class AveragedRule : public AverageOfTwoRule
    {
    public:
        bool rewards(const RoundDecision& decision) const override { return decision.kind == RoundDecision::Averaged; }
    };

    // The quit question, and a yes whose goodbye is playing.
    SpokenQuitDialog& quitQuestion() { return quitDialog; }
    bool quitUnderWay() const { return quitRequested; }
    const ActivityLogEvent* activity() const { return activityLog.get(); }
    // Question `index` (from 0) of the round drawn.
    const MultipleChoiceStruct& roundQuestion(int index) const { return questions[index]; }

    // The round so far: the question (from 0), its wrong tries, the first-try right
    // answers, the answers taking a tap, the level played (a review round's replayed one)
    // and whether a developer key ended the round.
    int questionNumber() const { return currentQuestion; }
    int wrongTriesMade() const { return wrongTries; }
    int rightAnswers() const { return correctCount; }
    bool takesAnswers() const { return acceptingAnswer; }
    int levelPlayed() const { return level; }
    int sublevelPlayed() const { return sublevel; }
    bool roundEndedByKey() const { return debugRoundEnd; }
    // Where the hint cycle stands: Zad and Zoz keep the next hint (0 asks again), Rud
    // the last one given (1 to 3; 0 none yet this question).
    int hintStep() const { return hintLevel; }

protected:
    // Builds the quit question in the 2-D root, in front of the game's scene (loader thread).
    void loadQuitDialog();
    void unloadQuitDialog();
    // The home key: opens the quit question when `guardAllows` (the game's own rule) and
    // no quit is under way; false when it did not open, and the game then answers the
    // press as a key it has no use for.
    bool openQuitQuestion(bool guardAllows);
    // What every load ends with, before the base's: the quit question and the keys, and
    // the 2-D root made the active UI scene.
    void loadFront();
    // The 2-D root lit by a directional light at full strength (returned: the games dim
    // and raise it for their fades).
    LightPtr lightFront();
    // The game's music starts and the round's first step is chosen: `firstVisit` on the
    // first visit (which the record's `introFlag` then notes), `laterVisit` on a later one;
    // back from a tutorial the round stays at its step.
    void startRound(const char* music, int introFlag, int firstVisit, int laterVisit);
    // Scores the round's `score` in `game`'s cells by `rule` and raises the round's end;
    // the round goes to step `keyEnd` after a developer key, else to `shake` on a device
    // with an accelerometer and to `still` on one without.
    void finishRound(const RoundEnd::Game& game, float score, const RoundRule& rule, int keyEnd, int shake, int still);
    // Says the round's closing line, at whose end the story goes on unless the child has
    // chosen to quit meanwhile.
    void sayClosingLine(const std::string& line);
    // The question asked: `value` noted in the usage log under `note` once a question,
    // so a scripted run can answer without knowing the draw, and raised with `answer`.
    void noteAsked(int value, const char* note, int answer);
    // The chosen answer judged against `answer`: recorded on the activity log and raised
    // on the kit's events; true when right.
    bool judged(int answer);
    // The hint key's press: recorded and achievement 2 unlocked again; then the hint
    // effect, unless `quiet` (a hint whose list starts with its own chime).
    void noteHint(bool quiet = false);
    // The how-to-play as a demonstration: the shared opening, then `line` while `stylus`
    // taps the row at height `tapY` (15 lower on the tablet) with the kit's stroke; the
    // round goes to step `next` once it has been said.
    void showHowToPlay(const char* line, const SpritePtr& stylus, int tapY, int next);
    // The how-to-play `steps`; once said, `tidy` puts out what they showed, the stroke
    // stops, `stylus` hides and the round goes to step `next`.
    void showHowToPlay(const std::vector<DemonstrationStep>& steps, const SpritePtr& stylus, int next,
                       std::function<void()> tidy = nullptr);
    // The how-to-play's stroke moves on while its demonstration is at steps `from` to `to`.
    void howToPlayFrame(unsigned elapsedMs, unsigned from = 2, unsigned to = 2);
    // The number of the how-to-play's step running, from 1 (0 before it starts).
    unsigned howToPlayStep() const { return howToPlay.step(); }
    // The developer keys among `keys`, with cheats on, in the steps `allowed` lists: a
    // new round from step `restart` (after `restarted`, if any), or the round ended with
    // `all` (or none) right at step `scoring` (after `cut`, if any).
    void developerKeys(std::uint32_t keys, std::initializer_list<int> allowed, int all, int restart, int scoring,
                       std::function<void()> restarted = nullptr, std::function<void()> cut = nullptr);
    // The shake the games ask for after the round, as the accelerometer reports it.
    bool shaken(const Tovarin::Quenta::tAccelerometerData& sample) { return shake.isAccelerationDetected(sample); }
    // Pushes the tutorial module `module` (in the title's tutorial folder) with `parameters`;
    // the round waits at step `away` for the return.
    void launchTutorial(const std::string& module, const std::string& parameters, int away);
    // The row of step `away`: back from the tutorial, the round goes to step `back`.
    StepRunner::Row tutorialAway(int away, int back);

    // Reads the round's level of `kid`'s multiple-choice game from the record and opens
    // the visit's activity record `activity` with its level text and the question id
    // `questionId` gives; back from a tutorial the round keeps both.
    void openVisit(int kid, const char* activity, int (*questionId)(unsigned level, unsigned sublevel));

    // The round's pacing: its steps, lines, stroke and events.
    ScreenKit kit;
    MultipleChoiceStruct questions[kMostQuestions];
    boost::shared_ptr<ActivityLogEvent> activityLog;
    // The quit question, built by loadQuitDialog. A yes ends the activity with reason 3
    // as the child answers; the dialog then clears the single-stage flag and pops after the
    // goodbye.
    SpokenQuitDialog quitDialog;
    // Yes was chosen and the goodbye is playing.
    bool quitRequested;
    // A tutorial module runs over the game, which keeps its round and scene for the return.
    bool tutorialLaunched;

    // The round.
    bool acceptingAnswer;
    bool debugRoundEnd;
    int chosenAnswer;
    int wrongTries;
    int currentQuestion;
    int correctCount;
    int level;
    int sublevel;
    int hintLevel;

private:
    void quitClosing(bool yes);
    void howToPlayTaps(Demonstration& run);
    void howToPlayEnded(Demonstration& run);

    // The question whose value was noted in the usage log.
    int notedQuestion;
    ShakeDetector shake;
    // The how-to-play points with the kit's stroke, not with the guide's glides: the
    // guide stays unbuilt.
    StylusGuide guide;
    Demonstration howToPlay;
    SpritePtr howToPlayStylus;
    std::function<void()> howToPlayTidy;
    int howToPlayTapY;
    int afterHowToPlay;
};

} // namespace Vandrel
