/*
 * Plays a round of potion questions as a chain of steps. load() builds the scene and the first
 * question, begin() starts an intro, and from there the table in setUpSteps() says what a step
 * does, while the end of a speech line, a dropper animation or a fade moves the game on. A tap
 * leads through ANSWER_CHOSEN and CHECK_ANSWER to the right or wrong branch, then to another try,
 * the next question or the scoring and mixing. currentQuestion, wrongTries, hintLevel and
 * acceptingAnswer are shared by these paths, so the order in which they and the step change
 * matters.
 */
#include "Vandrel/MultipleChoice/MultipleChoiceRudGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/MultipleChoice/PotionEquation.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/UIBase.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Vandrel
{

const Rtti MultipleChoiceRudGameState::RuntimeType("Vandrel.MultipleChoiceRudGameState",
                                                   &MultipleChoiceGame::RuntimeType);

const char* const MultipleChoiceRudGameState::kAskedNote = "rud potion question asked";

namespace
{

typedef MultipleChoiceRudGameState Rud;
typedef Event<void, const AnimationEventArgs&> AnimationEvent;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

const char* const Music = "h_SX_RudGame1Music_6.ogg";
const char* const HintSound = "h_WIXL_HintButtonSfx_6.ogg";
const char* const SelectSound = "h_SX_SelectSfx_6.ogg";
const char* const RightSound = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const WrongSound = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const RightDrip = "SX_PotionCA.ogg";
const char* const WrongDrip = "SX_PotionWA.ogg";
const char* const MixSound = "SX_PotionMix.ogg";
const char* const HalfSecond = "half_second_silence.ogg";
const char* const Reminder = "KVB_BN_0589.ogg";
const char* const ShakeTablet = "KVB_BN_0590.ogg";
const char* const ShakeHandheld = "KVB_BN_4005.ogg";
const char* const ListenCarefully = "KVB_BN_0206.ogg";
const char* const OneOf = "KVB_BN_0592.ogg";
const char* const ManyOf = "KVB_BN_0591.ogg";
const char* const NowYouKnow = "ZOHBN0321.ogg";
const char* const Intro[5] = {"KVB_RUD_0159.ogg", HalfSecond, "KVB_RUD_0160.ogg", HalfSecond, "KVB_RUD_0161.ogg"};
const char* const LaterIntros[3] = {"KVB_RUD_0164.ogg", "KVB_RUD_0166.ogg", "KVB_RUD_0167.ogg"};
// Spoken lines sit at the even indices with silences between them. startHowToPlay() attaches its
// actions by index, so adding or removing an entry means changing those indices too.
const char* const HowToPlay[11] = {"VRU_BN_0046.ogg", HalfSecond, "KVB_BN_1028.ogg", HalfSecond,
                                   "KVB_BN_1029.ogg", HalfSecond, "KVB_BN_0580.ogg", HalfSecond,
                                   "KVB_BN_0581.ogg", HalfSecond, "KVB_BN_0582.ogg"};
const char* const LaterPrompts[3] = {"KVB_BN_0583.ogg", "KVB_BN_0585.ogg", "KVB_BN_0586.ogg"};
const char* const Progress[5] = {"KVB_RUD_0169.ogg", "KVB_RUD_0170.ogg", "KVB_RUD_0171.ogg", "KVB_RUD_0172.ogg",
                                 "KVB_RUD_0177.ogg"};
const char* const Encouragement[5] = {"KVB_RUD_0098.ogg", "KVB_RUD_0179.ogg", "KVB_RUD_0181.ogg", "KVB_RUD_0183.ogg",
                                      "KVB_RUD_0184.ogg"};
// WAEncouragementSpeechAudioCallback() counts these items: the right answer blinks from the end of
// the first to the end of the second.
const char* const Reveal[3] = {"KVB_RUD_0185.ogg", "KVB_BN_0524.ogg", "one_second_silence.ogg"};
const char* const AllRight[3] = {"KVB_RUD_0187.ogg", "KVB_RUD_0188.ogg", "KVB_RUD_0190.ogg"};
const char* const ThreeRight[3] = {"KVB_RUD_0194.ogg", "KVB_RUD_0195.ogg", "KVB_RUD_0196.ogg"};
const char* const Thanks = "KVB_RUD_2001.ogg";
// Indexed by the chosen slot, so the order must follow the slots: 0 plays "left" and 2 plays
// "right".
const char* const ForegroundMoves[3] = {"left", "mid", "right"};

const float TapMs = 750.0f;
// Shift per slot for a wrong answer: slot 1 moves the character by 60, slot 2 by 120.
const int AnswerMoveX = 60;

void play(const BlinkControllerPtr& blinker) { RudPotionScene::blink(blinker, true); }

void stop(const BlinkControllerPtr& blinker) { RudPotionScene::blink(blinker, false); }

void push(const CharacterControllerPtr& controller, const std::string& animation)
{
    if (controller)
        controller->pushAnimation(animation);
}

// A missing controller counts as drained, so a step that waits for its animations cannot hang on
// it.
bool drained(const CharacterControllerPtr& controller) { return !controller || controller->animationQueue.empty(); }

} // namespace

// The step table holds callbacks that capture this, so the state has to stay at one address for as
// long as the steps can run.
MultipleChoiceRudGameState::MultipleChoiceRudGameState() : scene(*this) { setUpSteps(); }

MultipleChoiceRudGameState::~MultipleChoiceRudGameState()
{
    // The placards and the dialog call back into this state: the loader must be done.
    joinLoader();
}

// Tables.

std::vector<std::string> MultipleChoiceRudGameState::promptLines(int type, bool firstQuestion, int line,
                                                                 bool afterSecondWrong)
{
    Debug::assertion(type >= 0 && type < PotionQuestion::kTypes, "Level not supported");
    // line is read only for later questions, where it indexes LaterPrompts unchecked and must be 0
    // to 2. A first question picks its recordings by type instead; type 6, for instance, gets a
    // single one.
    std::vector<std::string> lines;
    if (!firstQuestion)
        lines.push_back(LaterPrompts[line]);
    else if (type == 6 || type == 11)
        lines.push_back("KVB_BN_0588.ogg");
    else if (PotionQuestion::isNumbersOnly(type))
        lines.push_back("KVB_BN_0587.ogg");
    else
        lines = {"KVB_BN_0583.ogg", "KVB_BN_0584.ogg"};
    if (afterSecondWrong)
        lines.push_back(ListenCarefully);
    return lines;
}

// Life cycle.

void MultipleChoiceRudGameState::enter()
{
    openVisit(GameCharacter::Rud, "RUD1",
              [](unsigned l, unsigned s) { return int(PotionQuestion::determineQuestionID(l, s)); });
    MultipleChoiceGame::enter();
}

void MultipleChoiceRudGameState::load()
{
    // Comes first because the menu, the equation text and the question art below are all put into
    // this scene.
    scene.load([this](UIEventArgs const& args) { ButtonReleaseCallback(args); });
    // The record holds no negative level; a broken one plays the first.
    if (level < 0 || sublevel < 0)
        level = sublevel = 0;
    loadQuitDialog();
    scene.LoadMenu();
    quitRequested = false;
    setHardwareButtons(12);

    // Type and potion are set on the question before it is generated and before its art is chosen,
    // as all of these work on the same object.
    InitializeQuestionType();
    GenerateQuestion();
    scene.LoadQuestionArt(question);

    uiManager.setActiveUIScene(orthographicRoot, true);
    MultipleChoiceGame::load();
}

void MultipleChoiceRudGameState::begin()
{
    // The two entry steps differ in what follows: INTRO goes on to HOW_TO_PLAY, SUBSEQUENT_INTRO
    // straight to QUESTION_PROMPT.
    startRound(Music, kIntroFlag, INTRO, SUBSEQUENT_INTRO);
    MultipleChoiceGame::begin();
}

void MultipleChoiceRudGameState::exit()
{
    // The loader has to finish before the scene is released, or it could still be working on what
    // is being let go.
    joinLoader();
    scene.release();
    MultipleChoiceGame::exit();
}

// Questions and their art.

void MultipleChoiceRudGameState::InitializeQuestionType()
{
    question.questionType = PotionQuestion::questionTypeFor(level, sublevel);
    question.potionType = PotionQuestion::potionFor(player->picks[0]);
}

void MultipleChoiceRudGameState::askInstead(const PotionQuestion& replaced)
{
    // Swaps the question in place and redraws it. The step, the question count and the wrong tries
    // stay as they are, so the round goes on from the same point.
    question = replaced;
    scene.UpdateEquationText(question);
    scene.LoadQuestionArt(question);
}

void MultipleChoiceRudGameState::GenerateQuestion()
{
    // Refreshes only the equation text. Both callers load the matching art right afterwards, and a
    // new caller has to do the same.
    question.generate(currentQuestion);
    scene.UpdateEquationText(question);
}

// The steps.

void MultipleChoiceRudGameState::playEffect(const char* file)
{
    // No callback is passed, so no step waits for an effect to end.
    audioPlayer->playSfx(file, nullptr, kEffectVolume, false);
}

void MultipleChoiceRudGameState::setUpSteps()
{
    StepRunner& steps = kit.steps;
    // next is copied because the returned function runs long after this call. The runner is held
    // by reference, which works since it is a member and not a local.
    const auto go = [&steps](int next) { return [&steps, next] { steps.go(next); }; };
    // Serves both as the entry action and as the idle action of SHAKE_PROMPT, so the line comes
    // again while nobody shakes. It names no next step; the accelerometer or a key has to end the
    // wait.
    const auto shakeLine = [this] { kit.say({Application::isHalvix() ? ShakeTablet : ShakeHandheld}); };
    // Builds a frame action that holds its step until both characters have played out. On the way
    // to MIX_FINISH it starts the mix again, so with the one from MIX_POTION the mix plays twice
    // before OUTRO.
    const auto mixed = [this](int next)
    {
        return [this, next](unsigned)
        {
            if (!mixersIdle())
                return;
            if (next == MIX_FINISH)
                mixOnce();
            kit.steps.go(next);
        };
    };
    // A row holds the step, its entry action and its frame action, then the idle time and what to
    // do when it runs out. WAITING, ANSWER_CHOSEN and HINT have no row: speech or callbacks
    // started elsewhere lead out of them.
    steps.setRows({
        {INTRO, [this] { kit.say(std::vector<std::string>(std::begin(Intro), std::end(Intro)), HOW_TO_PLAY); }},
        {SUBSEQUENT_INTRO, [this] { kit.say({LaterIntros[std::rand() % 3]}, QUESTION_PROMPT); }},
        // The stylus taps while the placard is named, and stops with the last line.
        {HOW_TO_PLAY, [this] { startHowToPlay(); }, [this](unsigned elapsed) { howToPlayFrame(elapsed, 7, 9); }},
        {QUESTION_PROMPT, [this] { StartQuestionPrompt(); }},
        {REPEAT_PROMPT, [this] { StartQuestionPrompt(); }},
        {WAIT_FOR_ANSWER, [this] { acceptingAnswer = true; }, nullptr, kIdleMs, IdleHint::AtLeast, go(IDLE_PROMPT)},
        {IDLE_PROMPT, [this] { kit.say({Reminder}, WAIT_FOR_ANSWER); }},
        {CHECK_ANSWER, [this] { checkAnswer(); }},
        {CORRECT_ANSWER, [this] { rightAnswer(); }},
        {WRONG_ANSWER, [this] { wrongAnswer(); },
         [this](unsigned elapsed)
         {
             // The fade begins only when the wrong drip has ended and startTint() was called.
             // Until then the frames do nothing, and the frame that completes the fade moves on.
             if (scene.tintFading() && scene.runTintFade(elapsed))
                 kit.steps.go(WRONG_ENCOURAGEMENT);
         }},
        {AFTER_CORRECT, nullptr, [this](unsigned) { afterCorrect(); }},
        {NEXT_QUESTION,
         [this]
         {
             // The art is loaded from the question just generated, so these two calls cannot
             // change places.
             GenerateQuestion();
             scene.LoadQuestionArt(question);
             kit.steps.go(QUESTION_PROMPT);
         }},
        {WRONG_ENCOURAGEMENT, [this] { PlayWAEncouragementSpeech(); }},
        {ROUND_END, [this] { endRound(); }},
        {SHAKE_PROMPT, shakeLine, nullptr, kIdleMs, IdleHint::Over, shakeLine},
        {MIX_POTION,
         [this]
         {
             // The sound is started here once, while the animation is repeated by the following
             // step.
             playEffect(MixSound);
             mixOnce();
             kit.steps.go(MIX_REPEAT);
         }},
        {MIX_REPEAT, nullptr, mixed(MIX_FINISH)},
        {MIX_FINISH, nullptr, mixed(OUTRO)},
        {OUTRO, [this] { PlayOutroAudio(); }},
    });
}

void MultipleChoiceRudGameState::checkAnswer()
{
    const bool right = chosenAnswer == question.correctSlot;
    // Slot 0 needs no shift. The move is relative and does not add up over several tries, because
    // ButtonReleaseCallback() puts the character back at the origin on each accepted tap.
    if (!right && chosenAnswer > 0 && scene.answerCharacter)
        scene.answerCharacter->movePosition(tFixed(AnswerMoveX * chosenAnswer), tFixed(), tFixed());
    judged(question.correctSlot);
    // The drip follows the sound once it is over, played out or stopped.
    kit.say({right ? RightSound : WrongSound},
            kit.steps.afterLine(right ? CORRECT_ANSWER : WRONG_ANSWER, StepRunner::Ended));
}

void MultipleChoiceRudGameState::rightAnswer()
{
    const CharacterControllerPtr& dropper = scene.dropperControllers.at(std::size_t(question.correctSlot));
    push(scene.foregroundController, ForegroundMoves[chosenAnswer]);
    scene.showAnswer(question);
    // Only an answer without a wrong try before it counts towards the score, so this test must
    // precede the reset of wrongTries.
    if (wrongTries == 0)
        ++correctCount;
    // Counted up here, before the drip ends, so afterCorrect() already sees the number of the next
    // question. The question itself stays until NEXT_QUESTION generates another.
    ++currentQuestion;
    hintLevel = 0;
    wrongTries = 0;
    drip(dropper, RightDrip, &Rud::EndCorrectAnswerAnimationCallback);
}

void MultipleChoiceRudGameState::wrongAnswer()
{
    // The dropper of the tapped slot drips here, while rightAnswer() uses the one of the correct
    // slot. at() throws if the slot has no entry.
    const CharacterControllerPtr& dropper = scene.dropperControllers.at(std::size_t(chosenAnswer));
    push(scene.foregroundController, ForegroundMoves[chosenAnswer]);
    // Raised before the drip, since the encouragement that follows chooses between another try and
    // the reveal by this count.
    ++wrongTries;
    drip(dropper, WrongDrip, &Rud::EndWrongAnswerAnimationCallback);
}

void MultipleChoiceRudGameState::drip(const CharacterControllerPtr& dropper, const char* sound,
                                      void (MultipleChoiceRudGameState::*dripped)(AnimationEventArgs const&))
{
    playEffect(sound);
    // Without a dropper no animation would ever end, so the callback is called at once with
    // made-up arguments. They name "action", which dripEnded() looks for, and carry a null
    // controller, which it checks before use.
    if (dropper)
    {
        dropper->pushAnimation("action");
        dropper->animationEvent += AnimationEvent::fromMethod(this, dripped);
    }
    else
        (this->*dripped)(AnimationEventArgs{"action", "", true, nullptr});
}

void MultipleChoiceRudGameState::afterCorrect()
{
    // Runs each frame and returns until the last dropper has emptied its queue, including the
    // "action1" that dripEnded() adds.
    for (const CharacterControllerPtr& dropper : scene.dropperControllers)
        if (!drained(dropper))
            return;
    // Leaving AFTER_CORRECT at once keeps the next frame from coming back here, which would draw
    // the random number and start the speech again.
    kit.steps.go(WAITING);
    const int after = currentQuestion > NUM_QUESTIONS - 1 ? ROUND_END : NEXT_QUESTION;
    if (correctCount == 1 || correctCount == 3 + Random<int>::unitRandom())
        kit.say({Progress[Random<int>::intervalRandom(0, 4)]}, after);
    else
        kit.steps.go(after);
}

// Speech.

void MultipleChoiceRudGameState::StartQuestionPrompt()
{
    // After one or two wrong tries the child may answer while the prompt is still playing.
    // Otherwise taps are refused until WAIT_FOR_ANSWER.
    if (wrongTries == 1 || wrongTries == 2)
        acceptingAnswer = true;
    noteAsked(question.correctSlot, kAskedNote, question.correctSlot);
    const bool first = currentQuestion == 0;
    // The first question has its own recordings, so nothing is drawn for it.
    const int line = first ? 0 : Random<int>::intervalRandom(0, 2);
    // The extra line needs both the repeat step and a second wrong try; a prompt played again
    // after a hint runs as QUESTION_PROMPT and leaves it out.
    const std::vector<std::string> lines =
        promptLines(question.questionType, first, line, kit.steps.is(REPEAT_PROMPT) && wrongTries == 2);
    play(scene.questionMarkBlinker);
    kit.say(lines, this, &Rud::QuestionPromptCallback);
}

void MultipleChoiceRudGameState::PlayWAEncouragementSpeech()
{
    // Tries one and two lead back to the same question. The third falls through to the reveal, and
    // the question is given up without raising correctCount.
    if (wrongTries < 3)
    {
        kit.say({Encouragement[std::rand() % 5]}, REPEAT_PROMPT);
        return;
    }
    ++currentQuestion;
    hintLevel = 0;
    std::vector<std::string> lines(std::begin(Reveal), std::end(Reveal));
    // currentQuestion has already been raised, so this asks whether another question follows. If
    // so, its tries start at 0; after the last one a closing line is added instead.
    if (currentQuestion <= NUM_QUESTIONS - 1)
        wrongTries = 0;
    else
        lines.push_back(NowYouKnow);
    kit.say(lines, this, &Rud::WAEncouragementSpeechAudioCallback);
}

void MultipleChoiceRudGameState::PlayOutroAudio()
{
    // Stays in place for fewer than three right answers; 3 draws from ThreeRight, 4 or more from
    // AllRight.
    const char* line = Thanks;
    if (correctCount >= 4)
        line = AllRight[std::rand() % 3];
    else if (correctCount == 3)
        line = ThreeRight[std::rand() % 3];
    else
        std::rand(); // drawn and let go, as for the other lines
    sayClosingLine(line);
}

void MultipleChoiceRudGameState::PlayTappingAnimation()
{
    // Only the height depends on the device. The sweep itself runs over 20 units, from 360 to 380
    // plus the handheld offset.
    const tFixed y(Application::isHalvix() ? 210 : 195);
    kit.sweep.start(scene.stylus, Vector3<tFixed>(handheldOffsetX + tFixed(360), y, RudPotionScene::STYLUS_Z_OFFSET),
                    Vector3<tFixed>(handheldOffsetX + tFixed(380), y, RudPotionScene::STYLUS_Z_OFFSET), TapMs,
                    IdleHint::AtLeast);
}

// Callbacks.

void MultipleChoiceRudGameState::startHowToPlay()
{
    // One row a recording: the equation's parts blink, and the stylus taps, as the
    // recording before theirs ends.
    std::vector<DemonstrationStep> steps(sizeof HowToPlay / sizeof HowToPlay[0]);
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i].line = {HowToPlay[i]};
    const auto move = [](void (MultipleChoiceRudGameState::*method)(Demonstration&), Rud* game)
    { return DemonstrationStep::Move::fromMethod(game, method); };
    // These are the even rows, which hold speech. The actions build on one another: a later one
    // stops what an earlier one set blinking, so they need to keep this order.
    steps[2].started += move(&Rud::pointAtEqualSign, this);
    steps[4].started += move(&Rud::pointAtGivenParts, this);
    steps[6].started += move(&Rud::tapPlacard, this);
    steps[8].started += move(&Rud::pointAtQuestionMark, this);
    steps[10].started += move(&Rud::pointAtEqualSignAgain, this);
    showHowToPlay(steps, scene.stylus, QUESTION_PROMPT,
                  [this]
                  {
                      // The last row leaves the equal sign blinking with no later row to stop it,
                      // so that is done here.
                      stop(scene.questionMarkBlinker);
                      stop(scene.equalSignBlinker);
                  });
}

