#pragma once
// The application object that the device's application manager drives: Enter once,
// Update once per frame, Suspend and Resume around times the game is not in front,
// Exit once at the end. It turns these calls into each frame's game time (kernel
// milliseconds since construction, with every suspended span removed), owns the
// stack of game states, and offers the rest of the game a few static services: the
// three operations that change the stack, the device's capabilities and clock, and
// the screen size (kept by the graphics layer's ScreenSize, which the renderer and the
// camera below the framework ask directly).
//
// Frame thread only, except the capability and screen queries, which loaders use too.

#include "CAppInterface.h"

#include <cstdint>
#include <memory>

namespace Vandrel
{

class GameState;
class GameStateHandler;

class Application : public CAppInterface
{
public:
    explicit Application(void* data);
    ~Application() override;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Enter() override;
    void Update() override;
    void Exit() override;
    void Suspend() override;
    void Resume() override;

    // The product's first screen: pushes it with GameStateHandler::push. Defined by
    // the product, not by the framework.
    void pushFirstState();

    // The stack takes ownership of `state`; it becomes current at the end of the frame
    // (at once on an empty stack).
    static void PushGameState(GameState* state);
    // Removes the top state at once; the switch happens at the end of the frame.
    static void PopGameState();
    // Records `state` to be pushed when the next pop is handled; the caller pops itself.
    static void ReplaceGameState(GameState* state);

    // Asked anew on every call.
    static bool hasCamera();
    static bool hasAccelerometer();
    static bool hasMicrophone();
    // The kernel clock in milliseconds (wraps like the device's).
    static std::uint32_t getTime();

    // The display size in pixels, as ScreenSize keeps it: the first call of either
    // query asks the display service once, logs both sizes and keeps them for the run.
    static int getScreenWidth();
    static int getScreenHeight();
    // The tablet model: a screen 272 pixels high.
    static bool isHalvix();

    // The object made by CreateApp; not owning (the application manager owns it).
    static Application* theApplication;
    // Counts the applications made in this process: what is said once per run is said
    // again in the next (a host may run the title more than once).
    static unsigned getRunNumber();

    // Tests: the state stack, null before Enter and after Exit.
    GameStateHandler* getStateHandler() const { return stateHandler.get(); }

private:
    std::uint32_t computeGameTime();

    std::unique_ptr<GameStateHandler> stateHandler; // created by Enter, deleted by Exit
    std::uint32_t suspendTime;                      // kernel time of the first Update while suspended; 0 = none
    std::uint32_t baseTime;                         // kernel time of construction, moved on by every suspension
    bool suspended;
};

} // namespace Vandrel

// The module's entry, looked up by the application manager under this name.
extern "C" __attribute__((visibility("default"))) CAppInterfacePtr CreateApp(void* data);
