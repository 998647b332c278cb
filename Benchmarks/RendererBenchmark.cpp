// The OpenGL ES 1.1 renderer drawing 500 blended sprites headless, frame after frame, as
// the game state runs a frame (SpriteScene), beside two others drawing the same picture:
// - a bare-driver baseline (BareDriverSprites): the sprites moved into one main-memory
//   array beforehand and drawn with one call, as fast as the driver draws the picture;
// - SDL2's own renderer (SdlSprites, OpenGL back end, batching on), blending premultiplied
//   as the engine does, presented and flushed every frame.
// A test (Tests/SpriteBaselinesTest.cpp) checks that all three draw the same frame.
// The three run in turns, round after round, so that a change of load falls on all; each
// ratio is the median of the rounds' ratios, a speed-up: the other side's time / the
// engine's. Reports frames per second, waiting for each frame (glFinish) and not, engine
// against the baseline and against SDL, on the default thread count and with
// LP_NUM_THREADS=2; GL calls and draws per engine frame (target: under 1,200 calls) and the
// engine's share of the frame: the same frames run against a back end that makes no GL
// call give the CPU time spent outside the GL driver (target: under 10%). Targets and
// figures: README.md.
//
// BM_AtlasFormatSampling: the bare driver's frame with the atlas uploaded as RGBA4444 and
// with the same texels as RGBA8888, in turns: how much the rasteriser's sampling of each
// format costs.

#include "BareDriverSprites.h"
#include "GLCallCount.h"
#include "SdlSprites.h"
#include "SilentSceneRenderer.h"
#include "SpriteScene.h"

#include "CDisplayMPI.h"
#include "HostDisplay.h"
#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{
const int Width = SpriteScene::Width;
const int Height = SpriteScene::Height;
// Rounds of interleaved runs; the order within a round turns from round to round.
const int Rounds = 9;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double secondsFor(int frames, const std::function<void(int)>& drawFrame, bool finish)
{
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
    {
        drawFrame(frame);
        if (finish)
            glFinish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The headless screen and the default states; false (and the benchmark skipped) without.
bool openScreen(benchmark::State& state)
{
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(Width, Height);
    ScreenSize::reset();
    if (!HostDisplay::Instance()->open(HostDisplay::Settings::headless(Width, Height)))
    {
        state.SkipWithError(HostDisplay::Instance()->getError().c_str());
        return false;
    }
    GraphicsState::createDefaultStates();
    return true;
}
} // namespace

static void BM_BlendedSpritesHeadless(benchmark::State& state)
{
    if (!openScreen(state))
        return;
    SpriteScene scene;
    CameraPtr camera(new Camera());
    camera->setPerspectiveFrustum(45.0, 4.0f / 3.0f, 10.0, 1500.0);
    camera->setLookAt(Vector3<tFixed>(-960, -190, 70), Vector3<tFixed>(0, 0, 20), Vector3<tFixed>(0, 0, 1));
    {
        GLES1Renderer renderer;
        renderer.setCamera(camera);
        renderer.setDrawingOrderDepth();
        renderer.setClearColor(ColorRGBA<tFixed>(0.5, 0.5, 0.5, 1.0));
        scene.drawFrame(renderer, 0); // the first frame makes the copies
        const auto engineFrame = [&](int frame) { scene.drawFrame(renderer, unsigned(frame) * 16); };

        int frames = 0;
        double engineWaiting = 0;
        GLCallCount::reset();
        for (auto _ : state)
        {
            engineWaiting += secondsFor(1, engineFrame, true);
            ++frames;
        }
        state.counters["gl_calls_per_frame"] = double(GLCallCount::calls) / frames;
        state.counters["draws_per_frame"] = double(GLCallCount::draws) / frames;

        // Engine, baseline and SDL in turns, so that a change of load on the machine falls on all.
        BareDriverSprites baseline(scene);
        const auto baselineFrame = [&](int) { baseline.drawFrame(); };
        SdlSprites sdl(scene);
        if (!sdl.getError().empty())
        {
            state.SkipWithError(sdl.getError().c_str());
            return;
        }
        const auto sdlFrame = [&](int) { sdl.drawFrame(); };
        std::vector<double> engine[2], bare[2], sdlTimes[2];
        const int chunk = std::max(1, frames / Rounds);
        for (int round = 0; round < Rounds; ++round)
            for (int waiting = 0; waiting < 2; ++waiting)
                for (int turn = 0; turn < 3; ++turn)
                    switch ((round + turn) % 3)
                    {
                    case 0: engine[waiting].push_back(secondsFor(chunk, engineFrame, waiting == 1)); break;
                    case 1:
                        baseline.begin(true);
                        bare[waiting].push_back(secondsFor(chunk, baselineFrame, waiting == 1));
                        baseline.end();
                        break;
                    default: sdlTimes[waiting].push_back(secondsFor(chunk, sdlFrame, waiting == 1)); sdl.end();
                    }
        const char* mode[2] = {"not_waiting", "waiting"};
        for (int waiting = 0; waiting < 2; ++waiting)
        {
            std::vector<double> toBaseline, toSdl;
            for (int round = 0; round < Rounds; ++round)
            {
                toBaseline.push_back(bare[waiting][round] / engine[waiting][round]);
                toSdl.push_back(sdlTimes[waiting][round] / engine[waiting][round]);
            }
            const std::string suffix = mode[waiting];
            state.counters["fps_" + suffix] = chunk / median(engine[waiting]);
            state.counters["baseline_fps_" + suffix] = chunk / median(bare[waiting]);
            state.counters["sdl_fps_" + suffix] = chunk / median(sdlTimes[waiting]);
            state.counters["engine/baseline_" + suffix] = median(toBaseline);
            state.counters["engine/sdl_" + suffix] = median(toSdl);
        }
        state.SetLabel("SDL driver " + sdl.getDriver());

        SilentSceneRenderer engineOnly;
        engineOnly.setCamera(camera);
        scene.drawFrame(engineOnly, 0);
        const double engineSeconds = secondsFor(
            frames, [&](int frame) { scene.drawFrame(engineOnly, unsigned(frame) * 16); }, false);
        state.counters["engine_share_%"] = 100.0 * engineSeconds / engineWaiting;
        // Each renderer gives its copies back before the scene releases the resources.
    }
    camera.reset();
}
BENCHMARK(BM_BlendedSpritesHeadless)->Unit(benchmark::kMillisecond);

static void BM_AtlasFormatSampling(benchmark::State& state)
{
    if (!openScreen(state))
        return;
    SpriteScene scene;
    BareDriverSprites sprites(scene);
    const auto frame = [&](int) { sprites.drawFrame(); };
    int frames = 0;
    sprites.begin();
    for (auto _ : state)
    {
        secondsFor(1, frame, true);
        ++frames;
    }
    sprites.end();
    std::vector<double> seconds[2], ratio;
    const int chunk = std::max(1, frames / Rounds);
    for (int round = 0; round < Rounds; ++round)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const int wide = (round + turn) % 2;
            sprites.begin(wide == 1);
            seconds[wide].push_back(secondsFor(chunk, frame, true));
            sprites.end();
        }
        ratio.push_back(seconds[0][round] / seconds[1][round]);
    }
    state.counters["rgba4444_fps"] = chunk / median(seconds[0]);
    state.counters["rgba8888_fps"] = chunk / median(seconds[1]);
    state.counters["rgba4444_time/rgba8888_time"] = median(ratio);
}
BENCHMARK(BM_AtlasFormatSampling)->Unit(benchmark::kMillisecond);
