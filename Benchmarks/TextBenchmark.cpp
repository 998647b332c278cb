// Text::setText on a 40-word paragraph at 14 pixels with every glyph cached
// (target: at most 200 microseconds).

#include "Vandrel/SceneGraph/Text.h"

#include <benchmark/benchmark.h>

using namespace Vandrel;

// Font loading, the construction of the Text and a first setText all happen before the timed loop,
// so the figure covers only repeated calls on one object.
static void BM_TextSetTextParagraph(benchmark::State& state)
{
    FontPtr font = Font::fromFile(VANDREL_BENCH_FONT, 14);
    if (!font)
    {
        // SkipWithError only marks the run as failed; the return is what keeps the null font from
        // being used below.
        state.SkipWithError("font missing");
        return;
    }
    font->spaceWidth = 4;
    const std::string paragraph = "Tom has seven red apples and Anna gives him five more apples from her basket. "
                                  "How many apples does Tom have now? Count them one by one and write the answer "
                                  "in the box. Then press the green button now.";
    Text text(font, 300, 160, ColorRGBA<unsigned char>(255, 255, 255, 255));
    text.horizontalAlignment = text.verticalAlignment = 1;
    text.setText(paragraph); // fills the glyph cache
    for (auto _ : state)
    {
        text.setText(paragraph);
        // Counts the texture as used, so the compiler cannot drop work whose result nobody reads.
        benchmark::DoNotOptimize(text.textures[0]);
    }
}
BENCHMARK(BM_TextSetTextParagraph)->Unit(benchmark::kMicrosecond);
