/*
 * Checks how a texture manager turns a picture name into a shared texture: which folder is read,
 * how long a loaded picture stays cached, and what a name without a file gives. The tests write
 * 1x1 pictures below a scratch title folder, ask for them by name, and tell the source file by the
 * red channel of the single pixel. The folder lives as long as the suite, while the manager is
 * built anew and the message log cleared for each test, so files carry over from test to test but
 * added search folders do not.
 */
#include "Vandrel/SceneGraph/TextureManager.h"
#include "../../Graphics/Tests/GraphicsTestSupport.h"
#include "CSystemData.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

using namespace Vandrel;
using namespace GraphicsTestSupport;
typedef ColorRGBA<unsigned char> Colour;

namespace
{
// The title folder is read once per process, so every test shares one and
// writes pictures under names of its own.
class TextureManagerTest : public testing::Test
{
protected:
    // Runs before the first fixture is built, so the title path is set before any manager is
    // constructed. Each mkdir makes one level only, so images must come before images/textures.
    static void SetUpTestSuite()
    {
        scratch.reset(new TempFolder());
        title = scratch->folder();
        mkdir((title + "images").c_str(), 0755);
        mkdir((title + "images/textures").c_str(), 0755);
        mkdir((title + "extra").c_str(), 0755);
        CSystemData::Instance()->SetCurrentTitlePath(title);
        // Red is reduced to four bits on loading: 255 becomes 15 and reads back as 15 * 16 = 240.
        // The other reds that tests read back are multiples of 16, which survive the reduction
        // unchanged.
        writeColour(title + "images/textures/checker.png", 255);
    }

    static void TearDownTestSuite() { scratch.reset(); }

    // The log is one object for the whole process; without this, the exact message lists and
    // counts would include warnings from earlier tests.
    void SetUp() override { MessageLog::instance().clear(); }

    // A 1x1 RGBA picture whose red channel tells which file it came from.
    static void writeColour(const std::string& path, unsigned char red)
    {
        PngFixture fixture;
        fixture.width = 1;
        fixture.height = 1;
        fixture.rows = {red, 0, 0, 255};
        writePng(path, fixture);
    }

    // Needs a texture that is not empty, since the pointer is dereferenced unchecked.
    static int red(const TexturePtr& texture) { return texture->getPixel(0, 0).r; }

    const std::vector<std::string>& messages() { return MessageLog::instance().messages; }

    static std::unique_ptr<TempFolder> scratch;
    static std::string title; // the scratch folder, ending with a separator
    TextureManager manager;
};

std::unique_ptr<TempFolder> TextureManagerTest::scratch;
std::string TextureManagerTest::title;
} // namespace