void MultipleChoiceRudGameState::pointAtEqualSign(Demonstration&) { play(scene.equalSignBlinker); }

void MultipleChoiceRudGameState::pointAtGivenParts(Demonstration&)
{
    stop(scene.equalSignBlinker);
    for (const BlinkControllerPtr& blinker : scene.givenPartBlinkers(question))
        play(blinker);
}

void MultipleChoiceRudGameState::tapPlacard(Demonstration&)
{
    // The list is asked for again rather than kept, which gives the same parts because the
    // question does not change during the demonstration.
    for (const BlinkControllerPtr& blinker : scene.givenPartBlinkers(question))
        stop(blinker);
    PlayTappingAnimation();
}

void MultipleChoiceRudGameState::pointAtQuestionMark(Demonstration&) { play(scene.questionMarkBlinker); }

void MultipleChoiceRudGameState::pointAtEqualSignAgain(Demonstration&)
{
    stop(scene.questionMarkBlinker);
    play(scene.equalSignBlinker);
}

void MultipleChoiceRudGameState::QuestionPromptCallback(AudioEventArgs const& args)
{
    // The question mark blinks through the first recording only; the other two branches stop it as
    // well, in case the prompt ends before that.
    if (args.status == AudioEventArgs::ItemFinished)
    {
        if (kit.itemsHeard() == 1)
            stop(scene.questionMarkBlinker);
    }
    else if (args.status == AudioEventArgs::Finished)
    {
        stop(scene.questionMarkBlinker);
        kit.steps.go(WAIT_FOR_ANSWER);
    }
    else if (args.status == AudioEventArgs::Stopped)
    {
        stop(scene.questionMarkBlinker);
        // A tap that cuts the prompt short has already set ANSWER_CHOSEN. Going to WAIT_FOR_ANSWER
        // then would accept a second answer while the first is being read out.
        if (!kit.steps.is(ANSWER_CHOSEN))
            kit.steps.go(WAIT_FOR_ANSWER);
    }
}

