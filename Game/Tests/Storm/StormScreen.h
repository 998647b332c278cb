#pragma once
// StormScreen is one screen's driver in the storm test: it sets the player up and puts
// the screen on the stack, tells the storm what the screen is doing (so that presses
// crowd the moments where a line or a dialog ends or a demonstration runs), plays the
// screen right to its end once the storm is over (answers read from the game, "no" to
// an open quit question, a demonstration let run) and checks that the end came once.
//
// A driver is one class in a file of its own under Screens/, registered there by name:
//
//   class FillZozStorm : public StormScreen { ... };
//   STORM_SCREEN(FillZoz, FillZozStorm)
//
// The storm calls moment(), busy(), idlePromptMs() and play() only while the screen has
// not ended, so a driver may read its state through `screen` there. A driver is made
// once before main to register it (its constructor touches nothing of the game), then
// afresh for each storm.

#include "GameBench.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vandrel
{
class GameState;
class SpokenQuitDialog;
class Spatial;
} // namespace Vandrel

class StormScreen
{
public:
    virtual ~StormScreen() = default;

    // The device the screen is stormed on, before the bench is built: a microphone, a
    // longer clock step for a screen whose day runs long.
    virtual void configure(ProductBench::Options&) const {}

    // Sets the player record up and pushes the screen until it has begun; the state (the
    // stack owns it), or null with a failure added.
    virtual Vandrel::GameState* start(GameBench& bench) = 0;

    // The run-time type name of the state this driver plays ("FillZozGameState"), so that
    // a story that reaches such a screen storms it too; "" for a driver that plays only
    // the screens it starts.
    virtual std::string stateType() const { return ""; }

    // Home asks the spoken quit question here (the main menu leaves the title at once):
    // a quit storm ends with home and "yes" to it.
    virtual bool asksToQuit() const { return true; }

    // The screen has reached its end (its next state or stage, or its exit record): by
    // default, it is no longer on top of the stack.
    virtual bool ended(const GameBench& bench) const;

    // What the screen is doing, in a few words ("phase 4, dialog"): the frames after a
    // change are the storm's critical ones.
    virtual std::string moment() const { return ""; }
    // A demonstration or tutorial runs, or a piece is held: the storm presses harder.
    virtual bool busy() const { return false; }

    // The storm starts after right play for up to this many frames (drawn from the seed):
    // a little short of the frames the screen lasts when played right.
    virtual int stormWithinFrames() const { return 300; }

    // One step of right play, before a frame: may post input or run frames itself.
    virtual void play(GameBench& bench) = 0;

    // The screen's idle period when, as it stands, a child left alone must be prompted
    // again; 0 when no prompt is due (none in the screen, a dialog open, a line awaited).
    virtual unsigned idlePromptMs() const { return 0; }

    // After the end: the round wrote one exit record, stored its score once and moved the
    // stage once.
    virtual testing::AssertionResult once(const GameBench& bench) const;

    // The state pushed by start; raw, the stack owns it: read only while not ended.
    Vandrel::GameState* screen = nullptr;

protected:
    // Pushes `state` until it has begun: the state, or null with the bench's reason added
    // as a failure.
    template <class State>
    static State* pushed(GameBench& bench, State* state)
    {
        const testing::AssertionResult result = bench.push(state);
        if (result)
            return state;
        ADD_FAILURE() << result.message();
        return nullptr;
    }
    // Answers an open quit question "no", as a child touching its no; true while the
    // dialog is on screen (nothing else should be pressed then).
    static bool answerNo(GameBench& bench, const Vandrel::SpokenQuitDialog& dialog);
    // A finger down and lifted on the object, over two frames.
    static void touch(GameBench& bench, const Vandrel::Spatial& object) { bench.touchObject(object); }
    // Right play presses at most once in `frames` frames, so that a press takes effect
    // before the next is chosen: true when a press may be made now (a new rest begins).
    bool rested(int frames = 30);
    // A chooser played right, once rested: its confirm button when it shows (not null),
    // else the choice.
    void chooseThenConfirm(GameBench& bench, const Vandrel::Spatial& choice, const Vandrel::Spatial* confirm);
    // The screen's idle prompt is due while it waits for a choice with no dialog open.
    static unsigned idlePromptWhile(bool choosing, bool dialogShown);

    // The activity `code` ("ZOZ1") was opened once and closed once after it; `reason`
    // gets the exit's reason.
    static testing::AssertionResult activityOnce(const GameBench& bench, const std::string& code, int& reason);
    // The play stage is `from`, or `from` + 1 when `advanced`.
    static testing::AssertionResult stageMoved(const GameBench& bench, int from, bool advanced);

private:
    int rest = 0;
};

// The drivers registered by name, in name order.
class StormScreens
{
public:
    using Make = std::function<std::unique_ptr<StormScreen>()>;
    struct Entry
    {
        std::string name;
        Make make;
        std::string stateType; // the driver's stateType()
        bool asksToQuit;       // the driver's asksToQuit()
    };
    static const std::vector<Entry>& all();
    // Null when no driver has this name.
    static const Entry* find(const std::string& name);
    // The driver of the state of this run-time type name; null when none plays it.
    static const Entry* forState(const std::string& type);

    struct Registration
    {
        Registration(const std::string& name, Make make);
    };

private:
    static std::vector<Entry>& entries();
};

#define STORM_SCREEN(NAME, DRIVER)                                                                                     \
    namespace                                                                                                          \
    {                                                                                                                  \
    const StormScreens::Registration registered##NAME(#NAME,                                                           \
                                                      [] { return std::unique_ptr<StormScreen>(new DRIVER()); });      \
    }
