/*
 * Carries what multiple-choice rounds share, from reading a level and drawing its questions to
 * judging answers, the how-to-play, tutorial trips and the round's end. LoadJsonData settles on
 * one level, from the file or built in, and drawQuestions fills the questions from it, labels
 * first and then an answer that fits them. Stages follow one another through kit.steps, which
 * callbacks move on when speech or a demonstration ends. The flag tutorialLaunched ties a trip
 * together: openVisit has to run before loadFront, which clears the flag openVisit tests.
 */
#include "Vandrel/MultipleChoice/MultipleChoiceGame.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/ExitReason.h"
#include "Vandrel/Framework/FlashState.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"
#include "NRX/CJSonFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

namespace Vandrel
{

const Rtti MultipleChoiceGame::RuntimeType("Vandrel.MultipleChoiceGame", &VozidevUdevGameState::RuntimeType);

namespace
{

typedef MultipleChoiceLevels::AnswerRule AnswerRule;

const unsigned char MusicVolume = 60;
// In front of the game's scene in the 2-D pass.
const tFixed QuitDialogDepth(4.0);

// A distance equal to the gap is allowed: at gap 2, labels 3 and 5 can stand together but 3 and 4
// cannot. Gap 1 bars only repeats.
bool tooClose(const std::vector<int>& labels, int candidate, int gap)
{
    return std::any_of(labels.begin(), labels.end(), [&](int label) { return std::abs(label - candidate) < gap; });
}

// Whether some position can still take a label at the gap.
bool roomLeft(const std::vector<int>& labels, int choices, int gap)
{
    // Position 0 is left out, as in drawLabels, so a label has a position before it.
    for (int position = 1; position < choices; ++position)
        if (!tooClose(labels, position, gap))
            return true;
    return false;
}

unsigned bitsOf(const std::vector<int>& labels)
{
    // Bit n stands for a label at position n: labels 1 and 4 give 2 + 16 = 18.
    unsigned bits = 0;
    for (int label : labels)
        bits |= 1u << label;
    return bits;
}

// Labels drawn one after another, a candidate too close to an earlier label drawn again.
// Early labels can leave no room for the rest: the set is then started again, where a
// draw that went on would never end.
void drawLabels(MultipleChoiceStruct& question, int gap)
{
    // Cleared before the test, so an unlabelled question keeps no labels from an earlier draw.
    question.labels.clear();
    if (!MultipleChoiceLevels::isLabelled(question))
        return;
    while (int(question.labels.size()) < question.numLabeled)
    {
        // With 5 choices, gap 3 and two labels, a first label 2 rules out 1, 3 and 4, and the set
        // starts over; a first label 1 leaves room for 4. At least one full set must fit the gap,
        // or the loop has no end.
        if (!roomLeft(question.labels, question.choices, gap))
        {
            question.labels.clear();
            continue;
        }
        // Gives 1 to choices - 1, so 1 to 4 in a row of 5. There must be at least 2 choices, or
        // the modulo divides by zero.
        const int candidate = 1 + std::rand() % (question.choices - 1);
        if (!tooClose(question.labels, candidate, gap))
            question.labels.push_back(candidate);
    }
}

// The answer by the type's rule; false when these labels leave it no position (just
// after a label, where every label is last but one or later), and the labels are drawn
// again.
bool drawAnswer(MultipleChoiceStruct& question)
{
    if (MultipleChoiceLevels::answersWith(bitsOf(question.labels), question) == 0)
        return false;
    // The rule is asked for this question, so typeParam must be set by now. A range rule draws
    // from low to high, both included, and one that avoids labels draws until it hits a free
    // position; the check above has to come first, or that loop might not end.
    const AnswerRule rule = MultipleChoiceLevels::answerRule(question);
    const std::vector<int>& labels = question.labels;
    if (rule.kind == AnswerRule::BeforeLabel)
        question.answer = labels[unsigned(std::rand() % question.numLabeled)] - 1;
    else if (rule.kind == AnswerRule::AfterLabel)
    {
        // Keeps the labels whose next position is still short of the row's last. With 5 choices
        // and labels 2 and 4, only 2 passes the limit of 3, so the answer is 3. An empty list
        // would make the modulo below divide by zero.
        std::vector<int> bases;
        for (int label : labels)
            if (label <= question.choices - 2)
                bases.push_back(label);
        question.answer = bases[unsigned(std::rand()) % bases.size()] + 1;
    }
    else
        do
            question.answer = rule.low + std::rand() % (rule.high - rule.low + 1);
        while (rule.avoidsLabels && std::find(labels.begin(), labels.end(), question.answer) != labels.end());
    return true;
}

} // namespace

MultipleChoiceGame::MultipleChoiceGame()
    : kit(audioPlayer), quitDialog(*this), quitRequested(false), tutorialLaunched(false), acceptingAnswer(false),
      debugRoundEnd(false), chosenAnswer(0), wrongTries(0), currentQuestion(0), correctCount(0), level(0), sublevel(0),
      hintLevel(0), notedQuestion(-1), howToPlay(guide), howToPlayTapY(0), afterHowToPlay(StepRunner::kWaiting)
{
    // These callbacks hold this object's address, so it must stay where it was built for as long
    // as they can run.
    howToPlay.ended += Event<void, Demonstration&>::fromMethod(this, &MultipleChoiceGame::howToPlayEnded);
    quitDialog.closing = [this](bool yes) { quitClosing(yes); };
    // Lifts the block that a yes puts on openQuitQuestion and on the closing line's step onward.
    quitDialog.answered = [this](bool) { quitRequested = false; };
    useKit(kit);
}

MultipleChoiceGame::~MultipleChoiceGame()
{
    // Let go here, while the other members still exist; they are destroyed only after this body
    // has run.
    activityLog.reset();
    for (MultipleChoiceStruct& question : questions)
        question.labels.clear();
}

void MultipleChoiceGame::LoadJsonData(std::string fileName, int count)
{
    // drawQuestions writes this many entries from the start of the questions array, so the count
    // is checked before anything is read.
    Debug::assertion(count >= 1 && count <= kMostQuestions, "multiple-choice rounds have 1 to 4 questions");
    // Starting from the built-in level means an unknown file name still leaves something to play.
    MultipleChoiceStruct level = MultipleChoiceLevels::safeLevel();
    const std::string path = System::getPath() + fileName;
    if (const MultipleChoiceLevels::Game* game = MultipleChoiceLevels::gameOfFile(fileName))
        readLevel(path, *game, level);
    else
        Debug::write("Multiple-choice level " + path +
                         " refused: no game reads a file of that name; the round plays the built-in level\n",
                     DebugLevel::Warning);
    drawQuestions(level, count, questions);
}

bool MultipleChoiceGame::readLevel(const std::string& path, const MultipleChoiceLevels::Game& game,
                                   MultipleChoiceStruct& level)
{
    NRX::CJSonFile json(Glib::ustring(path), 0);
    // An empty problem means the file was accepted and level now holds its values.
    const std::string problem =
        json.Load() ? MultipleChoiceLevels::fileProblem(json.GetRoot(), game, level) : "it cannot be read";
    if (problem.empty())
        return true;
    Debug::write("Multiple-choice level " + path + " refused: " + problem + "; the round plays the built-in level\n",
                 DebugLevel::Warning);
    // fileProblem is given level to fill, so a refused file could leave it partly written; the
    // whole built-in level replaces it.
    level = MultipleChoiceLevels::safeLevel();
    return false;
}

void MultipleChoiceGame::drawQuestions(const MultipleChoiceStruct& level, int count, MultipleChoiceStruct* questions)
{
    Debug::assertion(!MultipleChoiceLevels::needsLabels(level.questionType) || MultipleChoiceLevels::isLabelled(level),
                     "Unlabeled choice question type should have generated labels");
    const std::string problem = MultipleChoiceLevels::drawProblem(level);
    Debug::assertion(problem.empty(), "multiple-choice level cannot be drawn: " + problem);
    // Taken from the level once, since the gap is shared by the round's questions.
    const int gap = MultipleChoiceLevels::answerRule(level).gap;
    // Answer numbers of this round only.
    std::set<int> used;
    for (int i = 0; i < count; ++i)
    {
        MultipleChoiceStruct& question = questions[i];
        question.choices = level.choices;
        question.startingNumber = level.startingNumber;
        question.numLabeled = level.numLabeled;
        question.questionType = level.questionType;
        // Set before the draw, because drawAnswer asks for the rule of the question itself. Types
        // other than 3 get 0.
        question.typeParam = level.questionType == 3 ? Random<int>::intervalRandom(0, 2) : 0;
        for (int attempt = 1;; ++attempt)
        {
            // Labels and answer are drawn as a pair: when the labels allow no answer, or the
            // answer repeats, both are drawn afresh.
            do
                drawLabels(question, gap);
            while (!drawAnswer(question));
            // The insert fails on a number already used. With starting number 10, answer 3 is
            // stored as 13, and a later question that draws 13 tries again until kDrawAttempts is
            // reached.
            if (used.insert(question.startingNumber + question.answer).second)
                break;
            if (attempt >= kDrawAttempts)
            {
                // The level allows too few answers: the repeat stays and the round goes on.
                Debug::write("fail safe count reached 20\n", DebugLevel::Warning);
                break;
            }
        }
    }
}

// The same bits mean different things by device: 0x4 is RoundAgain on a Halvix tablet and RoundWon
// elsewhere. When several keys are down, the order won, lost, again decides, so 0x3 on the tablet
// is RoundWon. The sound plays only for a key that is acted on.
MultipleChoiceGame::DeveloperKey MultipleChoiceGame::developerKeyOf(const VozidevUdevPlayer& record, AudioPlayer& audio,
                                                                    std::uint32_t keys, bool allows)
{
    if (!record.cheatsEnabled || !allows)
        return NoDeveloperKey;
    const bool tablet = Application::isHalvix();
    const DeveloperKey key = (keys & (tablet ? 0x1u : 0x4u))   ? RoundWon
                             : (keys & (tablet ? 0x2u : 0x8u)) ? RoundLost
                             : (keys & (tablet ? 0x4u : 0x2u)) ? RoundAgain
                                                               : NoDeveloperKey;
    if (key != NoDeveloperKey)
        audio.playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    return key;
}

void MultipleChoiceGame::loadQuitDialog()
{
    quitDialog.load(orthographicRoot);
    quitDialog.dialog->setPosition(handheldOffsetX, handheldOffsetY, QuitDialogDepth);
}

void MultipleChoiceGame::unloadQuitDialog() { quitDialog.unload(); }

// After a yes the question cannot be opened again until the dialog's answered callback clears
// quitRequested.
bool MultipleChoiceGame::openQuitQuestion(bool guardAllows)
{
    if (!guardAllows || quitRequested)
        return false;
    return quitDialog.open();
}

void MultipleChoiceGame::launchTutorial(const std::string& module, const std::string& parameters, int away)
{
    const std::string path = std::string(CSystemData::Instance()->GetBaseTutorialPath()) + module;
    std::cout << "tutorialPath: " << path << ", vars: " << parameters << std::endl;
    // Set before the push, so that an exit() caused by it finds the flag and leaves the activity
    // open.
    tutorialLaunched = true;
    Application::PushGameState(new FlashState(path, parameters));
    kit.steps.go(away);
}

// Waits in step `away` frame by frame until loadFront clears tutorialLaunched on the return, then
// goes to `back`. The step is captured by value because the row outlives this call.
StepRunner::Row MultipleChoiceGame::tutorialAway(int away, int back)
{
    return {away, nullptr,
            [this, back](unsigned)
            {
                if (!tutorialLaunched)
                    kit.steps.go(back);
            }};
}

void MultipleChoiceGame::quitClosing(bool yes)
{
    if (!yes)
        return;
    // Keeps sayClosingLine from moving the story on while the goodbye plays.
    quitRequested = true;
    player->singleStage = false;
    // Closed here so the record says Quit, before exit() gets to close it as Left.
    RoundEnd::closeActivity(activityLog, ExitReason::Quit);
}

void MultipleChoiceGame::openVisit(int kid, const char* activity, int (*questionId)(unsigned, unsigned))
{
    // On the way back from a tutorial the level, sublevel and open activity of the visit still
    // hold; going on would start a second record.
    if (tutorialLaunched)
        return;
    level = player->gameLevel[kid][LS_Game::MultipleChoice];
    sublevel = player->gameSublevel[kid][LS_Game::MultipleChoice];
    activityLog = RoundEnd::openActivity(activity, level, sublevel, questionId(unsigned(level), unsigned(sublevel)));
}

void MultipleChoiceGame::loadFront()
{
    loadQuitDialog();
    // The help and pause keys, made afresh with every load.
    setHardwareButtons(12);
    tutorialLaunched = false;
    uiManager.setActiveUIScene(orthographicRoot, true);
}

// Each call adds another lighting state and light to the 2-D root, so it belongs once to each new
// root. The light is returned for the caller to set up further.
LightPtr MultipleChoiceGame::lightFront()
{
    LightingStatePtr lighting = boost::make_shared<LightingState>();
    lighting->setLightingEnabled(true);
    orthographicRoot->states.push_back(lighting);
    LightPtr light = boost::make_shared<Light>(LightType::Directional);
    light->intensity = tFixed(1.5f);
    orthographicRoot->lights.push_back(light);
    return light;
}

void MultipleChoiceGame::exit()
{
    // The loader is waited for first, so it is not still building while the dialog and the base
    // state are taken down.
    joinLoader();
    unloadQuitDialog();
    // A tutorial trip comes back to the same activity, so only a real departure closes it.
    if (!tutorialLaunched)
        RoundEnd::closeActivity(activityLog, ExitReason::Left);
    VozidevUdevGameState::exit();
}

void MultipleChoiceGame::finishRound(const RoundEnd::Game& game, float score, const RoundRule& rule, int keyEnd,
                                     int shake, int still)
{
    // The result is worked out and announced before the step changes. A round cut short by a
    // developer key goes to keyEnd even on a device with an accelerometer.
    kit.events.roundEnded(RoundEnd(*player, *this, game).finish(score, rule, activityLog));
    kit.steps.go(debugRoundEnd ? keyEnd : Application::hasAccelerometer() ? shake : still);
}

void MultipleChoiceGame::sayClosingLine(const std::string& line)
{
    kit.sayThen({line},
                [this]
                {
                    // A yes to the quit question leaves the story where it was, whichever
                    // of the line and the goodbye ends first.
                    if (!quitRequested)
                        AdvanceToNextGameStage();
                });
}

void MultipleChoiceGame::noteAsked(int value, const char* note, int answer)
{
    // Can be called over and over during a question: only the first call gets through.
    // notedQuestion starts at -1, so question 0 counts as new.
    if (notedQuestion == currentQuestion)
        return;
    notedQuestion = currentQuestion;
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(value), note));
    kit.events.questionAsked({currentQuestion, answer});
}