void MultipleChoiceRudGameState::WAEncouragementSpeechAudioCallback(AudioEventArgs const& args)
{
    // correctSlot still belongs to the question just given up, since a new one is generated only
    // in NEXT_QUESTION.
    const BlinkControllerPtr& right = scene.answerBlinkers.at(std::size_t(question.correctSlot));
    if (args.status == AudioEventArgs::ItemFinished)
    {
        if (revealItemsPlayed() == 1)
            play(right);
        else if (revealItemsPlayed() == 2)
            stop(right);
    }
    else if (args.status == AudioEventArgs::Finished)
    {
        stop(right);
        // Uses the count that PlayWAEncouragementSpeech() raised before the speech began.
        kit.steps.go(currentQuestion > NUM_QUESTIONS - 1 ? ROUND_END : NEXT_QUESTION);
    }
}

void MultipleChoiceRudGameState::ButtonReleaseCallback(UIEventArgs const& args)
{
    // Comes before the checks, so a tap that is refused below restarts the quiet time as well.
    kit.steps.quietRestart();
    if (!args.sender)
        return;
    // The tag carries the slot number. It is checked against kSlots before it indexes answerSlots.
    const int slot = int(args.sender->tag);
    if (!acceptingAnswer || slot < 0 || slot >= PotionQuestion::kSlots)
    {
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        return;
    }
    // Closed before anything is spoken, so a second tap during the read-out is refused.
    acceptingAnswer = false;
    // Must be set before the new speech is started: QuestionPromptCallback() looks for this step
    // when its prompt is cut off.
    kit.steps.go(ANSWER_CHOSEN);
    if (scene.answerCharacter)
        scene.answerCharacter->setPosition(tFixed(), tFixed(), tFixed(0.2f));
    const PotionQuestion::AnswerSlot& tapped = question.answerSlots[slot];
    std::vector<std::string> lines = {SelectSound};
    // Types 0 and 1 name just the ingredient. For the others the amount comes first: 1 is followed
    // by OneOf, 3 by ManyOf, and then the ingredient.
    if (question.questionType > 1)
    {
        fillNumberAudioList(tapped.amount, lines, true);
        lines.push_back(tapped.amount == 1 ? OneOf : ManyOf);
    }
    lines.push_back(PotionQuestion::GetIngredientSpeech(tapped.ingredient));
    kit.say(lines, CHECK_ANSWER);
    chosenAnswer = slot;
}

