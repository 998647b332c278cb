#pragma once
// A running application for the game-state tests: the virtual clock, a headless screen,
// a test title, and states that note every call the framework makes on them. Frames
// step the clock and call Update, as the launcher does.

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Framework/GameStateHandler.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace FrameworkTest
{

// The calls noted by every RecordingState, in order ("A.enter", "B.update", ...). The
// loader threads note too, hence the lock.
class CallLog
{
public:
    static void note(const std::string& call);
    static std::vector<std::string> take();
};

class RecordingState : public Vandrel::GameState
{
    VANDREL_GAME_STATE_TYPE(RecordingState)

public:
    explicit RecordingState(const std::string& name, bool resumable = true);
    ~RecordingState() override;

    void enter() override;
    void load() override;
    void begin() override;
    void update(unsigned ms) override;
    void exit() override;
    void suspend() override;
    void resume() override;
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample) override;

    // Load waits until released; noting "<name>.loaded" once it has built its scene.
    void holdLoad();
    void releaseLoad();
    // Blocks until the current load has ended (no clock involved).
    void waitLoaded();

    // Run inside update, once each, then forgotten: the game code of one frame.
    std::vector<std::function<void(RecordingState&)>> onUpdate;
    // Run after a touch is noted, before the base handler.
    std::function<void()> onTouch;
    // Set to true by the destructor when given.
    bool* destroyed = nullptr;
    const std::string name;
    int loads = 0;
    unsigned lastUpdateMs = 0;

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool loadEnded = false;
};

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Creates the application and enters it with `first` as its first state.
    void start(Vandrel::GameState* first, int screenWidth = 480, int screenHeight = 272);
    // One frame `stepMs` after the last.
    void frame(unsigned stepMs = 16);
    // The first frame that draws `state` loaded: waits for its loader, then runs one frame.
    void frameLoaded(RecordingState& state);
    // The frame calls of `state` from entering to its first update: loaded frame, begin, update.
    void runToUpdate(RecordingState& state);
    // A new recording state as the first state, run to its first update.
    RecordingState* startRunning(const std::string& name, int screenWidth = 480, int screenHeight = 272);
    // Has `below` push `next` in its next update, and runs `next` to its first update.
    void pushAndRun(RecordingState& below, Vandrel::GameState* next);
    // The same for a state of the framework's own, whose loader has no signal: the
    // loaded flag is polled (the loader does not depend on the clock).
    void runToUpdate(Vandrel::GameState& state);

protected:
    Vandrel::GameStateHandler& handler() { return *Vandrel::Application::theApplication->getStateHandler(); }

    boost::shared_ptr<CAppInterface> app;

public:
    // The first state of the next application (taken by pushFirstState).
    static Vandrel::GameState* firstState;
};

} // namespace FrameworkTest