bool MultipleChoiceGame::judged(int answer)
{
    const bool right = chosenAnswer == answer;
    // The log may be empty, but the judgement is announced either way.
    if (activityLog)
    {
        if (right)
            activityLog->correctAnswer("", "");
        else
            activityLog->wrongAnswer("", "");
    }
    kit.events.answerJudged({right, chosenAnswer});
    return right;
}

void MultipleChoiceGame::noteHint(bool quiet)
{
    if (activityLog)
        activityLog->requestHint("");
    // A quiet hint leaves out only the sound; it still counts in the log and for the achievement.
    player->unlockAchievement(AchievementName::Type(2), true);
    if (!quiet)
        playPressEffect(*audioPlayer, BaseAudio::HintButton);
}

void MultipleChoiceGame::showHowToPlay(const char* line, const SpritePtr& stylus, int tapY, int next)
{
    std::vector<DemonstrationStep> steps(2);
    steps[0].line = {"VRU_BN_0046.ogg", "VRE_NA_0002.ogg"};
    steps[1].line = {line};
    steps[1].started += DemonstrationStep::Move::fromMethod(this, &MultipleChoiceGame::howToPlayTaps);
    // The stroke starts with the second step, as the game's own line is spoken. That callback gets
    // no tap height, so it is kept in howToPlayTapY.
    howToPlayTapY = tapY;
    showHowToPlay(steps, stylus, next);
}

