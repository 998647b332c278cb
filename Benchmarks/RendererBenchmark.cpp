// The OpenGL ES 1.1 renderer drawing 500 blended sprites headless, frame after frame, as
// the game state runs a frame, beside a bare-driver baseline: the same sprites moved into
// one main-memory array beforehand and drawn with one call under the same states, as fast
// as the driver draws them. Reports frames per second of both, waiting for each frame
// (glFinish) and not, engine / baseline (target: at least 0.8, on the default thread count
// and with LP_NUM_THREADS=2), GL calls and draws per engine frame (target: under 1,200
// calls) and the engine's share of the frame: the same frames run against a back end that
// makes no GL call give the CPU time spent outside the GL driver (target: under 10%).

#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Graphics/SpritePassStates.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/Renderers/GLES1/GLES1Context.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"

#include "CDisplayMPI.h"
#include "GLCallCount.h"
#include "HostDisplay.h"
#include "SilentSceneRenderer.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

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

// The scene's sprites as the driver likes them best: moved into the pixel frame once, in
// one fixed-point array, drawn with one call under the sprite pass's states.
class BareDriverSprites
{
public:
    explicit BareDriverSprites(SpriteScene& scene)
    {
        scene.drawFrame(silentSetUp, 0); // world transforms and the sorted list
        const GraphicsCuller& list = scene.orthographicList;
        for (int i = 0; i < list.getVisibleQuantity(); ++i)
        {
            const Geometry* sprite = static_cast<const Geometry*>(list.getVisible(i));
            const tFixed* matrix = sprite->worldTransform.getMatrix().data();
            const VertexBuffer& vertices = *sprite->vertexBuffer;
            const unsigned short base = static_cast<unsigned short>(positions.size() / 3);
            for (int v = 0; v < vertices.vertexCount; ++v)
                for (int axis = 0; axis < 3; ++axis)
                    positions.push_back((vertices.getPositions(0)[v * 3 + axis] + matrix[12 + axis]).raw());
            const tFixed* coordinates = vertices.getTextureCoordinates(0);
            for (int c = 0; c < vertices.vertexCount * 2; ++c)
                textureCoordinates.push_back(coordinates[c].raw());
            const IndexBuffer& order = *sprite->indexBuffer;
            for (int n = 0; n < order.indexCount; ++n)
                indices.push_back(static_cast<unsigned short>(base + order.getIndices()[n]));
        }
        const Texture& atlas = *static_cast<const Geometry*>(list.getVisible(0))->textures[0];
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.width, atlas.height, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
                     atlas.pixels);
    }
    ~BareDriverSprites() { glDeleteTextures(1, &texture); }

    // The sprite pass's states, set once for a run of frames.
    void begin()
    {
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, tFixed(Width).raw(), 0, tFixed(Height).raw(), tFixed(-10).raw(), tFixed(10).raw());
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0);
        glActiveTexture(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FIXED, 0, positions.data());
        glTexCoordPointer(2, GL_FIXED, 0, textureCoordinates.data());
    }
    void drawFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        GLES1Renderer::sharedContext->swapBuffers();
    }
    // Leaves the context as the engine expects it between its frames.
    void end()
    {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }

private:
    SilentSceneRenderer silentSetUp;
    std::vector<GLfixed> positions;
    std::vector<GLfixed> textureCoordinates;
    std::vector<unsigned short> indices;
    GLuint texture = 0;
};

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
} // namespace

static void BM_BlendedSpritesHeadless(benchmark::State& state)
{
    Tovarin::Quenta::CDisplayMPI::SetScreenSize(Width, Height);
    ScreenSize::reset();
    if (!HostDisplay::Instance()->open(HostDisplay::Settings::headless(Width, Height)))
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

        // Engine and baseline in turns, so that a change of load on the machine falls on both.
        BareDriverSprites baseline(scene);
        const auto baselineFrame = [&](int) { baseline.drawFrame(); };
        double engine[2] = {0, 0}, bare[2] = {0, 0};
        const int rounds = 4;
        const int chunk = std::max(1, frames / rounds);
        for (int round = 0; round < rounds; ++round)
            for (int waiting = 0; waiting < 2; ++waiting)
            {
                engine[waiting] += secondsFor(chunk, engineFrame, waiting == 1);
                baseline.begin();
                bare[waiting] += secondsFor(chunk, baselineFrame, waiting == 1);
                baseline.end();
            }
        const int measured = rounds * chunk;
        state.counters["fps_waiting"] = measured / engine[1];
        state.counters["fps_not_waiting"] = measured / engine[0];
        state.counters["baseline_fps_waiting"] = measured / bare[1];
        state.counters["baseline_fps_not_waiting"] = measured / bare[0];
        state.counters["engine/baseline_waiting"] = bare[1] / engine[1];
        state.counters["engine/baseline_not_waiting"] = bare[0] / engine[0];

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
