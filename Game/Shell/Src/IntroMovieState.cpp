/*
 * Plays an intro film into a display layer of its own and then pushes the main menu. begin creates
 * the layer, points the video surface at its buffer and starts the film. update polls for the
 * film's end, and a touch sets the same introDone flag, so both ways out go through one push. exit
 * stops the film and gives the layer back.
 */
#include "Vandrel/Shell/IntroMovieState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"
#include "Vandrel/Shell/MainMenuState.h"

namespace Vandrel
{

const Rtti IntroMovieState::RuntimeType("Vandrel.IntroMovieState", &VozidevUdevGameState::RuntimeType);

namespace
{

const std::uint16_t FilmWidth = 320;
const std::uint16_t FilmHeight = 240;
// Where the curtain leaves the film's window on the tablet's screen.
const std::int32_t TabletFilmX = 80;
const std::int32_t TabletFilmY = 12;
const std::uint32_t AllScreens = 0xFFFFFFFFu;
// Leaves the processor to the film between frames.
const unsigned PollSleepMs = 25;

} // namespace

IntroMovieState::IntroMovieState()
    : videoRunning(false), introDone(false), registerLayer(true), layerHandle(Tovarin::Quenta::kInvalidDisplayHandle),
      videoSurface(), videoHandle(Tovarin::Quenta::kInvalidVideoHndl)
{
    showLoadingScreen = false;
    resumable = false;
}

const char* IntroMovieState::filmName(int country)
{
    return britishEnglish(country) ? "/KVBIntroMaths-12fps_a2v7.ogg" : "/KVBIntroMath-12fps_a2v7.ogg";
}

void IntroMovieState::enter()
{
    VozidevUdevGameState::enter();
    renderer->setClearColor(ColorRGBA<tFixed>(0, 0, 0, 1));
}

void IntroMovieState::load()
{
    if (Application::isHalvix())
    {
        sceneManager.addSceneInfo("Splash");
        if (SpritePtr curtain = sceneSprite("Splash/curtain.png"))
        {
            curtain->movePosition(tFixed(), tFixed(), tFixed(-0.5));
            orthographicRoot->addChild(curtain);
        }
    }
    VozidevUdevGameState::load();
}

void IntroMovieState::begin()
{
    videoRunning = true;
    // The height goes in before the width here, unlike in SetWindowPosition below.
    layerHandle = displayMPI.CreateHandle(FilmHeight, FilmWidth, Tovarin::Quenta::kPixelFormatRGBA8888, nullptr);
    videoSurface.width = FilmWidth;
    videoSurface.height = FilmHeight;
    // Pitch and buffer belong to the layer, so the film is drawn straight into it and the layer
    // must outlive the video.
    videoSurface.pitch = displayMPI.GetPitch(layerHandle);
    videoSurface.buffer = displayMPI.GetBuffer(layerHandle);
    videoSurface.format = Tovarin::Quenta::kPixelFormatRGBA8888;
    showLayer(Application::isHalvix() ? 2 : 1);

    // The title folder ends with a separator and the film's name begins with one.
    const std::string film = System::getPath() + (filmName(Player::country) + 1);
    videoHandle = videoMPI.StartVideo(film, film, &videoSurface, false, nullptr);
    displayMPI.Invalidate(0, nullptr);
    registerLayer = true;
    VozidevUdevGameState::begin();
}

void IntroMovieState::update(unsigned ms)
{
    // Runs once after each begin: on the tablet it moves the layer from order 2, set in begin, to
    // order 1.
    if (registerLayer)
    {
        showLayer(1);
        registerLayer = false;
    }
    // Clearing videoRunning lets the film's end be noticed only once.
    if (videoRunning && !videoMPI.IsVideoPlaying(videoHandle))
    {
        videoRunning = false;
        introDone = true;
    }
    if (introDone)
    {
        Application::PushGameState(new MainMenuState());
        // One request pushes one menu.
        introDone = false;
    }
    else
        kernelMPI.TaskSleep(PollSleepMs);
    VozidevUdevGameState::update(ms);
}

void IntroMovieState::showLayer(std::uint32_t z)
{
    // The registration happens inside the assertion's argument, so the call has to stay even if
    // the check goes.
    Debug::assertion(displayMPI.Register(layerHandle, 0, 0, z, AllScreens) == Tovarin::Quenta::kNoErr,
                     "Video Display manager registration failed.");
    if (Application::isHalvix())
        displayMPI.SetWindowPosition(layerHandle, TabletFilmX, TabletFilmY, FilmWidth, FilmHeight, true);
}

void IntroMovieState::exit()
{
    if (!exited)
    {
        // The film stops before its layer is destroyed, because it draws into that layer's buffer.
        if (videoHandle != Tovarin::Quenta::kInvalidVideoHndl)
            videoMPI.StopVideo(videoHandle);
        if (layerHandle != Tovarin::Quenta::kInvalidDisplayHandle)
        {
            displayMPI.UnRegister(layerHandle, 0);
            displayMPI.DestroyHandle(layerHandle, 0);
        }
        // The invalid values keep a later exit from releasing the same handles twice.
        videoHandle = Tovarin::Quenta::kInvalidVideoHndl;
        layerHandle = Tovarin::Quenta::kInvalidDisplayHandle;
        videoSurface = Tovarin::Quenta::tVideoSurf();
        videoRunning = false;
    }
    VozidevUdevGameState::exit();
}

void IntroMovieState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    // The touch only sets the flag; the menu is pushed by the next update.
    introDone = true;
    GameState::processTouchEvent(touch);
}

} // namespace Vandrel
