/*
 * Drives Zoz's face-finder round as a table of steps in which a tapped drawer is zoomed to,
 * opened, judged, closed and zoomed back from. ButtonReleaseCallback stores chosenAnswer,
 * CheckAnswer updates the counts, and UpdateZoomBack reads them to pick the next step. A third
 * wrong try sends the right drawer down the same path with answerRevealed set. After the last
 * question the light fades out, the outro art is loaded in the dark, and the score is taken once
 * the light is back. The scene outlives exit while a tutorial runs.
 */
#include "Vandrel/MultipleChoice/MultipleChoiceZozGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti MultipleChoiceZozGameState::RuntimeType("Vandrel.MultipleChoiceZozGameState",
                                                   &MultipleChoiceGame::RuntimeType);

// Pauses in milliseconds used by UpdateShowAnimal: the first five come before one outro part each,
// and the last comes between the fifth part and the closing speech. They add up to 1200.
const int MultipleChoiceZozGameState::WAIT_TIMES[6] = {400, 300, 150, 100, 50, 200};
const char* const MultipleChoiceZozGameState::kAskedNote = "face finder question asked";

namespace
{

typedef std::vector<std::string> Lines;
typedef AudioPlayer::AudioEvent AudioEvent;

const char* const Music = "h_SX_ZozGame1Music_6.ogg";
const char* const PartSfx = "h_SX_FaceComponentAddedSfx_6.ogg";
const char* const TutorialModule = "MN_Tutorials.swf";

const float ZOOMED_BUTTON_WIDTH = 64.0f;
// The zoom runs between these two scales: UpdateZoomIn goes from 1 to 2 and UpdateZoomBack from 2
// to 1.
const float MIN_ZOOM = 1.0f;
const float MAX_ZOOM = 2.0f;
const float FADE_IN_TIME = 1500.0f;
const float FADE_OUT_TIME = 1000.0f;
const float FullLight = 1.5f;

// The opening lines of each question type (none for 7, 8 and 9).
const Lines PromptLines[12] = {
    {"KVB_BN_0079.ogg", "KVB_BN_0081.ogg", "KVB_BN_0083.ogg"},
    {"KVB_BN_0073.ogg", "KVB_BN_0075.ogg", "KVB_BN_0077.ogg"},
    {"KVB_BN_0115.ogg", "KVB_BN_0117.ogg", "KVB_BN_0119.ogg"},
    {},
    {"KVB_BN_0091.ogg", "KVB_BN_0093.ogg", "KVB_BN_0095.ogg"},
    {"KVB_BN_0085.ogg", "KVB_BN_0087.ogg", "KVB_BN_0089.ogg"},
    {"KVB_BN_0067.ogg", "KVB_BN_0069.ogg", "KVB_BN_0071.ogg"},
    {},
    {},
    {},
    {"KVB_BN_0127.ogg", "KVB_BN_0129.ogg", "KVB_BN_0131.ogg"},
    {"KVB_BN_0121.ogg", "KVB_BN_0123.ogg", "KVB_BN_0125.ogg"},
};
// Type 3 by its typeParam: one less, one more, between.
const Lines NeighbourLines[3] = {{"KVB_BN_0099.ogg", "KVB_BN_0107.ogg", "KVB_BN_0109.ogg"},
                                 {"KVB_BN_0097.ogg", "KVB_BN_0103.ogg", "KVB_BN_0105.ogg"},
                                 {"KVB_BN_0101.ogg", "KVB_BN_0111.ogg", "KVB_BN_0113.ogg"}};
// What each type says after its opening: the answer's number moved by these.
const int PromptOffsets[12] = {1, -1, 0, 0, 2, -2, 0, 0, 0, 0, 1, -1};

// CheckAnswer draws from 0 to 4 with literal bounds, here and for Encouragement, so both lists
// need at least five entries.
const Lines Praise = {"KVB_ZOZ_0102b.ogg", "KVB_ZOZ_0105.ogg", "KVB_ZOZ_0107.ogg", "KVB_ZOZ_0108.ogg",
                      "KVB_ZOZ_0037.ogg"};
const Lines Encouragement = {"KVB_ZOZ_0042.ogg", "KVB_ZOZ_0043.ogg", "KVB_ZOZ_0045.ogg", "KVB_ZOZ_0112.ogg",
                             "KVB_ZOZ_0114.ogg"};
// Part lines by face part, found and revealed; then the hat's.
const char* const FoundLines[4] = {"KVB_ZOZ_0363.ogg", "KVB_ZOZ_0361.ogg", "KVB_ZOZ_0362.ogg", "KVB_ZOZ_0360.ogg"};
// Indexed by currentQuestion, as FoundLines is, so each table needs one entry for each question of
// the round.
const char* const RevealedLines[4] = {"KVB_ZOZ_2005.ogg", "KVB_ZOZ_2003.ogg", "KVB_ZOZ_2004.ogg", "KVB_ZOZ_2002.ogg"};
const char* const FoundHat = "KVB_ZOZ_0364.ogg";
const char* const RevealedHat = "KVB_ZOZ_2006.ogg";
const Lines AllRight = {"KVB_ZOZ_0118.ogg", "KVB_ZOZ_0119.ogg", "KVB_ZOZ_0120.ogg"};
const Lines ThreeRight = {"KVB_ZOZ_0121.ogg", "KVB_ZOZ_0122.ogg", "KVB_ZOZ_0123.ogg"};

Vector3<tFixed> vec(float x, float y, float z) { return Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(z)); }

