// The change-making test screen under the storm: level 0 with the popup's intro not yet
// heard, so that the first question shows how to play. A key opens a question and the
// popup is answered right; the screen's end is that question closed (or the screen left
// by a yes). Once: every question asked closed once, and answered right at most once.

#include "../StormScreen.h"
#include "ChangeItAnswer.h"

#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/MathTestState.h"

#include "CButtonEventQueue.h"

#include <string>

class ChangeItStorm : public StormScreen
{
public:
    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::VozidevUdevPlayer* record = bench.player();
        record->changeItLevel = 0;
        record->changeItSublevel = 0;
        record->setTutorialPlayed(Vandrel::Tutorials::Type(kPopupIntroFlag), false);
        Vandrel::MathTestState* state = new Vandrel::MathTestState();
        return pushed(bench, state);
    }

    // Left, or a question asked and closed.
    bool ended(const GameBench& bench) const override
    {
        if (StormScreen::ended(bench))
            return true;
        const Vandrel::ChangeItPopup* popup = test()->changePopup().get();
        asked = asked || (popup && popup->isOpen());
        return asked && popup && !popup->isOpen();
    }

    std::string moment() const override
    {
        const Vandrel::ChangeItPopup* popup = test()->changePopup().get();
        return (popup && popup->isOpen() ? "popup state " + std::to_string(popup->state()) : "waiting") +
               (test()->quit().isShown() ? ", dialog" : "");
    }

    bool busy() const override
    {
        const Vandrel::ChangeItPopup* popup = test()->changePopup().get();
        return popup && popup->isOpen() && popup->state() == Vandrel::ChangeItPopup::StateHowToPlay;
    }

    unsigned idlePromptMs() const override
    {
        const Vandrel::ChangeItPopup* popup = test()->changePopup().get();
        const bool waiting = popup && popup->isOpen() && popup->state() == Vandrel::ChangeItPopup::StateWaitForAnswer;
        return waiting && !test()->quit().isShown() ? Vandrel::ChangeItPopup::kIdleMs : 0;
    }

    void play(GameBench& bench) override
    {
        if (answerNo(bench, test()->quit()))
            return;
        if (rest > 0)
        {
            --rest;
            return;
        }
        Vandrel::ChangeItPopup* popup = test()->changePopup().get();
        if (!popup)
            return;
        if (!popup->isOpen())
            bench.pressAndRelease(Tovarin::Quenta::kButtonA);
        else if (!ChangeItAnswer::step(bench, *popup))
            return;
        rest = kRestFrames;
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        int questions = 0, closed = 0;
        const testing::AssertionResult each = ChangeItAnswer::questionsOnce(bench, questions, closed);
        if (!each)
            return each;
        if (closed + 1 < questions)
            return testing::AssertionFailure() << questions << " change questions asked, " << closed << " closed";
        return testing::AssertionSuccess();
    }

private:
    // The popup's intro and how-to-play heard, flag of the player record.
    static constexpr int kPopupIntroFlag = 34;
    static constexpr int kRestFrames = 10;

    Vandrel::MathTestState* test() const { return static_cast<Vandrel::MathTestState*>(screen); }

    mutable bool asked = false; // a question has been seen open
    int rest = 0;
};

STORM_SCREEN(ChangeIt, ChangeItStorm)
