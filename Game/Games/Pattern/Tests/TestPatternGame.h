#pragma once
// TestPatternGame is a small pattern game of the tests' own on the pattern base: a row of
// three points over a bar of four pieces (the three that belong to the points and a
// distractor), read from the tests' data file. After the opening silence it waits for
// drops; the hint key then plays a hint (a line, as the games' first hint is), which the
// key may start again while it runs and whose end waits for drops again. A piece snapped
// on its own point answers that point's question (right when it came at the first try)
// and is praised before the next drop; a piece dropped on another point flies back to
// the bar. With the three placed the outro is loaded and fades in, and the round ends.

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

    explicit TestPatternGame(const std::string& dataFile = std::string(PATTERN_FIXTURES) + "pattern_test.json");

    void enter() override;
    void load() override;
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
    // Stands for the tutorial module's push: the screen comes back as from a tutorial.
    void leavesForTutorial() { tutorialReturn = true; }
    // The records the board holds; point k held by a piece.
    std::size_t records() const { return pieceInfos.size(); }
    void takePoint(int k) { pointHeld[std::size_t(k)] = true; }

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
};

} // namespace Vandrel