bool MultipleChoiceRudGameState::dripEnded(AnimationEventArgs const& args)
{
    // Other animations on the same dropper raise the event too, and only the end of "action"
    // counts as the drip.
    if (args.finishedAnimation != "action")
        return false;
    if (args.controller)
    {
        // Takes off the handler that drip() added. Left on, it would be called again along with
        // the one added for the next drip. Clearing before "action1" is queued also means that its
        // end calls nobody.
        args.controller->animationEvent.clear();
        args.controller->pushAnimation("action1");
    }
    return true;
}

void MultipleChoiceRudGameState::EndCorrectAnswerAnimationCallback(AnimationEventArgs const& args)
{
    if (!dripEnded(args))
        return;
    push(scene.answerController, "ca");
    // An earlier wrong try on this question may have left the tint showing.
    show(scene.wrongTint, false);
    scene.glow();
    kit.steps.go(AFTER_CORRECT);
}

void MultipleChoiceRudGameState::EndWrongAnswerAnimationCallback(AnimationEventArgs const& args)
{
    if (!dripEnded(args))
        return;
    // The step is not changed here. WRONG_ANSWER stays current, and its frame action moves on when
    // the fade started below is done.
    push(scene.answerController, "wa");
    scene.startTint();
}

// The wrong-answer tint, the round end and the mix.

