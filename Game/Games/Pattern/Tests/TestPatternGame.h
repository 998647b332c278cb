#pragma once
// TestPatternGame is a small pattern game of the tests' own on the pattern base: a row of
// three points over a bar of four pieces (the three that belong to the points and a
// distractor), read from the tests' data file. After the opening silence a first visit
// (its how-to-play flag not set) shows how to play, a line, and sets the flag; then it
// waits for drops. The hint key then plays a hint (a line, as the games' first hint is)
// and lights the free points, which flash until a piece settles on them; the key may
// start the hint again while it runs, and its end waits for drops again; the third
// leaves for a tutorial module and comes back to the same round. A piece snapped on its
// own point answers that point's question (right when it came at the first try) and is
// praised before the next drop. A piece dropped on another point is wrong: once the wrong
// line is heard every misplaced piece flies back to the bar, and at the third wrong drop
// the piece of that point flies in as the shown answer; drops are taken while the wrong
// line plays too. With the three placed the outro is loaded and fades in, and the round
// ends.

#include "Vandrel/Pattern/PatternGameState.h"

#include <string>

namespace Vandrel
{

class TestPatternGame : public PatternGameState
{
    VANDREL_GAME_STATE_TYPE(TestPatternGame)

public:
    // The bar: four places from the left, under the drop area.
    static const int kBarLeft = 125;
    static const int kBarStep = 80;
    static const int kBarY = 55;
    // The player's flag of the how-to-play heard: Zoz's pattern game's, whose place the
    // board game takes.
    static constexpr int kHowToPlayFlag = 7;
    static constexpr const char* kHowToPlayLine = "VRU_BN_0046.ogg";
    // The hint that leaves for the tutorial module, and the module.
    static constexpr int kTutorialHint = 3;
    static constexpr const char* kTutorialModule = "PatternTestTutorial.so";

    explicit TestPatternGame(const std::string& dataFile = std::string(PATTERN_FIXTURES) + "pattern_test.json");

    void enter() override;
    void load() override;
    void begin() override;
    void exit() override;

    void loadData() override;
    void loadPattern(unsigned design) override;
    void clearAnswers() override;
    void unloadPattern() override;
    tFixed getBarPos(int slot, int axis) override;
    void dropCallback(UIEventArgs const& args) override;
    void scoreRound() override;
    void playHint() override;
    void stopHint() override;
    void enterBeginPlayAudio() override;
    bool customDropCheck(UIEventArgs const& args) override;
    void enterIntroAudio() override;
    void enterWAAudio() override;
    void answerShown() override;
    // The records the board holds.
    std::size_t records() const { return pieceInfos.size(); }

    // The piece whose record is `index` (-1: the distractor).
    DragUIPtr pieceFor(int index) const;

    const std::string dataFile;
    // An on-screen back button, as the games have: it sends the home key.
    ButtonPtr backButton;
    int introsHeard = 0;
    int hintsPlayed = 0;
    int hintsStopped = 0;
    int placed = 0;
    int roundsScored = 0;
    // What customDropCheck answers, and how often it was asked.
    bool dropCheck = true;
    mutable int dropChecks = 0;

private:
    // Point k answered, at the first try or not: true while the round goes on, else the
    // outro has begun.
    bool answer(int k, bool firstTry);

    // The point of the last wrong drop: the third's gets the shown answer.
    int wrongPoint = -1;
};

} // namespace Vandrel