TEST_F(TextureManagerTest, SharesALiveTextureAndReloadsADeadOne)
{
    writeColour(title + "images/shared.png", 16);
    TexturePtr first = manager.getTexture("shared.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(PixelFormat::RGBA4444, first->format) << "loaded through the depth reduction";

    // The file now differs from the loaded picture, so a reload would show up as another texture
    // with red 32.
    writeColour(title + "images/shared.png", 32);
    EXPECT_EQ(first, manager.getTexture("shared.png")) << "no file is read while the texture lives";
    EXPECT_EQ(first, manager.getManagedTexture("shared.png"));

    // This was the last owner, so the texture dies here and the manager's entry for the name goes
    // empty.
    first.reset();
    EXPECT_FALSE(manager.getManagedTexture("shared.png")) << "the cache keeps nothing alive";
    TexturePtr second = manager.getTexture("shared.png");
    EXPECT_EQ(32, red(second));
    EXPECT_EQ(second, manager.getManagedTexture("shared.png"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextureManagerTest, LaterFoldersAreSearchedFirst)
{
    writeColour(title + "images/both.png", 16);
    writeColour(title + "extra/both.png", 48);
    writeColour(title + "images/title_only.png", 64);
    manager.addTexturePath(title + "extra/");
    // This folder is never created, and being added last it is searched first. The search must
    // pass over it: both.png is then found in extra (48), while title_only.png falls through to
    // images (64).
    manager.addTexturePath(title + "empty/");
    EXPECT_EQ(48, red(manager.getTexture("both.png")));
    EXPECT_EQ(64, red(manager.getTexture("title_only.png")));
    EXPECT_EQ(48, red(manager.findTexture("both.png")));
}

TEST_F(TextureManagerTest, MissingNamesWarnOnceAndGetTheirOwnChecker)
{
    TexturePtr missing = manager.getTexture("menu/missing.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(240, red(missing)) << "the checker picture";
    EXPECT_EQ(std::vector<std::string>{"Could not find file menu/missing.png\n"}, messages());

    // The checker is recorded under the missing name, so while it is held the name counts as
    // cached and no search is made.
    EXPECT_EQ(missing, manager.getTexture("menu/missing.png"));
    EXPECT_EQ(1u, messages().size()) << "no second warning while the checker is held";

    TexturePtr other = manager.getTexture("other_missing.png");
    EXPECT_NE(missing, other) << "each miss gets a fresh checker";

    missing.reset();
    // The result is dropped at once. The count below is one warning for the first miss, one for
    // the other name and one for this new search.
    manager.getTexture("menu/missing.png");
    EXPECT_EQ(3u, messages().size()) << "searched and warned again once the checker died";

    // The checker comes from the title folder only, whatever folders were added.
    mkdir((title + "extra/textures").c_str(), 0755);
    // Were this checker used, red would read back as 0 instead of 240.
    writeColour(title + "extra/textures/checker.png", 1);
    manager.addTexturePath(title + "extra/");
    EXPECT_EQ(240, red(manager.findTexture("nowhere.png")));
}

TEST_F(TextureManagerTest, MissingCheckerGivesEmptyAndWarnsAgain)
{
    const std::string checker = title + "images/textures/checker.png";
    // With the checker moved away a miss has nothing to fall back on. No texture is recorded for
    // the name, so the second request searches and warns again.
    std::rename(checker.c_str(), (checker + ".away").c_str());
    EXPECT_FALSE(manager.getTexture("lost.png"));
    // EXPECT rather than ASSERT matters here: a failure must not leave the function before the
    // rename below puts back the checker that other tests share.
    EXPECT_FALSE(manager.getTexture("lost.png"));
    std::rename((checker + ".away").c_str(), checker.c_str());
    EXPECT_EQ((std::vector<std::string>{"Could not find file lost.png\n", "Could not find file lost.png\n"}),
              messages());
}

TEST_F(TextureManagerTest, HasImageAsksWithoutLoadingOrWarning)
{
    writeColour(title + "extra/only_extra.png", 8);
    // The file exists already, but its folder is not yet among those searched.
    EXPECT_FALSE(manager.hasImage("only_extra.png"));
    manager.addTexturePath(title + "extra/");
    EXPECT_TRUE(manager.hasImage("only_extra.png"));
    EXPECT_FALSE(manager.getManagedTexture("only_extra.png")) << "nothing was loaded";

    EXPECT_FALSE(manager.hasImage("made_here.png"));
    TexturePtr made(new Texture(1, 1, PixelFormat::RGBA8888, false, 0));
    // The manager does not keep the texture alive, so the local pointer has to last until hasImage
    // has been asked.
    manager.addManagedTexture("made_here.png", made);
    EXPECT_TRUE(manager.hasImage("made_here.png")) << "a live texture needs no file";

    EXPECT_FALSE(manager.hasImage("nowhere_at_all.png"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextureManagerTest, ManagedTexturesKeepTheFirstRecord)
{
    EXPECT_FALSE(manager.getManagedTexture("never.png"));

    TexturePtr t1(new Texture(1, 1, PixelFormat::RGBA8888, false, 0));
    TexturePtr t2(new Texture(1, 1, PixelFormat::RGBA8888, false, 0));
    manager.addManagedTexture("made.png", t1);
    // The name already has a live texture, so this second record is ignored.
    manager.addManagedTexture("made.png", t2);
    EXPECT_EQ(t1, manager.getManagedTexture("made.png"));
    EXPECT_EQ(t1, manager.getTexture("made.png")) << "a recorded texture is served without a file";
    t1.reset();
    // t2 is still alive here, so an empty result shows that its record was dropped and not kept as
    // a replacement for t1.
    EXPECT_FALSE(manager.getManagedTexture("made.png"));
    EXPECT_TRUE(messages().empty());
}