RoundOutcome MultipleChoiceRudGameState::scoreRound(VozidevUdevPlayer& record, AchievementPopUps& popUps,
                                                    int correctCount, boost::shared_ptr<ActivityLogEvent>& activity)
{
    const RoundEnd::Game game = {GameCharacter::Rud, LS_Game::MultipleChoice, AchievementName::Type(12), 3};
    // The share of questions right at the first try, from 0 to 1. Without the casts, integer
    // division would turn anything short of a full score into 0.
    return RoundEnd(record, popUps, game).finish(float(correctCount) / float(NUM_QUESTIONS), AveragedRule(), activity);
}

void MultipleChoiceRudGameState::endRound()
{
    kit.events.roundEnded(scoreRound(*player, *this, correctCount, activityLog));
    // The debug flag skips the mixing altogether. Without an accelerometer nobody could leave
    // SHAKE_PROMPT by shaking, so the mix starts directly.
    kit.steps.go(debugRoundEnd ? OUTRO : Application::hasAccelerometer() ? SHAKE_PROMPT : MIX_POTION);
}

bool MultipleChoiceRudGameState::mixersIdle() const
{
    return drained(scene.mixController) && drained(scene.answerController);
}

void MultipleChoiceRudGameState::mixOnce()
{
    scene.glow();
    push(scene.answerController, "roundend");
}

