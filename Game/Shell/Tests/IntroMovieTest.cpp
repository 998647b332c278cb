// The intro film on the product bench: the film chosen by locale, a touch skipping it,
// where its layer and the curtain show on each model, and leaving it before it began.

#include "ProductBench.h"

#include "Vandrel/Shell/IntroMovieState.h"

#include "CDebugMPI.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Vandrel;

namespace
{

// The host platform's messages while it lives.
class HostMessages
{
public:
    HostMessages() : file(std::tmpfile()) { Tovarin::Quenta::CDebugMPI::SetOutput(file); }
    ~HostMessages()
    {
        Tovarin::Quenta::CDebugMPI::SetOutput(nullptr);
        std::fclose(file);
    }
    HostMessages(const HostMessages&) = delete;
    HostMessages& operator=(const HostMessages&) = delete;

    std::string text() const
    {
        std::fflush(file);
        std::rewind(file);
        std::string all;
        char chunk[512];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            all.append(chunk, n);
        return all;
    }

private:
    FILE* file;
};

// Whether the shot shows the intro's layer, as its buffer now holds it, with its top left
// at (x, y).
testing::AssertionResult layerShownAt(const PngImage& shot, const IntroMovieState& intro, int x, int y)
{
    const Tovarin::Quenta::tVideoSurf& surface = intro.videoSurface;
    if (!surface.buffer)
        return testing::AssertionFailure() << "the intro has no layer";
    int differing = 0;
    for (unsigned row = 0; row < surface.height; ++row)
        for (unsigned column = 0; column < surface.width; ++column)
        {
            const std::uint8_t* film = surface.buffer + row * surface.pitch + column * 4;
            const std::uint8_t* shown = &shot.rgba[((y + row) * shot.width + x + column) * 4];
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(int(film[channel]) - int(shown[channel])) > 2)
                {
                    ++differing;
                    break;
                }
        }
    if (differing > 0)
        return testing::AssertionFailure() << differing << " of the film's pixels differ at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

// Whether any pixel outside the film's window at (x, y) is lit.
bool litOutside(const PngImage& shot, int x, int y)
{
    for (int row = 0; row < shot.height; ++row)
        for (int column = 0; column < shot.width; ++column)
        {
            if (column >= x && column < x + 320 && row >= y && row < y + 240)
                continue;
            const std::uint8_t* pixel = &shot.rgba[(row * shot.width + column) * 4];
            if (pixel[0] > 8 || pixel[1] > 8 || pixel[2] > 8)
                return true;
        }
    return false;
}

// The intro that leaves the layer where begin put it: the first update does not place it again.
class IntroPlacedByBeginOnly : public IntroMovieState
{
public:
    void begin() override
    {
        IntroMovieState::begin();
        registerLayer = false;
    }
};

// The two films differ in the title they show: "Maths" for Britain and Australia, "Math"
// for every other country, an unknown locale's included.
TEST(IntroMovie, TheLocaleChoosesTheFilm)
{
    const struct
    {
        const char* locale;
        const char* film;
    } cases[] = {
        {"en-gb", "maths"}, {"en-au", "maths"}, {"en-ca", "math"},
        {"en-nz", "math"},  {"en-us", "math"},  {"en-GB", "math"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        ProductBench::Options options;
        options.locale = c.locale;
        ProductBench bench(options);
        ASSERT_TRUE(bench.push(new IntroMovieState()));
        bench.runFor(1000);
        EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/intro-" + c.film + "-480x272.png", OUTPUT));
    }
}

TEST(IntroMovie, ATouchPushesTheMenuOnceInAFrameThatDoesNotSleep)
{
    ProductBench bench;
    IntroMovieState* intro = new IntroMovieState();
    ASSERT_TRUE(bench.push(intro));
    const unsigned step = bench.options().frameMs;

    std::uint64_t before = bench.nowMs();
    bench.frame();
    EXPECT_EQ(bench.nowMs() - before, step + 25) << "a frame of the film leaves the processor for 25 ms";
    EXPECT_EQ(bench.topName(), "Vandrel.IntroMovieState");

    bench.touchDown(100, 100);
    bench.touchMove(110, 100);
    bench.touchUp(110, 100);
    before = bench.nowMs();
    bench.frame();
    EXPECT_EQ(bench.nowMs() - before, step);
    EXPECT_EQ(bench.topName(), "Vandrel.MainMenuState");
    // The intro stays below, exited, its film and layer gone.
    EXPECT_TRUE(intro->isExited());
    EXPECT_EQ(intro->videoHandle, Tovarin::Quenta::kInvalidVideoHndl);
    EXPECT_EQ(intro->layerHandle, Tovarin::Quenta::kInvalidDisplayHandle);

    ASSERT_TRUE(bench.waitForState("MainMenuState"));
    bench.frames(10);
    int starts = 0;
    for (const Json::Value& record : bench.log())
        starts += record["record"] == "TitleStart";
    EXPECT_EQ(starts, 1) << "one main menu, one start record";
}

TEST(IntroMovie, OnTheTabletTheFilmStandsInTheCurtainPlacedByBeginAndAgainByTheFirstUpdate)
{
    {
        ProductBench bench;
        IntroMovieState* intro = new IntroPlacedByBeginOnly();
        ASSERT_TRUE(bench.push(intro));
        const PngImage shot = bench.screenshot();
        EXPECT_TRUE(layerShownAt(shot, *intro, 80, 12));
        EXPECT_TRUE(intro->scenes().spriteManager.hasSprite("Splash/curtain.png"));
        EXPECT_TRUE(litOutside(shot, 80, 12)) << "the curtain frames the film";
    }
    ProductBench bench;
    IntroMovieState* intro = new IntroMovieState();
    ASSERT_TRUE(bench.push(intro));
    intro->displayMPI.SetWindowPosition(intro->layerHandle, 0, 0, 320, 240, true);
    EXPECT_TRUE(layerShownAt(bench.screenshot(), *intro, 80, 12));
    // Only the first update places it.
    intro->displayMPI.SetWindowPosition(intro->layerHandle, 0, 0, 320, 240, true);
    EXPECT_TRUE(layerShownAt(bench.screenshot(), *intro, 0, 0));
}

TEST(IntroMovie, OnTheHandheldTheFilmCoversTheScreenWithoutCurtain)
{
    ProductBench bench(ProductBench::handheld());
    IntroMovieState* intro = new IntroMovieState();
    ASSERT_TRUE(bench.push(intro));
    EXPECT_FALSE(intro->scenes().spriteManager.hasSprite("Splash/curtain.png"));
    for (int shot = 0; shot < 2; ++shot)
        EXPECT_TRUE(layerShownAt(bench.screenshot(), *intro, 0, 0)) << "shot " << shot;
}

TEST(IntroMovie, LeavingBeforeTheFilmBeganAsksNoServiceAnything)
{
    ProductBench bench;
    const HostMessages messages;
    {
        IntroMovieState intro;
        intro.enter();
        intro.exit();
        intro.exit();
        EXPECT_EQ(intro.layerHandle, Tovarin::Quenta::kInvalidDisplayHandle);
    }
    EXPECT_EQ(messages.text(), "");
}

} // namespace
