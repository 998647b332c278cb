// Loading a scene's atlas through its metadata and cutting 100 sprites from it.

#include "Vandrel/SceneGraph/SpriteManager.h"

#include "CSystemData.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Vandrel;

static void BM_SpriteSceneLoadAndCut100(benchmark::State& state)
{
    CSystemData::Instance()->SetCurrentTitlePath(VANDREL_BENCH_TITLE_DIR);
    const char* names[] = {"shared/popup.png",          "shared/quit_title.png",  "shared/popup_yes_up.png",
                           "shared/popup_yes_down.png", "shared/popup_no_up.png", "shared/popup_no_down.png"};
    for (auto _ : state)
    {
        SpriteManager manager;
        manager.addSpriteInfo("shared.tex");
        // Held as a screen holds them: the cache keeps the atlas only while sprites use it.
        std::vector<SpritePtr> sprites;
        for (int i = 0; i < 100; ++i)
            sprites.push_back(manager.getSprite(names[i % 6], PixelFormat::RGBA4444, false));
        benchmark::DoNotOptimize(sprites.data());
    }
}
BENCHMARK(BM_SpriteSceneLoadAndCut100)->Unit(benchmark::kMillisecond);
