/*
 * Runs one screen of the game. enter() builds the scene roots and starts load() on a second
 * thread; idle() then shows the loading screen frame by frame until the loaded flag is set. After
 * that it draws the scene once, calls begin(), which starts the input, and calls update() in the
 * unpaused frames that follow. exit() waits for the loader, releases the scene and leaves the
 * object ready for another enter(). Time spent paused is subtracted from the time the scene sees.
 */
#include "Vandrel/Framework/GameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/ZQCameraMicrophone.h"
#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/SpritePassStates.h"
#include "Vandrel/Mathematics/Ray.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/SceneGraph/Sprite.h"

#include "CAccelerometerMPI.h"
#include "CButtonMPI.h"
#include "CEventMPI.h"
#include "CHostStateReport.h"
#include "CRandomSeed.h"
#include "HostDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace Vandrel
{

const Rtti GameState::RuntimeType("Vandrel.GameState", nullptr);

// A new state counts as exited and loaded, so one that was never entered passes the destructor's
// assertion.
GameState::GameState(bool showLoadingScreen, bool resumable)
    : exited(true), paused(false), modal(false), resumable(resumable), showLoadingScreen(showLoadingScreen),
      loaded(true), begun(false), firstFrameDrawn(false), pauseStart(0), pausedTotal(0), lastFrameTime(0),
      drawingMode(false), heldButtons(0), buttonRepeatMask(0), popped(false)
{
}

GameState::~GameState()
{
    Debug::assertion(exited, "The GameState's exit routine was not called before destruction");
    // Destroying a std::thread that is still joinable ends the program.
    joinLoader();
    // In this order, before the scene manager and the UI manager go.
    renderer.reset();
    audioPlayer.reset();
    cameraMicrophone.reset();
}

void GameState::enter()
{
    // A state entered again after an exit has had its loader joined there.
    joinLoader();
    popped = false;
    exited = false;
    paused = false;
    // Relaxed is enough: the loader thread starts later in this method, and starting a thread
    // orders what came before it.
    loaded.store(false, std::memory_order_relaxed);
    begun = false;
    firstFrameDrawn = false;

    // Buttons pressed before the screen appeared are not for it.
    buttonQueue.GetQueue();
    std::srand(CRandomSeed::Choose(unsigned(std::time(nullptr))));

    // The renderer, the audio player and the microphone outlive exit() and are reused when the
    // state is entered again.
    if (!renderer)
        renderer.reset(new GLES1Renderer());
    renderer->setDrawingOrderDepth();

    camera.reset(new Camera());
    camera->setViewport(0, 1.0, 1.0, 0);
    camera->setPerspectiveFrustum(45.0, 4.0f / 3.0f, 10.0, 1500.0);
    camera->setLookAt(Vector3<tFixed>(-960, -190, 70), Vector3<tFixed>(0, 0, 20), Vector3<tFixed>(0, 0, 1));
    renderer->setCamera(camera);

    initDefaultRenderStates();

    const SpritePassStates passes;

    if (!audioPlayer)
    {
        audioPlayer.reset(new AudioPlayer());
        uiManager.setAudioPlayer(audioPlayer.get());
    }
    if (!cameraMicrophone && Application::hasMicrophone())
        cameraMicrophone.reset(new Tovarin::Quenta::ZQCameraMicrophone());

    sceneManager.addSceneInfo("shared");

    sceneRoot.reset(new Node());
    perspectiveRoot.reset(new Node());
    orthographicRoot.reset(new Node());
    sceneRoot->addChild(perspectiveRoot);
    sceneRoot->addChild(orthographicRoot);
    sceneRoot->states.push_back(passes.blending);
    sceneRoot->lights.push_back(firstLight);
    sceneRoot->lights.push_back(secondLight);
    orthographicLayer.reset(new Node());
    orthographicRoot->addChild(orthographicLayer);
    perspectiveRoot->states.push_back(passes.backFaceCulling);
    orthographicRoot->states.push_back(passes.noCulling);
    orthographicRoot->states.push_back(passes.unlit);
    orthographicRoot->worldBound.reset(new BoundingRectangle());
    // The UI manager's hit test then searches the roots whatever the ray.
    sceneRoot->worldBound->alwaysHit = true;

    // Made even without a loading screen, because idle() updates and culls this root in either
    // case while the loader runs.
    loadingRoot.reset(new Node());
    // Culled as screen content, like the orthographic root.
    loadingRoot->worldBound.reset(new BoundingRectangle());
    if (showLoadingScreen)
    {
        setupLoadingScreen(loadingRoot);
        // Drawn like the orthographic root: sprites face away under back-face culling.
        loadingRoot->states.push_back(passes.noCulling);
        loadingRoot->states.push_back(passes.unlit);
        loadingRoot->states.push_back(passes.blending);
    }

    renderer->setClearColor(ColorRGBA<tFixed>(0.5, 0.5, 0.5, 1.0));

    // Started last, because load() may use everything built above and no lock guards it. A
    // subclass may add children to the roots there; until loaded is set, idle() keeps away from
    // them.
    loaderThread = std::thread([this] { load(); });
}

// An override calls this as its final step. Anything it built afterwards could be in use by the
// frame thread at the same time.
void GameState::load()
{
    // Publishes everything the subclass built to the frame thread.
    loaded.store(true, std::memory_order_release);
}

void GameState::update(unsigned) { uiManager.updateUIInstructions(); }

void GameState::begin()
{
    // Registered here and not in registerEventListeners(), because suspend() leaves the touch
    // queue registered and resume() would then register it a second time.
    Tovarin::Quenta::CEventMPI().RegisterEventListener(&touchQueue, 0);
    registerEventListeners();
    begun = true;
}

void GameState::exit()
{
    // The loader builds into the roots released below: let it finish first.
    joinLoader();
    uiManager.clear();
    camera.reset();
    loadingRoot.reset();
    sceneRoot.reset();
    perspectiveRoot.reset();
    orthographicRoot.reset();
    modalRoot.reset();
    orthographicLayer.reset();
    if (audioPlayer)
        audioPlayer->stopAllAudio();
    // These default states are shared by all game states; the next enter() creates them again
    // through initDefaultRenderStates().
    for (GraphicsStatePtr& state : GraphicsState::defaultStates)
        state.reset();
    unregisterEventListeners();
    // A paused exit keeps the touch queue for the tablet's resume; the state is leaving,
    // so the queue goes too.
    Tovarin::Quenta::CEventMPI().UnregisterEventListener(&touchQueue);
    exited = true;
    loaded.store(true, std::memory_order_relaxed);
}

// Joins before calling exit(), so that an override which releases its own objects before it calls
// the base cannot pull them away from a running load().
void GameState::leave()
{
    joinLoader();
    exit();
}

// May be called repeatedly: after a join the thread is no longer joinable and the call does
// nothing.
void GameState::joinLoader()
{
    if (loaderThread.joinable())
        loaderThread.join();
}

void GameState::setupLoadingScreen(boost::shared_ptr<Node> root)
{
    root->addChild(sceneManager.spriteManager.getSprite("shared/loading.png", PixelFormat::RGBA4444, false));
}

// Works once per visit and only after loading. Without the popped flag a second call, say from a
// double tap, would also take the state below off the stack.
void GameState::popGameState()
{
    if (isLoaded() && !popped)
    {
        Application::PopGameState();
        popped = true;
    }
}

void GameState::idle(unsigned ms)
{
    processTouchEvents();
    processButtonEvents();
    if (Application::hasAccelerometer())
        processAccelerometerEvents();
    if (cameraMicrophone)
        cameraMicrophone->dispatchMicrophoneEvents();
    // A dialog pauses the scene but sets modal, so its sounds go on; in a plain pause the player
    // is not updated.
    if (!paused || modal)
        audioPlayer->update();

    // In a scripted run loading takes no frames, however fast the machine.
    if (!isLoaded() && CHostStateReport::IsLoadingInStep())
        joinLoader();
    if (!isLoaded())
    {
        // Only the loading root is touched here, as the loader may be changing the others. The
        // perspective culler is emptied so that the frame draws nothing from it.
        loadingRoot->update(ms);
        loadingRoot->updateRenderStates();
        perspectiveCuller.clear();
        orthographicCuller.computeVisible(loadingRoot);
    }
    else
    {
        if (!paused)
        {
            // The first loaded frame only draws, the second calls begin() and the third is the
            // first to call update(). Slow work in begin() therefore happens with the scene
            // already on screen.
            if (begun)
                update(ms);
            else if (firstFrameDrawn)
                begin();
        }
        // Asked again, because update() or begin() may just have paused the state.
        if (!paused)
        {
            if (pauseStart != 0)
            {
                // A pause from 5000 to 8000 adds 3000 to pausedTotal, so at 8000 the scene gets
                // 5000 and its animations go on where they stopped. A pauseStart of 0 means that
                // no paused span is open.
                pausedTotal += ms - pauseStart;
                pauseStart = 0;
            }
            sceneRoot->update(ms - pausedTotal);
        }
        else
        {
            if (pauseStart == 0)
                pauseStart = ms;
            if (modal && modalRoot)
                modalRoot->update(ms);
        }
        // Done while paused too, so that the frozen scene can still be drawn, for example behind a
        // dialog.
        sceneRoot->updateRenderStates();
        loadingRoot.reset();
        perspectiveCuller.computeVisible(perspectiveRoot);
        orthographicCuller.computeVisible(orthographicRoot);
        firstFrameDrawn = true;
    }

    // A frame that is not wanted skips the drawing alone; time, input and the change to begin() go
    // on as usual.
    if (HostDisplay::Instance()->isFrameWanted())
    {
        renderer->clearBuffers(0, 0, Application::getScreenWidth(), Application::getScreenHeight());
        renderer->drawScene(perspectiveCuller, orthographicCuller);
        renderer->swapBuffers();
    }
    // Outside the tablet suspend() starts the paused span at this time, so that the gap since the
    // last frame counts as paused.
    lastFrameTime = ms;
}

// Opened on first use and then kept for the life of the state, also across exit() and enter().
boost::shared_ptr<Font> GameState::getDefaultFont()
{
    if (!defaultFont)
    {
        const std::string path = System::getPath() + "fonts/ZQRorer.ttf";
        defaultFont = Font::fromFile(path, 14);
        Debug::assertion(defaultFont != nullptr, "The default font " + path + " could not be opened");
        defaultFont->spaceWidth = 4;
    }
    return defaultFont;
}

void GameState::initDefaultRenderStates() { GraphicsState::createDefaultStates(); }

void GameState::processMicrophoneEvent(MicrophoneEventArgs const&) {}

void GameState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const&) {}

