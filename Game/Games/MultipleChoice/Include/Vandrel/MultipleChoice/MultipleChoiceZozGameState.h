#pragma once
// MultipleChoiceZozGameState is Zoz's face finder. For each of four face parts (ears or
// hat, eyes, mouth, nose) Zoz asks a number question about a row of 5 or 10 numbered
// drawers; a tap zooms in and opens the drawer: the asked part of the child's animal,
// which joins the HUD, or a silly item with its sound. A third wrong tap makes the game
// open the right drawer itself. After the fourth part the scene fades to the finished
// toy, which appears part by part after a shake (at once without an accelerometer);
// the round is scored, the level adapted and a closing line leads on.
//
// The round runs as numbered steps on the screen kit, moved on by its lines' ends, the
// zoom, the drawers and the child's taps; its moments are raised as the kit's events. A
// tutorial module pushed over the game keeps the round and the
// scene across its trip (tutorialLaunched).
//
// Frame thread, except load (the state's loader thread).

#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/MultipleChoice/MultipleChoiceGame.h"
#include "Vandrel/MultipleChoice/ZozFaceFinderScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class MultipleChoiceZozGameState : public MultipleChoiceGame
{
    VANDREL_GAME_STATE_TYPE(MultipleChoiceZozGameState)

public:
    enum MC_ZOZ_GAMESTATE
    {
        NONE = -1,
        INTRO = 0,
        SUBSEQUENT_INTRO = 1,
        HOW_TO_PLAY = 2,
        QUESTION_PROMPT = 3,
        REPEAT_PROMPT = 4,
        WAIT_FOR_ANSWER = 5,
        HINT = 6,
        ROUND_END = 7,
        ZOOM_TO_DRAWER = 8,
        ZOOM_BACK = 9,
        CHECK_ANSWER = 10,
        DRAWER_OPENING = 11,
        DRAWER_CLOSING = 12,
        REVEAL_ANSWER = 13,
        NEXT_QUESTION = 14,
        LOAD_QUESTION = 16,
        FADE_OUT = 18,
        LOAD_OUTRO = 19,
        FADE_IN = 20,
        OUTRO = 21,
        SHOW_ANIMAL = 22,
        SHAKE_PROMPT = 23,
        TUTORIAL_RUNNING = 24,
        IDLE_PROMPT = 25
    };

    static constexpr int NUM_QUESTIONS = 4;
    // The player's tutorial flag: the first visit's intro and how-to-play were heard.
    static constexpr int kIntroFlag = 5;
    // The pause before each outro part appears, then before the closing line.
    static const int WAIT_TIMES[6];
    // The usage-log note that carries the number the question asks for, so scripted
    // runs can answer without predicting the draw.
    static const char* const kAskedNote;

    MultipleChoiceZozGameState();
    ~MultipleChoiceZozGameState() override;

    void enter() override;
    void load() override;
    void begin() override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    // A step chosen but not entered yet.
    bool stepPending() const { return kit.steps.isPending(); }
    // The round moves to `step` at the next frame, as a developer key moves it.
    void goTo(int step) { kit.steps.go(step); }
    // The items of the drawers' highlight speech ended so far.
    int highlightItem() const { return kit.itemsHeard(); }

    // The question id of the activity log; fatal outside the game's levels.
    static int determineQuestionID(unsigned level, unsigned sublevel);
    // The tutorial module's parameters at this level for `answerNumber`; "" where the
    // drawer-highlight speech is given instead.
    static std::string tutorialParameters(int level, int sublevel, int answerNumber, int typeParam);

    // The number the current question asks for (what the right drawer shows).
    int askedNumber() const;

    // What the scene shows.
    const ZozFaceFinderScene& faceFinderScene() const { return scene; }
    // The items said before the drawers' numbers in the highlight speech.
    int highlightLeadCount() const { return highlightLeadItems; }
    // Ends the round with `right` first-try answers, as a developer key does.
    void endRoundWith(int right);

private:
    const MultipleChoiceStruct& question() const { return questions[currentQuestion]; }
    int choices() const { return questions[0].choices; }

    void setUpSteps();
    void nextQuestion();
    void StartQuestionPrompt();
    void CheckAnswer();
    void ScoreRound();
    void UpdateZoomIn(unsigned elapsed);
    void UpdateZoomBack(unsigned elapsed);
    void UpdateShowAnimal(unsigned elapsed);
    void PlayShakePrompt();
    void PlayOutroAudio();
    void GiveHint();
    void PlayTutorial();
    void WriteAskedNote() const;

    // The shake line's end starts a new quiet spell.
    void ShakeLineHeard(AudioEventArgs const& args);
    void HighlightEveryDoorAudioCallback(AudioEventArgs const& args);
    void ButtonReleaseCallback(UIEventArgs const& args);

    // Round fields.
    bool zoomFinished;
    bool answerRevealed;
    bool repromptNext;
    int zoomMs;
    int highlightLeadItems;
    int outroPartIndex;
    int outroMs;

    // Scene fields.
    Vector3<tFixed> zoomedPosition;
    LightPtr fadeLight;
    ZozFaceFinderScene scene;
};

} // namespace Vandrel
