// The OpenGL ES 1.1 renderer drawing 500 blended sprites headless, frame after frame, as
// the game state runs a frame, beside two others drawing the same sprites:
// - a bare-driver baseline: the sprites moved into one main-memory array beforehand and
//   drawn with one call, with the per-pixel tests the engine leaves out left out too, the
//   texel replacing the white colour as the engine has it and the atlas sent as the
//   engine sends it (RGBA bytes), as fast as the driver draws the same picture;
// - SDL2's own renderer (OpenGL back end, batching on): SDL_RenderCopy per sprite from the
//   same texels, on an offscreen window of its own, presented and flushed every frame.
// The three run in turns, round after round, so that a change of load falls on all; each
// ratio is the median of the rounds' ratios. Reports frames per second, waiting for each
// frame (glFinish) and not, engine / baseline (target: at least 0.9) and engine / SDL
// (target: at least 1.2), on the default thread count and with LP_NUM_THREADS=2; GL calls
// and draws per engine frame (target: under 1,200 calls) and the engine's share of the
// frame: the same frames run against a back end that makes no GL call give the CPU time
// spent outside the GL driver (target: under 10%).
//
// BM_AtlasFormatSampling: the bare driver's frame with the atlas uploaded as RGBA4444 and
// with the same texels as RGBA8888, in turns: how much the rasteriser's sampling of each
// format costs.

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
#include <SDL.h>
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
const int Width = 480;
const int Height = 272;
const int Sprites = 500;
// Rounds of interleaved runs; the order within a round turns from round to round.
const int Rounds = 9;

// The atlas's RGBA4444 texels as RGBA8888 bytes, each 4-bit field n as n * 17, which is
// how a 4-bit field reads as 8 bits.
std::vector<unsigned char> expandedTexels(const Texture& atlas)
{
    std::vector<unsigned char> bytes;
    const std::uint16_t* texels = reinterpret_cast<const std::uint16_t*>(atlas.pixels);
    for (int i = 0; i < atlas.width * atlas.height; ++i)
        for (int shift = 12; shift >= 0; shift -= 4)
            bytes.push_back(static_cast<unsigned char>(((texels[i] >> shift) & 15) * 17));
    return bytes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
        const std::vector<unsigned char> expanded = expandedTexels(atlas);
        glGenTextures(2, textures);
        for (int wide = 0; wide < 2; ++wide)
        {
            glBindTexture(GL_TEXTURE_2D, textures[wide]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.width, atlas.height, 0, GL_RGBA,
                         wide ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_4_4_4_4,
                         wide ? static_cast<const void*>(expanded.data()) : atlas.pixels);
        }
    }
    ~BareDriverSprites() { glDeleteTextures(2, textures); }

    // The sprite pass's states, set once for a run of frames, sampling the atlas uploaded
    // as RGBA4444 or as RGBA8888.
    void begin(bool rgba8888 = false)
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
        // The atlas's clear texels are black: blending hides what the alpha test would
        // drop, and the drawing order alone decides coverage.
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_DEPTH_TEST);
        glActiveTexture(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
        glClientActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        // Unlit under opaque white: the texel as it is, as the engine draws it.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBindTexture(GL_TEXTURE_2D, textures[rgba8888 ? 1 : 0]);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FIXED, 0, positions.data());
        glTexCoordPointer(2, GL_FIXED, 0, textureCoordinates.data());
    }
    void drawFrame()
    {
        // No draw tests depth: colour alone, as the engine clears such a frame.
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        HostDisplay::Instance()->swapBuffers();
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
    GLuint textures[2] = {0, 0};
};

// The scene's sprites through SDL2's renderer on an offscreen window of its own: SDL's
// OpenGL back end needs a desktop GL context, which the screen's ES 1.1 window cannot
// hold. Drawing makes SDL's context current; end() gives the screen its own back.
class SdlSprites
{
public:
    explicit SdlSprites(SpriteScene& scene)
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // A named driver is unbatched unless asked: batching is SDL's best.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        window = SDL_CreateWindow("SDL sprites", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer)
        {
            error = std::string("SDL renderer: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        driver = info.name;

        const GraphicsCuller& list = scene.orthographicList;
        const Texture& atlas = *static_cast<const Geometry*>(list.getVisible(0))->textures[0];
        const std::vector<unsigned char> texels = expandedTexels(atlas);
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, atlas.width, atlas.height);
        SDL_UpdateTexture(texture, nullptr, texels.data(), atlas.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The same squares in the same order; SDL's rows run down from the top.
        for (int i = 0; i < list.getVisibleQuantity(); ++i)
        {
            const Geometry* sprite = static_cast<const Geometry*>(list.getVisible(i));
            const tFixed* matrix = sprite->worldTransform.getMatrix().data();
            const int x = int(matrix[12]), y = int(matrix[13]);
            rectangles.push_back(SDL_Rect{x - 16, Height - y - 16, 32, 32});
        }
        HostDisplay::Instance()->makeCurrent();
    }
    ~SdlSprites()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        HostDisplay::Instance()->makeCurrent();
    }

    const std::string& getError() const { return error; }
    const std::string& getDriver() const { return driver; }

    void drawFrame()
    {
        SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
        SDL_RenderClear(renderer);
        for (const SDL_Rect& rectangle : rectangles)
            SDL_RenderCopy(renderer, texture, nullptr, &rectangle);
        SDL_RenderPresent(renderer);
        // As the screen's offscreen swap: without it the frame may stay queued.
        glFlush();
    }
    void end() { HostDisplay::Instance()->makeCurrent(); }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Rect> rectangles;
    std::string error;
    std::string driver;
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
