/*
 * Runs Zad's multiple-choice round as a table of steps: intro, how-to-play, prompt, tap,
 * judgement, the hero's move and the outro. A tap passes from ButtonReleaseCallback through judge
 * and feedback, which choose the steps that follow, while the ends of speech and animation push
 * the round along. chosenAnswer, wrongTries, correctCount and currentQuestion carry the state
 * between steps, and outroAnimations collects the moves for the outro and the player record. load
 * has to fill the scene before the steps use it, and exit keeps that scene when a tutorial
 * interrupts the round.
 */
#include "Vandrel/MultipleChoice/MultipleChoiceZadGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Shell/ZadWorld.h"
#include "Vandrel/UI/UIBase.h"

#include "CButtonEventQueue.h"

#include <boost/make_shared.hpp>

#include <cstdlib>

namespace Vandrel
{

const Rtti MultipleChoiceZadGameState::RuntimeType("Vandrel.MultipleChoiceZadGameState",
                                                   &MultipleChoiceGame::RuntimeType);

const char* const MultipleChoiceZadGameState::kAskedNote = "zad match question asked";
// Milliseconds for one unit of light intensity, not for the whole fade: an elapsed time of 150
// adds 150 / 1500 = 0.1.
const float MultipleChoiceZadGameState::FADE_IN_TIME = 1500.0f;
// Also per unit of intensity: an elapsed time of 100 takes 0.1 away.
const float MultipleChoiceZadGameState::FADE_OUT_TIME = 1000.0f;

namespace
{

typedef Event<void, const AnimationEventArgs&> AnimationEvent;
typedef MultipleChoiceZadGameState Zad;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

const char* const Music = "h_SX_ZadGame1Music_6.ogg";
const unsigned char EffectVolume = 80;
const char* const RightSound = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const WrongSound = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const FlashSound = "h_SX_CharacterFritzSfx1_6.ogg";
const char* const ShakeSound = "SX_ZAD_AnimStation_Shake.ogg";
const char* const Reminder = "KVB_BN_0520.ogg";
const char* const ShakeTablet = "KVB_BN_0521.ogg";
const char* const ShakeHandheld = "KVB_BN_4004.ogg";
const char* const LookAgain = "KVB_BN_0522.ogg";
const char* const LookAtOnes = "KVB_BN_0523.ogg";
const char* const ThisOne = "KVB_BN_0524.ogg";
const char* const NowYouKnow = "ZOHBN0321.ogg";
const char* const ShowYou = "KVB_ZAD_0264.ogg";
const char* const OnesPlace = "V9T20134.ogg";
const char* const LaterIntros[3] = {"KVB_ZAD_0244.ogg", "KVB_ZAD_0247.ogg", "KVB_ZAD_0248.ogg"};
// feedback draws the index from 0 to 4 with literal bounds, here and for TryAgain, so a change in
// either array's length needs a change there too.
const char* const Praise[5] = {"KVB_ZAD_0249.ogg", "KVB_ZAD_0250.ogg", "KVB_ZAD_0253.ogg", "KVB_ZAD_0255.ogg",
                               "KVB_ZAD_0257.ogg"};
const char* const TryAgain[5] = {"KVB_ZAD_0258.ogg", "KVB_ZAD_0189.ogg", "KVB_ZAD_0259.ogg", "KVB_ZAD_0260.ogg",
                                 "KVB_ZAD_0193.ogg"};
const char* const OutroLeadIns[3] = {"KVB_ZAD_1004.ogg", "KVB_ZAD_1005.ogg", "KVB_ZAD_1006.ogg"};
const char* const AllRight[3] = {"KVB_ZAD_0265.ogg", "KVB_ZAD_0268.ogg", "KVB_ZAD_0269.ogg"};
const char* const TwoRight[3] = {"KVB_ZAD_0271.ogg", "KVB_ZAD_0272.ogg", "KVB_ZAD_0273.ogg"};
const char* const Thanks = "KVB_ZAD_2001.ogg";

// The prompt of each question type: its three lines (none for 3, 10 and 11).
const char* const Find[3] = {"KVB_BN_0505.ogg", "KVB_BN_0506.ogg", "KVB_BN_0507.ogg"};
const char* const After[3] = {"KVB_BN_0508.ogg", "KVB_BN_0509.ogg", "KVB_BN_0510.ogg"};
const char* const Before[3] = {"KVB_BN_0511.ogg", "KVB_BN_0512.ogg", "KVB_BN_0513.ogg"};
const char* const TwoMore[3] = {"KVB_BN_0514.ogg", "KVB_BN_0515.ogg", "KVB_BN_0516.ogg"};
const char* const TwoLess[3] = {"KVB_BN_0517.ogg", "KVB_BN_0518.ogg", "KVB_BN_0519.ogg"};

const int Celebrations = 4;
// The costume that celebrates only twice.
const int Hamster = 3;
// The review level replays one of level 2's first six sublevels.
const int ReviewLevel = 3;
// load draws 0 to 5 from this, and both determineQuestionID and tutorialFor accept those sublevels
// for level 2.
const int ReviewSublevels = 6;

} // namespace

MultipleChoiceZadGameState::MultipleChoiceZadGameState()
    : outroIndex(0), scrollDirection(0), facingLeft(false), heroIndex(0), scene(*this)
{
    // The rows capture this, so they are built once here and stay valid as long as the state is
    // neither moved nor copied.
    setUpSteps();
}

MultipleChoiceZadGameState::~MultipleChoiceZadGameState() = default;

// Tables.

unsigned MultipleChoiceZadGameState::determineQuestionID(unsigned level, unsigned sublevel)
{
    // Level and sublevel count from 0, and the IDs run on without a gap: 117 to 120 for level 0,
    // 121 to 130 for level 1, 131 to 137 for level 2 and 138 for level 3. Level 1, sublevel 4
    // gives 125.
    if (level == 0 && sublevel <= 3)
        return 117 + sublevel;
    if (level == 1 && sublevel <= 9)
        return 121 + sublevel;
    if (level == 2 && sublevel <= 4)
        return 131 + sublevel;
    // This sublevel has two IDs, and the player's country decides between them.
    if (level == 2 && sublevel == 5)
        return VozidevUdevGameState::britishEnglish(Player::country) ? 137 : 136;
    if (level == 3)
        return 138;
    Debug::assertion(false, "INVALID LEVEL/SUBLEVEL IN ZAD MULTIPLE CHOICE GAME");
    return 0;
}

// Chooses the tutorial for a hint and the number it is given, which is worked back from the
// answer. With startingNumber 10 and answer 2 the answer shows 12, so an even sublevel of level 1
// passes 11 and an odd one 13. Sublevels 8 and 9 pass 12 itself.
MultipleChoiceZadGameState::Tutorial MultipleChoiceZadGameState::tutorialFor(int level, int sublevel,
                                                                             const MultipleChoiceStruct& question)
{
    const int s = question.startingNumber;
    const int a = question.answer;
    const std::string module = "MN_Tutorials.swf";
    // Builds the parameter string: numbered("MN.1.5", 11) gives "tutorialId=MN.1.5&myNum=11".
    const auto numbered = [&](const char* id, int number) {
        return Tutorial{module, std::string("tutorialId=") + id + "&myNum=" + std::to_string(number)};
    };
    if (level == 0)
        return numbered("MN.1.1", s + a);
    if (level == 1)
    {
        if (sublevel >= 8)
            return numbered("MN.1.1", s + a);
        return sublevel % 2 == 0 ? numbered("MN.1.5", s + a - 1) : numbered("MN.1.6", s + a + 1);
    }
    if (level == 2)
        switch (sublevel)
        {
        case 0: return numbered("MN.1.5", s + a - 1);
        case 1: return numbered("MN.1.6", s + a + 1);
        // Here the choices lie two apart, so a start of 10 and answer 2 mean 14, and the tutorial
        // gets 14 - 2 = 12.
        case 2: return numbered("MN.1.9", s + 2 * a - 2);
        case 3: return numbered("MN.1.10", s + 2 * a + 2);
        // Sublevels 4 and up use another module and pass no number.
        default: return Tutorial{"TutorialApp.so", "tutorialId=PV.1.1.1"};
        }
    Debug::assertion(false, "base tutorial not specified for this level:" + std::to_string(level) + "." +
                                std::to_string(sublevel));
    return Tutorial();
}

// Builds the spoken prompt from one of the type's three lines followed by a number. That number is
// not always the answer: it is offset so that the line and the number together lead to it.
std::vector<std::string> MultipleChoiceZadGameState::promptLines(const MultipleChoiceStruct& question, int line,
                                                                 bool afterSecondWrong, int level, int sublevel)
{
    const int s = question.startingNumber;
    const int a = question.answer;
    const char* const* lines = nullptr;
    int number = 0;
    switch (question.questionType)
    {
    // With startingNumber 10 and answer 2 the answer is 12, so type 0 says 13 and type 1 says 11.
    case 0: lines = Before, number = s + a + 1; break;
    case 1: lines = After, number = s + a - 1; break;
    case 2:
    case 6:
    case 9: lines = Find, number = s + a; break;
    case 4: lines = TwoLess, number = s + a + 2; break;
    case 5: lines = TwoMore, number = s + a - 2; break;
    // Types 7 and 8 have choices two apart: start 10 and answer 2 mean 14, so type 7 says 12 and
    // type 8 says 16.
    case 7: lines = TwoMore, number = s + 2 * a - 2; break;
    case 8: lines = TwoLess, number = s + 2 * a + 2; break;
    default: break;
    }
    std::vector<std::string> said;
    // A type without lines adds nothing here, so its list stays empty unless the line after a
    // second wrong try is added below.
    if (lines)
    {
        said.push_back(lines[line]);
        if (question.questionType == 9)
        {
            // Type 9 speaks just the last digit of the answer, 4 for 34, and then the line that
            // goes with it.
            fillNumberAudioList(number % 10, said, true);
            said.push_back(OnesPlace);
        }
        else
            fillNumberAudioList(number, said, true);
    }
    if (afterSecondWrong)
        said.push_back(level == 2 && (sublevel == 4 || sublevel == 5) ? LookAtOnes : LookAgain);
    return said;
}

// Life cycle.

void MultipleChoiceZadGameState::enter()
{
    // determineQuestionID returns unsigned here, so a lambda converts it to the int that openVisit
    // is given.
    openVisit(GameCharacter::Zad, "ZAD2", [](unsigned l, unsigned s) { return int(determineQuestionID(l, s)); });
    MultipleChoiceGame::enter();
}

void MultipleChoiceZadGameState::load()
{
    // After a tutorial the scene, question and counts are still in place, so it is enough to
    // attach the scene again. Loading here would replace the question the player was answering.
    if (tutorialLaunched)
        scene.attach();
    else
    {
        if (level >= ReviewLevel)
        {
            // level itself is overwritten, so the file name, prompts and hints that follow all see
            // an ordinary level 2 sublevel.
            level = 2;
            sublevel = std::rand() % ReviewSublevels;
        }
        LoadJsonData(MultipleChoiceLevels::zad().fileName(level, sublevel), NUM_QUESTIONS);
        // A negative pick means none was made, and one of eight costumes is drawn instead. The
        // theme below follows the same rule.
        heroIndex = player->picks[1] >= 0 ? ZadWorld::repairedPick(player->picks[1]) : std::rand() % 8;
        scene.LoadCharacter(heroIndex);
        const int theme = player->picks[0] >= 0 ? ZadWorld::repairedPick(player->picks[0]) : std::rand() % 8;
        scrollDirection = 0;
        scene.load(theme, questions[0], [this](UIEventArgs const& args) { ButtonReleaseCallback(args); });
        quitRequested = false;
    }
    // Both paths need this, because exit drops the light even when it keeps the scene.
    sceneLight = lightFront();
    loadFront();
    MultipleChoiceGame::load();
}

void MultipleChoiceZadGameState::begin()
{
    startRound(Music, kIntroFlag, FirstIntro, LaterIntro);
    MultipleChoiceGame::begin();
}

void MultipleChoiceZadGameState::exit()
{
    // The loader is joined before the scene is released or detached, so that it is no longer at
    // work while the scene is taken down.
    joinLoader();
    if (!tutorialLaunched)
    {
        // The fill game replays this round's moves; a restarted round keeps its last three.
        const std::size_t kept = outroAnimations.size() > 3 ? outroAnimations.size() - 3 : 0;
        // With five recorded moves kept is 2, so moves 2, 3 and 4 go to cells 0, 1 and 2. With
        // three or fewer, the copy starts at 0.
        for (std::size_t i = kept; i < outroAnimations.size(); ++i)
            player->characterAnimation[i - kept] = outroAnimations[i];
        scene.release();
    }
    else
    {
        // Kept for the return; the framework lets the 2-D root go.
        scene.detach();
    }
    sceneLight.reset();
    MultipleChoiceGame::exit();
}

// The round.

void MultipleChoiceZadGameState::update(unsigned ms)
{
    // The world scrolls by the frame's time before the base ticks the kit's steps.
    if (kit.steps.lastUpdate() != 0)
        scene.UpdateBgScroll(ms - kit.steps.lastUpdate(), scrollDirection);
    MultipleChoiceGame::update(ms);
}

// Draws a move and records it in outroAnimations without playing it. RightMoves plays the result
// at once, while Reveal and fillOutroAnimations just need the entry.
CharacterAnimation::Type MultipleChoiceZadGameState::drawAnimation()
{
    // The last move is handed over as the one not to repeat, and -1, outside the range of moves,
    // stands for an empty list.
    const int last = outroAnimations.empty() ? -1 : int(outroAnimations.back());
    const CharacterAnimation::Type kind = CharacterAnimation::Type(Random<int>::intervalRandomNonRepeating(0, 5, last));
    outroAnimations.push_back(kind);
    return kind;
}

void MultipleChoiceZadGameState::setUpSteps()
{
    StepRunner& steps = kit.steps;
    const auto go = [&steps](int next) { return [&steps, next] { steps.go(next); }; };
    // A missing controller counts as still, so the steps that wait for the hero cannot hang
    // without one.
    const auto heroStill = [this] { return !scene.heroController || scene.heroController->animationQueue.empty(); };
    const auto shakeLine = [] { return Application::isHalvix() ? ShakeTablet : ShakeHandheld; };
    // The intro's end (IntroFinishedCallback, SubsequentIntroFinishedCallback) brings the
    // bars and the row in and moves on.
    const auto barsIn = [this](int next)
    {
        return [this, next]
        {
            scene.PlayScreenBarAnimations();
            kit.steps.go(next);
        };
    };
    // A row holds a step, its entry action, its frame action, and then an idle time with its
    // action. Waiting and HintPassing have no row, so the table does nothing in them: a round in
    // Waiting goes on when a line or sound ends.
    steps.setRows({
        {FirstIntro,
         [this, barsIn] {
             kit.sayThen({"KVB_ZAD_0241.ogg", "KVB_ZAD_0242.ogg"}, barsIn(HowToPlay));
         }},
        {LaterIntro, [this, barsIn] { kit.sayThen({LaterIntros[std::rand() % 3]}, barsIn(Prompt)); }},
        {HowToPlay, [this] { showHowToPlay("KVB_BN_0504.ogg", scene.stylus, 35, Prompt); },
         [this](unsigned elapsed) { howToPlayFrame(elapsed); }},
        {Prompt, [this] { ask(false); }},
        {PromptAfterSecondWrong, [this] { ask(true); }},
        {AwaitTap, [this] { acceptingAnswer = true; }, nullptr, NORMAL_IP_TIME, IdleHint::Over, go(Reprompt)},
        {Reprompt, [this] { kit.say({Reminder}, AwaitTap); }},
        {Judging, [this] { judge(); }},
        {RightMoves,
         [this]
         {
             // The push fills the hero's animation queue before HeroMoving starts to watch it. The
             // other way round, the empty queue would look like a finished move.
             PushCharacterAnimation(drawAnimation());
             kit.steps.go(HeroMoving);
         }},
        {WrongFlash,
         [this]
         {
             audioPlayer->playSfx(FlashSound, nullptr, EffectVolume, false);
             if (scene.heroController)
             {
                 scene.heroController->pushAnimation("hitflash");
                 scene.heroController->pushAnimation("hitflash");
             }
             kit.steps.go(HeroMoving);
         }},
        {HeroMoving, nullptr,
         [this, heroStill](unsigned)
         {
             if (!heroStill())
                 return;
             audioPlayer->stopSfx();
             scrollDirection = 0;
             kit.steps.go(Feedback);
         }},
        {Feedback, [this] { feedback(); }},
        {Reveal,
         [this]
         {
             // The question ended without a right answer, so no move has been recorded for it yet.
             // One is drawn here unseen, so that the outro still has a move for this question.
             drawAnimation();
             std::vector<std::string> lines = {ThisOne};
             // After the third question no other follows, and this line is left out.
             if (currentQuestion < 2)
                 lines.push_back(NowYouKnow);
             scene.EnableButtonHighlight(question().answer, true);
             kit.say(lines, this, &Zad::RevealAnswerSpeechCallback);
             kit.steps.go(Waiting);
         }},
        {NextQuestion,
         [this]
         {
             hintLevel = 0;
             wrongTries = 0;
             ++currentQuestion;
             kit.steps.go(currentQuestion >= NUM_QUESTIONS ? FadingOut : NewQuestion);
         }},
        {NewQuestion,
         [this]
         {
             scene.LoadQuestionArt(question());
             kit.steps.go(Prompt);
         }},
        {FadingOut, nullptr, [this](unsigned elapsed) { fade(false, float(elapsed) / FADE_OUT_TIME, HidingBars); }},
        {HidingBars,
         [this]
         {
             // The bars go while the light is at 0, so their disappearance is not seen.
             scene.hideBars();
             kit.steps.go(FadingIn);
         }},
        {FadingIn, nullptr, [this](unsigned elapsed) { fade(true, float(elapsed) / FADE_IN_TIME, Scoring); }},
        {Scoring, [this] { scoreRound(); }},
        {ShakePrompt,
         [this, shakeLine] {
             kit.say({OutroLeadIns[Random<int>::intervalRandom(0, 2)], shakeLine()});
         },
         nullptr, OUTRO_SHAKE_IP_TIME, IdleHint::Over, [this, shakeLine] { kit.say({shakeLine()}); }},
        {OutroLeadIn,
         [this]
         {
             kit.say({OutroLeadIns[Random<int>::intervalRandom(0, 2)]}, OutroStart);
             kit.steps.go(Waiting);
         }},
        {OutroStart,
         [this]
         {
             outroIndex = 0;
             PlayOutroAnimations();
             kit.steps.go(OutroMoves);
         }},
        {OutroMoves, nullptr,
         [this, heroStill](unsigned)
         {
             if (!heroStill())
                 return;
             // Moves 0, 1 and 2 are played in turn: the index is raised when the hero comes to
             // rest, and at 3 the closing speech begins.
             if (++outroIndex <= 2)
                 PlayOutroAnimations();
             else
                 kit.steps.go(OutroSpeech);
         }},
        {OutroSpeech,
         [this]
         {
             audioPlayer->stopSfx();
             scrollDirection = 0;
             const char* line = correctCount == 3   ? AllRight[std::rand() % 3]
                                : correctCount == 2 ? TwoRight[std::rand() % 3]
                                                    : Thanks;
             sayClosingLine(line);
             kit.steps.go(Waiting);
         }},
        tutorialAway(TutorialAway, Prompt),
    });
}

void MultipleChoiceZadGameState::ask(bool afterSecondWrong)
{
    const MultipleChoiceStruct& asked = question();
    // After a wrong try the player may tap while the prompt is still being spoken. A first asking
    // has to be heard out, as AwaitTap is then what opens the answers.
    if (wrongTries > 0)
        acceptingAnswer = true;
    else
        noteAsked(asked.answer, kAskedNote, asked.answer);
    const int line = currentQuestion == 0 ? 0 : Random<int>::intervalRandom(0, 2);
    kit.say(promptLines(asked, line, afterSecondWrong, level, sublevel), AwaitTap);
}

void MultipleChoiceZadGameState::judge()
{
    const bool right = judged(question().answer);
    // The line's end is given its target step first, and the round is then parked in Waiting, so
    // neither the sound nor the move starts twice. feedback and ButtonReleaseCallback use the same
    // pair of calls.
    kit.say({right ? RightSound : WrongSound}, right ? RightMoves : WrongFlash);
    kit.steps.go(Waiting);
}

void MultipleChoiceZadGameState::feedback()
{
    std::vector<std::string> lines;
    int next = NextQuestion;
    if (chosenAnswer == question().answer)
    {
        lines.push_back(Praise[Random<int>::intervalRandom(0, 4)]);
        // A right answer after a wrong try is praised but not counted, so correctCount holds
        // first-try answers.
        if (wrongTries == 0)
            ++correctCount;
    }
    else
    {
        // The first wrong try leads back to Prompt, the second to PromptAfterSecondWrong with its
        // extra line, and the third to Reveal.
        ++wrongTries;
        Debug::assertion(wrongTries >= 1 && wrongTries <= 3, "WA Count should be 1 - 3");
        if (wrongTries < 3)
        {
            lines.push_back(TryAgain[Random<int>::intervalRandom(0, 4)]);
            next = wrongTries == 1 ? Prompt : PromptAfterSecondWrong;
        }
        else
        {
            lines.push_back(ShowYou);
            next = Reveal;
        }
    }
    kit.say(lines, next);
    kit.steps.go(Waiting);
}

// Moves the light by change and goes to next once the end is reached.
void MultipleChoiceZadGameState::fade(bool in, float change, int next)
{
    const float intensity = float(sceneLight->intensity) + (in ? change : -change);
    const bool done = in ? intensity >= 1.5f : intensity <= 0.0f;
    // The value is clamped so that a long frame cannot overshoot: 0.4 less a change of 0.5 is
    // stored as 0, not -0.1.
    sceneLight->intensity = tFixed(!done ? intensity : in ? 1.5f : 0.0f);
    if (done)
        kit.steps.go(next);
}

void MultipleChoiceZadGameState::scoreRound()
{
    // Level 3 and level 2, sublevel 9 are Zad's milestones, checked (with the "Level Up"
    // pop-up) only when two rounds were averaged.
    class ZadRule : public AveragedRule
    {
    public:
        void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override
        {
            // Levels count from 0 here, so this is the ninth sublevel of the second level.
            if (outcome.level == 1 && outcome.sublevel == 8)
                end.grant(AchievementName::Type(24));
        }
    };
    const RoundEnd::Game game = {GameCharacter::Zad, LS_Game::MultipleChoice, AchievementName::Type(10), 3};
    // The score is a fraction of three questions: two right on the first try give about 0.67.
    finishRound(game, float(correctCount) / 3.0f, ZadRule(), OutroSpeech, ShakePrompt, OutroLeadIn);
}

// Callbacks.

void MultipleChoiceZadGameState::RevealAnswerSpeechCallback(AudioEventArgs const& args)
{
    // The highlight goes out when the first line is over, so it does not stay lit during
    // NowYouKnow. Finished puts it out again, which does no harm, and is the status that moves the
    // round on.
    if (args.status == AudioEventArgs::ItemFinished)
        scene.EnableButtonHighlight(question().answer, false);
    else if (args.status == AudioEventArgs::Finished)
    {
        scene.EnableButtonHighlight(question().answer, false);
        kit.steps.go(NextQuestion);
    }
}

void MultipleChoiceZadGameState::ButtonReleaseCallback(UIEventArgs const& args)
{
    kit.steps.quietRestart();
    if (!args.sender)
        return;
    const int position = int(args.sender->tag);
    const MultipleChoiceStruct& asked = question();
    // A button beyond this question's choices is ignored, as is a tap made while answers are
    // closed.
    if (position >= asked.choices || !acceptingAnswer)
        return;
    // Closed before the number is spoken, so a second tap cannot change chosenAnswer ahead of
    // judge.
    acceptingAnswer = false;
    chosenAnswer = position;
    std::vector<std::string> said;
    fillNumberAudioList(ZadAnimStationScene::shownNumber(asked, position), said, true);
    kit.say(said, Judging);
    kit.steps.go(Waiting);
}

// The hero and the scene.

void MultipleChoiceZadGameState::PushCharacterAnimation(CharacterAnimation::Type type)
{
    if (!scene.heroController)
        return;
    // Cleared before the method is added, or each further move would add another callback and its
    // sounds would start more than once.
    scene.heroController->animationEvent.clear();
    scene.heroController->animationEvent += AnimationEvent::fromMethod(this, &Zad::CharacterAnimationEndCallback);
    ZadWorld::Moves moves;
    // With no moves for this kind the queue gets nothing new, and the steps that wait for the hero
    // go on as soon as it is empty.
    if (!ZadWorld::moves(int(type), heroIndex, heroIndex == Hamster ? 2 : Celebrations, moves))
        return;
    ZadWorld::perform(moves, scene.hero, *scene.heroController, heroIndex, facingLeft);
    audioPlayer->playSfx(ZadWorld::kHeroSounds[moves.effect], nullptr, EffectVolume, false);
    scrollDirection = moves.direction;
}

void MultipleChoiceZadGameState::CharacterAnimationEndCallback(AnimationEventArgs const& args)
{
    // A negative effect means the next animation has no sound of its own, and the current one is
    // left to play.
    const int effect = ZadWorld::effectOf(args.nextAnimation);
    if (effect >= 0)
        audioPlayer->playSfx(ZadWorld::kHeroSounds[effect], nullptr, EffectVolume, false);
}

void MultipleChoiceZadGameState::SetTextureDirectionToGoRight(bool goRight)
{
    ZadWorld::turn(scene.hero, heroIndex, facingLeft, goRight);
}

void MultipleChoiceZadGameState::PlayOutroAnimations()
{
    // An index past the recorded moves plays nothing, so OutroMoves finds the hero still and
    // counts on.
    if (outroIndex < int(outroAnimations.size()))
        PushCharacterAnimation(outroAnimations[std::size_t(outroIndex)]);
}

// Keys, hints and the shake.

void MultipleChoiceZadGameState::PlayTutorial()
{
    const Tutorial tutorial = tutorialFor(level, sublevel, question());
    launchTutorial(tutorial.module, tutorial.parameters, TutorialAway);
}

void MultipleChoiceZadGameState::hint()
{
    // Outside AwaitTap a hint is noted but changes no step. In ShakePrompt it also repeats the
    // instruction to shake.
    if (!kit.steps.is(AwaitTap))
    {
        noteHint();
        if (kit.steps.is(ShakePrompt))
            kit.say({Application::isHalvix() ? ShakeTablet : ShakeHandheld});
        return;
    }
    kit.steps.go(HintPassing);
    noteHint();
    switch (hintLevel)
    {
    case 0:
        acceptingAnswer = true;
        kit.steps.go(Prompt);
        break;
    case 1: PlayTutorial(); break;
    default:
        acceptingAnswer = true;
        kit.steps.go(HowToPlay);
        break;
    }
    // Hints go round: the prompt, the tutorial, the how-to-play, then the prompt again.
    // NextQuestion sets the count back to 0.
    hintLevel = (hintLevel + 1) % 3;
}

void MultipleChoiceZadGameState::fillOutroAnimations()
{
    // A round cut short by the developer keys may have recorded too few moves, so the list is
    // filled up to one for each question.
    while (outroAnimations.size() < std::size_t(NUM_QUESTIONS))
        drawAnimation();
}

void MultipleChoiceZadGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    kit.steps.quietRestart();
    const std::uint32_t keys = button.buttonState;
    // During the fades openQuitQuestion is told not to open. If it returns false, the key goes on
    // to the wrong-key test below.
    const bool fading = kit.steps.is(FadingOut) || kit.steps.is(HidingBars) || kit.steps.is(FadingIn);
    if (keys & kButtonHint)
        hint();
    else if (!((keys & kButtonHome) && openQuitQuestion(!fading)))
    {
        const std::uint32_t unused = Application::isHalvix() ? 0x0Fu : 0xFFu;
        if (keys & unused)
            playWrongKey();
    }
    developerKeys(
        keys, {FirstIntro, Prompt, AwaitTap}, NUM_QUESTIONS, NewQuestion, Scoring,
        [this]
        {
            // The intro's end brings the bars and the answers in; cut short, it never ends.
            if (kit.steps.is(FirstIntro))
                scene.PlayScreenBarAnimations();
        },
        [this] { fillOutroAnimations(); });
    MultipleChoiceGame::processButtonEvent(button);
}

void MultipleChoiceZadGameState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    if (kit.steps.is(ShakePrompt) && shaken(sample))
    {
        audioPlayer->stopSpeech();
        // Leaving ShakePrompt at once keeps the next samples of the same shake from starting the
        // sound again.
        kit.steps.go(Waiting);
        // The outro follows the shake's sound once it is over, played out or stopped.
        audioPlayer->playSfx(ShakeSound, kit.steps.afterLine(OutroStart, StepRunner::Ended, Waiting), EffectVolume,
                             false);
    }
    MultipleChoiceGame::processAccelerometerEvent(sample);
}

} // namespace Vandrel
