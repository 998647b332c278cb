// The renderer benchmark compares like with like only while its baselines draw the engine's
// picture: the same sprite frame through the engine, through the bare driver and through
// SDL2's renderer, each saved beside the test's output and compared byte for byte.

#include "BareDriverSprites.h"
#include "RenderFixture.h"
#include "SdlSprites.h"
#include "SpriteScene.h"

#include "HostDisplay.h"
#include "Vandrel/Renderers/GLES1/FrameCapture.h"

#include <sys/stat.h>

#include <algorithm>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

namespace
{
// Written where a person can look at them when the frames differ.
void save(const std::string& name, const std::vector<std::uint8_t>& frame)
{
    const std::string output = VANDREL_RENDER_OUTPUT;
    mkdir(output.c_str(), 0755);
    EXPECT_TRUE(FrameCapture::writePng(output + "/" + name + ".png", frame, SpriteScene::Width, SpriteScene::Height));
}

size_t differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i + 4 <= std::min(a.size(), b.size()); i += 4)
        differing += !std::equal(a.begin() + i, a.begin() + i + 4, b.begin() + i);
    return differing;
}
} // namespace

class SpriteBaselinesTest : public RenderFixture
{
};

TEST_F(SpriteBaselinesTest, BareDriverAndSdlDrawTheEnginesFrame)
{
    SpriteScene scene;
    const std::vector<std::uint8_t> engine = frameAtSwap([&] { scene.drawFrame(*renderer, 0); });

    BareDriverSprites bare(scene);
    bare.begin(true);
    const std::vector<std::uint8_t> bareFrame = frameAtSwap([&] { bare.drawFrame(); });
    bare.end();

    SdlSprites sdl(scene);
    ASSERT_EQ(sdl.getError(), "");
    const std::vector<std::uint8_t> sdlFrame = sdl.drawAndReadFrame();
    sdl.end();
    ASSERT_EQ(sdl.getError(), "");

    save("sprites-engine", engine);
    save("sprites-bare-driver", bareFrame);
    save("sprites-sdl", sdlFrame);
    const size_t pixels = size_t(SpriteScene::Width) * SpriteScene::Height;
    ASSERT_EQ(engine.size(), pixels * 4);
    ASSERT_EQ(bareFrame.size(), pixels * 4);
    ASSERT_EQ(sdlFrame.size(), pixels * 4);
    EXPECT_EQ(differingPixels(engine, bareFrame), 0u) << "bare driver";
    EXPECT_EQ(differingPixels(engine, sdlFrame), 0u) << "SDL";
    // Not a blank frame: the sprites cover the grey clear colour in places.
    EXPECT_LT(std::count(engine.begin(), engine.end(), std::uint8_t(128)), std::ptrdiff_t(pixels * 3));
}