void MultipleChoiceGame::howToPlayTaps(Demonstration&)
{
    // A tapY of 300 becomes 315 on a Halvix tablet. The start x depends on the first question's
    // row length, so the questions must be drawn before the demonstration runs; the stroke then
    // goes 20 to the right.
    const tFixed y(Application::isHalvix() ? howToPlayTapY + 15 : howToPlayTapY);
    const tFixed from(questions[0].choices == MultipleChoiceLevels::kShortRow ? 360 : 250);
    const tFixed depth(2);
    kit.sweep.start(howToPlayStylus, Vector3<tFixed>(handheldOffsetX + from, y, depth),
                    Vector3<tFixed>(handheldOffsetX + from + tFixed(20), y, depth), 750.0f);
}

void MultipleChoiceGame::showHowToPlay(const std::vector<DemonstrationStep>& steps, const SpritePtr& stylus, int next,
                                       std::function<void()> tidy)
{
    // Stored before the start, since a step's started callback uses the stylus and could run at
    // once.
    howToPlayStylus = stylus;
    howToPlayTidy = std::move(tidy);
    afterHowToPlay = next;
    howToPlay.start(*audioPlayer, steps);
}

// Both ends count: from 1 to 1 moves the stylus during step 1 alone. In other steps the sweep
// stands still.
void MultipleChoiceGame::howToPlayFrame(unsigned elapsedMs, unsigned from, unsigned to)
{
    // The stroke lasts as long as the lines it shows.
    if (howToPlay.isRunning() && howToPlay.step() >= from && howToPlay.step() <= to)
        kit.sweep.update(elapsedMs);
}