// Input and pause.

void GameState::processTouchEvents()
{
    const std::vector<Tovarin::Quenta::tTouchData> touches = touchQueue.GetQueue();
    for (const Tovarin::Quenta::tTouchData& touch : touches)
    {
        if (!paused)
        {
            processTouchEvent(touch);
            // A handler has paused the state; the touches left in this batch were meant for the
            // running screen and are dropped.
            if (paused)
                break;
        }
        else if (modal)
            processTouchEvent(touch);
        else if (touch.touchState == 0)
        {
            // Paused, the lift reaches nothing; the touch ends all the same, so the next
            // one presses.
            uiManager.touchLost();
            // On the tablet a lift resumes.
            if (Application::isHalvix())
            {
                Application::theApplication->Resume();
                break;
            }
        }
    }
}

void GameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    // Keeps the point on the screen before the ray is made: -5 becomes 0, and 500 on a screen 480
    // wide becomes 480.
    const int x = std::min(std::max(int(touch.x), 0), Application::getScreenWidth());
    const int y = std::min(std::max(int(touch.y), 0), Application::getScreenHeight());
    Ray<tFixed> ray = Ray<tFixed>();
    camera->createRay(ray, x, y);
    uiManager.processTouch(ray, touch.touchState);
}

void GameState::processButtonEvents()
{
    const std::vector<Tovarin::Quenta::tButtonData2> records = buttonQueue.GetQueue();
    // No new record while a repeating button is held: one is made up for this frame, with the
    // transition equal to the state, so that it reads as a fresh press.
    if (records.empty() && heldButtons != 0)
    {
        Tovarin::Quenta::tButtonData2 repeat = Tovarin::Quenta::tButtonData2();
        repeat.buttonState = heldButtons;
        repeat.buttonTransition = heldButtons;
        dispatchButtonEvent(repeat);
    }
    // The queue has been emptied by now, so buttons pressed during a pause are dropped and not
    // played after it.
    if (paused)
        return;
    for (const Tovarin::Quenta::tButtonData2& record : records)
    {
        dispatchButtonEvent(record);
        // Returning before the assignment keeps heldButtons at the 0 that suspend() left there;
        // otherwise the button would go on repeating.
        if (paused)
            return;
        // Only buttons in the mask repeat: a state of 5 with a mask of 3 leaves 1 held.
        heldButtons = record.buttonState & buttonRepeatMask;
    }
}

