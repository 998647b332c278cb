#pragma once
// MultipleChoiceZadGameState is Zad's anim station: the hero the child dressed walks
// through the picked theme's scrolling world while Zad asks three spoken questions about a
// row of numbered buttons (the number just before or after one, two more or two less,
// ...). A tap is said and judged: a right one makes the hero run, jump or celebrate, a
// wrong one makes him flash, and a third wrong one shows the right button. After the
// third question the scene fades, the level adapts to the round, and a shake (or, on a
// device without an accelerometer, the game itself) replays the hero's three moves
// before Zad's closing line.
//
// The round runs as numbered steps on the screen kit, moved on by its lines' ends, the
// hero's moves and the child's taps; its moments are raised as the kit's events. The hint
// key asks again, then launches a tutorial module, then shows how to play; a tutorial
// trip keeps the round, its level and its activity record.
//
// Frame thread, except load and the steps it calls (the state's loader thread).

#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/MultipleChoice/MultipleChoiceGame.h"
#include "Vandrel/MultipleChoice/ZadAnimStationScene.h"
#include "Vandrel/Shell/CharacterAnimation.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Vandrel
{

class MultipleChoiceZadGameState : public MultipleChoiceGame
{
    VANDREL_GAME_STATE_TYPE(MultipleChoiceZadGameState)

public:
    // The round's steps; -1 waits for a line or a move to choose the next.
    enum MC_ZAD_GAMESTATE
    {
        Waiting = -1,
        FirstIntro = 0,
        LaterIntro = 1,
        HowToPlay = 2,
        Prompt = 3,
        PromptAfterSecondWrong = 4,
        AwaitTap = 5,
        HintPassing = 6,
        Scoring = 7,
        Judging = 8,
        HeroMoving = 9,
        ShakePrompt = 10,
        OutroLeadIn = 11,
        OutroStart = 12,
        OutroSpeech = 13,
        Feedback = 14,
        RightMoves = 15,
        WrongFlash = 16,
        Reveal = 17,
        NextQuestion = 18,
        NewQuestion = 19,
        FadingOut = 20,
        HidingBars = 21,
        FadingIn = 22,
        OutroMoves = 23,
        TutorialAway = 24,
        Reprompt = 25
    };

    static constexpr int NUM_QUESTIONS = 3;
    static constexpr int NORMAL_IP_TIME = 7000;
    static constexpr int OUTRO_SHAKE_IP_TIME = 10000;
    static const float FADE_IN_TIME;
    static const float FADE_OUT_TIME;
    // The player record's flag: the first visit's intro and how-to-play were heard.
    static constexpr int kIntroFlag = 13;
    // The usage log's note of each question's right position (a DebugInfo record).
    static const char* const kAskedNote;

    MultipleChoiceZadGameState();
    ~MultipleChoiceZadGameState() override;

    void enter() override;
    void load() override;
    void begin() override;
    void update(unsigned ms) override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    // The activity record's question id of a (level, sublevel); fatal outside the table.
    static unsigned determineQuestionID(unsigned level, unsigned sublevel);
    // The tutorial module of (level, sublevel) for `question`, and its parameters; fatal
    // for a level without one.
    struct Tutorial
    {
        std::string module;
        std::string parameters;
    };
    static Tutorial tutorialFor(int level, int sublevel, const MultipleChoiceStruct& question);
    // The prompt of `question`: its type's line `line` (0 to 2) and number, then the extra
    // line of a re-ask after a second wrong answer when `afterSecondWrong`.
    static std::vector<std::string> promptLines(const MultipleChoiceStruct& question, int line, bool afterSecondWrong,
                                                int level, int sublevel);

    const MultipleChoiceStruct& question() const
    {
        return questions[currentQuestion < NUM_QUESTIONS ? currentQuestion : NUM_QUESTIONS - 1];
    }
    // What the scene shows.
    const ZadAnimStationScene& stationScene() const { return scene; }
    // The hero's moves of the round, one a question, and the one the outro plays.
    const std::vector<CharacterAnimation::Type>& heroMoves() const { return outroAnimations; }
    int outroMove() const { return outroIndex; }

private:
    void PushCharacterAnimation(CharacterAnimation::Type type);
    void PlayOutroAnimations();
    void SetTextureDirectionToGoRight(bool goRight);
    void PlayTutorial();

    // Callbacks.
    void RevealAnswerSpeechCallback(AudioEventArgs const& args);
    void ButtonReleaseCallback(UIEventArgs const& args);
    void CharacterAnimationEndCallback(AnimationEventArgs const& args);

    void setUpSteps();
    // The steps of a question: asked, judged and answered.
    void ask(bool afterSecondWrong);
    void judge();
    void feedback();
    // The light fades by `change` towards dark or, `in`, towards full; `next` follows.
    void fade(bool in, float change, int next);
    // Appends a hero animation that differs from the last one.
    CharacterAnimation::Type drawAnimation();
    // Fills outroAnimations up to one move a question, for a round a developer key ends.
    void fillOutroAnimations();
    void scoreRound();
    // The hint key's answer in the state it finds.
    void hint();

    // Round.
    int outroIndex;
    std::vector<CharacterAnimation::Type> outroAnimations;
    int scrollDirection;
    bool facingLeft;
    int heroIndex;

    ZadAnimStationScene scene;
    LightPtr sceneLight;
};

} // namespace Vandrel