// -(end - start) * t * (t - 2) + start: fast at the start, slow at the end.
float EaseInMethod(float start, float end, float t) { return -(end - start) * t * (t - 2.0f) + start; }

// The same curve as EaseInMethod in fixed point: from 2 to 1 at t = 0.5 it gives 1.25, so three
// quarters of the way is done at half time.
tFixed EaseOutMethod(tFixed start, tFixed end, tFixed t) { return -(end - start) * t * (t - tFixed(2)) + start; }

// A negative pick, meaning none was made, is treated as animal 0.
int clampPick(int pick) { return std::max(pick, 0); }

// For these animals question 0 is about the hat, and CheckAnswer swaps in the hat's lines.
bool hasHat(int animal) { return animal >= 5 && animal <= 7; }

// Game-wide cells of the player record.
const RoundEnd::Game ZozMatch = {GameCharacter::Zoz, LS_Game::MultipleChoice, AchievementName::Type(7), 3};

// Zoz's level rule: the step from level 0, sublevel 3 to level 1 reaches the milestone.
class ZozRoundRule : public MultipleChoiceGame::AveragedRule
{
public:
    void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override
    {
        // The level before the round is tested as well, so later rounds played within level 1 do
        // not reach the milestone again.
        if (outcome.levelBefore == 0 && outcome.sublevelBefore == 3 && outcome.level == 1)
            end.reachMilestone(MilestoneName::Manu30009, AchievementName::Type(29));
    }
};

} // namespace

MultipleChoiceZozGameState::MultipleChoiceZozGameState()
    : zoomFinished(false), answerRevealed(false), repromptNext(false), zoomMs(0), highlightLeadItems(0),
      outroPartIndex(0), outroMs(0), scene(*this)
{
    // Activity in the quit dialog restarts the idle clock, as taps and keys do in the round
    // itself.
    quitDialog.activity = [this] { kit.steps.quietRestart(); };
    setUpSteps();
}

MultipleChoiceZozGameState::~MultipleChoiceZozGameState() = default;

// Rules.

int MultipleChoiceZozGameState::determineQuestionID(unsigned level, unsigned sublevel)
{
    // Level 0, sublevel 0 has an ID of its own. From there the IDs run on without a gap: 44 to 46
    // for the rest of level 0, 47 to 54 for level 1, 55 to 61 for level 2 and 62 for level 3.
    if (level == 0 && sublevel == 0)
        return 6;
    if (level == 0 && sublevel <= 3)
        return int(43 + sublevel);
    if (level == 1 && sublevel <= 7)
        return int(47 + sublevel);
    if (level == 2 && sublevel <= 6)
        return int(55 + sublevel);
    if (level == 3)
        return 62;
    Debug::assertion(false, "INVALID LEVEL/SUBLEVEL IN ZOZ MULTIPLE CHOICE GAME");
    return 0;
}