// Hints.

void MultipleChoiceRudGameState::PlayHintSpeech()
{
    // Hints are taken only while an answer could be given, and not on top of a running hint.
    if (!acceptingAnswer || kit.steps.is(HINT))
        return;
    kit.steps.go(HINT);
    acceptingAnswer = false;
    std::vector<std::string> lines = {HintSound};
    ++hintLevel;
    const int type = question.questionType;
    // Hints go round in threes: the first repeats the prompt, the second points at the parts, the
    // third explains, and a fourth sets the level back to 1. A new question starts at 0, so its
    // first hint is the prompt again.
    if (hintLevel == 1 || hintLevel > 3)
    {
        hintLevel = 1;
        // The prompt follows the chime once it is over, played out or stopped.
        audioPlayer->playSfx(BaseAudio::HintButton, kit.steps.afterLine(QUESTION_PROMPT, StepRunner::Ended, HINT),
                             kEffectVolume);
        return;
    }
    if (hintLevel == 2)
    {
        lines.push_back("KVB_BN_0606.ogg");
        // Each branch adds two recordings, which keeps the list at four items including the chime.
        // HintSpeech2AudioCallback() times its blinking by item number and depends on that.
        if (type >= 6)
            lines.insert(lines.end(), {"KVB_BN_0608.ogg", "KVB_BN_0609.ogg"});
        else
            lines.insert(lines.end(),
                         {type == 2 || type == 3 ? "KVB_BN_0608.ogg" : "KVB_BN_0607.ogg", "KVB_BN_0582.ogg"});
        kit.say(lines, this, &Rud::HintSpeech2AudioCallback);
        return;
    }
    if (type <= 5)
        kit.steps.go(HOW_TO_PLAY);
    else if (type <= 9)
        lines.insert(lines.end(),
                     {"KVB_BN_0610.ogg", "KVB_BN_0611.ogg",
                      PotionQuestion::among(type, {6, 8}) ? "KVB_BN_0612.ogg" : "KVB_BN_0614.ogg", "KVB_BN_0613.ogg"});
    else
    {
        // knownSide() fills in which two terms are known, and their sum is spoken: terms of 3 and
        // 4 give 7.
        int first = 0;
        int second = 0;
        RudPotionScene::knownSide(question, first, second);
        lines.push_back("KVB_BN_0615.ogg");
        fillNumberAudioList(question.terms[first] + question.terms[second], lines, false);
        lines.insert(lines.end(), {"KVB_BN_0611.ogg", "KVB_BN_0616.ogg", "KVB_BN_0617.ogg"});
    }
    kit.say(lines, this, &Rud::HintSpeech3AudioCallback);
}