void MultipleChoiceGame::howToPlayEnded(Demonstration&)
{
    // The game's own tidying comes first and the step change last, so the next step begins with
    // the stylus hidden and the sweep stopped.
    if (howToPlayTidy)
        howToPlayTidy();
    kit.sweep.stop();
    show(howToPlayStylus, false);
    kit.steps.go(afterHowToPlay);
}

void MultipleChoiceGame::developerKeys(std::uint32_t keys, std::initializer_list<int> allowed, int all, int restart,
                                       int scoring, std::function<void()> restarted, std::function<void()> cut)
{
    // Developer keys work only in the listed steps; elsewhere developerKeyOf returns
    // NoDeveloperKey and nothing below happens.
    const bool allows = std::any_of(allowed.begin(), allowed.end(), [this](int step) { return kit.steps.is(step); });
    const DeveloperKey key = developerKeyOf(*player, *audioPlayer, keys, allows);
    if (key == RoundAgain)
    {
        if (restarted)
            restarted();
        hintLevel = correctCount = wrongTries = currentQuestion = 0;
        // Without this, question 0 would not be noted again if it was the last one noted.
        notedQuestion = -1;
        kit.steps.go(restart);
    }
    else if (key != NoDeveloperKey)
    {
        if (cut)
            cut();
        correctCount = key == RoundWon ? all : 0;
        // Sends finishRound to its keyEnd step; the score itself comes from the count set above,
        // all or none.
        debugRoundEnd = true;
        kit.steps.go(scoring);
    }
}

void MultipleChoiceGame::startRound(const char* music, int introFlag, int firstVisit, int laterVisit)
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(music, true);
    // A first visit goes to its intro whatever the current step. The flag is set as the intro
    // begins, so leaving halfway still counts as played. Later visits move on only from kWaiting,
    // which lets a round that already has a step keep it.
    if (!player->getTutorialPlayed(Tutorials::Type(introFlag)))
    {
        kit.steps.go(firstVisit);
        player->setTutorialPlayed(Tutorials::Type(introFlag), true);
    }
    else if (kit.steps.is(StepRunner::kWaiting))
        kit.steps.go(laterVisit);
}

} // namespace Vandrel