// Turns the answer's number into the one the tutorial is about: level 1, sublevel 4 with answer 12
// gives "tutorialId=MN.1.9&myNum=10". An empty result means that no tutorial exists for the
// sublevel, and PlayTutorial then gives a spoken hint.
std::string MultipleChoiceZozGameState::tutorialParameters(int level, int sublevel, int answerNumber, int typeParam)
{
    const auto made = [](const char* prefix, int number) { return prefix + std::to_string(number); };
    if (level == 0)
        return made("tutorialId=MN.1.1&myNum=", answerNumber);
    if (level == 1)
    {
        if (sublevel <= 1)
            return made("tutorialId=MN.1.5&myNum=", answerNumber - 1);
        if (sublevel <= 3)
            return made("tutorialId=MN.1.6&myNum=", answerNumber + 1);
        if (sublevel <= 5)
            return made("tutorialId=MN.1.9&myNum=", answerNumber - 2);
        return made("tutorialId=MN.1.10&myNum=", answerNumber + 2);
    }
    if (level == 2)
    {
        if (sublevel <= 1)
            return made(typeParam == 0   ? "tutorialId=MN.1.2&myNum="
                        : typeParam == 1 ? "tutorialId=MN.1.3&myNum="
                                         : "tutorialId=MN.1.4&myNum=",
                        answerNumber);
        if (sublevel <= 4)
            return "";
        if (sublevel == 5)
            return made("tutorialId=MN.1.5&myNum=", answerNumber - 1);
        return made("tutorialId=MN.1.6&myNum=", answerNumber + 1);
    }
    Debug::assertion(false, "base tutorial not specified for this level:" + std::to_string(level) + "." +
                                std::to_string(sublevel));
    return "";
}

// The drawers are numbered one apart, so a startingNumber of 10 and answer 2 ask for 12.
int MultipleChoiceZozGameState::askedNumber() const { return question().startingNumber + question().answer; }

// Life cycle.

void MultipleChoiceZozGameState::enter()
{
    openVisit(GameCharacter::Zoz, "ZOZ2", determineQuestionID);
    MultipleChoiceGame::enter();
}

void MultipleChoiceZozGameState::load()
{
    // On the way back from a tutorial the question and scene are still there. Loading again would
    // lose the question being answered.
    if (!tutorialLaunched)
    {
        // The review level replays a random level-1 or level-2 sublevel.
        if (level > 2)
        {
            const int r = std::rand();
            level = r % 2 + 1;
            // The ranges match determineQuestionID: sublevels 0 to 6 for level 2 and 0 to 7 for
            // level 1.
            sublevel = level == 2 ? std::rand() % 7 : Random<int>::intervalRandom(0, 7);
        }
        // File names count from 1, so level 1, sublevel 4 reads data/ZOZ_MC_2.5.json.
        LoadJsonData("data/ZOZ_MC_" + std::to_string(level + 1) + "." + std::to_string(sublevel + 1) + ".json",
                     NUM_QUESTIONS);
        scene.load(question(), player->picks[1], player->picks[0],
                   [this](UIEventArgs const& args) { ButtonReleaseCallback(args); });
        quitRequested = false;
    }
    scene.attach();
    // Fetched on both paths, since exit drops the light even when the scene is kept.
    fadeLight = lightFront();
    loadFront();
    MultipleChoiceGame::load();
}

void MultipleChoiceZozGameState::begin()
{
    startRound(Music, kIntroFlag, INTRO, SUBSEQUENT_INTRO);
    MultipleChoiceGame::begin();
}

void MultipleChoiceZozGameState::exit()
{
    // The loader is joined first, so that it has finished before the scene is detached or
    // released.
    joinLoader();
    if (tutorialLaunched)
    {
        // The scene waits for the return from the tutorial; the old root lets it go.
        scene.detach();
    }
    else
        scene.release();
    fadeLight.reset();
    MultipleChoiceGame::exit();
}

// The steps.

