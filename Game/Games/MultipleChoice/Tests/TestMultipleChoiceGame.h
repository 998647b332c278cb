#pragma once
// TestMultipleChoiceGame is a small multiple-choice game of the tests' own: it draws its
// round from a level file of the title, shows one answer button and asks the quit
// question on the home key (or the tablet's on-screen back key) while its guard allows.
// It notes the taps and the keys it had no use for, so tests can see the screen answer.

#include "Vandrel/MultipleChoice/MultipleChoiceGame.h"
#include "Vandrel/UI/Button.h"

#include <string>

namespace Vandrel
{

class TestMultipleChoiceGame : public MultipleChoiceGame
{
    VANDREL_GAME_STATE_TYPE(TestMultipleChoiceGame)

public:
    // `levelFile` relative to the title folder; `count` questions.
    TestMultipleChoiceGame(const std::string& levelFile, int count);

    void enter() override;
    void load() override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // The game's own rule for the quit question (a game refuses it in its round-end fades).
    void allowQuit(bool allowed) { quitAllowed = allowed; }
    // The answer button, its taps heard and the keys the game had no use for.
    Button& answer() const { return *answerButton; }
    int tapsHeard() const { return taps; }
    int unusedKeysHeard() const { return unusedKeys; }

private:
    bool quitAllowed = true;
    ButtonPtr answerButton;
    int taps = 0;
    int unusedKeys = 0;
    void answerReleased(UIEventArgs const& args);

    const std::string levelFile;
    const int count;
};

} // namespace Vandrel