void GameState::dispatchButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    if (isPauseRecord(button))
        Application::theApplication->Suspend();
    else
        processButtonEvent(button);
}

// No button pauses the game unless a subclass overrides this. A record it accepts goes to the
// application and does not reach processButtonEvent().
bool GameState::isPauseRecord(Tovarin::Quenta::tButtonData2 const&) const { return false; }

void GameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    uiManager.processButton(button.buttonState);
}

void GameState::processAccelerometerEvents()
{
    for (const Tovarin::Quenta::tAccelerometerData& sample : accelerometerQueue.GetQueue())
        processAccelerometerEvent(sample);
}

void GameState::registerEventListeners()
{
    Tovarin::Quenta::CButtonMPI buttons;
    buttons.RegisterEventListener(&buttonQueue);
    buttons.SetTouchMode(drawingMode);
    if (Application::hasAccelerometer())
        Tovarin::Quenta::CAccelerometerMPI().RegisterEventListener(&accelerometerQueue);
    if (Application::hasMicrophone() && cameraMicrophone)
        cameraMicrophone->microphoneEvent +=
            CameraMicrophone::MicrophoneEvent::fromMethod(this, &GameState::processMicrophoneEvent);
    // A release during the time without a listener went unseen, so no button may count as held
    // from before.
    heldButtons = 0;
}