void MultipleChoiceZozGameState::setUpSteps()
{
    StepRunner& steps = kit.steps;
    // Builds a frame action that waits for the chosen drawer to stop moving and then goes to next.
    // On the way to ZOOM_BACK it also puts up the closed drawer before the view pulls away.
    const auto until = [this](int next)
    {
        return [this, next](unsigned)
        {
            if (!scene.DrawerAnimating(chosenAnswer))
            {
                if (next == ZOOM_BACK)
                    scene.ShowDrawerClosed(chosenAnswer);
                kit.steps.go(next);
            }
        };
    };
    // Shared start of both zooms. UpdateZoomIn leaves zoomFinished true, so without this reset
    // UpdateZoomBack would return at once and the round would stand still. It also closes the
    // answers while a drawer is handled.
    const auto zoom = [this]
    {
        zoomFinished = false;
        acceptingAnswer = false;
        zoomMs = 0;
    };
    // After a wrong try the player may answer during the prompt. For a new question the answers
    // stay closed until WAIT_FOR_ANSWER.
    const auto prompt = [this]
    {
        if (wrongTries > 0)
            acceptingAnswer = true;
        StartQuestionPrompt();
    };
    steps.setRows({
        {INTRO, [this] { kit.say({"KVB_ZOZ_0095.ogg"}, HOW_TO_PLAY); }},
        {SUBSEQUENT_INTRO,
         [this]
         {
             static const char* const lines[3] = {"KVB_ZOZ_0096.ogg", "KVB_ZOZ_0097.ogg", "KVB_ZOZ_0098.ogg"};
             audioPlayer->playSpeech(lines[std::rand() % 3], kit.steps.afterLine(QUESTION_PROMPT));
         }},
        {HOW_TO_PLAY, [this] { showHowToPlay("KVB_BN_0065.ogg", scene.stylus, 115, QUESTION_PROMPT); },
         [this](unsigned elapsed) { howToPlayFrame(elapsed); }},
        {QUESTION_PROMPT, prompt},
        {REPEAT_PROMPT, prompt},
        {WAIT_FOR_ANSWER, [this] { acceptingAnswer = true; }, nullptr, kIdleMs, IdleHint::AtLeast,
         [this]
         {
             // The question and the reminder take turns.
             repromptNext = !repromptNext;
             // The flag starts false, so the first idle spell plays the reminder and the second
             // asks the question again.
             kit.steps.go(repromptNext ? IDLE_PROMPT : QUESTION_PROMPT);
         }},
        {ROUND_END, [this] { ScoreRound(); }},
        {ZOOM_TO_DRAWER,
         [this, zoom]
         {
             show(scene.doorHighlights[unsigned(chosenAnswer)], true);
             zoom();
         },
         [this](unsigned elapsed) { UpdateZoomIn(elapsed); }},
        {ZOOM_BACK, zoom, [this](unsigned elapsed) { UpdateZoomBack(elapsed); }},
        {CHECK_ANSWER, [this] { CheckAnswer(); }},
        {DRAWER_OPENING, nullptr, until(CHECK_ANSWER)},
        {DRAWER_CLOSING, [this] { scene.CloseDrawer(chosenAnswer); }, until(ZOOM_BACK)},
        {REVEAL_ANSWER,
         [this]
         {
             // The answer is shown by choosing the right drawer for the player. CheckAnswer then
             // judges it right, and answerRevealed keeps it from being praised or counted.
             answerRevealed = true;
             chosenAnswer = question().answer;
             audioPlayer->playSpeech("KVB_BN_0050.ogg", kit.steps.afterLine(ZOOM_TO_DRAWER));
         }},
        {NEXT_QUESTION, [this] { nextQuestion(); }},
        {LOAD_QUESTION,
         [this]
         {
             scene.LoadQuestionArt(question(), currentQuestion);
             kit.steps.go(QUESTION_PROMPT);
         }},
        {FADE_OUT, nullptr,
         [this](unsigned elapsed)
         {
             // The light drops by elapsed / 1000 and is then held at 0, so a long frame cannot
             // leave a negative intensity.
             fadeLight->intensity = fadeLight->intensity - tFixed(float(elapsed)) / tFixed(FADE_OUT_TIME);
             if (fadeLight->intensity > tFixed())
                 return;
             fadeLight->intensity = tFixed();
             kit.steps.go(LOAD_OUTRO);
         }},
        {LOAD_OUTRO,
         [this]
         {
             // The art is swapped while the light is at 0, so the change is not seen.
             scene.LoadShowAnimalArt();
             kit.steps.go(FADE_IN);
         }},
        {FADE_IN, nullptr,
         [this](unsigned elapsed)
         {
             fadeLight->intensity = fadeLight->intensity + tFixed(float(elapsed)) / tFixed(FADE_IN_TIME);
             if (fadeLight->intensity < tFixed(FullLight))
                 return;
             fadeLight->intensity = tFixed(FullLight);
             kit.steps.go(ROUND_END);
         }},
        {OUTRO, [this] { PlayOutroAudio(); }},
        {SHOW_ANIMAL, nullptr, [this](unsigned elapsed) { UpdateShowAnimal(elapsed); }},
        {SHAKE_PROMPT, [this] { PlayShakePrompt(); }, nullptr, kIdleMs, IdleHint::Over, [this] { PlayShakePrompt(); }},
        tutorialAway(TUTORIAL_RUNNING, QUESTION_PROMPT),
        {IDLE_PROMPT, [this] { audioPlayer->playSpeech("KVB_BN_0133.ogg", kit.steps.afterLine(WAIT_FOR_ANSWER)); }},
    });
}

