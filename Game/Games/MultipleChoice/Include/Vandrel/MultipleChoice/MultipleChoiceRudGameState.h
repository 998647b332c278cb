#pragma once
// MultipleChoiceRudGameState is Rud's potion mixer. An equation of ingredient pictures,
// numbers and the signs "+", "=" and "?" sits under a mixing vat; three droppers hang
// over three answer placards, and the child taps the placard that replaces the "?".
// Each question names the tapped placard and judges it: a right one drips its dropper
// into the vat and shows the answer in the equation, a wrong one drips too and tints the
// screen red, and the third wrong try shows the right placard. After five questions the
// level adapts, a shake (or, without an accelerometer, the game itself) mixes the potion
// and Rud closes. The questions are made in code (PotionQuestion), for the potion the
// child picked.
//
// The round runs as numbered steps on the screen kit, moved on by its lines' ends, the
// droppers' and mixers' moves and the child's taps; its moments are raised as the kit's
// events. The hint
// key asks again, then explains the equation while its parts blink with the speech, then
// works the sum (or, for the picture types, shows how to play).
//
// The round's `questionIndex`, `chosenSlot`, `answersEnabled` and `skipShakeOutro` are the
// base's currentQuestion, chosenAnswer, acceptingAnswer and debugRoundEnd.
//
// Frame thread, except load and the steps it calls (the state's loader thread).

#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/MultipleChoice/MultipleChoiceGame.h"
#include "Vandrel/MultipleChoice/PotionQuestion.h"
#include "Vandrel/MultipleChoice/RudPotionScene.h"
#include "Vandrel/Shell/RoundOutcome.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Vandrel
{

class MultipleChoiceRudGameState : public MultipleChoiceGame
{
    VANDREL_GAME_STATE_TYPE(MultipleChoiceRudGameState)

public:
    // The round's steps; -1 waits for a line or a move to choose the next. The gaps are
    // unused numbers.
    enum MC_RUD_GAMESTATE
    {
        WAITING = -1,
        INTRO = 0,
        SUBSEQUENT_INTRO = 1,
        HOW_TO_PLAY = 2,
        QUESTION_PROMPT = 3,
        REPEAT_PROMPT = 4,
        WAIT_FOR_ANSWER = 5,
        HINT = 6,
        ROUND_END = 7,
        ANSWER_CHOSEN = 8,
        CHECK_ANSWER = 9,
        CORRECT_ANSWER = 10,
        WRONG_ANSWER = 11,
        AFTER_CORRECT = 14,
        NEXT_QUESTION = 15,
        WRONG_ENCOURAGEMENT = 17,
        SHAKE_PROMPT = 19,
        MIX_POTION = 20,
        MIX_REPEAT = 21,
        MIX_FINISH = 22,
        OUTRO = 23,
        IDLE_PROMPT = 24
    };

    static constexpr int NUM_QUESTIONS = 5;
    // The player record's flag: the first visit's intro and how-to-play were heard.
    static constexpr int kIntroFlag = 19;
    // The usage log's note of each question's right placard (a DebugInfo record).
    static const char* const kAskedNote;

    MultipleChoiceRudGameState();
    ~MultipleChoiceRudGameState() override;

    void enter() override;
    void load() override;
    void begin() override;
    void exit() override;
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    // The prompt of a question of `type`: the first question's own lines, or the later
    // questions' line `line` (0 to 2), and "KVB_BN_0206.ogg" after a second wrong try.
    static std::vector<std::string> promptLines(int type, bool firstQuestion, int line, bool afterSecondWrong);
    // Scores a round of `correctCount` right answers in `record`: the level step, its
    // records on `activity` (closed as completed), mastery and the "Level Up" pop-up.
    static RoundOutcome scoreRound(VozidevUdevPlayer& record, AchievementPopUps& popUps, int correctCount,
                                   boost::shared_ptr<ActivityLogEvent>& activity);

    // The items ended so far of the line playing: the how-to-play, the reveal of the right
    // placard, the hint's explanation.
    int howToPlayItemsPlayed() const { return howToPlayStep() > 0 ? int(howToPlayStep()) - 1 : 0; }
    int revealItemsPlayed() const { return kit.itemsHeard(); }
    int hintItemsPlayed() const { return kit.itemsHeard(); }

    // The question asked and what the scene shows of it.
    const PotionQuestion& asked() const { return question; }
    RudPotionScene& potionScene() { return scene; }
    // Shows `replaced` in place of the question drawn: a reference picture's fixed
    // question, whose placards no draw makes.
    void askInstead(const PotionQuestion& replaced);

private:
    // Questions (PotionQuestion) and their art.
    void InitializeQuestionType();
    void GenerateQuestion();

    // Speech.
    void StartQuestionPrompt();
    void PlayWAEncouragementSpeech();
    void PlayOutroAudio();
    void PlayHintSpeech();
    void PlayTappingAnimation();

    // Callbacks.
    // The how-to-play (HTPAudioCallback's rows): the shared opening, the equation's
    // parts pointed out, the stylus tapping a placard.
    void startHowToPlay();
    void pointAtEqualSign(Demonstration& run);
    void pointAtGivenParts(Demonstration& run);
    void tapPlacard(Demonstration& run);
    void pointAtQuestionMark(Demonstration& run);
    void pointAtEqualSignAgain(Demonstration& run);
    void QuestionPromptCallback(AudioEventArgs const& args);
    void WAEncouragementSpeechAudioCallback(AudioEventArgs const& args);
    void HintSpeech2AudioCallback(AudioEventArgs const& args);
    void HintSpeech3AudioCallback(AudioEventArgs const& args);
    void ButtonReleaseCallback(UIEventArgs const& args);
    void EndCorrectAnswerAnimationCallback(AnimationEventArgs const& args);
    void EndWrongAnswerAnimationCallback(AnimationEventArgs const& args);

    void setUpSteps();
    // The steps of an answer: judged, then dripped right or wrong, then what follows a right one.
    void checkAnswer();
    void rightAnswer();
    void wrongAnswer();
    void afterCorrect();
    // The dropper drips with `sound`; `dripped` follows its move (at once without a dropper).
    void drip(const CharacterControllerPtr& dropper, const char* sound,
              void (MultipleChoiceRudGameState::*dripped)(AnimationEventArgs const&));
    // The dropper's drip has played: it lets go of its listener and drips on idly.
    bool dripEnded(AnimationEventArgs const& args);
    void playEffect(const char* file);
    void endRound();
    // Both mixing characters have played out their queues.
    bool mixersIdle() const;
    void mixOnce();

    // The question.
    PotionQuestion question;
    RudPotionScene scene;
};

} // namespace Vandrel