void MultipleChoiceRudGameState::HintSpeech2AudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // Each finished item hands the blinking on, from the equal sign to the question mark to
        // the given parts. The last of these keeps blinking until the list ends.
        switch (hintItemsPlayed())
        {
        case 1: play(scene.equalSignBlinker); break;
        case 2:
            stop(scene.equalSignBlinker);
            play(scene.questionMarkBlinker);
            break;
        case 3:
            stop(scene.questionMarkBlinker);
            for (const BlinkControllerPtr& blinker : scene.givenPartBlinkers(question))
                play(blinker);
            break;
        default: break;
        }
        return;
    }
    if (args.status != AudioEventArgs::Finished && args.status != AudioEventArgs::Stopped)
        return;
    // A hint can be cut off at any item, so everything it might have set blinking is stopped,
    // whatever it had reached.
    stop(scene.equalSignBlinker);
    stop(scene.questionMarkBlinker);
    for (const BlinkControllerPtr& blinker : scene.givenPartBlinkers(question))
        stop(blinker);
    show(scene.stylus, false);
    // Only a hint heard to its end brings back the prompt. When it was stopped, the step is left
    // to whatever stopped it.
    if (args.status == AudioEventArgs::Finished)
        kit.steps.go(QUESTION_PROMPT);
}