void MultipleChoiceZozGameState::nextQuestion()
{
    hintLevel = 0;
    wrongTries = 0;
    ++currentQuestion;
    if (currentQuestion > NUM_QUESTIONS - 1)
    {
        // The index is put back on the last question, because question() is still read after this
        // and must not go past the end.
        currentQuestion = NUM_QUESTIONS - 1;
        kit.steps.go(FADE_OUT);
    }
    else if (answerRevealed)
        audioPlayer->playSpeech("ZOHBN0321.ogg", kit.steps.afterLine(LOAD_QUESTION));
    else
        kit.steps.go(LOAD_QUESTION);
    // Cleared after the test above, which chooses whether to speak a line before the next
    // question. Left set, it would keep the next question from counting.
    answerRevealed = false;
}

// Speech.

void MultipleChoiceZozGameState::StartQuestionPrompt()
{
    const MultipleChoiceStruct& q = question();
    const int type = q.questionType;
    // Type 3 chooses its openings by typeParam, held to 0 to 2 so that an odd value cannot index
    // past the three lists. Other types index PromptLines directly and so must lie between 0 and
    // 11.
    const Lines& openings = type == 3 ? NeighbourLines[std::min(std::max(q.typeParam, 0), 2)] : PromptLines[type];
    Lines list;
    if (!openings.empty())
    {
        // The first question uses the first opening, and later ones draw among the three.
        list.push_back(openings[currentQuestion == 0 ? 0 : unsigned(Random<int>::intervalRandom(0, 2))]);
        const int answerNumber = askedNumber();
        if (type == 3 && q.typeParam == 2)
        {
            // For "between", both neighbours are spoken with a joining line in the middle: 11 and
            // 13 when the answer is 12.
            fillNumberAudioList(answerNumber - 1, list, false);
            list.push_back("VRE_NA_0046.ogg");
            fillNumberAudioList(answerNumber + 1, list, true);
        }
        else if (type == 3)
            fillNumberAudioList(answerNumber + (q.typeParam == 0 ? -1 : 1), list, true);
        else
            fillNumberAudioList(answerNumber + PromptOffsets[type], list, true);
    }
    // Depends on the step still being REPEAT_PROMPT, so the step may not be changed before this
    // point. The extra line comes after the second wrong try.
    if (kit.steps.is(REPEAT_PROMPT))
        list.push_back("KVB_BN_0206.ogg");
    WriteAskedNote();
    kit.events.questionAsked({currentQuestion, question().answer});
    kit.say(list, WAIT_FOR_ANSWER);
}

void MultipleChoiceZozGameState::WriteAskedNote() const
{
    // The number is cut to 16 bits for the log record, while the line printed below shows it in
    // full.
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(askedNumber()), kAskedNote));
    std::cout << "Zoz face finder asks for " << askedNumber() << " (drawer " << question().answer << ")\n";
}

// Answers.

void MultipleChoiceZozGameState::ButtonReleaseCallback(UIEventArgs const& args)
{
    kit.steps.quietRestart();
    // A missing sender becomes -1, which the range check below turns away together with tags
    // beyond the number of choices.
    const int d = args.sender ? args.sender->tag : -1;
    if (d < 0 || d >= question().choices || !acceptingAnswer)
        return;
    Lines list;
    fillNumberAudioList(question().startingNumber + d, list, true);
    audioPlayer->playSpeechList(list);
    chosenAnswer = d;
    // The number is spoken while the zoom runs. Entering this step also closes the answers, so a
    // second tap cannot change chosenAnswer on the way.
    kit.steps.go(ZOOM_TO_DRAWER);
}

