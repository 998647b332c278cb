#pragma once
// TestFillGameState is a small kid of the tests' own that plays the fill game's base on
// the product bench: plain nodes for buttons, slots and units, short silences for every
// response, and its level data from the tests' fixtures. It notes the lines and
// demonstrations it was asked for, so tests can follow the phases.

#include "Vandrel/Fill/FillGameState.h"
#include "Vandrel/UI/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace Vandrel
{

class TestFillGameState : public FillGameState
{
    VANDREL_GAME_STATE_TYPE(TestFillGameState)

public:
    // `dataFile`: a file of the tests' fixtures.
    TestFillGameState(GameCharacter::Type kid, const std::string& dataFile);

    void load() override;
    void update(unsigned ms) override;
    void exit() override;

    void loadData() override;
    void loadButtons() override;
    void loadNumbers() override;
    void loadUnits() override;
    void playFillResponse() override;
    void stopHint() override;
    void introAudioCallback(AudioEventArgs const& args) override;
    void howToPlayAudioCallback(AudioEventArgs const& args) override;
    void questionPromptAudioCallback(AudioEventArgs const& args) override;
    void beginPlayAudioCallback(AudioEventArgs const& args) override;
    void gotoNextQuestCallback(AudioEventArgs const& args) override;
    void gotoRoundEndCallback(AudioEventArgs const& args) override;
    void fillCorrectAudioCallback(AudioEventArgs const& args) override;
    void fillUnderAudioCallback(AudioEventArgs const& args) override;
    void fillOverAudioCallback(AudioEventArgs const& args) override;
    void fillAutoCompleteAudioCallback(AudioEventArgs const& args) override;

    // The round as a case needs it: its level and sublevel, and the question asked.
    void setLevel(int level, int sublevel)
    {
        roundLevel = level;
        roundSublevel = sublevel;
    }
    void setQuestion(int question) { questionAt = question; }
    void setAsked(int amount) { targetIndex = amount - 1; }

    // Presses the game button with this identifier (0 PUMP, 1 FILL, 2 RESET, 3 to 5 off).
    void pressButton(int identifier);

    const std::string dataFile;
    std::vector<ButtonPtr> buttons;
    int demonstrations = 0;
    int prompts = 0;
    int grade = -1;
    std::vector<std::string> outro;
    bool responseStarted = false;
    // The phase each response led to (8, 9 or 10), oldest first.
    std::vector<int> responsesHeard;
    // Run as each response has been heard, at the phase it led to: the moment before
    // this kid moves on at its next frame.
    std::function<void()> onResponseHeard;

private:
    void noteResponseHeard();
};

} // namespace Vandrel
