#pragma once
// GameState is the base of every screen. It owns what one screen needs: a scene manager,
// a UI manager, a renderer, a camera, the scene roots, an audio player, the input queues
// and, on devices with a microphone, a camera-microphone object.
//
// The state stack enters a state when it becomes current, calls idle once per frame and
// exits it when it is covered or popped. Entering builds a fresh scene and starts a
// loader thread that runs the subclass's load(); until load() ends with GameState::load(),
// every frame shows the loading picture. One frame after the first frame drawn with the
// loaded scene, begin() switches input on; from the next frame update(ms) runs every
// frame unless the state is paused (suspended, or showing a modal dialog).
//
// Overrides of enter, load, begin, update and exit call the base operation; load() runs
// on the loader thread and ends with GameState::load(). exit() is safe to call twice. The
// stack leaves a state through leave(), which waits for a loader that is still running
// before any override of exit() begins; the base exit() and the destructor wait too, so
// a loader never builds into a scene that is gone.

#include "Vandrel/Foundation/Rtti.h"
#include "Vandrel/Framework/MicrophoneEventArgs.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/UI/UIManager.h"

#include "CAccelerometerEventQueue.h"
#include "CButtonEventQueue.h"
#include "CTouchEventQueue.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// The run-time type of a game state, named "Vandrel.<Class>": what the host reports as
// the state on top.
#define VANDREL_GAME_STATE_TYPE(Class)                                                                                 \
public:                                                                                                                \
    static const ::Vandrel::Rtti RuntimeType;                                                                          \
    const ::Vandrel::Rtti& getType() const override { return RuntimeType; }

namespace Vandrel
{

class AudioPlayer;
class Camera;
class CameraMicrophone;
class Font;
class GLES1Renderer;
class Light;

class GameState
{
public:
    static const Rtti RuntimeType;
    virtual const Rtti& getType() const { return RuntimeType; }

    GameState(bool showLoadingScreen, bool resumable);
    // Fatal unless exit() has run.
    virtual ~GameState();

    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Builds the scene set-up and starts the loader thread.
    virtual void enter();
    // Loader thread: the subclass builds its screen, then calls this, which marks it loaded.
    virtual void load();
    // Every frame after begin(), unless paused: keeps instruction tours going.
    virtual void update(unsigned ms);
    // Once per entry, the frame after the first loaded frame: switches input on.
    virtual void begin();
    // Tears the scene down; safe to call twice.
    virtual void exit();
    // Waits for the loader, then exit(): how the state stack takes a state down, so no
    // override tears down what a running load() still uses.
    void leave();
    virtual void suspend();
    // Unpauses the state, unless a modal dialog (modalRoot) is still open: then the state
    // goes back to that dialog's pause.
    virtual void resume();
    // Adds the loading picture to `root`.
    virtual void setupLoadingScreen(boost::shared_ptr<Node> root);
    virtual void processTouchEvent(Tovarin::Quenta::tTouchData const& touch);
    virtual void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button);
    virtual void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample);
    virtual void processMicrophoneEvent(MicrophoneEventArgs const& args);
    // Pops this state once per entry, and not while it is loading.
    virtual void popGameState();

    // One frame: input, audio callbacks, begin or update, scene update and drawing.
    void idle(unsigned ms);

    // Made by the first call; "fonts/ZQRorer.ttf" at 14 pixels with 4-pixel spaces.
    boost::shared_ptr<Font> getDefaultFont();
    void showFPS(bool) {}
    void useDrawingMode(bool drawing);
    static void initDefaultRenderStates();

    bool isLoaded() const { return loaded.load(std::memory_order_acquire); }
    // A frame with the loaded scene has been drawn since the last enter: what the host
    // reports as loaded, so the next frame reliably begins the state.
    bool isShown() const { return firstFrameDrawn; }
    bool isExited() const { return exited; }
    bool hasBegun() const { return begun; }

    SceneManager sceneManager;
    UIManager uiManager;

protected:
    void processTouchEvents();
    void processButtonEvents();
    // Hands a key record to processButtonEvent, unless it is a pause record: then the
    // application is suspended and the screen never sees the record, so the keys pressed
    // with the pause key are not acted on by a screen that is already paused.
    void dispatchButtonEvent(Tovarin::Quenta::tButtonData2 const& button);
    // A record that pauses the game; none here, the product has its pause key.
    virtual bool isPauseRecord(Tovarin::Quenta::tButtonData2 const& button) const;
    void processAccelerometerEvents();
    void registerEventListeners();
    void unregisterEventListeners();
    void joinLoader();

public:
    std::unique_ptr<GLES1Renderer> renderer; // made by the first enter
    boost::shared_ptr<Camera> camera;
    GraphicsCuller perspectiveCuller;
    GraphicsCuller orthographicCuller;
    std::unique_ptr<AudioPlayer> audioPlayer; // made by the first enter
    boost::shared_ptr<Node> perspectiveRoot;
    boost::shared_ptr<Node> orthographicRoot;
    boost::shared_ptr<Node> orthographicLayer;
    boost::shared_ptr<Node> loadingRoot;
    boost::shared_ptr<Node> sceneRoot;
    boost::shared_ptr<Node> modalRoot;

    bool exited;
    bool paused;
    bool modal;
    bool resumable;
    bool showLoadingScreen;

protected:
    // Written last by the loader (release), read by the frame thread (acquire).
    std::atomic<bool> loaded;
    bool begun;
    bool firstFrameDrawn;

public:
    std::uint32_t pauseStart;
    std::uint32_t pausedTotal;
    std::uint32_t lastFrameTime;

protected:
    std::thread loaderThread;
    bool drawingMode;
    std::uint32_t heldButtons;

public:
    std::uint32_t buttonRepeatMask;

protected:
    Tovarin::Quenta::CTouchEventQueue touchQueue;
    Tovarin::Quenta::CButtonEventQueue buttonQueue;
    Tovarin::Quenta::CAccelerometerEventQueue accelerometerQueue;

public:
    std::unique_ptr<CameraMicrophone> cameraMicrophone; // made by the first enter with a microphone

protected:
    boost::shared_ptr<Font> defaultFont;
    bool popped;

public:
    boost::shared_ptr<Light> firstLight;
    boost::shared_ptr<Light> secondLight;
};

typedef boost::shared_ptr<GameState> GameStatePtr;

} // namespace Vandrel