// Runs when the drawer has opened. It updates the counts and the HUD and queues the sounds, then
// leaves the closing of the drawer to the end of the speech.
void MultipleChoiceZozGameState::CheckAnswer()
{
    Lines list;
    if (judged(question().answer))
    {
        list.push_back("h_WIXL_CorrectAnswerSfx_6.ogg");
        const bool hat = currentQuestion == 0 && hasHat(clampPick(player->picks[1]));
        if (answerRevealed)
            list.push_back(hat ? RevealedHat : RevealedLines[currentQuestion]);
        else
        {
            list.push_back(hat ? FoundHat : FoundLines[currentQuestion]);
            list.push_back(Praise[unsigned(Random<int>::intervalRandom(0, 4))]);
            // Counted when no wrong try came before. A right answer on a second or third try is
            // praised and fills in the HUD, but does not raise the score.
            if (wrongTries == 0)
                ++correctCount;
        }
        show(scene.hudParts[unsigned(currentQuestion)], true);
        show(scene.hudQuestionMarks[unsigned(currentQuestion)], false);
    }
    else
    {
        ++wrongTries;
        list.push_back("h_WIXL_WrongAnswerSfx_6.ogg");
        list.push_back(scene.wrongItemSounds[unsigned(chosenAnswer)]);
        // The third wrong try gets a fixed line instead of a drawn one, because the answer is
        // revealed next and the question is not asked again.
        list.push_back(wrongTries < 3 ? Encouragement[unsigned(Random<int>::intervalRandom(0, 4))]
                                      : std::string("KVB_ZOZ_0043.ogg"));
    }
    kit.say(list, DRAWER_CLOSING);
}

void MultipleChoiceZozGameState::ScoreRound()
{
    // Both outro counters are cleared before finishRound, as the round may go on to SHOW_ANIMAL,
    // which starts from them.
    outroMs = 0;
    outroPartIndex = 0;
    // Each of the four questions is worth a quarter, so three right on the first try score 0.75.
    finishRound(ZozMatch, float(correctCount) * 0.25f, ZozRoundRule(), OUTRO, SHAKE_PROMPT, SHOW_ANIMAL);
}

// The drawers.

void MultipleChoiceZozGameState::UpdateZoomIn(unsigned elapsed)
{
    if (zoomFinished)
        return;
    // Held at 1000, so the last frame lands on t = 1 exactly and the view stops on the drawer
    // however long that frame was.
    zoomMs = std::min(std::max(zoomMs + int(elapsed), 0), 1000);
    const float t = float(zoomMs) / 1000.0f;
    // Fast at first and then slowing: after 500 ms t is 0.5 and the scale is already 1.75.
    const float s = EaseInMethod(MIN_ZOOM, MAX_ZOOM, t);
    const bool tablet = Application::isHalvix();
    const float w = float(Application::getScreenWidth());
    const float h = float(Application::getScreenHeight());
    const int d = ZozFaceFinderScene::zoomDrawer(choices(), chosenAnswer, tablet);
    const float ox = float(handheldOffsetX);
    const float oy = float(handheldOffsetY);
    // Finds how far the row must shift to bring the drawer to the middle at full zoom. In the long
    // row, with ox 0, a width of 480 and d = 2, this is 160 + 128 - 208 = 80. Otherwise the
    // drawers lie twice as far apart and start at 190.
    const float tx = choices() == MultipleChoiceLevels::kLongRow
                         ? ox + 160.0f + ZOOMED_BUTTON_WIDTH * float(d) - (w - ZOOMED_BUTTON_WIDTH) / 2.0f
                         : ox + 190.0f + 2.0f * ZOOMED_BUTTON_WIDTH * float(d) - (w - ZOOMED_BUTTON_WIDTH) / 2.0f;
    const float ty = (tablet ? h / 2.0f - 20.0f : h / 2.0f) + oy;
    // The node moves against the distance, since shifting the scene left brings a drawer on the
    // right to the middle.
    scene.sceneNode->setPosition(vec(ox - EaseInMethod(0, tx, t), oy - EaseInMethod(0, ty, t), 0));
    scene.sceneNode->setScale(vec(s, s, 1.0f));
    if (zoomMs < 1000)
        return;
    zoomFinished = true;
    // Remembered as the start of the way back, so UpdateZoomBack begins where this zoom ended and
    // does not jump.
    zoomedPosition = scene.sceneNode->localTransform.getTranslation();
    scene.OpenDrawer(chosenAnswer);
    kit.steps.go(DRAWER_OPENING);
}

