#pragma once
// MultipleChoiceGame is the shared base of the multiple-choice games whose questions come
// from a level file (Zad's anim station, Zoz's face finder). It holds the round's
// question records and its activity-log event, draws a round from the level file of the
// game's level and sublevel, and owns the quit question with the games' wiring: a
// confirmed quit ends the activity with reason 3 and leaves the screen after the
// goodbye.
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
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StepRunner.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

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

    MultipleChoiceGame();
    ~MultipleChoiceGame() override;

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

protected:
    // Builds the quit question in the 2-D root, in front of the game's scene (loader thread).
    void loadQuitDialog();
    void unloadQuitDialog();
    // The home key: opens the quit question when `guardAllows` (the game's own rule) and
    // no quit is under way; false when it did not open, and the game then answers the
    // press as a key it has no use for.
    bool openQuitQuestion(bool guardAllows);
    // What every load ends with, before the base's: the quit question and the keys, the
    // 2-D root lit by a directional light at full strength (returned: the games dim and
    // raise it for their fades) and made the active UI scene.
    LightPtr loadFront();
    // The game's music starts and the round's first step is chosen: `firstVisit` on the
    // first visit (which the record's `introFlag` then notes), `laterVisit` on a later one;
    // back from a tutorial the round stays at its step.
    void startRound(StepRunner& steps, const char* music, int introFlag, int firstVisit, int laterVisit);
    // Says the round's closing line, at whose end the story goes on unless the child has
    // chosen to quit meanwhile.
    void sayClosingLine(ScreenKit& kit, const std::string& line);
    // The chosen answer judged against `answer`: recorded on the activity log and raised
    // on `events`; true when right.
    bool judged(int answer, ScreenEvents& events);
    // The hint key's press: recorded, achievement 2 unlocked again, the hint effect.
    void noteHint();
    // The how-to-play as a demonstration: the shared opening, then `line` while `stylus`
    // taps the row at height `tapY` (15 lower on the tablet) with the kit's stroke; the
    // round goes to step `next` once it has been said. howToPlayFrame moves the stroke on.
    void showHowToPlay(ScreenKit& kit, const char* line, const SpritePtr& stylus, int tapY, int next);
    void howToPlayFrame(unsigned elapsedMs);
    // Pushes the tutorial module `module` (in the title's tutorial folder) with `parameters`.
    void launchTutorial(const std::string& module, const std::string& parameters);

    // Reads the round's level of `kid`'s multiple-choice game from the record and opens
    // the visit's activity record `activity` with its level text and the question id
    // `questionId` gives; back from a tutorial the round keeps both.
    void openVisit(int kid, const char* activity, int (*questionId)(unsigned level, unsigned sublevel));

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

    // The how-to-play points with the kit's stroke, not with the guide's glides: the
    // guide stays unbuilt.
    StylusGuide guide;
    Demonstration howToPlay;
    // Raw: the game's own kit, a member of the game.
    ScreenKit* howToPlayKit;
    SpritePtr howToPlayStylus;
    int howToPlayTapY;
    int afterHowToPlay;
};

} // namespace Vandrel
