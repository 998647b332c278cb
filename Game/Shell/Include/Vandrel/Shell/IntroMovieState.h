#pragma once
// IntroMovieState is the game's first screen: it plays the intro film on a display layer
// through the device's video service and, once the film has ended or the child touches
// the screen, pushes the main menu. On the tablet the film stands at (80, 12) of the
// larger screen, framed by the "Splash" curtain; on the handheld it covers the screen.
//
// It is not resumable: when the main menu above it goes, the stack discards it instead
// of showing the film again. Only what begin made is torn down by exit, so leaving while
// still loading calls no video or display service.

#include "Vandrel/Shell/VozidevUdevGameState.h"

#include "CDisplayMPI.h"
#include "CKernelMPI.h"
#include "CVideoMPI.h"

#include <string>

namespace Vandrel
{

class IntroMovieState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(IntroMovieState)

public:
    IntroMovieState();

    void enter() override;
    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    // Stops the film and removes its layer, if begin made them; safe twice.
    void exit() override;
    // Any touch, press, move or release, ends the intro on the next update.
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;

    // The film for a locale country code: "Maths" for Britain (2) and Australia (3),
    // "Math" for every other. The name begins with a separator.
    static const char* filmName(int country);

    // The film was started and has not yet been seen to end.
    bool videoRunning;
    // Leave on the next update; cleared once the main menu has been pushed.
    bool introDone;
    // Register and place the layer again on the next update.
    bool registerLayer;
    Tovarin::Quenta::CDisplayMPI displayMPI;
    Tovarin::Quenta::tDisplayHandle layerHandle;
    Tovarin::Quenta::CVideoMPI videoMPI;
    // The layer's memory, which the film is drawn into.
    Tovarin::Quenta::tVideoSurf videoSurface;
    Tovarin::Quenta::tVideoHndl videoHandle;
    Tovarin::Quenta::CKernelMPI kernelMPI;

private:
    // Registers the layer at depth z; a refusal is fatal. On the tablet it is then placed
    // over the curtain's window.
    void showLayer(std::uint32_t z);
};

} // namespace Vandrel