void MultipleChoiceRudGameState::HintSpeech3AudioCallback(AudioEventArgs const& args)
{
    // The count is 1 after the first item, while pointSum() is given positions from 0.
    if (args.status == AudioEventArgs::ItemFinished)
        scene.pointSum(question, hintItemsPlayed() - 1);
    if (!args.ended())
        return;
    // Done for a stopped hint as well as a finished one, before the step can change.
    scene.stopPointingSum(question);
    show(scene.stylus, false);
    if (args.status == AudioEventArgs::Finished)
        kit.steps.go(QUESTION_PROMPT);
}

// Input.

void MultipleChoiceRudGameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    kit.steps.quietRestart();
    MultipleChoiceGame::processTouchEvent(touch);
}

void MultipleChoiceRudGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    kit.steps.quietRestart();
    // One key is acted on per event, with the hint first and home second. Home pressed while a
    // quit is already requested falls through to the last test, where the mask decides which keys
    // get the wrong-key response: four bits on Halvix, eight elsewhere.
    const std::uint32_t keys = button.buttonState;
    if (keys & kButtonHint)
    {
        // The hint's own list starts with its chime.
        noteHint(!kit.steps.is(SHAKE_PROMPT));
        // At the shake prompt there is no question to explain, so the hint key repeats the request
        // to shake.
        if (kit.steps.is(SHAKE_PROMPT))
            kit.say({Application::isHalvix() ? ShakeTablet : ShakeHandheld});
        else
            PlayHintSpeech();
    }
    else if ((keys & kButtonHome) && !quitRequested)
        openQuitQuestion(true);
    else if (keys & (Application::isHalvix() ? 0x0Fu : 0xFFu))
        playWrongKey();
    developerKeys(keys, {INTRO, QUESTION_PROMPT, WAIT_FOR_ANSWER}, NUM_QUESTIONS, NEXT_QUESTION, ROUND_END);
    MultipleChoiceGame::processButtonEvent(button);
}

void MultipleChoiceRudGameState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    // The step is tested first, so samples are examined for a shake only while one is being asked
    // for.
    if (kit.steps.is(SHAKE_PROMPT) && shaken(sample))
        kit.steps.go(MIX_POTION);
    MultipleChoiceGame::processAccelerometerEvent(sample);
}

} // namespace Vandrel
