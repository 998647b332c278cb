// The OpenGL ES 1.1 renderer drawing 500 blended sprites headless, frame after frame, as
// the game state runs a frame. Reports frames per second and the engine's share of the
// frame: the same frames run against a back end that makes no GL call give the CPU time
// spent outside the GL driver. The target is a share under 10%.

#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Graphics/SpritePassStates.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"

#include "CDisplayMPI.h"
#include "HostDisplay.h"
#include "SilentSceneRenderer.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace Vandrel;

namespace
{
const int Width = 480;
const int Height = 272;
const int Sprites = 500;

// The game state's roots with 500 sprites of one atlas in the pixel pass, spread over
// the screen at a few z values so that the culler sorts with ties.
struct SpriteScene
{
    NodePtr root{new Node()};
    NodePtr perspective{new Node()};
    NodePtr orthographic{new Node()};
    GraphicsCuller perspectiveList;
    GraphicsCuller orthographicList;

    SpriteScene()
    {
        root->addChild(perspective);
        root->addChild(orthographic);
        const SpritePassStates passes;
        root->states.push_back(passes.blending);
        perspective->states.push_back(passes.backFaceCulling);
        orthographic->states.push_back(passes.noCulling);
        orthographic->states.push_back(passes.unlit);

        TexturePtr atlas(new Texture(64, 64, PixelFormat::RGBA4444, true, 0x88));
        for (int i = 0; i < Sprites; ++i)
        {
            PlanePtr sprite(new Plane(tFixed(16), tFixed(16), 2, 2));
            sprite->setTexture(atlas, 0);
            sprite->setPosition(tFixed((i * 37) % Width), tFixed((i * 53) % Height), tFixed(i % 7));
            orthographic->addChild(sprite);
        }
    }

    void drawFrame(GraphicsSceneRenderer& renderer, unsigned ms)
    {
        root->update(ms);
        root->updateRenderStates();
        perspectiveList.computeVisible(perspective);
        orthographicList.computeVisible(orthographic);
        renderer.clearBuffers(0, 0, Width, Height);
        renderer.drawScene(perspectiveList, orthographicList);
        renderer.swapBuffers();
    }
};

double secondsFor(int frames, SpriteScene& scene, GraphicsSceneRenderer& renderer, bool finish)
{
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
    {
        scene.drawFrame(renderer, unsigned(frame) * 16);
        if (finish)
            glFinish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

static void BM_BlendedSpritesHeadless(benchmark::State& state)
{
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(Width, Height);
    ScreenSize::reset();
    HostDisplay::Settings settings;
    settings.width = Width;
    settings.height = Height;
    settings.mode = HostDisplay::Mode::Headless;
    if (!HostDisplay::Instance()->open(settings))
    {
        state.SkipWithError(HostDisplay::Instance()->getError().c_str());
        return;
    }
    GraphicsState::createDefaultStates();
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

        int frames = 0;
        double glSeconds = 0;
        for (auto _ : state)
        {
            glSeconds += secondsFor(1, scene, renderer, true);
            ++frames;
        }
        state.counters["fps"] = frames / glSeconds;

        SilentSceneRenderer engineOnly;
        engineOnly.setCamera(camera);
        scene.drawFrame(engineOnly, 0);
        const double engineSeconds = secondsFor(frames, scene, engineOnly, false);
        state.counters["engine_share_%"] = 100.0 * engineSeconds / glSeconds;
        // Each renderer gives its copies back before the scene releases the resources.
    }
    camera.reset();
}
BENCHMARK(BM_BlendedSpritesHeadless)->Unit(benchmark::kMillisecond);