void MultipleChoiceZozGameState::UpdateZoomBack(unsigned elapsed)
{
    if (zoomFinished)
        return;
    zoomMs = std::min(std::max(zoomMs + int(elapsed), 0), 1000);
    const tFixed t = tFixed(float(zoomMs) / 1000.0f);
    const tFixed scale = EaseOutMethod(tFixed(MAX_ZOOM), tFixed(MIN_ZOOM), t);
    // Ends on the handheld offset, which is where UpdateZoomIn starts, so the next zoom begins
    // from the same place.
    scene.sceneNode->setPosition(Vector3<tFixed>(EaseOutMethod(zoomedPosition.x, handheldOffsetX, t),
                                                 EaseOutMethod(zoomedPosition.y, handheldOffsetY, t),
                                                 EaseOutMethod(zoomedPosition.z, tFixed(), t)));
    scene.sceneNode->setScale(Vector3<tFixed>(scale, scale, tFixed(1)));
    if (zoomMs < 1000)
        return;
    zoomFinished = false;
    // The choice is made here, after the drawer is shut and the view is back, from what
    // CheckAnswer left behind. One wrong try asks again, two ask with the extra line, and three
    // reveal the answer.
    if (chosenAnswer == question().answer || answerRevealed)
        kit.steps.go(NEXT_QUESTION);
    else if (wrongTries == 1)
        kit.steps.go(QUESTION_PROMPT);
    else if (wrongTries == 2)
        kit.steps.go(REPEAT_PROMPT);
    else if (wrongTries == 3)
        kit.steps.go(REVEAL_ANSWER);
    else
        Debug::assertion(false, "WA Count should be 1 - 3");
}

// The scene.stylus of the how-to-play.

// The outro.

void MultipleChoiceZozGameState::UpdateShowAnimal(unsigned elapsed)
{
    outroMs += int(elapsed);
    // The pause has to be exceeded: the first part appears once more than 400 ms have passed. The
    // index is held at 5, the last entry.
    if (outroMs <= WAIT_TIMES[std::min(outroPartIndex, 5)])
        return;
    outroMs = 0;
    // Indexes 0 to 4 show a part with its sound. Index 5 is just the closing pause, after which
    // the count reaches 6 and the speech starts.
    if (outroPartIndex <= 4)
    {
        audioPlayer->playSfx(PartSfx, nullptr, kEffectVolume, false);
        show(scene.outroParts[unsigned(outroPartIndex)], true);
    }
    ++outroPartIndex;
    if (outroPartIndex > 5)
        kit.steps.go(OUTRO);
}

void MultipleChoiceZozGameState::PlayShakePrompt()
{
    // The callback restarts the idle clock, so the time until the next reminder is not used up by
    // the line itself.
    audioPlayer->playSpeech(Application::isHalvix() ? "KVB_BN_0411.ogg" : "KVB_BN_4001.ogg",
                            AudioEvent::fromMethod(this, &MultipleChoiceZozGameState::ShakeLineHeard));
}

void MultipleChoiceZozGameState::PlayOutroAudio()
{
    // This line stays for two right answers or fewer.
    std::string line = "KVB_ZOZ_2001.ogg";
    if (correctCount == 4)
        line = AllRight[unsigned(std::rand() % 3)];
    else if (correctCount == 3)
        line = ThreeRight[unsigned(std::rand() % 3)];
    sayClosingLine(line);
}

void MultipleChoiceZozGameState::ShakeLineHeard(AudioEventArgs const&) { kit.steps.quietRestart(); }

void MultipleChoiceZozGameState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    if (kit.steps.is(SHAKE_PROMPT) && shaken(sample))
    {
        kit.steps.quietRestart();
        audioPlayer->stopSpeech();
        audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
        // Leaving SHAKE_PROMPT keeps further samples of the same shake from starting the sound and
        // the outro again.
        kit.steps.go(SHOW_ANIMAL);
    }
    MultipleChoiceGame::processAccelerometerEvent(sample);
}

// Keys and hints.

void MultipleChoiceZozGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    using namespace Tovarin::Quenta;
    const std::uint32_t keys = button.buttonState;
    kit.steps.quietRestart();
    if (keys & kButtonHint)
    {
        // A hint counts while an answer is awaited. At the shake prompt the key repeats the
        // instruction, and in other steps it does nothing.
        if (kit.steps.is(WAIT_FOR_ANSWER))
            GiveHint();
        else if (kit.steps.is(SHAKE_PROMPT))
            PlayShakePrompt();
    }
    else if ((keys & kButtonHome) && !quitRequested && !kit.steps.is(FADE_OUT) && !kit.steps.is(LOAD_OUTRO) &&
             !kit.steps.is(FADE_IN))
    {
        // The clock is restarted when the question has opened, so the time before it does not
        // count towards the next idle prompt.
        if (openQuitQuestion(true))
            kit.steps.restartClock();
    }
    else if (!Application::isHalvix() && (keys & 0xFF))
        playWrongKey();
    else if (Application::isHalvix() && (keys & 0xF))
        playWrongKey(false);
    // Tested on the step the keys above leave.
    developerKeys(keys, {INTRO, QUESTION_PROMPT, WAIT_FOR_ANSWER}, NUM_QUESTIONS, LOAD_QUESTION, ROUND_END,
                  [this] { scene.resetHud(); });
    MultipleChoiceGame::processButtonEvent(button);
}

// Ends the round with a given result, going straight to scoring without the fades or the outro
// art.
void MultipleChoiceZozGameState::endRoundWith(int right)
{
    correctCount = right;
    debugRoundEnd = true;
    kit.steps.go(ROUND_END);
}

void MultipleChoiceZozGameState::GiveHint()
{
    // HINT has no row in the table. Passing through it leaves WAIT_FOR_ANSWER before the hint is
    // noted and its own step is entered.
    kit.steps.go(HINT);
    noteHint();
    if (hintLevel == 0)
        kit.steps.go(QUESTION_PROMPT);
    else if (hintLevel == 1)
        PlayTutorial();
    else
        kit.steps.go(HOW_TO_PLAY);
    // Three hints take turns: the question, the tutorial and the how-to-play. nextQuestion starts
    // again from the first.
    hintLevel = (hintLevel + 1) % 3;
}

void MultipleChoiceZozGameState::PlayTutorial()
{
    const MultipleChoiceStruct& q = question();
    const std::string parameters = tutorialParameters(level, sublevel, askedNumber(), q.typeParam);
    if (!parameters.empty())
    {
        launchTutorial(TutorialModule, parameters, TUTORIAL_RUNNING);
        return;
    }
    // Without a tutorial the hint is spoken: a lead-in with the first number, and then each
    // drawer's number in turn while its door is lit.
    Lines list = {"KVB_BN_0400.ogg", "KVB_BN_0412.ogg"};
    fillNumberAudioList(q.startingNumber, list, false);
    list.push_back("KVB_BN_0402.ogg");
    // Taken before the drawers' numbers are added, so that the callback can tell the lead-in from
    // the count.
    highlightLeadItems = int(list.size());
    for (int i = 0; i < q.choices; ++i)
        fillNumberAudioList(q.startingNumber + i, list, false);
    kit.say(list, this, &MultipleChoiceZozGameState::HighlightEveryDoorAudioCallback);
}

void MultipleChoiceZozGameState::HighlightEveryDoorAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // Negative while the lead-in is playing. At 0 the lead-in is over and drawer 0 lights up
        // as its number begins.
        const int c = kit.itemsHeard() - highlightLeadItems;
        if (c < 0)
            return;
        int drawer = c;
        if (question().startingNumber > 19)
        {
            // From 20 on a number is counted as two audio items, so the light moves on at even
            // counts: c = 6 means drawer 3. Counts above 18, the tenth drawer, are left out.
            if (c % 2 != 0 || c > 18)
                return;
            drawer = c / 2;
        }
        // After the last number drawer is one past the end. The check skips lighting it, and the
        // test below still puts out the last door.
        if (drawer < int(scene.doorHighlights.size()))
            show(scene.doorHighlights[unsigned(drawer)], true);
        // Drawer 0 has no drawer before it to put out.
        if (drawer > 0 && drawer - 1 < int(scene.doorHighlights.size()))
            show(scene.doorHighlights[unsigned(drawer - 1)], false);
        return;
    }
    if (args.ended())
    {
        // The doors are put out however the speech ended, but the question is asked again just
        // when it played to its end. If it was cut off, the step is left to whatever stopped it.
        for (const SpritePtr& highlight : scene.doorHighlights)
            show(highlight, false);
        if (args.status == AudioEventArgs::Finished)
            kit.steps.go(QUESTION_PROMPT);
    }
}

} // namespace Vandrel