void GameState::unregisterEventListeners()
{
    // In a pause the touch queue stays registered, because the lift that resumes the game on the
    // tablet arrives through it.
    if (!paused)
        Tovarin::Quenta::CEventMPI().UnregisterEventListener(&touchQueue);
    Tovarin::Quenta::CButtonMPI().UnregisterEventListener(&buttonQueue);
    const bool accelerometer = Application::hasAccelerometer();
    if (accelerometer)
        Tovarin::Quenta::CAccelerometerMPI().UnregisterEventListener(&accelerometerQueue);
    if (Application::hasMicrophone() && cameraMicrophone)
        cameraMicrophone->microphoneEvent.clear();
    // A release among the dropped touches never reaches the UI manager: the touch is over.
    touchQueue.GetQueue();
    uiManager.touchLost();
    buttonQueue.GetQueue();
    if (accelerometer)
        accelerometerQueue.GetQueue();
    heldButtons = 0;
}

void GameState::useDrawingMode(bool drawing)
{
    // The touch mode is sent on a change only; registerEventListeners() sends the stored one again
    // after a pause.
    if (drawing == drawingMode)
        return;
    drawingMode = drawing;
    Tovarin::Quenta::CButtonMPI().SetTouchMode(drawing);
}

void GameState::suspend()
{
    // A piece held as the game stops is dropped while the screen still plays: left held,
    // it would float over the board, its drop never judged.
    uiManager.dropTouched();
    // Must be set before unregisterEventListeners() below, which reads it to decide whether
    // touches stay registered.
    paused = true;
    // Stops an open dialog as well. modalRoot stays set, and resume() uses it to bring the dialog
    // back.
    modal = false;
    if (Application::isHalvix())
    {
        ActivityLogEvent::pauseEvent();
        audioPlayer->pauseAllAudio();
        audioPlayer->playWav("h_WIXL_PauseSfx_6.wav", false);
    }
    else if (!modalRoot)
        pauseStart = lastFrameTime; // under a dialog the paused span began with the dialog
    unregisterEventListeners();
}

void GameState::resume()
{
    // A dialog open across the pause keeps the state paused: the dialog alone goes on,
    // until it closes.
    modal = modalRoot != nullptr;
    paused = modal;
    if (Application::isHalvix())
    {
        ActivityLogEvent::unpauseEvent();
        audioPlayer->resumeAllAudio();
        audioPlayer->playWav("h_WIXL_UnPauseSfx_6.wav", false);
    }
    // A state paused before its begin() has no listeners yet; begin() registers them later.
    if (begun)
        registerEventListeners();
}

} // namespace Vandrel
