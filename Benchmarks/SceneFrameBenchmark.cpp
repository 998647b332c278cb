// One frame's engine work on a scene of sprite-sized planes under 50 nodes: update from
// the root, render-state propagation, culling into the two lists and the drawing
// sequence against a back end that does nothing. Target: 1,000 planes within 300
// microseconds, and 4,000 planes at most 4.5 times that.

#include "SilentSceneRenderer.h"

#include "Vandrel/Graphics/SpritePassStates.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Vandrel;

namespace
{

// A screen's tree: a scene root over a perspective and an orthographic root with the
// usual states, 50 groups (10 in perspective, 40 on the pixel pass) on five depth
// layers, the planes spread over the groups and over four atlas textures.
struct Screen
{
    explicit Screen(int planeCount) : root(new Node), perspectiveRoot(new Node), orthographicRoot(new Node)
    {
        GraphicsState::createDefaultStates();
        root->addChild(perspectiveRoot);
        root->addChild(orthographicRoot);
        const SpritePassStates passes;
        root->states.push_back(passes.blending);
        perspectiveRoot->states.push_back(passes.backFaceCulling);
        orthographicRoot->states.push_back(passes.noCulling);
        orthographicRoot->states.push_back(passes.unlit);

        TexturePtr atlases[4];
        for (TexturePtr& atlas : atlases)
            atlas.reset(new Texture(64, 64, PixelFormat::RGBA8888, true, 0));

        const int groupCount = 50;
        for (int g = 0; g < groupCount; ++g)
        {
            NodePtr group(new Node);
            group->setPosition(tFixed(g * 8), tFixed(g * 4), tFixed(g % 5));
            (g < 10 ? perspectiveRoot : orthographicRoot)->addChild(group);
            groups.push_back(group);
        }
        for (int i = 0; i < planeCount; ++i)
        {
            PlanePtr plane(new Plane(tFixed(16), tFixed(16), 2, 2));
            plane->setTexture(atlases[i % 4], 0);
            plane->setPosition(tFixed(i % 30), tFixed(i % 17), tFixed(i % 3) * tFixed(0.25));
            groups[i % groupCount]->addChild(plane);
        }
    }

    // The game state's frame: one group slides, as an animated piece would.
    void frame(unsigned ms)
    {
        NodePtr moving = groups[ms % groups.size()];
        moving->setPosition(tFixed(int(ms % 400)), tFixed(100), tFixed(int(ms % 5)));
        root->update(ms);
        root->updateRenderStates();
        perspective.computeVisible(perspectiveRoot);
        orthographic.computeVisible(orthographicRoot);
        renderer.drawScene(perspective, orthographic);
    }

    NodePtr root, perspectiveRoot, orthographicRoot;
    std::vector<NodePtr> groups;
    GraphicsCuller perspective, orthographic;
    SilentSceneRenderer renderer;
};

void sceneFrame(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    unsigned ms = 0;
    screen.frame(ms);
    for (auto _ : state)
        screen.frame(ms += 16);
    state.counters["planes"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(sceneFrame)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
